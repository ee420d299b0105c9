/*
 * Holds the text table that the rooms share and builds items, panels and dialogue lines from it.
 * Each of those builders asks Texts for a room and key, gives the first text to the new object and
 * adds the others as messages in order. SetTexts has to run before the rooms are built, or
 * placeholders appear instead of texts. MakeHolders also changes the current scene, and leaves it
 * changed.
 */
#include "rooms/RoomFrame.h"

#include <algorithm>
#include <memory>

#include "dialogue/DialogBlock.h"
#include "dialogue/DialogManager.h"
#include "engine/Engine.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::rooms {

namespace {
// Built on first use, and the one table that all the functions here read and write.
TextTable& Table() {
    static TextTable table;
    return table;
}
}  // namespace

// Like ClearTexts, this discards the old entries, so a reference answered by Texts must not be
// kept across either call.
void SetTexts(TextTable texts) { Table() = std::move(texts); }
void ClearTexts() { Table().clear(); }

// The first text decides: if it is empty the whole entry counts as missing, even when other
// languages have theirs.
const std::vector<std::string>& Texts(const std::string& room, const std::string& key) {
    auto r = Table().find(room);
    if (r != Table().end()) {
        auto k = r->second.find(key);
        if (k != r->second.end() && !k->second.empty() && !k->second[0].empty()) {
            std::vector<std::string>& texts = k->second;
            // A language without a text of its own shows the Spanish one. The entry is completed
            // in place, so it is logged once.
            const auto lacking = [&] { return std::find(texts.begin(), texts.end(), "") != texts.end(); };
            // With seven languages, {"Hola", "Hello"} grows to seven entries, the last five
            // "Hola". A vector that is too long is cut.
            if (texts.size() != kTextLanguages || lacking()) {
                Main::Log(Value("Texto sin todos los idiomas: " + room + "." + key + ", se muestra en español"));
                texts.resize(kTextLanguages);
                for (std::string& t : texts)
                    if (t.empty()) t = texts[0];
            }
            return texts;
        }
    }
    Main::Log(Value("WARNING: Sin texto: " + room + "." + key));
    // Kept in the table so that every later use answers the same vector.
    std::vector<std::string>& missing = Table()[room][key];
    // Replaces whatever partial texts were there. The first entry is now filled, so the next
    // lookup succeeds and the warning is not repeated.
    missing.assign(kTextLanguages, "[" + room + "." + key + "]");
    return missing;
}

Holders MakeHolders(const std::string& sceneId) {
    Main::curScene() = Main::FindScene(sceneId);
    // Drops a two-character prefix: "mcJardin" would give "InventoryJardin" and "MouseJardin"
    // below. A name shorter than two characters makes substr throw.
    const std::string camel = Engine::SceneMovieName(sceneId).substr(2);
    Holders h;
    h.Init = Main::AddItem(nullptr, "INIT", "S");
    h.Delay = Main::AddItem(nullptr, "DELAY_" + sceneId, "D");
    h.Inventory = Main::AddItem(nullptr, "Inventory" + camel, "I");
    h.Mouse = Main::AddItem(nullptr, "Mouse" + camel, "M");
    h.Floor = Main::AddItem("mcWalkRange", "Terreno" + camel, "T");
    if (h.Floor) h.Floor->AddFriend("MOUSE")->AddTask("CAMINAR", "WALK", "MOUSE", Value(), "START");
    return h;
}

// An empty key skips the lookup, so an unlabelled item logs no warning. Null is answered when
// AddItem gives none.
Item* AddWorldItem(const std::string& clip, const std::string& id, const std::string& room, const std::string& key) {
    if (key.empty()) return Main::AddItem(clip, id, "W", std::string());
    const std::vector<std::string>& texts = Texts(room, key);
    Item* item = Main::AddItem(clip, id, "W", texts[0]);
    if (item)
        for (size_t i = 1; i < texts.size(); ++i) item->AddMessage(texts[i]);
    return item;
}

Task* AddPanel(Friend* flow, const std::string& id, const std::string& parent, const std::string& room,
               const std::string& key, const std::string& duration) {
    const std::vector<std::string>& texts = Texts(room, key);
    Task* t = flow->AddTask(id, "PANEL", duration, Value(texts[0]), parent);
    for (size_t i = 1; i < texts.size(); ++i) t->AddMessage(texts[i]);
    return t;
}

// The name is both the text's key and the block's ID, so renaming one means renaming the other.
// The manager takes ownership; the answered pointer is only borrowed.
DialogBlock* AddLine(const std::string& room, const std::string& name, const std::string& speaker,
                     const std::string& next, const std::string& startFace, const std::string& endFace) {
    const std::vector<std::string>& texts = Texts(room, name);
    auto block = std::make_unique<DialogBlock>(name, speaker, next, "B", startFace, endFace);
    block->Text = texts[0];
    for (size_t i = 1; i < texts.size(); ++i) block->AddMessage(texts[i]);
    return Main::Dialog().AddBlock(std::move(block));
}

void AddLines(const std::string& room, std::span<const ConversationLine> lines) {
    for (const ConversationLine& l : lines) {
        DialogBlock* line = AddLine(room, l.block, l.speaker, l.next, l.startFace, l.endFace);
        if (!line) continue;
        line->Final = l.final;
        line->DeltaX = l.deltaX;
        line->DeltaY = l.deltaY;
        // Zero or less means "not given" and keeps the block's own value, whereas the deltas above
        // are copied even when zero.
        if (l.width > 0) line->PopupWidth = l.width;
        if (l.fontSize > 0) line->PopupFontSize = l.fontSize;
    }
}

}  // namespace wag::rooms
