#pragma once
// Draws a stage into an image with Cairo and Pango: transforms, alpha, visibility, masks, child
// order, shapes, glow and text. The window shows the same image.
#include <cstdint>
#include <string>

struct _cairo_surface;

namespace wag {

class Stage;
class Clip;

class Renderer {
public:
    Renderer(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void render(const Stage& stage, uint32_t background = 0xFFFFFF);
    int width() const { return width_; }
    int height() const { return height_; }
    // Premultiplied ARGB32 rows (Cairo's image format), `stride()` bytes apart.
    const uint8_t* pixels() const;
    int stride() const;
    bool writePng(const std::string& path) const;
    _cairo_surface* surface() const { return surface_; }

private:
    int width_, height_;
    _cairo_surface* surface_;
};

}  // namespace wag
