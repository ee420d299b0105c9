#pragma once
// The back key, the requests to open or close the pause menu, saving from the pause menu, and
// the menu step that runs before the game has started. Requests only raise flags; the game step
// (or the menu step) carries them out, one stage per step.
#include "platform/Event.h"

namespace wag {

namespace BackKey {

// Answers of ControlBackPressedMobile to the game step.
inline constexpr int GO_ON = 0, QUIT = 1, SAVE_FAILED = 2, STEP_USED = 3;
// A failing save from the pause menu is tried this many times, then the menu comes back.
inline constexpr int MAX_SAVE_TRIES = 3;
// Two back key-downs closer than this (ms) mean the key is held.
inline constexpr double HELD_MS = 100;

void HandleBackPressed();
void CheckAppDeactivate();
int ControlBackPressedMobile();
void ControlBackPressedMenu();
void OnMenuEnterFrame();
void OnMenuExitFrame();
// Attach / detach the menu step to the root child mcMain2.
void AttachMenuStep();
void DetachMenuStep();

// The application's back key (key-down, and key-up while held).
void OnBackKeyDown(Event& ev);
void OnBackKeyUp(Event& ev);

// The pause menu's buttons: save (and exit), exit.
void SaveFromMenu(bool quitAfter);
void ExitFromMenu();

}  // namespace BackKey

namespace AutoSave {
// Steps per second of play for the automatic-save clock.
double StepsPerSecond();
// After an advert: a save about to fall due waits 30 seconds more.
void PushBackAfterAd();
}  // namespace AutoSave

}  // namespace wag
