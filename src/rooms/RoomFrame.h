#pragma once
// What every room script builds the same way: its five holders, its items' labels, its comment
// balloons and conversation lines with their seven texts from the text table,.
#include <span>
#include <string>
#include <vector>

#include "platform/TextTable.h"

namespace wag {

class DialogBlock;
class Friend;
class Item;
class Task;

namespace rooms {

// The text table the room scripts read (the game assembly sets it before the loader runs).
void SetTexts(TextTable texts);
void ClearTexts();
// The seven texts of `room`.`key`; a language the entry lacks (or leaves empty) takes the Spanish
// text. A key the table lacks, or one without a Spanish text, is logged and answers seven copies
// of "[ROOM.KEY]", so a missing text shows on screen instead of a blank balloon.
const std::vector<std::string>& Texts(const std::string& room, const std::string& key);

// The holders of a room, in their order: INIT (S), DELAY_<scene> (D), Inventory<Cam> (I),
// Mouse<Cam> (M) and the floor Terreno<Cam> (T, clip mcWalkRange) whose click walks the
// controlled character to the clicked point. Makes the scene current first.
struct Holders {
    Item* Init = nullptr;
    Item* Delay = nullptr;
    Item* Inventory = nullptr;
    Item* Mouse = nullptr;
    Item* Floor = nullptr;
};
Holders MakeHolders(const std::string& sceneId);

// A world item whose label is the text `key` of `room` (the empty key: no label).
Item* AddWorldItem(const std::string& clip, const std::string& id, const std::string& room = "",
                   const std::string& key = "");

// A comment balloon: a PANEL task whose seven texts are `room`.`key`.
Task* AddPanel(Friend* flow, const std::string& id, const std::string& parent, const std::string& room,
               const std::string& key, const std::string& duration = "0");

// A conversation line (kind "B") whose texts are `room`.`name`, added to the dialogue manager.
DialogBlock* AddLine(const std::string& room, const std::string& name, const std::string& speaker,
                     const std::string& next, const std::string& startFace, const std::string& endFace);

// One line of a room's conversation table: its block, speaker, next block and faces, where its
// balloon stands from the speaker's, whether it ends the talk, and its balloon's width and font
// size (0: the balloon's own).
struct ConversationLine {
    const char* block;
    const char* speaker;
    const char* next;
    const char* startFace;
    const char* endFace;
    double deltaX = 0, deltaY = 0;
    bool final = false;
    double width = 0, fontSize = 0;
};
// Each line of the table added with AddLine and set as the table gives it.
void AddLines(const std::string& room, std::span<const ConversationLine> lines);

}  // namespace rooms

}  // namespace wag
