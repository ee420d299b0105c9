#pragma once
// The sections that carry the state of the clips themselves: each scene's display tree (frames,
// visibility, opacity, geometry and depth order), the clips to replay on resume, the masks, the
// walk grids, the text panel, the mini-game clips' and the save hooks' texts. Every reader takes `apply`: false only
// checks that the saved tree fits this run's clips.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wag {

class Clip;
class Scene;

namespace ClipSections {

// Save path ("mcA|mcB|", anonymous elements by key) and its resolution; null when nothing is
// there.
std::string GetSavePath(const Clip& clip);
Clip* ResolveSavePath(Clip* start, const std::string& path);
std::string GetAnonymousClipKey(const Clip& clip);
Clip* FindChildByKey(const Clip& container, const std::string& key);

// Nothing when the save is refused (a misnamed clip; logged, the engine stopped).
std::optional<std::string> SaveSceneTree(Scene& scene);
// False when the saved tree does not fit the scene's clip (logged); throws when a named clip is
// missing.
bool LoadSceneTree(Scene& scene, const std::string& text, bool apply);

// The run-time properties of a scene's named clips, and of the scene clip itself.
std::string SaveSceneDynamicVars(Scene& scene);
void LoadSceneDynamicVars(Scene& scene, const std::string& text, bool apply);

std::string SavePlayingClips();
void LoadPlayingClips(const std::string& text, bool apply);
std::string SaveMasks();
void LoadMasks(const std::string& text, bool apply);
std::string SaveTerrain();
void LoadTerrain(const std::string& text, bool apply);
// Mini-game clips: each mini-game that is not idle and whose clip keeps a text of its own gives
// its section (its Name + "_mg.txt") and that text, in registry order.
std::vector<std::pair<std::string, std::string>> SaveMinigameClips();
// states: each mini-game's state by position from 0 (the saved ones while checking, the restored
// ones when applying). section fetches a section and throws when the saved game lacks it; when
// applying, a non-empty text goes to the clip's Load.
void LoadMinigameClips(const std::function<std::string(const std::string&)>& section, const std::vector<int>& states,
                       bool apply);
std::string SaveOrvaneFiles();
void LoadOrvaneFiles(const std::string& text, bool apply);

}  // namespace ClipSections

}  // namespace wag
