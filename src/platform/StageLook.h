#pragma once
// A look at the stage before a frame is drawn: whether it would show the same image as the last
// look (so the frame need not be drawn), and whether the pointer's hit test reads the same.
//
// The look takes the renderer's signature only when a display change was noted since the last
// look (see DisplayChange.h): at rest the tree is not read at all. In checking mode every look
// takes the signature, and a skipped look whose signature would have differed is counted.
//
// Defined here: the window module has its own copy, and the executable need not hold one.
#include <cstdint>
#include <string>

#include "platform/DisplayChange.h"
#include "platform/Renderer.h"

namespace wag {

class Stage;

class StageLook {
public:
    struct Answer {
        bool same = false;          // the image would be the last look's: nothing to draw
        bool pointerSame = false;   // the hit test reads what it read at the look before
    };
    // A look at `stage` as `renderer` draws it. When the answer is not `same`, the caller draws
    // the stage now: the next look compares with this one.
    Answer look(const Renderer& renderer, const Stage& stage);
    // The image was drawn by other means: the next look has nothing to compare with.
    void forget();

    // Takes every look in full, and counts the looks that would have been skipped wrongly.
    void setChecking(bool on) { checking_ = on; }
    uint64_t wrongSkips() const { return wrongSkips_; }
    uint64_t skips() const { return skips_; }

private:
    std::string shown_;         // the signature of the image drawn last
    bool shownKnown_ = false;   // shown_ is that signature, taken at the last look
    // What the hit test reads beyond the image, at the last look and at this one.
    Renderer::PointerInputs pointerShown_, pointerLooked_;
    std::string looked_;        // the signature taken now; kept so its memory is reused
    // The display change count, the stage and the renderer at the last look taken.
    uint64_t lookedCount_ = 0;
    const Stage* lookedStage_ = nullptr;
    const Renderer* lookedRenderer_ = nullptr;
    bool checking_ = false;
    uint64_t wrongSkips_ = 0, skips_ = 0;
};

inline StageLook::Answer StageLook::look(const Renderer& renderer, const Stage& stage) {
    // Taken before the signature: a look may itself make a drawing (a frame's merged shapes, once),
    // and the next look must not take that for nothing having changed.
    const uint64_t count = displayChangeCount();
    // Nothing the signature reads has changed since the last look, which was known: it would find
    // the same bytes, and the same pointer inputs.
    const bool skip = shownKnown_ && lookedStage_ == &stage && lookedRenderer_ == &renderer && lookedCount_ == count;
    if (skip && !checking_) {
        ++skips_;
        return {true, pointerShown_.complete};
    }
    lookedCount_ = count;
    lookedStage_ = &stage;
    lookedRenderer_ = &renderer;
    const bool known = renderer.signature(stage, looked_, &pointerLooked_);
    // shown_ is the signature of the look before this one, unless a draw came between.
    Answer a;
    a.same = known && shownKnown_ && looked_ == shown_;
    a.pointerSame = a.same && pointerLooked_.complete && pointerShown_.complete &&
                    pointerLooked_.undrawn == pointerShown_.undrawn;
    if (skip) {
        ++skips_;
        // The skip answers the last look's bytes: this look's must be the same, byte for byte.
        if (!a.same || pointerLooked_.complete != pointerShown_.complete ||
            pointerLooked_.undrawn != pointerShown_.undrawn)
            ++wrongSkips_;
    }
    if (!a.same) {
        std::swap(shown_, looked_);
        shownKnown_ = known;
    }
    // The next look compares with this one.
    std::swap(pointerShown_, pointerLooked_);
    return a;
}

inline void StageLook::forget() {
    shownKnown_ = false;
    pointerShown_.complete = false;
}

}  // namespace wag
