#pragma once
// One pointer for the stage, fed by the mouse and by touch: window positions become stage
// positions through the letterbox. A press on the bars is ignored (and so are that press's
// moves and release); while a press is held, moves and the release off the stage are pulled onto
// its edge, so a drag never loses its end. Only one source holds the pointer at a time: a second
// finger, or the mouse during a touch, is ignored until the first lets go. The mouse hovering off
// the image, onto a bar or out of the window, takes the stage's pointer away to a point that no
// clip reaches, once, so that what it hovered rolls out (a box's label goes).
#include <cstdint>
#include <optional>

#include "sdl/Letterbox.h"

namespace wag::sdl {

enum class PointerKind { Down, Up, Move, Cancel };

struct PointerAction {
    PointerKind kind;
    StagePoint at;
};

class PointerTracker {
public:
    static constexpr int64_t kMouse = -1;  // source id of the mouse; touch fingers use their own
    // Where the stage's pointer goes while the mouse is on a bar: far beyond anything drawn,
    // parked rooms included.
    static constexpr StagePoint kOffStage{-1.0e6, -1.0e6};

    void setView(const Letterbox& box, double stageW, double stageH);

    std::optional<PointerAction> press(int64_t source, double px, double py);
    std::optional<PointerAction> release(int64_t source, double px, double py);
    std::optional<PointerAction> move(int64_t source, double px, double py);
    // The window lost the player: a held press ends where it was last seen, without its click.
    std::optional<PointerAction> cancel();
    // The mouse left the window: off the image as onto a bar (a held press keeps its edge).
    std::optional<PointerAction> leave();

    bool pressed() const { return holder_.has_value(); }
    // The mouse hovers a bar, outside the stage: nothing there answers it, so the window shows
    // the arrow whatever the stage last showed under its last point on the stage.
    bool mouseOnBars() const { return mouseOnBars_; }

private:
    Letterbox box_;
    double stageW_ = 0, stageH_ = 0;
    std::optional<int64_t> holder_;  // source whose press the stage took
    StagePoint held_{};              // where the held press was last seen
    bool mouseOnBars_ = false;
    bool stageHasPointer_ = false;  // the stage's pointer is at a point of the image
    std::optional<PointerAction> takeOffStage();
};

}  // namespace wag::sdl
