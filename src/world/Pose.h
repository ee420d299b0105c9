#pragma once
// Character poses: the standing pose for a direction (label, mirroring, facing, head), the start
// placement of every character clip while the game loads, and the room's list of characters
// that sort among its props.
#include <string>

namespace wag {

class Clip;
class Item;
class Scene;

// Puts the item's character (null: the scene's controlled one) into its standing pose for the
// direction, in any letter case; a frozen item is left alone unless forced.
void StandCharacter(Scene& scene, const std::string& direction, Item* item = nullptr, bool force = false);

// The start place and pose of one character clip: shown and posed in the character's start
// room, hidden elsewhere.
void PlaceCharacter(Scene& scene, Item& item, const std::string& head, const std::string& direction,
                    Clip* startMarker, const std::string& startScaleSign);

// The scene's character clips and the items that sort like them, in item order (once).
void CollectSortCharacters(Scene& scene);
// Restacks the scene clip's children: the visible characters, front-most first, among the items
// of the default sort rule, each before the items it stands in front of; the rest below.
void SortCharacters(Scene& scene);

}  // namespace wag
