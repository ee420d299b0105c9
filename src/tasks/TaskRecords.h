#pragma once
// The small records that tasks and flows keep: menu options, decision branches, hints and the
// links from a dragged item to the flows it can run on targets.
#include <string>
#include <vector>

namespace wag {

class Item;
class Friend;

// One option of an inventory menu task.
struct TaskOption {
    TaskOption(std::string text, std::string target);
    // Appends the next language's text; the one at the current language index is shown.
    void AddMessage(const std::string& text);

    std::string OptionText;
    std::string Target;  // task of the same flow to launch, or "DRAG"
    int nMessages = 1;
    std::vector<std::string> Messages;  // 1-based by language; [0] unused
};

// One branch of a decision task.
struct Branch {
    Branch(std::string condition, std::string target)
        : Condition(std::move(condition)), Target(std::move(target)) {}

    std::string Condition;  // condition text, or ELSE
    std::string Target;     // task of the same flow to launch when it holds
    std::string ItemName;
    std::string MovieName;
    std::string MovieA, MovieB;
    double DeltaX = 20, DeltaY = 20;
    std::string CharacterName;
    bool UseRealMouse = false;
};

// One hint.
struct Tip {
    // Without a second flag, Flag2 repeats Flag.
    Tip(std::string id, std::string spanish, std::string other, std::string flag);
    Tip(std::string id, std::string spanish, std::string other, std::string flag, std::string flag2);

    std::string TipID;
    std::string TextSpanish;
    std::string TextOther;
    std::string Flag;
    std::string Flag2;
};

// One way to use a dragged item on a target.
struct FriendLink {
    Item* TargetItem = nullptr;
    Item* DragItem = nullptr;
    Friend* LinkedFlow = nullptr;
};

}  // namespace wag
