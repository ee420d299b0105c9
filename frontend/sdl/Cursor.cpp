#include "sdl/Cursor.h"

namespace wag::sdl {

CursorControl::CursorControl()
    : arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)) {
    // The arrow counts as shown from the start, so it is set now: SDL's own default cursor is
    // none on X11, and the window would show the desktop's root cursor until the first hand.
    if (arrow_) SDL_SetCursor(arrow_);
}

CursorControl::~CursorControl() {
    if (arrow_) SDL_FreeCursor(arrow_);
    if (hand_) SDL_FreeCursor(hand_);
}

bool CursorControl::apply(Cursor wanted) {
    if (wanted == shown_) return false;
    shown_ = wanted;
    if (wanted == Cursor::Hidden) {
        SDL_ShowCursor(SDL_DISABLE);
        return true;
    }
    SDL_Cursor* c = wanted == Cursor::Hand ? hand_ : arrow_;
    if (c) SDL_SetCursor(c);
    SDL_ShowCursor(SDL_ENABLE);
    return true;
}

}  // namespace wag::sdl
