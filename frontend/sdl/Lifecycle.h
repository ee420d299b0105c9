#pragma once
// Turns the window's focus and minimise changes into the game's activate and deactivate events:
// one event per change of state, however many window events tell of it (losing focus and then
// minimising is one deactivation). The application starts active.
#include <optional>

#include "platform/Event.h"

namespace wag::sdl {

class ActivityTracker {
public:
    // The window gained (true) or lost (false) the player: focus, minimise, restore.
    std::optional<EventType> setActive(bool active);
    bool active() const { return active_; }

private:
    bool active_ = true;
};

}  // namespace wag::sdl
