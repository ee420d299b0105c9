#pragma once
// Start-up placement of the characters: the controlled start character chooses the room where
// play begins, and every character with a start room is put there.
namespace wag {

namespace StartCharacters {

// Loader step 3, after the root's character table: StartSceneName from the root when unset, then
// overridden by the start character's start room when that room exists; each character whose
// start room exists stands in it.
void PlaceStartCharacters();

}  // namespace StartCharacters

}  // namespace wag
