/*
 * Merges several input sources into one stream of stage actions. holder_ decides whose events
 * count: press() sets it, release() and cancel() clear it, and move() drags while it is set and
 * hovers otherwise. An empty result means the stage hears nothing.
 */
#include "sdl/Pointer.h"

namespace wag::sdl {

void PointerTracker::setView(const Letterbox& box, double stageW, double stageH) {
    box_ = box;
    stageW_ = stageW;
    stageH_ = stageH;
}

std::optional<PointerAction> PointerTracker::press(int64_t source, double px, double py) {
    if (holder_) return std::nullopt;
    auto at = box_.toStage(px, py, stageW_, stageH_);
    if (source == kMouse) mouseOnBars_ = !at;
    if (!at) return std::nullopt;
    holder_ = source;
    held_ = *at;
    stageHasPointer_ = true;
    return PointerAction{PointerKind::Down, *at};
}

std::optional<PointerAction> PointerTracker::release(int64_t source, double px, double py) {
    // An empty holder_ equals no source, so the release of a press that was ignored or already
    // cancelled stops here.
    if (holder_ != source) return std::nullopt;
    holder_.reset();
    // A drag keeps this flag false even over a bar, so it is worked out afresh from the true
    // position once the press ends.
    if (source == kMouse) mouseOnBars_ = !box_.toStage(px, py, stageW_, stageH_);
    return PointerAction{PointerKind::Up, box_.toStageClamped(px, py, stageW_, stageH_)};
}

std::optional<PointerAction> PointerTracker::cancel() {
    if (!holder_) return std::nullopt;
    holder_.reset();
    return PointerAction{PointerKind::Cancel, held_};
}

std::optional<PointerAction> PointerTracker::move(int64_t source, double px, double py) {
    if (holder_) {
        if (*holder_ != source) return std::nullopt;
        mouseOnBars_ = false;  // a held press is pulled onto the stage's edge
        held_ = box_.toStageClamped(px, py, stageW_, stageH_);
        return PointerAction{PointerKind::Move, held_};
    }
    // Hovering: only the mouse hovers, and only over the stage itself.
    if (source != kMouse) return std::nullopt;
    auto at = box_.toStage(px, py, stageW_, stageH_);
    mouseOnBars_ = !at;
    if (!at) return takeOffStage();
    stageHasPointer_ = true;
    return PointerAction{PointerKind::Move, *at};
}

std::optional<PointerAction> PointerTracker::leave() {
    // A held press may go on outside the window, so its pointer stays on the stage.
    if (holder_) return std::nullopt;
    return takeOffStage();
}

std::optional<PointerAction> PointerTracker::takeOffStage() {
    if (!stageHasPointer_) return std::nullopt;
    // Cleared so that a mouse moving on along a bar sends the off-stage move once; the next hover
    // or press on the image sets it again.
    stageHasPointer_ = false;
    return PointerAction{PointerKind::Move, kOffStage};
}

}  // namespace wag::sdl
