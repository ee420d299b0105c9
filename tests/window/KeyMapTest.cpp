/*
 * Checks how SDL key events become what the game understands: first the plain keycode-to-game-code
 * table, then the full mapping, which adds modifiers and the press state to yield a code, a back
 * request and a fullscreen toggle.
 */
#include <gtest/gtest.h>

#include "sdl/KeyMap.h"

using namespace wag::sdl;

namespace {

TEST(KeyMap, GameCodes) {
    // SDL's letter keycodes are lower-case ASCII while the expected codes are upper-case, so
    // SDLK_a (97) must come out as 65. Both Enter keys share 13, and 0 means the game gets no
    // code.
    const std::pair<SDL_Keycode, int> cases[] = {
        {SDLK_ESCAPE, 27}, {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_SPACE, 32},
        {SDLK_a, 65},      {SDLK_z, 90},      {SDLK_m, 77},        {SDLK_0, 48},
        {SDLK_9, 57},      {SDLK_LEFT, 37},   {SDLK_UP, 38},       {SDLK_RIGHT, 39},
        {SDLK_DOWN, 40},   {SDLK_BACKSPACE, 8}, {SDLK_F5, 0},     {SDLK_AC_BACK, 0},
    };
    for (auto [sym, code] : cases) EXPECT_EQ(gameKeyCode(sym), code) << SDL_GetKeyName(sym);
}

// One key event (sym to repeat) and the three results expected from it; code is independent of the
// two flags, so Backspace can give 8 and back together.
struct ActionCase {
    const char* what;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    Uint16 mod;
    bool pressed, repeat;
    int code;
    bool back, toggle;
};

TEST(KeyMap, BackKeyAndFullscreenToggle) {
    // Back is a one-shot: Backspace keeps code 8 through press, repeat and release, but only the
    // first press sets back.
    const ActionCase cases[] = {
        {"Escape is a key, not back", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, true, false, 27, false, false},
        {"Backspace press: key 8 and back", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, true, false, 8, true, false},
        {"Backspace release: key 8 only", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, false, false, 8, false, false},
        {"Backspace repeat: no second back", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, true, true, 8, false, false},
        {"Android back", SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, 0, true, false, 0, true, false},
        {"F11 toggles", SDLK_F11, SDL_SCANCODE_F11, 0, true, false, 0, false, true},
        {"F11 release does not", SDLK_F11, SDL_SCANCODE_F11, 0, false, false, 0, false, false},
        {"Alt+Enter toggles, no Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, true, false, 0, false, true},
        {"Enter alone is Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, true, false, 13, false, false},
        {"Shift+Enter is Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LSHIFT, true, false, 13, false, false},
    };
    for (const auto& c : cases) {
        KeyAction a = mapKey(c.sym, c.scancode, c.mod, c.pressed, c.repeat);
        EXPECT_EQ(a.code, c.code) << c.what;
        EXPECT_EQ(a.back, c.back) << c.what;
        EXPECT_EQ(a.toggleFullscreen, c.toggle) << c.what;
    }
}

}  // namespace
