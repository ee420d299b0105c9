#pragma once
// Internal: the enter/exit-frame listeners of all living clips, in the order they were added.
// Listener ids grow with every add, so id order is add order.
#include "platform/Event.h"

namespace wag {
class Clip;
namespace detail {

void addFrameListener(Clip* clip, ListenerId id, EventType type);
void removeFrameListener(ListenerId id);
// Calls every registered listener of `type` (EnterFrame or ExitFrame). Listeners added during
// the call wait for the next one; listeners removed during it are not called.
void dispatchFrameListeners(EventType type);

}  // namespace detail
}  // namespace wag
