#pragma once
// Small clip helpers of the room layer.
#include <string>

#include "platform/Clip.h"

namespace wag {

// The clip's symbol has a frame with that label.
inline bool HasLabel(const Clip& c, const std::string& label) {
    return c.symbol() && c.symbol()->findLabel(label) != nullptr;
}

// Stops on the label when the clip has it; a missing label changes nothing.
inline bool StopAtLabelIfAny(Clip& c, const std::string& label) {
    if (!HasLabel(c, label)) return false;
    c.gotoAndStop(label);
    return true;
}

// The clip's index among its parent's children (-1 without parent).
inline int DepthOf(const Clip& c) { return c.parent() ? c.parent()->getChildIndex(&c) : -1; }

}  // namespace wag
