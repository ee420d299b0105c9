#pragma once
// SDL takes a mouse button for held until it sees the button's release, and drops a press of a
// button it takes for held as no change. A release that went to another window never comes (a
// window that is minimised loses the pointer's grab): SDL would drop the player's next press
// and report only that click's release. So when the window lets go of a held press, it hands SDL
// the release the display did not send; SDL reports it as the button's release (a second one,
// should the real release come after all, is no change to SDL and reports nothing).
#include <SDL_stdinc.h>

namespace wag::sdl {

// Tells SDL that the left button is up, when SDL takes it for held (X11 only).
void releaseHeldButton(Uint32 windowId);

}  // namespace wag::sdl
