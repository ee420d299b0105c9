#pragma once
// The scripts of the root's screen clips that the shell owns: the code keypad, the reusable
// close button and the lose screen with its back button.
#include <functional>
#include <string>

#include "platform/Clip.h"
#include "platform/services/Mixer.h"

namespace wag {

namespace ScreenClips {

// The sound of the lose screen.
inline constexpr const char* kLoseSound = "Pierde";

// What a close button calls when its cross is pressed: its owner screen's close function.
struct CloseButtonFields : ClipExtension {
    std::function<void()> OnClose;
};
// Gives the close button child `mcCloseScreen` of a screen its owner's close function.
void SetOnClose(Clip& screen, std::function<void()> onClose);

// The keypad's state while it shows.
struct KeypadFields : ClipExtension {
    int MaxDigits = 4;
};
// The keypad's handlers, by the names of its buttons (also what tests press).
void btnNum_Click(Clip& keypad, const std::string& buttonName);
void btnLimpiarTablero_Click(Clip& keypad);
void btnAceptarTablero_Click(Clip& keypad);
void CloseScreen(Clip& keypad);
std::string DisplayText(Clip& keypad);

struct LoseScreenFields : ClipExtension {
    std::string Reason;
    SoundChannelPtr LoseSound;
};
// The back button's close: finishes the waiting screen task, then stops "Pierde".
void CloseLoseScreen(Clip& screen);

void Register();

}  // namespace ScreenClips

}  // namespace wag
