/*
 * Sorts a key event into a fullscreen toggle, a back press or a game key code, testing in that
 * order. No state is kept between calls, so held keys are recognised only by the repeat flag
 * passed in.
 */
#include "sdl/KeyMap.h"

#include <array>
#include <utility>

namespace wag::sdl {

namespace {

// Keys whose game code is not their SDL code.
constexpr std::array<std::pair<SDL_Keycode, int>, 17> kSpecialKeys{{
    {SDLK_ESCAPE, 27},
    {SDLK_RETURN, 13},
    {SDLK_KP_ENTER, 13},
    {SDLK_SPACE, 32},
    {SDLK_BACKSPACE, 8},
    {SDLK_TAB, 9},
    {SDLK_DELETE, 46},
    {SDLK_LEFT, 37},
    {SDLK_UP, 38},
    {SDLK_RIGHT, 39},
    {SDLK_DOWN, 40},
    {SDLK_LSHIFT, 16},
    {SDLK_RSHIFT, 16},
    {SDLK_LCTRL, 17},
    {SDLK_RCTRL, 17},
    {SDLK_LALT, 18},
    {SDLK_RALT, 18},
}};

}  // namespace

int gameKeyCode(SDL_Keycode sym) {
    // SDL's letter codes are the lower-case ASCII values in order: SDLK_c is two past SDLK_a and
    // gives 'C', 67.
    if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
    for (auto [key, code] : kSpecialKeys)
        if (key == sym) return code;
    return 0;
}

KeyAction mapKey(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod, bool pressed, bool repeat) {
    KeyAction action;
    bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    // Tested before the game code is looked up, so that Enter with Alt held does not also reach
    // the game as 13.
    if (sym == SDLK_F11 || (enter && (mod & KMOD_ALT))) {
        action.toggleFullscreen = pressed && !repeat;
        return action;
    }
    if (scancode == SDL_SCANCODE_AC_BACK || sym == SDLK_AC_BACK) {
        action.back = pressed && !repeat;
        return action;
    }
    action.code = gameKeyCode(sym);
    action.back = sym == SDLK_BACKSPACE && pressed && !repeat;
    return action;
}

}  // namespace wag::sdl
