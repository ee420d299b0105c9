#pragma once
// What the dialogue manager's files share: the running TALK task and the controlled character,
// the head of a character clip, and the "TALK" balloon and the window of the conversation.
#include <string>

namespace wag {

class Clip;
class DialogManager;
class Item;
class Task;

namespace DialogParts {

Task* TalkTask();
// The conversation runs in a free flow (its balloons go to popup 2).
bool InFreeFlow();
Item* PlayerItem();
// Puts a character clip's head on a label; a missing label keeps the frame (logged on request).
void SetHead(Clip* character, const std::string& label, bool logMissing);
void HideTalkBalloon();
void HideWindow(DialogManager& m);

}  // namespace DialogParts

}  // namespace wag
