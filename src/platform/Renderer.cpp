#include "platform/Renderer.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/Clip.h"
#include "platform/GraphicsPainter.h"
#include "platform/RasterCache.h"
#include "platform/Stage.h"
#include "platform/SurfaceCover.h"
#include "platform/TextLayout.h"

namespace wag {

struct RenderCaches {
    explicit RenderCaches(size_t budget) : rasters(budget) {}
    RasterCache rasters;
    TextLayoutCache layouts;
};

namespace {

// An image larger than this is not kept: the drawing is drawn directly every frame.
constexpr double kMaxRasterPixels = 4096.0 * 4096.0;
// Translations beyond this are not split into whole pixels (they would not fit an int).
constexpr double kMaxOffset = 1 << 24;

cairo_matrix_t toCairo(const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return cm;
}

Matrix fromCairo(const cairo_matrix_t& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }

// Stage space onto an image of width x height: the whole stage fills it.
Matrix stageToImage(const Stage& stage, int width, int height) {
    Matrix base;
    if (stage.width() > 0 && stage.height() > 0) {
        base.a = width / stage.width();
        base.d = height / stage.height();
    }
    return base;
}

// Where an image of `local` (a rectangle in user space) drawn under `m` must lie: whole pixels,
// with a margin for anti-aliasing and for curves that the bounds follow only closely.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
};
bool pixelBox(const cairo_matrix_t& m, const Rect& local, PixelBox& out) {
    double xs[4] = {local.x, local.right(), local.right(), local.x};
    double ys[4] = {local.y, local.y, local.bottom(), local.bottom()};
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        double x = xs[i], y = ys[i];
        cairo_matrix_transform_point(&m, &x, &y);
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return false;
    double margin = 2 + 0.01 * std::max(x1 - x0, y1 - y0);
    x0 = std::floor(x0 - margin), y0 = std::floor(y0 - margin);
    x1 = std::ceil(x1 + margin), y1 = std::ceil(y1 + margin);
    if ((x1 - x0) * (y1 - y0) > kMaxRasterPixels || std::abs(x0) > kMaxOffset || std::abs(y0) > kMaxOffset)
        return false;
    out = {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    return true;
}

// The image cut to its visible pixels (its margins are mostly empty), and made opaque when every
// pixel left is: cairo copies an opaque image instead of blending it. Takes `r`'s surface.
Raster trimmed(Raster r) {
    cairo_surface_t* s = r.surface;
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const uint8_t* px = cairo_image_surface_get_data(s);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(px + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = y;
        }
    }
    if (x1 < 0) x0 = y0 = x1 = y1 = 0;  // nothing shows: one empty pixel
    bool opaque = x1 >= x0;
    for (int y = y0; opaque && y <= y1; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(px + size_t(y) * stride);
        for (int x = x0; x <= x1; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    int tw = x1 - x0 + 1, th = y1 - y0 + 1;
    if (!opaque && tw == w && th == h) return r;
    cairo_surface_t* t = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, tw, th);
    int ts = cairo_image_surface_get_stride(t);
    uint8_t* tp = cairo_image_surface_get_data(t);
    for (int y = 0; y < th; ++y)
        std::memcpy(tp + size_t(y) * ts, px + size_t(y + y0) * stride + size_t(x0) * 4, size_t(tw) * 4);
    cairo_surface_mark_dirty(t);
    cairo_surface_destroy(s);
    return {t, r.x + x0, r.y + y0};
}

// Paints a kept image at its place, whole pixels from the device origin.
void paintRaster(cairo_t* cr, const Raster& r, double x, double y, double alpha) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, r.surface, x + r.x, y + r.y);
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void drawText(cairo_t* cr, const TextField& tf, PangoLayout* layout) {
    cairo_save(cr);
    if (tf.autoSize == TextField::None) {
        // A fixed box hides what does not fit, as a text field does.
        cairo_rectangle(cr, tf.boxX(), 0, tf.boxWidth(), tf.boxHeight());
        cairo_clip(cr);
    }
    setColour(cr, tf.format.rgb, 1);
    cairo_move_to(cr, tf.boxX() + textOffsetX(tf), TextField::kGutter);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
}

// Where a field's ink lies in its local space, cut to its box when the box is fixed.
Rect textInk(const TextField& tf, PangoLayout* layout) {
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    double x0 = tf.boxX() + textOffsetX(tf) + ink.x, y0 = TextField::kGutter + ink.y;
    double x1 = x0 + ink.width, y1 = y0 + ink.height;
    if (tf.autoSize == TextField::None) {
        x0 = std::max(x0, tf.boxX()), y0 = std::max(y0, 0.0);
        x1 = std::min(x1, tf.boxX() + tf.boxWidth()), y1 = std::min(y1, tf.boxHeight());
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

template <class T>
void put(std::string& s, const T& v) {
    s.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// One outer glow: the blurred, strengthened alpha of `content`, in the glow colour.
cairo_surface_t* makeGlow(cairo_surface_t* content, const GlowFilter& f) {
    int w = cairo_image_surface_get_width(content), h = cairo_image_surface_get_height(content);
    int stride = cairo_image_surface_get_stride(content);
    cairo_surface_flush(content);
    const uint8_t* src = cairo_image_surface_get_data(content);
    std::vector<float> a(static_cast<size_t>(w) * h), tmp(a.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[static_cast<size_t>(y) * w + x] = src[y * stride + x * 4 + 3] / 255.0f;  // ARGB32 little-endian: A last

    // A box blur in each direction (one pass: a soft edge is all that is asked of it).
    auto blur = [&](int radius, bool horizontal) {
        if (radius <= 0) return;
        int len = horizontal ? w : h, lines = horizontal ? h : w;
        float norm = 1.0f / (2 * radius + 1);
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> float& {
                return horizontal ? a[static_cast<size_t>(l) * w + i] : a[static_cast<size_t>(i) * w + l];
            };
            auto out = [&](int i) -> float& {
                return horizontal ? tmp[static_cast<size_t>(l) * w + i] : tmp[static_cast<size_t>(i) * w + l];
            };
            float sum = 0;
            for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < len) ? at(i) : 0;
            for (int i = 0; i < len; ++i) {
                out(i) = sum * norm;
                int add = i + radius + 1, drop = i - radius;
                if (add < len) sum += at(add);
                if (drop >= 0) sum -= at(drop);
            }
        }
        a.swap(tmp);
    };
    blur(static_cast<int>(std::lround(f.blurX / 2)), true);
    blur(static_cast<int>(std::lround(f.blurY / 2)), false);

    cairo_surface_t* glow = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    int gs = cairo_image_surface_get_stride(glow);
    uint8_t* dst = cairo_image_surface_get_data(glow);
    double r = ((f.rgb >> 16) & 0xFF) / 255.0, g = ((f.rgb >> 8) & 0xFF) / 255.0, b = (f.rgb & 0xFF) / 255.0;
    double fa = std::clamp(f.alpha, 0.0, 1.0), strength = std::max(0.0, f.strength);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double v = std::min(1.0, a[static_cast<size_t>(y) * w + x] * strength) * fa;
            uint8_t* p = dst + y * gs + x * 4;
            p[3] = static_cast<uint8_t>(std::lround(v * 255));
            p[2] = static_cast<uint8_t>(std::lround(r * v * 255));
            p[1] = static_cast<uint8_t>(std::lround(g * v * 255));
            p[0] = static_cast<uint8_t>(std::lround(b * v * 255));
        }
    }
    cairo_surface_mark_dirty(glow);
    return glow;
}

// Draws one stage's tree. Device space is the image; `base` maps stage space onto it.
class TreePainter {
public:
    TreePainter(cairo_t* cr, const Clip& top, Matrix base, int width, int height, RenderCaches& caches)
        : cr_(cr), base_(base), width_(width), height_(height), caches_(caches), masks_(top) {}

    void drawTree(const Clip& top) { drawClip(top); }
    // The clip's content under the current transform, without the clip's own transform, alpha or
    // visibility (its children keep theirs).
    void drawAlone(const Clip& c) { drawContent(c); }

    // Everything the whole tree shows; false when that cannot be told (see stageFingerprint).
    // With `pointer`, also what the pointer's hit test reads beyond the image (see Renderer.h).
    bool stageSignature(const Clip& top, std::string& out, Renderer::PointerInputs* pointer) const {
        pointer_ = pointer;
        if (pointer_) {
            pointer_->undrawn.clear();
            pointer_->complete = top.visible;  // a hidden top takes what nothing else takes
        }
        bool known = stageFingerprint(top, base_, out, 0);
        if (pointer_) pointer_->complete = pointer_->complete && known;
        pointer_ = nullptr;
        return known;
    }

private:
    void drawClip(const Clip& c) {
        if (!c.visible || c.alpha <= 0 || masks_.count(&c)) return;
        cairo_save(cr_);
        cairo_matrix_t m = toCairo(c.localMatrix());
        cairo_transform(cr_, &m);
        Clip* mask = c.mask.get();
        if (mask == &c) mask = nullptr;  // a clip cannot mask itself
        if (c.alpha >= 1 && !mask && c.filters.empty()) {
            drawContent(c);
        } else if (!mask && c.filters.empty() && isSimpleLeaf(c)) {
            // One image and no children: its alpha can go on the image, with no group.
            drawOwnContent(c, std::min<double>(1.0, c.alpha));
        } else {
            drawComposited(c, mask);
        }
        cairo_restore(cr_);
    }

    // No children and at most one of a drawing, the symbol's shapes and a text.
    static bool isSimpleLeaf(const Clip& c) {
        if (c.numChildren() > 0) return false;
        const Graphics* shapes = c.symbolShapes(c.currentFrame());
        const TextField* tf = c.textField();
        return int(!c.graphics.empty()) + int(shapes && !shapes->empty()) + int(tf && !tf->text.empty()) <= 1;
    }

    // Order within a clip: the drawing made by code lies at the bottom, then the symbol's shapes of
    // the current frame, then the text, then the children from the bottom up. Code draws beneath
    // the authored art, as the game's drawing code expects of its clips.
    // A child that covers the whole image hides the clip's own content and the children below it.
    void drawContent(const Clip& c) {
        cairo_matrix_t m;
        cairo_get_matrix(cr_, &m);
        int first = c.numChildren() > 0 ? coveringChild(c, fromCairo(m), width_, height_, masks_) : -1;
        if (first < 0) drawOwnContent(c, 1);
        for (int i = std::max(first, 0); i < c.numChildren(); ++i) drawClip(*c.getChildAt(i));
    }

    void drawOwnContent(const Clip& c, double alpha) {
        if (!c.graphics.empty()) paintDrawing(c.graphics, alpha);
        if (const Graphics* shapes = c.symbolShapes(c.currentFrame())) {
            if (!shapes->empty()) paintDrawing(*shapes, alpha);
        }
        if (const TextField* tf = c.textField()) {
            if (!tf->text.empty()) paintText(*tf, alpha);
        }
    }

    // The key of what is drawn under the current transform, and the whole-pixel origin it goes to.
    RasterKey keyHere(RasterKey::Kind kind, uint64_t id, double& x, double& y, cairo_matrix_t& m) const {
        cairo_get_matrix(cr_, &m);
        PixelOffset ox = splitOffset(m.x0), oy = splitOffset(m.y0);
        x = ox.whole, y = oy.whole;
        return {kind, id, m.xx, m.yx, m.xy, m.yy, ox.quarters, oy.quarters};
    }

    // A new image of what `draw` draws inside `local`, for `key`; false when it would be too big.
    template <class Draw>
    bool rasterise(const RasterKey& key, const Rect& local, Draw draw, Raster& out) {
        cairo_matrix_t m;
        cairo_matrix_init(&m, key.a, key.b, key.c, key.d, key.qx / 4.0, key.qy / 4.0);
        PixelBox box;
        if (!pixelBox(m, local, box)) return false;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.w, box.h);
        cairo_t* lc = cairo_create(s);
        m.x0 -= box.x, m.y0 -= box.y;
        cairo_set_matrix(lc, &m);
        draw(lc);
        cairo_destroy(lc);
        cairo_surface_flush(s);
        out = trimmed({s, box.x, box.y});
        return true;
    }

    // Paints a kept image of `key`, or makes one with `draw` and keeps it; draws directly when no
    // image can be made.
    template <class Draw>
    void paintKept(const RasterKey& key, std::string check, double x, double y, double alpha,
                   const Rect& local, Draw draw) {
        Raster r;
        if (!rasterise(key, local, draw, r)) {
            drawDirect(alpha, draw);
            return;
        }
        paintRaster(cr_, r, x, y, alpha);
        if (!caches_.rasters.insert(key, std::move(check), r)) cairo_surface_destroy(r.surface);
    }

    template <class Draw>
    void drawDirect(double alpha, Draw draw) {
        if (alpha >= 1) {
            draw(cr_);
            return;
        }
        cairo_push_group(cr_);
        draw(cr_);
        cairo_pop_group_to_source(cr_);
        cairo_paint_with_alpha(cr_, alpha);
    }

    void paintDrawing(const Graphics& g, double alpha) {
        double x, y;
        cairo_matrix_t m;
        RasterKey key = keyHere(RasterKey::Drawing, g.stamp(), x, y, m);
        if (const Raster* r = caches_.rasters.find(key, {})) {
            paintRaster(cr_, *r, x, y, alpha);
            return;
        }
        auto draw = [&g](cairo_t* cr) { paintGraphics(cr, g, false); };
        if (std::abs(m.x0) > kMaxOffset || std::abs(m.y0) > kMaxOffset) return drawDirect(alpha, draw);
        Rect local = g.bounds();
        if (local.width <= 0 || local.height <= 0) return;  // nothing that shows
        paintKept(key, {}, x, y, alpha, local, draw);
    }

    void paintText(const TextField& tf, double alpha) {
        double x, y;
        cairo_matrix_t m;
        RasterKey key = keyHere(RasterKey::Text, reinterpret_cast<uintptr_t>(&tf), x, y, m);
        std::string sig = textSignature(tf);
        if (const Raster* r = caches_.rasters.find(key, sig)) {
            paintRaster(cr_, *r, x, y, alpha);
            return;
        }
        PangoLayout* layout = caches_.layouts.get(tf, sig);
        auto draw = [&tf, layout](cairo_t* cr) { drawText(cr, tf, layout); };
        if (std::abs(m.x0) > kMaxOffset || std::abs(m.y0) > kMaxOffset) return drawDirect(alpha, draw);
        Rect local = textInk(tf, layout);
        if (local.width <= 0 || local.height <= 0) return;
        paintKept(key, std::move(sig), x, y, alpha, local, draw);
    }

    // Masks take the shape of their fills, whatever their own visibility or alpha.
    void drawMaskContent(const Clip& c) {
        if (!c.graphics.empty()) paintGraphics(cr_, c.graphics, true);
        if (const Graphics* shapes = c.symbolShapes(c.currentFrame())) paintGraphics(cr_, *shapes, true);
        for (int i = 0; i < c.numChildren(); ++i) drawMaskClip(*c.getChildAt(i));
    }

    void drawMaskClip(const Clip& c) {
        cairo_save(cr_);
        cairo_matrix_t m = toCairo(c.localMatrix());
        cairo_transform(cr_, &m);
        drawMaskContent(c);
        cairo_restore(cr_);
    }

    // The clip drawn on its own, then put down through its mask, with its glow and its alpha.
    void drawComposited(const Clip& c, Clip* mask) {
        cairo_save(cr_);
        limitToBounds(c, c.filters.empty() ? 0 : glowMargin(c));
        cairo_pattern_t* content;
        if (!c.filters.empty()) {
            content = glowPattern(c);
        } else {
            cairo_push_group(cr_);
            drawContent(c);
            content = cairo_pop_group(cr_);
        }
        double alpha = std::min<double>(1.0, c.alpha);
        if (mask) {
            cairo_push_group(cr_);
            cairo_set_source(cr_, content);
            cairo_pattern_t* shape = maskPattern(*mask);
            cairo_mask(cr_, shape);
            cairo_pattern_destroy(shape);
            cairo_pop_group_to_source(cr_);
            cairo_paint_with_alpha(cr_, alpha);
        } else {
            cairo_set_source(cr_, content);
            cairo_paint_with_alpha(cr_, alpha);
        }
        cairo_pattern_destroy(content);
        cairo_restore(cr_);
    }

    cairo_pattern_t* maskPattern(const Clip& mask) {
        cairo_save(cr_);
        cairo_push_group_with_content(cr_, CAIRO_CONTENT_ALPHA);
        cairo_matrix_t m = toCairo(shift_ * base_ * mask.concatenatedMatrix());
        cairo_set_matrix(cr_, &m);
        drawMaskContent(mask);
        cairo_pattern_t* p = cairo_pop_group(cr_);
        cairo_restore(cr_);
        return p;
    }

    static double glowMargin(const Clip& c) {
        double m = 0;
        for (const GlowFilter& f : c.filters) m = std::max(m, std::max(f.blurX, f.blurY));
        return m + 2;
    }

    // Bounds of the clip on the image, grown by `margin` pixels, clamped to the image.
    bool deviceBounds(const Clip& c, double margin, int& x0, int& y0, int& x1, int& y1) const {
        Rect r = (shift_ * base_).transformRect(c.getBounds(nullptr));
        if (r.width <= 0 && r.height <= 0) return false;
        x0 = std::max(0, static_cast<int>(std::floor(std::max(-1.0, r.x - margin - 2))));
        y0 = std::max(0, static_cast<int>(std::floor(std::max(-1.0, r.y - margin - 2))));
        x1 = std::min(width_, static_cast<int>(std::ceil(std::min(width_ + 1.0, r.right() + margin + 2))));
        y1 = std::min(height_, static_cast<int>(std::ceil(std::min(height_ + 1.0, r.bottom() + margin + 2))));
        return x1 > x0 && y1 > y0;
    }

    // Groups are as large as the clip area, so keep it to the clip's own bounds.
    void limitToBounds(const Clip& c, double margin) {
        int x0, y0, x1, y1;
        if (!deviceBounds(c, margin, x0, y0, x1, y1)) return;
        cairo_save(cr_);
        cairo_identity_matrix(cr_);
        cairo_rectangle(cr_, x0, y0, x1 - x0, y1 - y0);
        cairo_restore(cr_);
        cairo_clip(cr_);
    }

    // What a glowing clip shows (its glows under its drawing), as a pattern in device space. The
    // image is kept until anything in the clip's subtree that shows, or its place, changes.
    cairo_pattern_t* glowPattern(const Clip& c) {
        int x0 = 0, y0 = 0, x1 = width_, y1 = height_;
        if (!deviceBounds(c, glowMargin(c), x0, y0, x1, y1)) x0 = y0 = 0, x1 = width_, y1 = height_;
        cairo_matrix_t ctm;
        cairo_get_matrix(cr_, &ctm);
        std::string check;
        bool keep = fingerprint(c, true, check);
        for (double v : {ctm.xx, ctm.yx, ctm.xy, ctm.yy, ctm.x0, ctm.y0}) put(check, v);
        for (int v : {x0, y0, x1, y1}) put(check, v);
        RasterKey key{RasterKey::Glow, reinterpret_cast<uintptr_t>(&c), ctm.xx, ctm.yx, ctm.xy, ctm.yy, 0, 0};
        const Raster* kept = keep ? caches_.rasters.find(key, check) : nullptr;
        Raster made;
        if (!kept) {
            made = {makeGlowImage(c, x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)), x0, y0};
            if (keep) kept = caches_.rasters.insert(key, std::move(check), made);
        }
        const Raster& r = kept ? *kept : made;
        cairo_pattern_t* p = cairo_pattern_create_for_surface(r.surface);
        cairo_matrix_t toImage = ctm;
        toImage.x0 -= r.x, toImage.y0 -= r.y;
        cairo_pattern_set_matrix(p, &toImage);
        if (!kept) cairo_surface_destroy(made.surface);  // the pattern holds its own reference
        return p;
    }

    // Everything in the subtree that decides how it looks, appended to `out`; false when the
    // subtree holds a masked clip (its mask may lie anywhere on the stage, so it is not kept).
    bool fingerprint(const Clip& c, bool top, std::string& out) const {
        if (!top) {
            Matrix m = c.localMatrix();
            for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty, c.alpha.get()}) put(out, v);
            put(out, uint8_t(c.visible));
            if (!c.visible || c.alpha <= 0) return true;
            put(out, uint8_t(masks_.count(&c)));
            if (masks_.count(&c)) return true;
            if (c.mask.get() && c.mask.get() != &c) return false;
        }
        putOwnLooks(c, out);
        put(out, c.numChildren());
        for (int i = 0; i < c.numChildren(); ++i)
            if (!fingerprint(*c.getChildAt(i), false, out)) return false;
        return true;
    }

    // What the clip itself draws: its glows, its drawing and frame shapes, its text. A byte tells
    // which of them there are; only those follow.
    void putOwnLooks(const Clip& c, std::string& out) const {
        const SymbolDef* sym = c.symbol();
        const uint64_t shapes = sym ? sym->frameShapesAt(c.currentFrame()).stamp : 0;
        const TextField* tf = c.textField();
        put(out, uint8_t(int(!c.filters.empty()) | int(!c.graphics.empty()) << 1 | int(shapes != 0) << 2 | int(tf != nullptr) << 3));
        if (!c.filters.empty()) {
            put(out, c.filters.size());
            for (const GlowFilter& f : c.filters) {
                for (double v : {f.alpha, f.blurX, f.blurY, f.strength}) put(out, v);
                put(out, f.rgb);
            }
        }
        if (!c.graphics.empty()) put(out, c.graphics.stamp());
        if (shapes != 0) put(out, shapes);
        if (tf) {
            // Its length first, so that what follows cannot be read as part of it.
            size_t at = out.size();
            put(out, size_t(0));
            appendTextSignature(*tf, out);
            size_t length = out.size() - at - sizeof(size_t);
            std::memcpy(&out[at], &length, sizeof length);
        }
    }

    // Where a clip lies and how it is shown: a byte tells which of its fields differ from a plain
    // clip's (and whether it is masked); only those follow. Equal records place a clip alike.
    static void putPlacement(const Clip& c, bool masked, std::string& out) {
        const Clip* mask = c.mask.get();
        const bool scaledX = c.scaleX != 1, scaledY = c.scaleY != 1, turned = c.rotation != 0, faded = c.alpha != 1;
        put(out, uint8_t(int(c.visible) | int(masked) << 1 | int(scaledX) << 2 | int(scaledY) << 3 |
                         int(turned) << 4 | int(faded) << 5 | int(mask != nullptr) << 6));
        // Nothing the image shows, but what the pointer's hit test and cursor read.
        put(out, uint8_t(int(c.mouseEnabled) | int(c.mouseChildren) << 1 | int(c.buttonMode) << 2));
        put(out, c.x);
        put(out, c.y);
        if (scaledX) put(out, c.scaleX);
        if (scaledY) put(out, c.scaleY);
        if (turned) put(out, c.rotation);
        if (faded) put(out, c.alpha);
        if (mask) put(out, reinterpret_cast<uintptr_t>(mask));
    }

    // The fingerprint of a whole tree. A mask may be any clip, on the stage or off it, so each
    // mask's place and looks go in too; masks inside masks are not followed (false: unknown).
    // What the painter leaves out (hidden clips, masks where they stand, whatever a covering
    // clip hides) is left out here too; a mask's shape takes its whole subtree, hidden or not.
    // `outer` maps the parent's space onto the image.
    bool stageFingerprint(const Clip& c, const Matrix& outer, std::string& out, int maskDepth) const {
        // Whether it is a mask is asked last: it is the least often true, and the furthest away.
        const bool shown = c.visible && c.alpha > 0, masked = (shown || maskDepth > 0) && masks_.count(&c);
        if (maskDepth == 0 && (!shown || masked)) {
            // Where it lies and what it holds do not show; a hidden clip takes no pointer either.
            if (c.visible && pointer_) {
                if (masked) pointer_->complete = false;
                else putUndrawn(c, out.size());
            }
            put(out, kNotDrawn);
            return true;
        }
        putPlacement(c, masked, out);
        if (const Clip* mask = c.mask.get(); mask && mask != &c) {
            if (maskDepth > 0) return false;
            Matrix g = mask->concatenatedMatrix();
            for (double v : {g.a, g.b, g.c, g.d, g.tx, g.ty}) put(out, v);
            // Inside a mask no clip is left out, so no place on the image is asked for.
            if (!stageFingerprint(*mask, Matrix{}, out, maskDepth + 1)) return false;
        }
        const int n = c.numChildren();
        put(out, n);
        if (n == 0) {
            putOwnLooks(c, out);
            return true;
        }
        const Matrix device = maskDepth == 0 ? outer * c.localMatrix() : Matrix{};
        int first = maskDepth == 0 ? coveringChild(c, device, width_, height_, masks_) : -1;
        put(out, first);
        if (first < 0) putOwnLooks(c, out);
        // What the cover hides may still take the pointer.
        else if (pointer_ && (first > 0 || hasOwnContent(c))) pointer_->complete = false;
        for (int i = std::max(first, 0); i < n; ++i)
            if (!stageFingerprint(*c.getChildAt(i), device, out, maskDepth)) return false;
        return true;
    }
    static bool hasOwnContent(const Clip& c) {
        const SymbolDef* sym = c.symbol();
        return !c.graphics.empty() || c.textField() || (sym && sym->frameShapesAt(c.currentFrame()).stamp != 0);
    }
    // The record of a clip that is not drawn: no placement's first byte has its top bit set.
    static constexpr uint8_t kNotDrawn = 0x80;

    // A clip shown at alpha 0 as the pointer's hit test reads it, at `at` (the length of the
    // signature where the clip stands): its subtree's placements, pointer flags and looks.
    void putUndrawn(const Clip& c, size_t at) const {
        put(pointer_->undrawn, at);
        putPointerSubtree(c, pointer_->undrawn);
    }
    void putPointerSubtree(const Clip& c, std::string& out) const {
        putPlacement(c, false, out);
        if (!c.visible) return;
        // A mask's place decides too, and whether a clip is one: not followed.
        if (c.mask.get() || masks_.count(&c)) pointer_->complete = false;
        putOwnLooks(c, out);
        put(out, c.numChildren());
        for (int i = 0; i < c.numChildren(); ++i) putPointerSubtree(*c.getChildAt(i), out);
    }

    // The clip's drawing over its glows, on an image of (x0, y0, w, h) of the surface drawn on.
    cairo_surface_t* makeGlowImage(const Clip& c, int x0, int y0, int w, int h) {
        cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* lc = cairo_create(layer);
        cairo_matrix_t ctm;
        cairo_get_matrix(cr_, &ctm);
        cairo_translate(lc, -x0, -y0);
        cairo_transform(lc, &ctm);
        // Draw into the layer as if it were the image: its origin is (x0, y0) of the surface below.
        Matrix oldShift = shift_;
        int oldW = width_, oldH = height_;
        shift_ = Matrix{1, 0, 0, 1, -double(x0), -double(y0)} * shift_;
        width_ = w, height_ = h;
        std::swap(cr_, lc);
        drawContent(c);
        std::swap(cr_, lc);
        shift_ = oldShift, width_ = oldW, height_ = oldH;
        cairo_destroy(lc);

        cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* oc = cairo_create(out);
        for (const GlowFilter& f : c.filters) {
            cairo_surface_t* glow = makeGlow(layer, f);
            cairo_set_source_surface(oc, glow, 0, 0);
            cairo_paint(oc);
            cairo_surface_destroy(glow);
        }
        cairo_set_source_surface(oc, layer, 0, 0);
        cairo_paint(oc);
        cairo_destroy(oc);
        cairo_surface_destroy(layer);
        cairo_surface_flush(out);
        return out;
    }

    cairo_t* cr_;
    Matrix base_;
    Matrix shift_;  // from the image to the surface drawn on now (a glow layer is offset)
    int width_, height_;  // of the surface drawn on now
    RenderCaches& caches_;
    // A clip that masks another is not drawn where it stands; it only shapes what it masks.
    MaskSet masks_;
    mutable Renderer::PointerInputs* pointer_ = nullptr;  // see stageSignature
};

}  // namespace

Renderer::Renderer(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)),
      caches_(std::make_unique<RenderCaches>(kDefaultCacheBudget)) {}

Renderer::~Renderer() { cairo_surface_destroy(surface_); }

void Renderer::render(const Stage& stage, uint32_t background) { renderOn(surface_, stage, background); }

bool Renderer::renderInto(const Stage& stage, uint32_t background, uint8_t* pixels, int stride) {
    if (!pixels || stride < cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width_)) return false;
    cairo_surface_t* target =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width_, height_, stride);
    bool ok = cairo_surface_status(target) == CAIRO_STATUS_SUCCESS;
    if (ok) renderOn(target, stage, background);
    cairo_surface_destroy(target);
    return ok;
}

void Renderer::renderOn(cairo_surface_t* target, const Stage& stage, uint32_t background) {
    cairo_t* cr = cairo_create(target);
    setColour(cr, background, 1);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Matrix base = stageToImage(stage, width_, height_);
    cairo_matrix_t m = toCairo(base);
    cairo_set_matrix(cr, &m);
    TreePainter painter(cr, stage.top(), base, width_, height_, *caches_);
    painter.drawTree(stage.top());
    cairo_destroy(cr);
    cairo_surface_flush(target);
    caches_->rasters.endFrame();
    caches_->layouts.endFrame();
}

void Renderer::renderClip(const Clip& clip, const Matrix& m, uint32_t background) {
    cairo_t* cr = cairo_create(surface_);
    setColour(cr, background, 1);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(cr, &cm);
    // Masks and glows are placed from stage coordinates: map the stage through the clip's own
    // placement onto the image, so they land where the clip's content does.
    TreePainter painter(cr, clip, m * clip.concatenatedMatrix().inverted(), width_, height_, *caches_);
    painter.drawAlone(clip);
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
    caches_->rasters.endFrame();
    caches_->layouts.endFrame();
}

bool Renderer::signature(const Stage& stage, std::string& out, PointerInputs* pointer) const {
    out.clear();
    put(out, stage.width());
    put(out, stage.height());
    TreePainter painter(nullptr, stage.top(), stageToImage(stage, width_, height_), width_, height_, *caches_);
    return painter.stageSignature(stage.top(), out, pointer);
}

const uint8_t* Renderer::pixels() const { return cairo_image_surface_get_data(surface_); }

int Renderer::stride() const { return cairo_image_surface_get_stride(surface_); }

bool Renderer::writePng(const std::string& path) const {
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

Renderer::CacheStats Renderer::cacheStats() const {
    RasterCacheStats s = caches_->rasters.stats();
    return {s.entries, s.bytes, s.budget, caches_->layouts.size(), s.hits, s.misses, s.evictions};
}

void Renderer::setCacheBudget(size_t bytes) { caches_->rasters.setBudget(bytes); }

}  // namespace wag
