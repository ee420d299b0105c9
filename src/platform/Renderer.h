#pragma once
// Draws a stage into an image with Cairo and Pango: transforms, alpha, visibility, masks, child
// order, shapes, glow and text. The window shows the same image.
//
// What did not change between frames is not drawn again: each drawing, text field and glow is
// kept as an image of its own (see RasterCache) and painted, within a memory budget.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Geometry.h"

struct _cairo_surface;

namespace wag {

class Stage;
class Clip;
struct RenderCaches;

class Renderer {
public:
    static constexpr size_t kDefaultCacheBudget = size_t(64) << 20;

    Renderer(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void render(const Stage& stage, uint32_t background = 0xFFFFFF);
    // Renders into `pixels` instead of the renderer's own image: rows of width() premultiplied
    // ARGB32 pixels, `stride` bytes apart, height() rows. False (nothing drawn) when the memory
    // cannot hold such an image.
    bool renderInto(const Stage& stage, uint32_t background, uint8_t* pixels, int stride);
    // Draws one clip alone into the renderer's image over an opaque background: `m` maps the
    // clip's own space onto the image; the clip's own transform, alpha and visibility are left out.
    void renderClip(const Clip& clip, const Matrix& m, uint32_t background = 0xFFFFFF);
    // What rendering `stage` now would show, as bytes: two equal signatures draw the same image
    // (with the same background). False when the tree cannot be told that way (a mask inside a
    // mask): draw it then. The pointer flags of every drawn clip are in it as well.
    //
    // `pointer`, when given, gets what the stage's pointer hit test reads that the image leaves
    // out: the clips shown at alpha 0, which still take the pointer. Two looks whose signatures
    // and `undrawn` bytes are equal, and that are both `complete`, hit-test alike at every point.
    // Not complete: the hit test reads what neither holds (a mask where it stands, a masked clip
    // or a mask under a clip at alpha 0, what a covering clip hides, a hidden top clip).
    struct PointerInputs {
        std::string undrawn;
        bool complete = false;
    };
    bool signature(const Stage& stage, std::string& out, PointerInputs* pointer = nullptr) const;
    int width() const { return width_; }
    int height() const { return height_; }
    // Premultiplied ARGB32 rows (Cairo's image format), `stride()` bytes apart.
    const uint8_t* pixels() const;
    int stride() const;
    bool writePng(const std::string& path) const;
    _cairo_surface* surface() const { return surface_; }

    struct CacheStats {
        size_t entries = 0, bytes = 0, budget = 0;  // kept images and their memory
        size_t layouts = 0;                         // kept text layouts
        uint64_t hits = 0, misses = 0, evictions = 0;
    };
    CacheStats cacheStats() const;
    // Drops kept images until they fit.
    void setCacheBudget(size_t bytes);

private:
    void renderOn(_cairo_surface* target, const Stage& stage, uint32_t background);

    int width_, height_;
    _cairo_surface* surface_;
    std::unique_ptr<RenderCaches> caches_;
};

}  // namespace wag
