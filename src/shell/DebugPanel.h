#pragma once
// The debug panel of test builds, root children: the log buttons, the frame-rate buttons with
// their border markers, the countdown's test buttons and the slot's save and load buttons.
// Outside test builds every control is hidden and takes no click.
#include <string>

namespace wag {

struct EngineServices;

namespace DebugPanel {

// The panel's controls on the root: wired in a test build, hidden otherwise.
void Attach();
// The engine's resume calls the panel's refresh.
void Install(EngineServices& services);

// The rate a frame-rate button sets (1, 5, 10, 25, 50 or 150).
void OnFpsClick(int rate);
// The visible marker's rate is set again, and the pause buttons follow the engine's state.
void RefreshTestPanel();
void ShowLog();
void OnTimerReachClick();
void OnTimerPauseClick();
void OnTimerContinueClick();
// The slot's save and load buttons.
void OnScanClick();
void OnReadClick();

// Text with its %XX and %uXXXX escapes decoded.
std::string Unescape(const std::string& text);

}  // namespace DebugPanel

}  // namespace wag
