#include "platform/Symbol.h"

namespace wag {

const FrameLabel* SymbolDef::findLabel(std::string_view label) const {
    for (const FrameLabel& l : labels)
        if (l.name == label) return &l;
    return nullptr;
}

namespace {
// What a frame shows, in frameShapes_: not yet known, nothing, several spans merged, or the
// index of its one span.
constexpr int kUnknown = -3, kNothing = -2, kMerged = -1;
}  // namespace

const Graphics* SymbolDef::shapesAt(int frame) const {
    // Every clip's bounds ask this of every frame they show: each frame is worked out once.
    const bool kept = frame >= 1 && frame <= totalFrames;
    if (kept && (frameShapes_.size() != static_cast<size_t>(totalFrames) + 1 || frameShapesOf_ != shapes.size())) {
        frameShapes_.assign(totalFrames + 1, kUnknown);
        frameShapesOf_ = shapes.size();
    }
    int outside = kUnknown;
    int& known = kept ? frameShapes_[frame] : outside;
    if (known == kUnknown) {
        int count = 0;
        for (size_t k = 0; k < shapes.size(); ++k) {
            const ShapeSpan& s = shapes[k];
            if (frame < s.firstFrame || frame > s.lastFrame || s.graphics.empty()) continue;
            if (count++ == 0) known = static_cast<int>(k);
        }
        if (count == 0) known = kNothing;
        if (count > 1) known = kMerged;
    }
    if (known == kNothing) return nullptr;
    if (known != kMerged) return &shapes[known].graphics;
    auto it = mergedShapes_.find(frame);
    if (it != mergedShapes_.end()) return &it->second;
    Graphics merged;
    for (const ShapeSpan& s : shapes)
        if (frame >= s.firstFrame && frame <= s.lastFrame) merged.append(s.graphics);
    return &mergedShapes_.emplace(frame, std::move(merged)).first->second;
}

SymbolDef& SymbolLibrary::add(SymbolDef def) {
    def.library = this;
    auto& slot = symbols_[def.name];
    if (slot) {
        *slot = std::move(def);
    } else {
        slot = std::make_unique<SymbolDef>(std::move(def));
    }
    return *slot;
}

const SymbolDef* SymbolLibrary::find(const std::string& name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : it->second.get();
}

std::vector<std::string> SymbolLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(symbols_.size());
    for (const auto& [n, s] : symbols_) out.push_back(n);
    return out;
}

}  // namespace wag
