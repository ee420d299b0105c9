#pragma once
// The screen clips of the root (lose screen, code keypad, close-ups): showing one for a SCREEN
// task, and what the clip does when the player closes it.
#include <functional>
#include <string>

namespace wag {

class Clip;
class Task;

class Screens {
public:
    // Prepares a screen clip for a label when it shows; may throw (the failure is logged and the
    // screen shows all the same).
    using InitFn = std::function<void(Clip& screen, const std::string& label)>;

    // Shows the task's screen clip (its MovieName on the root) at the task's label, closing the
    // screen shown before.
    static void ShowScreen(Task& task);
    // The player closed the screen (or accepted the code): the clip's waiting task finishes.
    static void CloseScreen(Clip& screen);
    // The Init operation of the screen clip of that instance name.
    static void SetInit(const std::string& screenName, InitFn init);
    static void Reset();
};

}  // namespace wag
