#pragma once
// Shows the system cursor the game asks for (Stage::cursor): the arrow, the hand, or none.
#include <SDL_events.h>
#include <SDL_mouse.h>

#include "platform/Stage.h"

namespace wag::sdl {

class CursorControl {
public:
    CursorControl();
    ~CursorControl();
    CursorControl(const CursorControl&) = delete;
    CursorControl& operator=(const CursorControl&) = delete;

    // Changes the system cursor only when the wanted one differs from the one shown; true when
    // it changed.
    bool apply(Cursor wanted);

private:
    SDL_Cursor* arrow_;
    SDL_Cursor* hand_;
    Cursor shown_ = Cursor::Arrow;
};

}  // namespace wag::sdl
