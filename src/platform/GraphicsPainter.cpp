/*
 * Turns a recorded drawing into cairo paths, fills and strokes. One pass over the commands sends
 * each outline piece to the open fill, to the current run of outline, or to both. A run ends when
 * the pen jumps, the line style changes, a closed shape begins or ends, or a fill ends. Outside a
 * fill it is stroked at once; inside one it waits until the fill has been painted, so the outline
 * stays on top.
 */
#include "platform/GraphicsPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace wag {

// Scales each byte of 0xRRGGBB to cairo's 0..1 range: 0xFF8000 gives red 1, green 128/255 (about
// 0.5) and blue 0.
void setColour(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          std::clamp(alpha, 0.0, 1.0));
}

namespace {

// Control-point distance of a cubic that follows a quarter circle of radius 1.
constexpr double kQuarterArc = 0.5522847498;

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
                    // Paints the fill still open, so this must come before its colour and alpha
                    // are overwritten below.
                    endFill();
                    filling_ = true;
                    fillRgb_ = c.rgb;
                    fillAlpha_ = c.alpha;
                    break;
                case DrawCommand::EndFill:
                    endFill();
                    break;
                case DrawCommand::LineStyle:
                    // The run so far belongs to the old style, so it is closed before the new one
                    // is stored.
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
                    // Added before the pen moves, because add() records the pen as the point this
                    // piece starts from.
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
                    // Flushed on both sides, so the shape is a stroke of its own and a line after
                    // it starts a new run from the pen.
                    add({Op::Shape, c});
                    flushStroke();
                    break;
            }
        }
        // A fill left open by the commands is still painted, and a last run outside a fill is
        // still stroked.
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

    // A piece can go to both lists: the fill needs whole outlines, the run only what a visible
    // line style draws. For a mask no run is ever started, so nothing gets stroked.
    void add(Op op) {
        op.from = pen_;
        if (filling_) fillOps_.push_back(op);
        if (strokeWidth_ > 0 && !maskOnly_) {
            if (run_.ops.empty()) {
                run_ = Stroke{strokeWidth_, strokeRgb_, strokeAlpha_, {}};
                // A run opening with a line or curve has no MoveTo of its own, for example after a
                // style change midway, so one is put in at the pen.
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
        // Empty ops mark that no run is open; this also puts a moved-from run back into a known
        // state.
        run_ = Stroke{};
    }

    // The run is flushed while filling_ is still set, so it joins strokes_ and is drawn after the
    // fill. Called with no fill open, this just strokes the pending run.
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
                // Drops the current point that closing the shape left on its outline; otherwise a
                // following line would start there instead of at the pen.
                if (op.kind == Op::Shape) cairo_new_sub_path(cr_);
            }
            cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
            if (maskOnly_)
                cairo_set_source_rgba(cr_, 0, 0, 0, 1);
            else
                setColour(cr_, fillRgb_, fillAlpha_);
            // cairo closes open outlines for the fill only; the strokes below keep their gaps.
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
        // cairo takes the width in user space, so outlines scale with the context's transform.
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
                // From (0,0) through control (3,3) to (6,0), the cubic's control points are (2,2)
                // and (4,2).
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
            // How far the control points lie from the ends of each quarter: a width of 20 gives rx
            // 10 and kx about 5.52.
            double kx = rx * kQuarterArc, ky = ry * kQuarterArc;
            cairo_move_to(cr_, cx + rx, cy);
            cairo_curve_to(cr_, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
            cairo_curve_to(cr_, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
            cairo_curve_to(cr_, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
            cairo_curve_to(cr_, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
            cairo_close_path(cr_);
        } else {
            // Corners can't take more than half of either side: a 10 by 40 shape with radius 8
            // gets 5. The sizes are taken without sign, as a shape may be drawn leftwards or
            // upwards.
            double r = std::min({std::abs(c.r), std::abs(c.w) / 2, std::abs(c.h) / 2});
            // Puts the edges in order for negative sizes: x 10 with w -4 gives left 6 and right
            // 10.
            double l = std::min(c.x, c.x + c.w), t = std::min(c.y, c.y + c.h);
            double rr = std::max(c.x, c.x + c.w), b = std::max(c.y, c.y + c.h);
            // Without a new sub-path, cairo_arc would draw a line from the current point to the
            // first corner.
            cairo_new_sub_path(cr_);
            // Corners run from top right to bottom right, bottom left and top left; cairo joins
            // each arc to the last with a straight side, and closing the path adds the top one.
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
    // Finished outlines of the open fill, in drawing order; endFill() strokes and empties them.
    std::vector<Stroke> strokes_;
};

}  // namespace

// Each call gets a new painter, so pen, styles and open fills don't carry over from one drawing to
// the next.
void paintGraphics(cairo_t* cr, const Graphics& g, bool maskOnly) { GraphicsPainter(cr, maskOnly).paint(g); }

}  // namespace wag
