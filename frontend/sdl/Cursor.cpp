#include "sdl/Cursor.h"

namespace wag::sdl {

CursorControl::CursorControl()
    : arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)) {}

CursorControl::~CursorControl() {
    if (arrow_) SDL_FreeCursor(arrow_);
    if (hand_) SDL_FreeCursor(hand_);
}

void CursorControl::apply(Cursor wanted) {
    if (wanted == shown_) return;
    shown_ = wanted;
    if (wanted == Cursor::Hidden) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_Cursor* c = wanted == Cursor::Hand ? hand_ : arrow_;
    if (c) SDL_SetCursor(c);
    SDL_ShowCursor(SDL_ENABLE);
}

}  // namespace wag::sdl
