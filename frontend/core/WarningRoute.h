#pragma once
// The program's route for the runtime layer's warnings (a sound file that cannot be read, no sound
// library, no audio device): they join the game's own problem lines, on standard error and in
// log.txt. Those that come while no game is assembled wait for the next one; any still waiting
// when the program ends go to standard error alone.
namespace wag::WarningRoute {

// Taken by the program's entry; tests that collect the warnings themselves leave it out.
void Install();
// The game's problem log is in place (GameRun), or about to go.
void GameAssembled();
void GameGone();

}  // namespace wag::WarningRoute
