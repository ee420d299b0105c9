#pragma once
// The verb menu ("mcMenuScene": eye, hand, mouth) and the inventory option menu ("mcMenuInv") of
// the root, shown at the pointer for a menu task, and the facing of a character toward a target.
#include <string>

namespace wag {

class Clip;
struct Event;
class Friend;
class Item;
class Task;

class Menus {
public:
    // Shows the verb menu at the pointer for the menu task; the menu remembers the task.
    static void ShowMenuScene(Item* target, Task& task);
    // A click on an icon of the verb menu, by the icon's instance name ("mcEye", "mcTouchHand"...).
    static void OnMenuSceneClick(const std::string& icon);
    // Fills the option clips with the task's options (at most four) and shows the menu.
    static void ShowMenuInv(Friend* flow, Task& task);
    // A click on option 1 to 4 of the inventory menu.
    static void OnMenuInvClick(int option);
    // Set-up at the loader's last step: an inventory option stores its frames and number and
    // answers its click; a verb icon (or touch area) answers its click by its name.
    static void SetupMenuInvOption(Clip& option, int overFrame, int outFrame, int index);
    static void SetupMenuSceneButton(Clip& button);
    // Roll-over and roll-out of an inventory option: its frame, and its text set again.
    static void OnOptionRollOver(Event& ev);
    static void OnOptionRollOut(Event& ev);
    // Hides the menu clip of that instance name ("mcMenuScene", "mcMenuInv").
    static void HideMenu(const std::string& name);

    // "FRONT", "BACK", "LEFT" or "RIGHT": the way a character clip faces to look at the target
    // (an item's base, else its graph, else its clip).
    static std::string GetFacing(const Clip& character, const Clip& target);
    static std::string GetFacing(const Clip& character, const Item& target);
};

}  // namespace wag
