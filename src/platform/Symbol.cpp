/*
 * Answers what a symbol shows on a given frame and which symbols its children are, from tables
 * filled lazily inside const definitions. A shape query goes through frameShapesAt, which reduces
 * the frame's spans to an index or a merged marker, and shapesAt turns that into a drawing. The
 * tables are mutable and filled without a lock, so queries on one symbol must not run at once on
 * several threads.
 */
#include "platform/Symbol.h"

#include <algorithm>

namespace wag {

const FrameLabel* SymbolDef::findLabel(std::string_view label) const {
    for (const FrameLabel& l : labels)
        if (l.name == label) return &l;
    return nullptr;
}

namespace {
// What a frame shows, in FrameShapes::which: not yet known, nothing, several spans merged, or
// the index of its one span.
constexpr int kUnknown = -3, kNothing = -2, kMerged = -1;

// The spans of a frame merged into one drawing, made on first use.
const Graphics& mergedAt(const SymbolDef& def, int frame) {
    // Map nodes stay put, so a returned reference survives later merges of other frames.
    auto it = def.mergedShapes_.find(frame);
    if (it != def.mergedShapes_.end()) return it->second;
    Graphics merged;
    for (const ShapeSpan& s : def.shapes)
        if (frame >= s.firstFrame && frame <= s.lastFrame) merged.append(s.graphics);
    return def.mergedShapes_.emplace(frame, std::move(merged)).first->second;
}
}  // namespace

const SymbolDef::FrameShapes& SymbolDef::frameShapesAt(int frame) const {
    // Every clip's bounds and every frame's check ask this of every frame they show: each frame
    // is worked out once.
    const bool kept = frame >= 1 && frame <= totalFrames;
    // One slot more than totalFrames lets the 1-based frame index the table directly; slot 0 goes
    // unused. A changed span or frame count resets every slot to unknown.
    if (kept && (frameShapes_.size() != static_cast<size_t>(totalFrames) + 1 || frameShapesOf_ != shapes.size())) {
        frameShapes_.assign(totalFrames + 1, FrameShapes{});
        frameShapesOf_ = shapes.size();
    }
    // Frames outside the timeline share one slot, so the reference returned for one is overwritten
    // by the next such ask.
    FrameShapes& known = kept ? frameShapes_[frame] : outsideFrames_;
    if (!kept) known = FrameShapes{};
    if (known.which != kUnknown) return known;
    int count = 0;
    for (size_t k = 0; k < shapes.size(); ++k) {
        const ShapeSpan& s = shapes[k];
        // Empty drawings are not counted, so a frame with one real span beside an empty one needs
        // no merged copy.
        if (frame < s.firstFrame || frame > s.lastFrame || s.graphics.empty()) continue;
        // With spans 1 and 2 both drawn on a frame, which is first 1, then becomes kMerged below
        // because count reached 2.
        if (count++ == 0) known.which = static_cast<int>(k);
    }
    if (count == 0) {
        known.which = kNothing;
        return known;
    }
    if (count > 1) known.which = kMerged;
    const Graphics* g = count > 1 ? &mergedAt(*this, frame) : &shapes[known.which].graphics;
    known.stamp = g->stamp();
    known.opaque = g->opaqueSpan();
    return known;
}

const Graphics* SymbolDef::shapesAt(int frame) const {
    const FrameShapes& f = frameShapesAt(frame);
    if (f.which == kNothing) return nullptr;
    return f.which == kMerged ? &mergedAt(*this, frame) : &shapes[f.which].graphics;
}

const SymbolDef::PlacementTimes& SymbolDef::placementTimes() const {
    const size_t frames = static_cast<size_t>(std::max(totalFrames, 0)) + 1;
    PlacementTimesCache& cache = placementTimes_;
    // The count is kept plus one so that a symbol without children, stored as 1, differs from a
    // cache never filled, which holds 0.
    if (cache.of == children.size() + 1 && cache.times.keyedAt.size() == frames) return cache.times;
    PlacementTimes t;
    t.spans.reserve(children.size());
    t.keyedAt.resize(frames);
    for (size_t i = 0; i < children.size(); ++i) {
        const ChildPlacement& p = children[i];
        t.spans.emplace_back(p.firstFrame, p.lastFrame);
        for (size_t k = 0; k < p.keys.size(); ++k) {
            const int frame = p.keys[k].frame;
            // A key outside 0..totalFrames gets no entry, so walking keyedAt never meets it.
            if (frame >= 0 && static_cast<size_t>(frame) < frames)
                t.keyedAt[frame].emplace_back(static_cast<uint32_t>(i), static_cast<uint32_t>(k));
        }
    }
    cache.times = std::move(t);
    cache.of = children.size() + 1;
    return cache.times;
}

const SymbolDef* SymbolDef::placementSymbol(size_t index) const {
    PlacementTimesCache& cache = placementTimes_;
    if (cache.symbolsIn != library || cache.symbols.size() != children.size()) {
        cache.symbols.assign(children.size(), nullptr);
        cache.symbolsIn = library;
    }
    const SymbolDef*& known = cache.symbols[index];
    // Null means not found yet, so a failed lookup is repeated at the next call. The index must be
    // below children.size(); it is not checked here.
    if (!known && library) known = library->find(children[index].symbol);
    return known;
}

SymbolDef& SymbolLibrary::add(SymbolDef def) {
    def.library = this;
    auto& slot = symbols_[def.name];
    // Replacing assigns into the existing object, so pointers cached by placementSymbol in other
    // symbols stay valid and see the new definition.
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
