/*
 * Remembers the last state and answers with an event only when it flips.
 */
#include "sdl/Lifecycle.h"

namespace wag::sdl {

std::optional<EventType> ActivityTracker::setActive(bool active) {
    if (active == active_) return std::nullopt;
    active_ = active;
    return active ? EventType::Activate : EventType::Deactivate;
}

}  // namespace wag::sdl
