#pragma once
// Turns SDL events into the stage's queued input and lifecycle events, and tells the window what
// it must do itself (close, toggle fullscreen, redraw). Mouse and touch share one pointer
// (Pointer.h); keys go through KeyMap.h; focus and minimise through Lifecycle.h. A press held
// when the window loses the player (focus, minimise) ends there without its click, in the game
// and in SDL (HeldButton.h).
#include <SDL_events.h>

#include "sdl/Lifecycle.h"
#include "sdl/Pointer.h"

namespace wag {
class Stage;
}

namespace wag::sdl {

enum class WindowRequest { None, Close, ToggleFullscreen, Redraw };

class InputRouter {
public:
    explicit InputRouter(Stage& stage) : stage_(stage) {}

    // The window's size in the coordinates of its mouse events (not its drawable's pixels).
    void setWindowSize(int w, int h);
    const Letterbox& box() const { return box_; }
    bool mouseOnBars() const { return pointer_.mouseOnBars(); }

    WindowRequest handle(const SDL_Event& event);

private:
    void deliver(const std::optional<PointerAction>& action);
    WindowRequest handleWindow(const SDL_WindowEvent& event);
    void setActive(bool active);
    void lost(Uint32 windowId);

    Stage& stage_;
    Letterbox box_;
    int winW_ = 0, winH_ = 0;
    PointerTracker pointer_;
    ActivityTracker activity_;
};

}  // namespace wag::sdl
