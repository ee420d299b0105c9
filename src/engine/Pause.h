#pragma once
// Pause and resume: the game world stands still (flows, walks, clip animations, voices, sound
// tasks, timers, mini-games), the sound is muted and the frame rate drops to 1; the resume
// brings every one of them back where it stood.
#include <string>

namespace wag {

class Clip;

namespace Pause {

// The immediate part of the pause; the sequence then runs one step per game step.
void PauseGame();
// One step of the pause sequence (PauseStep 0 to 2; nothing at 3).
void RunPauseSequence();
// The resume (Resume.cpp).
void RestartGame();

// Mode 1 records the frame of every timeline clip of every scene; mode 2 sends each clip that
// moved on since back to its recorded frame, stopped, and lists it for the resume. Clips are
// matched by identity, so children that appear or go meanwhile do not shift the others.
void SnapshotFrames(int mode);
void ReplayClips();
void PauseVoices();
void RestartVoices();
void PauseSoundFriends();
void ResumeSoundFriends();
void PauseWalks();
void ResumeWalks();
void StopWalkingMovies(bool stop);
void PauseAnimations(bool pause);
void CloseMenus();
void SaveTimerState();

// The hard stop: no game step runs again and input stays blocked.
void StopEngine();
void SetGlobalBlocks(bool value);
// The test pause / continue button.
void OnPauseGameClick();

// The root's pointer listeners of play, dropped while paused.
void RemoveMouseListeners();
void AttachMouseListeners();

// A root child, or null.
Clip* RootChild(const std::string& name);
bool RootChildShows(const std::string& name);

}  // namespace Pause

}  // namespace wag
