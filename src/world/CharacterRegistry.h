#pragma once
// The character records of the engine: one per clip instance name, shared by the items of that
// clip in every room; the start-up pass that finds each character's walk art and puts it in its
// start room; and moving a character's appearance from room to room.
#include <string>

namespace wag {

class Clip;
class Item;
class Scene;
struct MovieCharacter;

// The item's clip is a character clip (it has a character record or a block child).
bool IsCharacterItem(const Item& item);
// The item of a clip (its Parent), or null.
Item* ItemOfClip(const Clip* clip);

// Attaches the record of the item clip's instance name, made first when there is none.
MovieCharacter* LinkMovieCharacter(Item& item);
MovieCharacter* FindMovieCharacter(const std::string& movieName);

// Loader step: every character clip scaled for its depth; each record's walk art checked on its
// first clip, its start room, start clip and placement in every room.
void InitMovieCharacters();
// "Walk_Front" shows the same frame as "Walk_Lateral": no walk toward the viewer.
void CheckFrontWalk(MovieCharacter& character, Clip& clip);
// No "Walk_Lateral_D": one side view, mirrored for the other side.
void CheckRightWalk(MovieCharacter& character, Clip& clip);

// The character now stands in the scene (null: nowhere); the record follows its clip there.
void SetCharacterScene(const std::string& movieName, Scene* scene);
Scene* GetCharacterScene(const std::string& movieName);
// Makes the character appear in a scene (empty ID: the current one), hiding it in the old one and
// moving its footprint along unless it is the controlled character.
void BringCharacterToScene(const std::string& movieName, const std::string& sceneId, bool blockBases, bool hideOld);
// The first character walking to a clicked point, or null.
MovieCharacter* FindMouseWalker();

}  // namespace wag
