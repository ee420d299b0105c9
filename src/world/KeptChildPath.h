#pragma once
// The answer of ChildAtPath for one path, kept for the next time it is asked of the same clip:
// costume parts ask the same paths of the same clips on every refresh. A child's name is fixed
// when the clip is made, so the answer stands while the base is the same living clip and no
// child list the walk searched has changed since.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Clip.h"

namespace wag {

class KeptChildPath {
public:
    // ChildAtPath(base, path); the caller asks one path only of each KeptChildPath.
    Clip* find(Clip& base, std::string_view path) {
        if (!stands(base)) walk(base, path);
        return answer_;
    }

private:
    static constexpr size_t kDepth = 4;  // longer paths are walked every time
    ClipRef base_;
    Clip* answer_ = nullptr;
    // The clips whose children the walk searched, the base first, and their lists' versions.
    std::array<Clip*, kDepth> searched_{};
    std::array<uint32_t, kDepth> versions_{};
    size_t count_ = 0;
    bool kept_ = false;

    // Checked in walk order: while a list is as it was, the child found in it is still there,
    // so the next clip looked at is alive.
    bool stands(const Clip& base) const {
        if (!kept_ || base_.get() != &base) return false;
        for (size_t i = 0; i < count_; ++i)
            if (searched_[i]->childListVersion() != versions_[i]) return false;
        return true;
    }

    // As ChildAtPath walks, noting each list it searches.
    void walk(Clip& base, std::string_view path) {
        kept_ = true;
        count_ = 0;
        Clip* at = &base;
        while (at) {
            const size_t slash = path.find('/');
            const std::string_view name = path.substr(0, slash);
            if (!name.empty()) {
                if (count_ == kDepth) kept_ = false;
                if (kept_) {
                    searched_[count_] = at;
                    versions_[count_] = at->childListVersion();
                    ++count_;
                }
                at = at->getChildByName(name);
            }
            if (slash == std::string_view::npos) break;
            path.remove_prefix(slash + 1);
        }
        answer_ = at == &base ? nullptr : at;
        if (kept_) base_ = ClipRef(&base);
    }
};

}  // namespace wag
