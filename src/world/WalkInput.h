#pragma once
// Pointer and screen operations that go with click-to-walk: whether the pointer is over the verb
// menu or the inventory menu (a click outside one closes it), and the skip-intro button.
namespace wag {

struct Event;

bool IsMouseOverMenuScene();
bool IsMouseOverMenuInv();

void ShowSkipIntro();
void HideSkipIntro();
// Skips the intro: the hero's head back to normal, a conversation cancelled, every flow stopped
// and the flow marked to follow the intro started.
void OnSkipIntroClick(Event& ev);

}  // namespace wag
