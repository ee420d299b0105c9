/*
 * Sends the X server a made-up left-button release addressed to SDL's own window, and only while
 * SDL still counts that button as down. Without SDL's X11 driver the call does nothing.
 */
#include "sdl/HeldButton.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace wag::sdl {

void releaseHeldButton(Uint32 windowId) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!(SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK)) return;
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    SDL_SysWMinfo info;
    // SDL checks this version before it fills info, so it must be set before the call below.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    XEvent release{};
    release.xbutton.type = ButtonRelease;
    release.xbutton.display = display;
    release.xbutton.window = info.info.x11.window;
    release.xbutton.root = DefaultRootWindow(display);
    release.xbutton.time = CurrentTime;
    release.xbutton.button = Button1;
    release.xbutton.state = Button1Mask;
    release.xbutton.same_screen = True;
    XSendEvent(display, info.info.x11.window, False, ButtonReleaseMask, &release);
    // XSendEvent only puts the request in Xlib's output buffer; the flush sends it at once.
    XFlush(display);
#else
    (void)windowId;
#endif
}

}  // namespace wag::sdl
