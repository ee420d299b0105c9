#pragma once
// The ITEM kind: plays, stops, shows, fades, resizes, mirrors and relabels an item's clip and
// waits for the clip's cue frame. What it needs of the walk grid, the character placement and
// the depth sort comes through the hooks below (nothing until those subsystems install them).
#include <functional>
#include <string>

namespace wag {

class Item;
class Task;

struct ItemKindHooks {
    // Blocks (true) or frees the walk-grid cells under the item's base.
    static inline std::function<void(Item&, bool block, bool nearBases)> blockItemBase;
    // Brings a character into the item's scene instead of only showing its clip.
    static inline std::function<void(Item&)> bringCharacterToScene;
    // The item's sort rule reorders its items (on showing it).
    static inline std::function<void(Item&)> processRule;
    // The costume parts of the item (or of its character) are refreshed, with a reason.
    static inline std::function<void(Item&, const std::string& reason)> refreshDisguises;
    // The character's head takes an expression.
    static inline std::function<void(Task&, Item&)> applyExpression;
    static void Reset();
};

namespace kinds {
// Resolves the item and the clip the task acts on; false when either is missing (the task is
// then finished when `finishOnFailure`).
bool FindItemMovie(Task& task, bool finishOnFailure);
}  // namespace kinds

}  // namespace wag
