#include "platform/Symbol.h"

namespace wag {

const FrameLabel* SymbolDef::findLabel(const std::string& label) const {
    for (const FrameLabel& l : labels)
        if (l.name == label) return &l;
    return nullptr;
}

const Graphics* SymbolDef::shapesAt(int frame) const {
    const Graphics* first = nullptr;
    int count = 0;
    for (const ShapeSpan& s : shapes) {
        if (frame < s.firstFrame || frame > s.lastFrame || s.graphics.empty()) continue;
        if (!first) first = &s.graphics;
        ++count;
    }
    if (count <= 1) return first;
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
