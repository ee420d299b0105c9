#pragma once
// Small engine services: the frame rate, the test-build buttons, the walk-grid overlay, the
// version display, the score check sum, save hooks, the dialogue window's quit buttons, pointer
// wiring after a restore, and the keyboard state.
#include <string>

#include "engine/LifecycleRecords.h"

namespace wag {

struct EngineServices;

namespace TestControls {

inline constexpr int ESCAPE = 27;

// GameFrameRate and the stage rate.
void SetFrameRate(double fps);
// Only the stage rate (the pause's 1 frame per second, the test button btnFPS1).
void SetStageRate(double fps);
// The test rate whose border (mcFastTestingBorder1 .. 150) shows; the last visible one wins.
void ApplyTestFrameRate();

void OnFps1Click();
void OnAbortFlowClick();
void OnFastTestingClick(bool on);
void OnFastPanelClick();
// The walk-grid overlay on or off; one depth pass with its traces; the story flags, numbered.
void OnShowMapClick();
void OnShowVisClick();
std::string ActionsList();

void ShowVersion();
void ComputePais();
SaveHook* AddSaveHook(const std::string& name);
// Clicks on the window's quit buttons cancel the running dialogue.
void SetDialogWindow(Clip* window);
// Items whose pointer listeners disagree with their flag get them attached or dropped.
void RestoreMouseEvents();

// Keyboard state by key code, kept from the stage's key events.
void KeyInit();
bool isDown(int code);

void Install(EngineServices& services);

}  // namespace TestControls

}  // namespace wag
