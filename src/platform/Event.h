#pragma once
#include <functional>

namespace wag {

class Clip;

enum class EventType {
    EnterFrame,
    ExitFrame,
    MouseDown,
    MouseUp,
    MouseMove,
    MouseOver,
    MouseOut,
    Click,
    KeyDown,
    KeyUp,
    Back,        // the application back key; preventDefault() swallows it
    Activate,    // application regained focus
    Deactivate,  // application lost focus
    Exiting,     // application is closing; preventDefault() asks to stay (a phone app would)
};

struct Event {
    EventType type;
    Clip* target = nullptr;         // the object the event is about (topmost under the pointer)
    Clip* currentTarget = nullptr;  // the object whose listener runs now
    double stageX = 0, stageY = 0;  // pointer events
    double localX = 0, localY = 0;  // pointer position in currentTarget's space
    int keyCode = 0;                // key events
    bool bubbles = false;

    void stopPropagation() { propagationStopped = true; }
    void stopImmediatePropagation() { propagationStopped = immediateStopped = true; }
    void preventDefault() { defaultPrevented = true; }

    bool propagationStopped = false;
    bool immediateStopped = false;
    bool defaultPrevented = false;
};

using Listener = std::function<void(Event&)>;
using ListenerId = int;

}  // namespace wag
