/*
 * Takes SDL events one at a time through handle(), queues what they mean on the stage and returns
 * what the window must do itself. Mouse and finger positions pass through pointer_ and focus
 * changes through activity_; both answer with an optional, and an empty one queues nothing.
 * setWindowSize() has to run before the first pointer event, because presses find no stage in an
 * empty box.
 */
#include "sdl/InputRouter.h"

#include "platform/Stage.h"
#include "sdl/HeldButton.h"
#include "sdl/KeyMap.h"

namespace wag::sdl {

// box_ and the tracker's copy of it are renewed together, so that drawing and pointer mapping
// agree. The raw size is kept as well, because finger positions are scaled by it.
void InputRouter::setWindowSize(int w, int h) {
    winW_ = w;
    winH_ = h;
    box_ = Letterbox::fit(stage_.width(), stage_.height(), w, h);
    pointer_.setView(box_, stage_.width(), stage_.height());
}

void InputRouter::deliver(const std::optional<PointerAction>& action) {
    if (!action) return;
    switch (action->kind) {
        case PointerKind::Down: stage_.queueMouseDown(action->at.x, action->at.y); break;
        case PointerKind::Up: stage_.queueMouseUp(action->at.x, action->at.y); break;
        case PointerKind::Move: stage_.queueMouseMove(action->at.x, action->at.y); break;
        case PointerKind::Cancel: stage_.queueMouseCancel(action->at.x, action->at.y); break;
    }
}

void InputRouter::setActive(bool active) {
    if (auto type = activity_.setActive(active)) stage_.queueLifecycle(*type);
}

// The order matters. Cancelling first clears the tracker's holder, so when SDL later reports the
// release it is handed here, pointer_.release() finds no press and the stage gets no Up. The stage
// also has its Cancel queued ahead of the Deactivate. A second call, as when focus loss is
// followed by minimising, finds nothing held and no change of state, and queues nothing.
void InputRouter::lost(Uint32 windowId) {
    deliver(pointer_.cancel());
    releaseHeldButton(windowId);
    setActive(false);
}

WindowRequest InputRouter::handle(const SDL_Event& e) {
    constexpr int64_t mouse = PointerTracker::kMouse;
    switch (e.type) {
        case SDL_QUIT:
            return WindowRequest::Close;
        case SDL_WINDOWEVENT:
            return handleWindow(e.window);
        case SDL_APP_WILLENTERBACKGROUND:
            // Goes through the same activity_ as the focus events, so a background event after a
            // focus loss adds no second Deactivate.
            setActive(false);
            return WindowRequest::None;
        case SDL_APP_DIDENTERFOREGROUND:
            setActive(true);
            return WindowRequest::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch comes through the finger events; only the primary button presses.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return WindowRequest::None;
            deliver(e.type == SDL_MOUSEBUTTONDOWN ? pointer_.press(mouse, e.button.x, e.button.y)
                                                  : pointer_.release(mouse, e.button.x, e.button.y));
            return WindowRequest::None;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return WindowRequest::None;
            deliver(pointer_.move(mouse, e.motion.x, e.motion.y));
            return WindowRequest::None;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        // For example, x = 0.5 in a window 800 wide gives px = 400, the same units as mouse
        // positions, so both kinds can share one letterbox.
        case SDL_FINGERMOTION: {
            // Finger positions are fractions of the window.
            double px = e.tfinger.x * winW_, py = e.tfinger.y * winH_;
            auto id = static_cast<int64_t>(e.tfinger.fingerId);
            if (id == mouse) id = -2;  // keep finger ids apart from the mouse's
            if (e.type == SDL_FINGERDOWN) deliver(pointer_.press(id, px, py));
            else if (e.type == SDL_FINGERUP) deliver(pointer_.release(id, px, py));
            else deliver(pointer_.move(id, px, py));
            return WindowRequest::None;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool pressed = e.type == SDL_KEYDOWN;
            KeyAction a = mapKey(e.key.keysym.sym, e.key.keysym.scancode, e.key.keysym.mod, pressed,
                                 e.key.repeat != 0);
            // Set only on the first press. Releases and repeats of the toggle keys come back with
            // code 0 and no back, so they fall through the next lines without queuing anything.
            if (a.toggleFullscreen) return WindowRequest::ToggleFullscreen;
            if (a.code) pressed ? stage_.queueKeyDown(a.code) : stage_.queueKeyUp(a.code);
            // Not an else: one Backspace press queues key 8 down and then the back key.
            if (a.back) stage_.queueBack();
            return WindowRequest::None;
        }
        default:
            return WindowRequest::None;
    }
}

WindowRequest InputRouter::handleWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return WindowRequest::Close;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The box must be refitted before the next pointer event is handled, or positions
            // would be mapped through the old one.
            setWindowSize(e.data1, e.data2);
            return WindowRequest::Redraw;
        case SDL_WINDOWEVENT_EXPOSED:
            return WindowRequest::Redraw;
        case SDL_WINDOWEVENT_LEAVE:
            deliver(pointer_.leave());
            return WindowRequest::None;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            // Both events may arrive for one return to the window. The second queues no Activate
            // but still asks for a redraw.
            setActive(true);
            return WindowRequest::Redraw;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            lost(e.windowID);
            return WindowRequest::None;
        default:
            return WindowRequest::None;
    }
}

}  // namespace wag::sdl
