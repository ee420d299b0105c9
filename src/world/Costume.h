#pragma once
// The engine's costume registry: the items and characters that have costume parts, and the
// refreshes that show each part exactly while its condition holds.
#include <string>

#include "world/CostumePart.h"

namespace wag {

class Clip;
class Item;
class Scene;
struct EngineServices;
struct MovieCharacter;

namespace Costume {

// Adds a part to an item (logged and refused for an item without a clip) or a character.
void AddDisfraz(Item& item, const std::string& path, const std::string& flag);
void AddDisfraz(MovieCharacter& character, const std::string& path, const std::string& flag);
void AddDisguisedItem(Item& item);
void AddDisguisedCharacter(MovieCharacter& character);

// The parts of one item (its clip, its copy in the previous scene for a character, or its
// inventory box copies while hidden in the inventory) and of one character's current clip.
void RefreshDisfraces(Item& item);
void RefreshDisfraces(MovieCharacter& character);

// With a character, that character's parts; else with an item, that item's; else every
// registered item and character whose clip animates (all of them with `force`). The reason only
// labels traces.
void RefreshDisguises(const std::string& reason, bool force, MovieCharacter* character = nullptr,
                      Item* item = nullptr);
// The scene's disguised items (a story flag changed).
void RefreshSceneItems(Scene& scene);
// The disguised characters standing visible in the current scene.
void RefreshSceneDisguises();
// Loader step: every item of the current scene with a clip, through its character's record for
// character clips, then the scene's list.
void StartDisguises();

// Hooks the refreshes into the engine's services and the flow hooks.
void Install(EngineServices& services);

}  // namespace Costume

}  // namespace wag
