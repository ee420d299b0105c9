#pragma once
// The root clip's timeline: the frame scripts of the class `Main` (configuration and pre-roll,
// engine hook-up with storage and settings, the branch, the main menu, the game frame and the
// end frame) and the stage-side start that runs before its first frame.
#include <string>

namespace wag {

class Clip;

namespace RootTimeline {

// Binds the frame scripts to the clip class "Main".
void Register();

// The root's arrival on the stage: the platform's facts (frame rate, device language) and the
// root children hidden at start. Runs once, before the root's first frame script.
void OnAddedToStage(Clip& root);

// Root frame 2: the engine's hook-up.
void HookEngine();
// The main menu starts or continues a game here.
void GotoBeginGame();
// The pause menu hidden and the setup button shown again.
void HideExitMenu();

// The device's two-letter code as a language name ("English" for one the game does not know).
std::string DeviceLanguageName(const std::string& code);

// Forgets the listeners the frame scripts attached (a new run).
void Reset();

}  // namespace RootTimeline

}  // namespace wag
