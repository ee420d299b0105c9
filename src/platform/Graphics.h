#pragma once
// Vector drawing kept as a list of commands: filled or outlined shapes, lines and quadratic curves.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/DisplayChange.h"
#include "platform/Geometry.h"

namespace wag {

// The widest and the tallest of a drawing's opaque rectangles (0 when it has none): no one of
// them spans more, so a drawing can be ruled out of hiding an area on these two figures alone.
struct OpaqueSpan {
    double width = 0, height = 0;
};

struct DrawCommand {
    enum Kind { BeginFill, EndFill, LineStyle, MoveTo, LineTo, CurveTo, Rectangle, RoundRect, Ellipse };
    Kind kind;
    // BeginFill/LineStyle: rgb + alpha (+ width for LineStyle; width 0 = no outline).
    uint32_t rgb = 0;
    double alpha = 1, width = 0;
    // MoveTo/LineTo: x,y. CurveTo: control cx,cy then anchor x,y. Rectangle/Ellipse/RoundRect:
    // x,y,w,h (+ radius r for RoundRect).
    double x = 0, y = 0, cx = 0, cy = 0, w = 0, h = 0, r = 0;
};

class Graphics {
public:
    // Every new stamp, and every drawing put in another's place, is a display change.
    Graphics() : stamp_(nextStamp()) {}
    // These very commands, as the drawing calls once made them (a stored document's drawing).
    explicit Graphics(std::vector<DrawCommand> commands) : commands_(std::move(commands)), stamp_(nextStamp()) {}
    Graphics(const Graphics&) = default;  // same commands, same stamp
    Graphics& operator=(const Graphics& o) {
        if (this != &o) {
            commands_ = o.commands_;
            stamp_ = o.stamp_;
            noteDisplayChange();
        }
        return *this;
    }
    // A moved-from drawing is left empty, so it takes a new stamp.
    Graphics(Graphics&& o) noexcept : commands_(std::move(o.commands_)), stamp_(o.stamp_) { o.edited(); }
    Graphics& operator=(Graphics&& o) noexcept {
        commands_ = std::move(o.commands_);
        stamp_ = o.stamp_;
        o.commands_.clear();
        o.edited();  // notes the change of both
        return *this;
    }

    void clear() {
        commands_.clear();
        edited();
    }
    // Room for that many more commands, for a drawing whose size is known before it is drawn.
    void reserve(size_t more) { commands_.reserve(commands_.size() + more); }
    void beginFill(uint32_t rgb, double alpha = 1.0);
    void endFill();
    void lineStyle(double width, uint32_t rgb = 0, double alpha = 1.0);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double radius);
    void drawEllipse(double x, double y, double w, double h);
    void drawCircle(double x, double y, double radius) { drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius); }
    // A closed polygon through the points, filled and outlined with the current styles.
    void drawPolygon(const std::vector<Point>& pts);

    // Adds another drawing's commands after this one's (a fill left open here is closed first).
    void append(const Graphics& other);

    bool empty() const { return commands_.empty(); }
    // Identifies these exact commands: a new value on every edit, unique across all drawings
    // (a copy keeps it, as it keeps the commands). Caches of what was drawn key on it.
    uint64_t stamp() const { return stamp_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    // Bounds of everything drawn, in the owner's local space (outline width included); an empty
    // graphics has an empty rectangle. Worked out once per edit: the saved game and hit tests ask
    // for the bounds of every clip.
    Rect bounds() const;
    // Whether a local point lies inside a filled area (shape test) of the drawing. The filled
    // outlines (curves flattened) are worked out once per edit: hit tests run every frame.
    bool hitTest(Point local) const;

    // The rectangles that a fill of their own paints fully opaque (alpha 1, no other outline in
    // the fill to cut holes by the even-odd rule), in local space, normalised. Worked out once per
    // edit: the renderer asks which clips hide everything under them on every frame.
    const std::vector<Rect>& opaqueRects() const;
    OpaqueSpan opaqueSpan() const {
        opaqueRects();
        return opaqueSpan_;
    }

    // The filled areas as closed outlines, each fill a set of rings taken even-odd.
    using Ring = std::vector<Point>;
    using Fills = std::vector<std::vector<Ring>>;

private:
    static uint64_t nextStamp();
    void edited() { stamp_ = nextStamp(); }

    std::vector<DrawCommand> commands_;
    uint64_t stamp_;
    // The bounds of the commands of stamp `boundsStamp_` (stamps start at 1).
    mutable uint64_t boundsStamp_ = 0;
    mutable Rect bounds_;
    // The filled outlines of the commands of stamp `fillsStamp_`; shared by copies, which keep
    // the stamp, and never changed once made.
    mutable uint64_t fillsStamp_ = 0;
    mutable std::shared_ptr<const Fills> fills_;
    const Fills& fills() const;
    mutable uint64_t opaqueStamp_ = 0;
    mutable std::vector<Rect> opaque_;
    mutable OpaqueSpan opaqueSpan_;
};

// Glow around a clip's drawing.
struct GlowFilter {
    uint32_t rgb = 0xFFFFFF;
    double alpha = 1, blurX = 6, blurY = 6, strength = 2;
};

// A clip's glows. Read as a list; every way to change one (a non-const element included) notes
// a display change.
class GlowList {
public:
    bool empty() const { return list_.empty(); }
    size_t size() const { return list_.size(); }
    const GlowFilter& operator[](size_t i) const { return list_[i]; }
    std::vector<GlowFilter>::const_iterator begin() const { return list_.begin(); }
    std::vector<GlowFilter>::const_iterator end() const { return list_.end(); }
    const std::vector<GlowFilter>& list() const { return list_; }

    GlowFilter& operator[](size_t i) {
        noteDisplayChange();
        return list_[i];
    }
    void push_back(const GlowFilter& f) {
        noteDisplayChange();
        list_.push_back(f);
    }
    void clear() {
        if (list_.empty()) return;
        noteDisplayChange();
        list_.clear();
    }
    GlowList& operator=(std::vector<GlowFilter> l) {
        noteDisplayChange();
        list_ = std::move(l);
        return *this;
    }

private:
    std::vector<GlowFilter> list_;
};

}  // namespace wag
