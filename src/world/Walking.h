#pragma once
// Walking: turning a destination into a character's walk (a jump for exit arrows and fast
// testing, else a path of cell centres found on the room's walk map), and following the path one
// point per game step with the right walk view and mirroring.
#include <vector>

#include "world/PathSearch.h"

namespace wag {

class Task;
struct MovieCharacter;

// Starts the character's walk to a scene-clip point for the walk task `request` (null: the
// record's WalkTask). True when the walk started or the jump was made; otherwise the failure is
// logged and handled (the flow stopped, or "NOT_WALKABLE" raised and the task finished).
bool ProcessTerrainClick(double x, double y, MovieCharacter& character, Task* request = nullptr);
// Searches the path from the engine's start cell to its end cell and starts the walk along it.
// False when there is no path (the walking state is left as it was).
bool BuildWalkPath(MovieCharacter& character);
// What a failed walk does: stops the main flow, or, when the task may go on unreachable, raises
// "NOT_WALKABLE" and finishes it.
void ApplyWalkFailure(Task* task);

// One game step of every walking character, then their depth scaling.
void ProcessWalking();
// One step, or the end, of one character's walk.
void CheckWalking(MovieCharacter& character);
// Moves the character to its next path point and sets its walk view.
void WalkStep(MovieCharacter& character);
// Puts the character's clip on its exact destination.
void EndWalk(MovieCharacter& character);

// Every walking character stops; any walks at all.
void StopAllCharactersWalking();
bool IsAnyCharacterWalking();

}  // namespace wag
