/*
 * Repeats the stage's last cursor answer only between two looks that agree; an answer taken
 * without a look is never reused.
 */
#include "sdl/ShownCursor.h"

namespace wag::sdl {

Cursor ShownCursor::refresh(Stage& stage, bool looked, bool unchangedSinceLastLook) {
    if (looked && unchangedSinceLastLook && keptAtLook_ && stage.cursor == asked_ &&
        stage.mouseX() == x_ && stage.mouseY() == y_)
        return kept_;
    kept_ = stage.shownCursor();
    asked_ = stage.cursor;
    x_ = stage.mouseX();
    y_ = stage.mouseY();
    keptAtLook_ = looked;
    return kept_;
}

}  // namespace wag::sdl
