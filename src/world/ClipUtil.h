#pragma once
// Small clip helpers of the room layer.
#include <string>
#include <string_view>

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

// The clip a path of child names separated by '/' leads to under `base`, child by child (empty
// names are skipped); null when a step is missing or the path names no child. Costume parts
// are looked up this way on every refresh, so the names are not copied out.
inline Clip* ChildAtPath(Clip& base, std::string_view path) {
    Clip* at = &base;
    while (at) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        if (!name.empty()) at = at->getChildByName(name);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at == &base ? nullptr : at;
}

// The clip's index among its parent's children (-1 without parent).
inline int DepthOf(const Clip& c) { return c.parent() ? c.parent()->getChildIndex(&c) : -1; }

}  // namespace wag
