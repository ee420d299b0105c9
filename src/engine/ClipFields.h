#pragma once
// The typed fields that the engine keeps on prop and character clips.
#include <string>

#include "platform/Clip.h"

namespace wag {

class Item;
class Task;
class Scene;

struct EngineClipFields : ClipExtension {
    Task* WaitingTask = nullptr;  // the task waiting for the clip's cue frame (`Task`)
    bool Animating = false;
    bool Moving = false;
    std::string Facing;
    std::string Expresion;
    Item* OwnerItem = nullptr;
    Item* Parent = nullptr;
    Scene* OwnerScene = nullptr;  // on a scene clip: its scene
};

inline EngineClipFields& ClipFieldsOf(Clip& c) { return c.ext<EngineClipFields>(); }

}  // namespace wag
