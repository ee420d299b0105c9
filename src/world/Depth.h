#pragma once
// Depth order of a room: the room clip draws its children in child order, so the refresh keeps
// props and characters in the right order by swapping children of the room clip (or moving one
// to the top), never by drawing.
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace wag {

class Clip;
class Item;

struct DepthSort {
    // One depth refresh of the current room (nothing while the refresh is switched off).
    static void CheckVisibility();
    // The character pass around the engine's CurWalkingMovie.
    static void SortItemsAroundCharacter();
    // The side of the character that the item is on: sets its SortType.
    static void GetSortType(Item& item, Clip* block, const Rect& blockRect, bool force);
    // The layered sort of a room where several characters stand.
    static void SortItemsBySortRules();
    // Trace of the current order (only with ShowVisibility2).
    static void LogVisibility(const std::string& title);
    // The current room's items on one side, topmost first.
    static std::vector<Item*> GetItemsBySortType(const std::string& side);
};

// Every occurrence of `part` in `text` replaced.
std::string ReplaceAll(const std::string& text, const std::string& part, const std::string& replacement);
// One of the clip's frame labels is exactly that label.
bool HasFrameLabel(const Clip& clip, const std::string& label);

}  // namespace wag
