#pragma once
// The application around the game: keep-awake, the back key's wiring, leaving (deactivate) and
// closing (exiting), storage permission of test builds, the start of play after loading, the
// adverts' hooks, and the installation of all these services into the engine.
#include <string>

#include "platform/Event.h"
#include "platform/services/Ads.h"
#include "platform/services/Services.h"

namespace wag {

class Clip;
struct EngineServices;
class Task;

namespace Lifecycle {

// Keeps the device awake and listens to the application's back key and lifecycle events.
void InitNativeApp();
void OnAppDeactivate();
// The phone application refuses to close; on the desktop the closing window is the pause
// menu's exit button (a save first when the automatic save is on during play).
void OnApplicationExiting(Event& ev);
void CloseFromWindow();

void RequestFilePermission();
void HandlePermission(bool granted);

// Start of play of a new game, after the loader.
void StartGame();

// The root's start button (hidden until loading ends; a click ends loading) and loading bar
// (its bar child starts empty, and the bar shows).
void StartButton(Clip* button);
void LoadBar(Clip* bar);
// Rebuilds a popup from the state a saved game kept of it.
struct PopupState {
    std::string text;
    std::string background;
    bool shadow = false;
    bool rounded = false;
    bool second = false;
    double width = 0, height = 0, x = 0, y = 0, fontSize = 16;
};
void LoadPopup(Clip& popup, const PopupState& state);

// Adverts.
void ShowInterstitialAd();
void RequestMidRollAd();
void IMA_ResumeGame();
void ShowAdBackGround_IMA_SDK();
void HideAdBackGround_IMA_SDK();
void StartAdTimer();
void StopAdTimer();
void TimerAdcompleteHandler();

// Installs every lifecycle service (pause, back key, sound, costume parts, groups, comment
// pools, mini-games, keyboard) into the engine, with the platform services they reach.
void Install(EngineServices& services, const Services& platform);

}  // namespace Lifecycle

}  // namespace wag
