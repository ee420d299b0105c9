#pragma once
// The object sections of the saved game: records of the engine's registered objects, written
// and read through their field tables. Positional sections hold one record per registry
// position, each ended by "#@&"; indexed ones ("Friends.txt", "Tasks.txt") head each record with
// the object's registry position and "%&%". Every reader takes `apply`: false only checks.
#include <string>
#include <vector>

namespace wag::ObjectSections {

std::string SaveInventory();
void LoadInventory(const std::string& text, bool apply);

std::string SaveSceneGroups();
void LoadSceneGroups(const std::string& text, bool apply);

// Packs each item's cached base cells into its record first.
std::string SaveItems();
// Rebuilds each item's cached base cells from its record after reading it.
void LoadItems(const std::string& text, bool apply);

std::string SaveMovieCharacters();
void LoadMovieCharacters(const std::string& text, bool apply);

std::string SaveScenes();
void LoadScenes(const std::string& text, bool apply);

std::string SaveSortRules();
void LoadSortRules(const std::string& text, bool apply);

// The talking heads, by position.
std::string SaveVoices();
void LoadVoices(const std::string& text, bool apply);

// The dialogue manager (one record) and its blocks, by position.
std::string SaveBlockAdmin();
void LoadBlockAdmin(const std::string& text, bool apply);
std::string SaveBlocks();
void LoadBlocks(const std::string& text, bool apply);

std::string SaveMinigames();
void LoadMinigames(const std::string& text, bool apply);
// The state of each mini-game, by position from 0, as a "Minigames.txt" text holds it (idle for
// a position it has no record for); read without touching the registry.
std::vector<int> SavedMinigameStates(const std::string& text);

// The running flows (main, free, then the flows of the scenes' event tasks) and their tasks.
std::string SaveFriends();
void LoadFriends(const std::string& text, bool apply);
std::string SaveTasks();
void LoadTasks(const std::string& text, bool apply);

// The characters walking now, by registry position.
std::string SaveWalkingMovieCharacters();
void LoadWalkingMovieCharacters(const std::string& text, bool apply);

}  // namespace wag::ObjectSections
