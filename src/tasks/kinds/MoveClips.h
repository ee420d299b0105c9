#pragma once
// Small look-ups shared by the kinds that act on clips directly (MOVE, MOVIE, SCENE).
#include <string>

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "platform/Clip.h"
#include "shell/Main.h"
#include "world/Item.h"

namespace wag::kinds {

// The item a clip belongs to, or null.
inline Item* ItemOfClip(const Clip* c) {
    const EngineClipFields* f = c ? c->findExt<EngineClipFields>() : nullptr;
    if (!f) return nullptr;
    return f->Parent ? f->Parent : f->OwnerItem;
}

// A character's clip carries its block.
inline bool IsCharacterItem(const Item* item) {
    if (!item) return false;
    const Clip* c = item->Movie.get();
    return item->IsSpaceMovie || (c && c->getChildByName("mcBlock"));
}

// The clip at a path from the root, else from `base` (the path syntax of Main::eval).
inline Clip* FindClipPath(const std::string& path, Clip* base) {
    if (path.empty()) return nullptr;
    if (Clip* c = Main::eval(Main::Root(), Value(path)).clip) return c;
    return base ? Main::eval(base, Value(path)).clip : nullptr;
}

inline std::string Resolved(const std::string& text, Task* task) {
    return Engine::ResolveText(Value(text), task).text();
}

// Test builds' switch that makes stepped work instant.
inline bool FastTesting() { return Main::RootSetting("FastTesting").toBool(); }

}  // namespace wag::kinds
