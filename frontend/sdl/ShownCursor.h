#pragma once
// The cursor the stage shows (Stage::shownCursor), with its hit test skipped while nothing it
// reads can have changed. A room at rest under a still pointer asks the same question at every
// step; the window's look at the stage, taken just before, already tells whether anything the
// hit test reads differs from the look before (Presenter::pointerInputsUnchanged). The kept
// answer stands only when it was worked out right after that earlier look, for the same pointer
// place and the same cursor the game asks for.
#include "platform/Stage.h"

namespace wag::sdl {

class ShownCursor {
public:
    // The cursor to show after the steps just run. `looked`: the stage was looked at after them;
    // `unchangedSinceLastLook`: that look found the hit test's inputs as at the look before.
    Cursor refresh(Stage& stage, bool looked, bool unchangedSinceLastLook);

private:
    bool keptAtLook_ = false;  // the kept answer was worked out right after a look
    Cursor kept_ = Cursor::Arrow;
    Cursor asked_ = Cursor::Arrow;  // the game's own cursor then
    double x_ = 0, y_ = 0;          // the pointer's place then
};

}  // namespace wag::sdl
