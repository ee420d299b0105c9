#pragma once
// The dialogue window ("mcDialogWindow"): three option slots with their buttons, the quit
// buttons (one per offered language) and the help clip. Options of a choice are put on it and
// taken off by their block (DialogBlock::ShowOptions / HideOptions).
#include <string>

namespace wag {

class Clip;
struct Event;

namespace DialogWindow {

// The languages the game offers, in table order; each has its quit button.
inline constexpr const char* kOfferedLanguages[] = {"Spanish", "English", "Portugues", "Frances",
                                                    "Aleman",  "Italiano", "Ruso"};

// Sets up the slots for the current layout (touch or mouse), wires the quit buttons of the
// languages beyond Spanish and English, and hides the window.
void InitDialogWindow();
// Stores the frames and the option's position on the slot and attaches the layout's handlers.
void SetupOption(Clip& slot, int overFrame, int outFrame, int index = 0);
void RemoveOptionListeners(Clip& slot, Clip* button);
void OnOptionOver(Event& ev);
void OnOptionOut(Event& ev);
void OnOptionClick(Event& ev);
// The choice of the option at that position of the current block.
void ChooseOption(int index);
// The slot the option at that 1-based slot number is in (null when none).
Clip* Slot(int number);
Clip* Button(int number);

}  // namespace DialogWindow

}  // namespace wag
