#pragma once
// SDL keys to what the game hears: the game's key codes (Escape 27, Enter 13, letters as
// upper-case ASCII, ...), the application back key, and the window's own fullscreen toggle.
#include <SDL_keyboard.h>

namespace wag::sdl {

struct KeyAction {
    int code = 0;          // the game's key code, 0 when the key has none
    bool back = false;     // the application back key (on press)
    bool toggleFullscreen = false;  // taken by the window; the game hears nothing of it
};

// The key's game code, or 0.
int gameKeyCode(SDL_Keycode sym);

// What a key press or release means. Backspace is both key 8 and the back key; the Android back
// key is only the back key. F11 and Alt+Enter toggle fullscreen (on press). Repeats of a held
// back key do not count as further back presses.
KeyAction mapKey(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod, bool pressed, bool repeat);

}  // namespace wag::sdl
