#include "platform/Renderer.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "platform/Clip.h"
#include "platform/Stage.h"
#include "platform/TextLayout.h"

namespace wag {

namespace {

// Control-point distance of a cubic that follows a quarter circle of radius 1.
constexpr double kQuarterArc = 0.5522847498;

void setColour(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          std::clamp(alpha, 0.0, 1.0));
}

cairo_matrix_t toCairo(const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return cm;
}

// Plays a drawing's command list onto cairo with the rules of the drawing API: the pen starts at
// the origin; a fill gathers every outline drawn until endFill (or the next beginFill) and is
// painted even-odd, each outline closed; outlines are stroked over their own fill, in order.
class GraphicsPainter {
public:
    GraphicsPainter(cairo_t* cr, bool maskOnly) : cr_(cr), maskOnly_(maskOnly) {}

    void paint(const Graphics& g) {
        for (const DrawCommand& c : g.commands()) {
            switch (c.kind) {
                case DrawCommand::BeginFill:
                    endFill();
                    filling_ = true;
                    fillRgb_ = c.rgb;
                    fillAlpha_ = c.alpha;
                    break;
                case DrawCommand::EndFill:
                    endFill();
                    break;
                case DrawCommand::LineStyle:
                    flushStroke();
                    strokeWidth_ = c.width > 0 ? c.width : 0;
                    strokeRgb_ = c.rgb;
                    strokeAlpha_ = c.alpha;
                    break;
                case DrawCommand::MoveTo:
                    flushStroke();
                    pen_ = {c.x, c.y};
                    add({Op::Move, c});
                    break;
                case DrawCommand::LineTo:
                    add({Op::Line, c});
                    pen_ = {c.x, c.y};
                    break;
                case DrawCommand::CurveTo:
                    add({Op::Curve, c});
                    pen_ = {c.x, c.y};
                    break;
                case DrawCommand::Rectangle:
                case DrawCommand::RoundRect:
                case DrawCommand::Ellipse:
                    // A closed shape of its own; the pen does not move.
                    flushStroke();
                    add({Op::Shape, c});
                    flushStroke();
                    break;
            }
        }
        endFill();
    }

private:
    struct Op {
        enum Kind { Move, Line, Curve, Shape } kind;
        DrawCommand c;
        Point from{};  // pen before a Line/Curve
    };
    struct Stroke {
        double width;
        uint32_t rgb;
        double alpha;
        std::vector<Op> ops;
    };

    void add(Op op) {
        op.from = pen_;
        if (filling_) fillOps_.push_back(op);
        if (strokeWidth_ > 0 && !maskOnly_) {
            if (run_.ops.empty()) {
                run_ = Stroke{strokeWidth_, strokeRgb_, strokeAlpha_, {}};
                if (op.kind == Op::Line || op.kind == Op::Curve) {
                    DrawCommand start{DrawCommand::MoveTo};
                    start.x = pen_.x, start.y = pen_.y;
                    run_.ops.push_back({Op::Move, start, pen_});
                }
            }
            run_.ops.push_back(op);
        }
    }

    void flushStroke() {
        if (run_.ops.empty()) return;
        if (filling_)
            strokes_.push_back(std::move(run_));  // stroked after the fill underneath them
        else
            stroke(run_);
        run_ = Stroke{};
    }

    void endFill() {
        flushStroke();
        if (filling_ && !fillOps_.empty()) {
            cairo_new_path(cr_);
            for (const Op& op : fillOps_) {
                if (op.kind == Op::Line || op.kind == Op::Curve) {
                    // A fill's outline that starts without moveTo starts at the pen.
                    if (!cairo_has_current_point(cr_)) cairo_move_to(cr_, op.from.x, op.from.y);
                }
                appendOp(op);
                if (op.kind == Op::Shape) cairo_new_sub_path(cr_);
            }
            cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
            if (maskOnly_)
                cairo_set_source_rgba(cr_, 0, 0, 0, 1);
            else
                setColour(cr_, fillRgb_, fillAlpha_);
            cairo_fill(cr_);
        }
        for (const Stroke& s : strokes_) stroke(s);
        strokes_.clear();
        fillOps_.clear();
        filling_ = false;
    }

    void stroke(const Stroke& s) {
        cairo_new_path(cr_);
        for (const Op& op : s.ops) {
            appendOp(op);
            if (op.kind == Op::Shape) cairo_new_sub_path(cr_);
        }
        cairo_set_line_width(cr_, s.width);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        setColour(cr_, s.rgb, s.alpha);
        cairo_stroke(cr_);
    }

    void appendOp(const Op& op) {
        const DrawCommand& c = op.c;
        switch (op.kind) {
            case Op::Move:
                cairo_move_to(cr_, c.x, c.y);
                break;
            case Op::Line:
                cairo_line_to(cr_, c.x, c.y);
                break;
            case Op::Curve: {
                // Quadratic to cubic: control points two thirds of the way to the quadratic one.
                Point p0 = op.from;
                cairo_curve_to(cr_, p0.x + 2.0 / 3 * (c.cx - p0.x), p0.y + 2.0 / 3 * (c.cy - p0.y),
                               c.x + 2.0 / 3 * (c.cx - c.x), c.y + 2.0 / 3 * (c.cy - c.y), c.x, c.y);
                break;
            }
            case Op::Shape:
                appendShape(c);
                break;
        }
    }

    void appendShape(const DrawCommand& c) {
        if (c.kind == DrawCommand::Rectangle) {
            cairo_rectangle(cr_, c.x, c.y, c.w, c.h);
        } else if (c.kind == DrawCommand::Ellipse) {
            // Four cubic quarters: much cheaper for cairo than an arc under a scaled matrix.
            double rx = c.w / 2, ry = c.h / 2, cx = c.x + rx, cy = c.y + ry;
            double kx = rx * kQuarterArc, ky = ry * kQuarterArc;
            cairo_move_to(cr_, cx + rx, cy);
            cairo_curve_to(cr_, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
            cairo_curve_to(cr_, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
            cairo_curve_to(cr_, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
            cairo_curve_to(cr_, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
            cairo_close_path(cr_);
        } else {
            double r = std::min({std::abs(c.r), std::abs(c.w) / 2, std::abs(c.h) / 2});
            double l = std::min(c.x, c.x + c.w), t = std::min(c.y, c.y + c.h);
            double rr = std::max(c.x, c.x + c.w), b = std::max(c.y, c.y + c.h);
            cairo_new_sub_path(cr_);
            cairo_arc(cr_, rr - r, t + r, r, -M_PI / 2, 0);
            cairo_arc(cr_, rr - r, b - r, r, 0, M_PI / 2);
            cairo_arc(cr_, l + r, b - r, r, M_PI / 2, M_PI);
            cairo_arc(cr_, l + r, t + r, r, M_PI, 3 * M_PI / 2);
            cairo_close_path(cr_);
        }
    }

    cairo_t* cr_;
    bool maskOnly_;
    Point pen_;
    bool filling_ = false;
    uint32_t fillRgb_ = 0;
    double fillAlpha_ = 1;
    std::vector<Op> fillOps_;
    double strokeWidth_ = 0;
    uint32_t strokeRgb_ = 0;
    double strokeAlpha_ = 1;
    Stroke run_{};
    std::vector<Stroke> strokes_;
};

void drawText(cairo_t* cr, const TextField& tf) {
    if (tf.text.empty()) return;
    cairo_save(cr);
    if (tf.autoSize == TextField::None) {
        // A fixed box hides what does not fit, as a text field does.
        cairo_rectangle(cr, tf.boxX(), 0, tf.boxWidth(), tf.boxHeight());
        cairo_clip(cr);
    }
    PangoLayout* layout = pango_layout_new(textContext());
    configureTextLayout(layout, tf);
    setColour(cr, tf.format.rgb, 1);
    cairo_move_to(cr, tf.boxX() + textOffsetX(tf), TextField::kGutter);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_restore(cr);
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
    TreePainter(cairo_t* cr, const Clip& top, Matrix base, int width, int height)
        : cr_(cr), base_(base), width_(width), height_(height) {
        collectMasks(top);
    }

    void drawTree(const Clip& top) { drawClip(top); }

private:
    // A clip that masks another is not drawn where it stands; it only shapes what it masks.
    void collectMasks(const Clip& c) {
        if (Clip* m = c.mask.get()) masks_.insert(m);
        for (int i = 0; i < c.numChildren(); ++i) collectMasks(*c.getChildAt(i));
    }

    void drawClip(const Clip& c) {
        if (!c.visible || c.alpha <= 0 || masks_.count(&c)) return;
        cairo_save(cr_);
        cairo_matrix_t m = toCairo(c.localMatrix());
        cairo_transform(cr_, &m);
        Clip* mask = c.mask.get();
        if (mask == &c) mask = nullptr;  // a clip cannot mask itself
        if (c.alpha >= 1 && !mask && c.filters.empty()) {
            drawContent(c, false);
        } else {
            drawComposited(c, mask);
        }
        cairo_restore(cr_);
    }

    // Order within a clip: the drawing made by code lies at the bottom, then the symbol's shapes of
    // the current frame, then the text, then the children from the bottom up. Code draws beneath
    // the authored art, as the game's drawing code expects of its clips.
    void drawContent(const Clip& c, bool maskOnly) {
        if (!c.graphics.empty()) GraphicsPainter(cr_, maskOnly).paint(c.graphics);
        if (const Graphics* shapes = c.symbolShapes(c.currentFrame())) GraphicsPainter(cr_, maskOnly).paint(*shapes);
        if (!maskOnly) {
            if (const TextField* tf = c.textField()) drawText(cr_, *tf);
        }
        for (int i = 0; i < c.numChildren(); ++i) {
            const Clip& child = *c.getChildAt(i);
            if (maskOnly) {
                drawMaskClip(child);
            } else {
                drawClip(child);
            }
        }
    }

    // Masks take the shape of their fills, whatever their own visibility or alpha.
    void drawMaskClip(const Clip& c) {
        cairo_save(cr_);
        cairo_matrix_t m = toCairo(c.localMatrix());
        cairo_transform(cr_, &m);
        drawContent(c, true);
        cairo_restore(cr_);
    }

    // The clip drawn on its own, then put down through its mask, with its glow and its alpha.
    void drawComposited(const Clip& c, Clip* mask) {
        cairo_save(cr_);
        limitToBounds(c, c.filters.empty() ? 0 : glowMargin(c));
        if (!c.filters.empty()) {
            drawWithGlow(c);
        } else {
            cairo_push_group(cr_);
            drawContent(c, false);
        }
        cairo_pattern_t* content = cairo_pop_group(cr_);
        cairo_push_group(cr_);
        cairo_set_source(cr_, content);
        if (mask) {
            cairo_pattern_t* shape = maskPattern(*mask);
            cairo_mask(cr_, shape);
            cairo_pattern_destroy(shape);
        } else {
            cairo_paint(cr_);
        }
        cairo_pop_group_to_source(cr_);
        cairo_paint_with_alpha(cr_, std::min(1.0, c.alpha));
        cairo_pattern_destroy(content);
        cairo_restore(cr_);
    }

    cairo_pattern_t* maskPattern(const Clip& mask) {
        cairo_save(cr_);
        cairo_push_group_with_content(cr_, CAIRO_CONTENT_ALPHA);
        cairo_matrix_t m = toCairo(shift_ * base_ * mask.concatenatedMatrix());
        cairo_set_matrix(cr_, &m);
        drawContent(mask, true);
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
        x0 = std::max(0, static_cast<int>(std::floor(r.x - margin - 2)));
        y0 = std::max(0, static_cast<int>(std::floor(r.y - margin - 2)));
        x1 = std::min(width_, static_cast<int>(std::ceil(r.right() + margin + 2)));
        y1 = std::min(height_, static_cast<int>(std::ceil(r.bottom() + margin + 2)));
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

    // Leaves a group open holding the glows under the clip's drawing.
    void drawWithGlow(const Clip& c) {
        int x0 = 0, y0 = 0, x1 = width_, y1 = height_;
        if (!deviceBounds(c, glowMargin(c), x0, y0, x1, y1)) x0 = y0 = 0, x1 = width_, y1 = height_;
        int w = std::max(1, x1 - x0), h = std::max(1, y1 - y0);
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
        drawContent(c, false);
        std::swap(cr_, lc);
        shift_ = oldShift, width_ = oldW, height_ = oldH;
        cairo_destroy(lc);

        cairo_push_group(cr_);
        cairo_save(cr_);
        cairo_identity_matrix(cr_);
        for (const GlowFilter& f : c.filters) {
            cairo_surface_t* glow = makeGlow(layer, f);
            cairo_set_source_surface(cr_, glow, x0, y0);
            cairo_paint(cr_);
            cairo_surface_destroy(glow);
        }
        cairo_set_source_surface(cr_, layer, x0, y0);
        cairo_paint(cr_);
        cairo_restore(cr_);
        cairo_surface_destroy(layer);
    }

    cairo_t* cr_;
    Matrix base_;
    Matrix shift_;  // from the image to the surface drawn on now (a glow layer is offset)
    int width_, height_;  // of the surface drawn on now
    std::unordered_set<const Clip*> masks_;
};

}  // namespace

Renderer::Renderer(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)) {}

Renderer::~Renderer() { cairo_surface_destroy(surface_); }

void Renderer::render(const Stage& stage, uint32_t background) {
    cairo_t* cr = cairo_create(surface_);
    setColour(cr, background, 1);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // The whole stage fills the image.
    Matrix base;
    if (stage.width() > 0 && stage.height() > 0) {
        base.a = width_ / stage.width();
        base.d = height_ / stage.height();
    }
    cairo_matrix_t m = toCairo(base);
    cairo_set_matrix(cr, &m);
    TreePainter painter(cr, stage.top(), base, width_, height_);
    painter.drawTree(stage.top());
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
}

const uint8_t* Renderer::pixels() const { return cairo_image_surface_get_data(surface_); }

int Renderer::stride() const { return cairo_image_surface_get_stride(surface_); }

bool Renderer::writePng(const std::string& path) const {
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace wag
