#pragma once
// Pieces of a frame kept as images from one frame to the next, so that what did not change is
// painted rather than drawn again. Entries are keyed by what was drawn and by the transform it was
// drawn under (scale and rotation exactly, the sub-pixel offset in quarter pixels); the cache
// owns their surfaces, keeps their total size within a budget and drops entries that frames
// stopped using.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

struct _cairo_surface;

namespace wag {

struct RasterKey {
    enum Kind : uint8_t { Drawing, Text, Glow };
    Kind kind = Drawing;
    uint64_t id = 0;             // a drawing's stamp; the address of a text field or a glowing clip
    double a = 1, b = 0, c = 0, d = 1;  // the device matrix without its translation
    int8_t qx = 0, qy = 0;       // sub-pixel offset, in quarter pixels (0..3)

    bool operator==(const RasterKey& o) const {
        return kind == o.kind && id == o.id && a == o.a && b == o.b && c == o.c && d == o.d && qx == o.qx &&
               qy == o.qy;
    }
};

// A device translation as whole pixels and the rest rounded to a quarter pixel, so that a
// drawing that moves by small steps still finds its image: a kept image lies at whole plus
// quarters / 4.
struct PixelOffset {
    double whole;
    int8_t quarters;
};
inline PixelOffset splitOffset(double t) {
    double whole = std::floor(t);
    int q = static_cast<int>(std::lround((t - whole) * 4));
    if (q == 4) q = 0, whole += 1;
    return {whole, static_cast<int8_t>(q)};
}

// An image and where its top-left corner lies, relative to the whole-pixel origin it was drawn for.
struct Raster {
    _cairo_surface* surface = nullptr;
    int x = 0, y = 0;
};

struct RasterCacheStats {
    size_t entries = 0, bytes = 0, budget = 0;
    uint64_t hits = 0, misses = 0, evictions = 0;
};

class RasterCache {
public:
    // Entries not used for this many frames are dropped.
    static constexpr uint64_t kIdleFrames = 120;

    explicit RasterCache(size_t budgetBytes);
    ~RasterCache();
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    // The raster kept under `key` when it was made from the same `check` (the full description of
    // what a text field or a glow shows; empty for drawings, whose stamp says it all); null else.
    const Raster* find(const RasterKey& key, std::string_view check);
    // Keeps `raster` (taking its surface) under `key`, making room by dropping the entries used
    // longest ago but not in this frame. Returns the kept raster; when it cannot fit, nothing is
    // kept and the caller still owns the surface: null.
    const Raster* insert(const RasterKey& key, std::string check, Raster raster);
    // Ends a frame: drops what was not used for kIdleFrames frames.
    void endFrame();
    void clear();
    void setBudget(size_t bytes);
    RasterCacheStats stats() const;

private:
    struct Entry {
        RasterKey key;
        std::string check;
        Raster raster;
        size_t bytes;
        uint64_t lastUsed;
    };
    struct KeyHash {
        size_t operator()(const RasterKey& k) const;
    };
    using List = std::list<Entry>;  // most recently used first

    void drop(List::iterator it);

    List lru_;
    std::unordered_map<RasterKey, List::iterator, KeyHash> index_;
    size_t budget_, bytes_ = 0;
    uint64_t frame_ = 1, hits_ = 0, misses_ = 0, evictions_ = 0;
};

}  // namespace wag
