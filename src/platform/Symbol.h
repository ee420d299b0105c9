#pragma once
// Symbols: the timeline definitions of the content document, shared by all their instances.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Graphics.h"
#include "platform/TextField.h"
#include "platform/Value.h"

namespace wag {

struct FrameLabel {
    std::string name;
    int frame = 1;  // 1-based
};

// A named part of a timeline (only the root uses more than one): frames [firstFrame, lastFrame].
struct TimelineScene {
    std::string name;
    int firstFrame = 1;
    int lastFrame = 1;
};

// Shapes drawn on the symbol's own layer while the playhead is in [firstFrame, lastFrame].
struct ShapeSpan {
    int firstFrame = 1, lastFrame = 1;
    Graphics graphics;
};

// Transform of a timeline child set by a keyframe; fields left empty keep what the child has.
struct PlacementKey {
    int frame = 1;
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
    std::optional<bool> visible;
};

// A child that the timeline creates while the playhead is in [firstFrame, lastFrame]: an instance
// of `symbol`, or a text field when `isText`. The same placement across frames is the same
// object (its identity and the state code set on it are kept).
struct ChildPlacement {
    std::string name;  // instance name ("" for anonymous)
    std::string symbol;
    bool isText = false;
    TextField text;  // the text field's initial state when isText
    int firstFrame = 1, lastFrame = 1;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    std::vector<PlacementKey> keys;  // applied when the playhead enters their frame
};

class SymbolLibrary;

struct alignas(64) SymbolDef {
    // What a frame's check reads of the symbol of every clip it looks at comes first, in the one
    // cache line the record starts on (see frameShapesAt); after the window's sleep between
    // frames each line is a miss.
    int totalFrames = 1;
    std::vector<ShapeSpan> shapes;
    // What a frame's shapes are, in brief: the stamp of their drawing (0 when none) and how far
    // their opaque rectangles reach. The unchanged-frame check and the test of what hides the
    // image ask this of every clip on every frame, without reaching the drawing itself.
    struct FrameShapes {
        uint64_t stamp = 0;
        OpaqueSpan opaque;
        int which = -3;  // see Symbol.cpp
    };
    // Caches of frameShapesAt and shapesAt (public so that the record stays an aggregate; not for
    // use elsewhere): for each frame what it shows, by index so that a copy of the record stays
    // right, and the merged drawings.
    mutable std::vector<FrameShapes> frameShapes_;
    mutable size_t frameShapesOf_ = 0;  // the number of spans frameShapes_ was worked out from

    std::string name;
    // The library this symbol was added to; children's symbols are looked up there.
    const SymbolLibrary* library = nullptr;
    std::string className;  // binds the frame scripts (ScriptRegistry); "" for none
    std::vector<FrameLabel> labels;
    std::vector<TimelineScene> scenes;  // empty: one unnamed scene
    std::vector<ChildPlacement> children;  // in depth order, bottom first
    // Properties every instance carries from its creation (the document's "fields"), in order.
    std::vector<std::pair<std::string, Value>> fields;

    const FrameLabel* findLabel(std::string_view label) const;
    // The shapes shown on a frame (null when none). Several spans on one frame are merged once,
    // on first use, so shapes must not change after instances exist.
    const Graphics* shapesAt(int frame) const;
    const FrameShapes& frameShapesAt(int frame) const;

    // The placements' spans and the frames their keys fall on, packed: the frame clock walks
    // them for every clip it moves on every frame, and the placements themselves are large.
    struct PlacementTimes {
        std::vector<std::pair<int, int>> spans;      // firstFrame, lastFrame, by placement
        // By frame 0..totalFrames: the keys there as (placement, key) indices, in placement
        // order and then key order (tweens key every frame, so a placement may have hundreds).
        std::vector<std::vector<std::pair<uint32_t, uint32_t>>> keyedAt;
    };
    // Worked out on first use and again when the number of placements or frames changes, so
    // placements must not otherwise change after instances exist.
    const PlacementTimes& placementTimes() const;
    // The symbol placement `index` is an instance of, looked up in `library` once it is known
    // there (a symbol keeps its address once added; a name not known yet is asked again).
    const SymbolDef* placementSymbol(size_t index) const;

    mutable std::map<int, Graphics> mergedShapes_;
    mutable FrameShapes outsideFrames_;  // a frame outside the timeline, worked out at each ask
    // Cache of placementTimes, and what it was worked out from (the number of placements plus
    // one). A copy or a move starts without it: an edited copy must not inherit it.
    struct PlacementTimesCache {
        PlacementTimes times;
        size_t of = 0;
        std::vector<const SymbolDef*> symbols;  // by placement, found in `symbolsIn`
        const SymbolLibrary* symbolsIn = nullptr;
        PlacementTimesCache() = default;
        PlacementTimesCache(const PlacementTimesCache&) {}
        PlacementTimesCache& operator=(const PlacementTimesCache&) {
            *this = PlacementTimesCache();
            return *this;
        }
        PlacementTimesCache(PlacementTimesCache&&) noexcept {}
        PlacementTimesCache& operator=(PlacementTimesCache&&) noexcept {
            times = {};
            of = 0;
            symbols.clear();
            symbolsIn = nullptr;
            return *this;
        }
    };
    mutable PlacementTimesCache placementTimes_;
};

// The symbols of one document, by name. It owns them; clips point at the symbols they come
// from, so the library must outlive its clips. Symbols keep their address once added.
class SymbolLibrary {
public:
    SymbolLibrary() = default;
    SymbolLibrary(const SymbolLibrary&) = delete;
    SymbolLibrary& operator=(const SymbolLibrary&) = delete;

    // Adds (or replaces, when the name exists) a symbol and returns the stored one.
    SymbolDef& add(SymbolDef def);
    const SymbolDef* find(const std::string& name) const;  // null when unknown
    bool has(const std::string& name) const { return find(name) != nullptr; }
    size_t size() const { return symbols_.size(); }
    // Names in sorted order.
    std::vector<std::string> names() const;

private:
    std::map<std::string, std::unique_ptr<SymbolDef>> symbols_;
};

}  // namespace wag
