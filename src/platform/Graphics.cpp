/*
 * Records drawing calls as a command list and derives bounds, fill outlines, opaque rectangles and
 * hit tests from it on demand. An edit adds commands and calls edited(); each derived value is
 * cached beside the stamp it was made for and rebuilt when stamp_ differs. Bounds and fills come
 * from a Replay that flattens curves to straight segments, while opaqueRects reads the commands
 * directly. A hit test tries the bounds first, then the flattened fills.
 */
#include "platform/Graphics.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace wag {

namespace {

constexpr int kCurveSegments = 16;
constexpr int kEllipseSegments = 48;

using Ring = Graphics::Ring;

// Replays the commands with the pen rules of the drawing API: the pen starts at (0,0), a fill
// collects the outlines drawn while it is open (each closed implicitly), and shapes (rect,
// ellipse) are rings of their own. Produces the filled areas and the extent of everything drawn.
struct Replay {
    // Bounds alone keep no outlines: only the extent is worked out.
    explicit Replay(bool keepFills) : keepFills(keepFills) {}
    const bool keepFills;
    std::vector<std::vector<Ring>> fills;  // one entry per fill, even-odd over its rings
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;

    bool filling = false;
    double stroke = 0;
    Point pen;
    Ring* ring = nullptr;  // the open outline of the current fill

    // The first point sets the extent outright, so (0,0) counts only when something is drawn
    // there. Later points widen it by pad on each side.
    void extend(Point p, double pad) {
        if (!any) {
            minX = p.x - pad, maxX = p.x + pad, minY = p.y - pad, maxY = p.y + pad;
            any = true;
            return;
        }
        minX = std::min(minX, p.x - pad);
        maxX = std::max(maxX, p.x + pad);
        minY = std::min(minY, p.y - pad);
        maxY = std::max(maxY, p.y + pad);
    }
    bool drawing() const { return filling || stroke > 0; }

    // The ring opens with the pen's point even if no line follows; insideRings skips such stubs.
    // When filling and keepFills both hold, BeginFill has already added an entry, so fills.back()
    // exists.
    void startRing() {
        ring = nullptr;
        if (!filling || !keepFills) return;
        fills.back().push_back(Ring{pen});
        ring = &fills.back().back();
    }
    void lineTo(Point p) {
        if (drawing()) {
            // MoveTo adds nothing to the extent, so the segment's start has to be added along with
            // its end.
            extend(pen, stroke / 2);
            extend(p, stroke / 2);
        }
        if (filling && keepFills) {
            // No outline is open after BeginFill or a closed shape; the new one must start at the
            // old pen, before p is added and the pen moves.
            if (!ring) startRing();
            ring->push_back(p);
        }
        // The pen moves even when nothing is drawn, so a later fill or line starts from the right
        // place.
        pen = p;
    }
    void closedShape(const Ring& pts) {
        if (!drawing()) return;
        for (const Point& p : pts) extend(p, stroke / 2);
        if (filling && keepFills) {
            fills.back().push_back(pts);
            // The push may have moved the rings in memory, so the old pointer cannot be kept; the
            // next line opens a fresh ring at the pen, which the shape leaves where it was.
            ring = nullptr;
        }
    }

    void run(const std::vector<DrawCommand>& cmds) {
        for (const DrawCommand& c : cmds) {
            switch (c.kind) {
                case DrawCommand::BeginFill:
                    filling = true;
                    if (keepFills) fills.emplace_back();
                    // Without this, lines of the new fill would go on into the previous fill's
                    // outline.
                    ring = nullptr;
                    break;
                case DrawCommand::EndFill:
                    filling = false;
                    ring = nullptr;
                    break;
                case DrawCommand::LineStyle:
                    // A negative or NaN width fails the comparison and counts as no line.
                    stroke = c.width > 0 ? c.width : 0;
                    break;
                case DrawCommand::MoveTo:
                    pen = {c.x, c.y};
                    startRing();
                    break;
                case DrawCommand::LineTo:
                    lineTo({c.x, c.y});
                    break;
                case DrawCommand::CurveTo: {
                    // Copied because lineTo moves the pen at every step. From (0,0) with control
                    // (10,0) and end (10,10), step 8 has t = 0.5 and gives (7.5, 2.5).
                    Point p0 = pen;
                    for (int i = 1; i <= kCurveSegments; ++i) {
                        double t = double(i) / kCurveSegments, u = 1 - t;
                        lineTo({u * u * p0.x + 2 * u * t * c.cx + t * t * c.x,
                                u * u * p0.y + 2 * u * t * c.cy + t * t * c.y});
                    }
                    break;
                }
                case DrawCommand::Rectangle:
                    closedShape({{c.x, c.y}, {c.x + c.w, c.y}, {c.x + c.w, c.y + c.h}, {c.x, c.y + c.h}});
                    break;
                case DrawCommand::RoundRect:
                    closedShape(roundRect(c));
                    break;
                case DrawCommand::Ellipse:
                    if (keepFills) {
                        closedShape(ellipse(c.x + c.w / 2, c.y + c.h / 2, c.w / 2, c.h / 2, 0, 2 * M_PI, kEllipseSegments));
                    } else if (drawing()) {  // the same points as the ring, without making it
                        const double cx = c.x + c.w / 2, cy = c.y + c.h / 2, rx = c.w / 2, ry = c.h / 2;
                        for (const Point& cs : unitArc(0, 2 * M_PI, kEllipseSegments))
                            extend({cx + rx * cs.x, cy + ry * cs.y}, stroke / 2);
                    }
                    break;
            }
        }
    }

    static Ring ellipse(double cx, double cy, double rx, double ry, double from, double to, int n) {
        const std::vector<Point>& unit = unitArc(from, to, n);
        Ring r;
        r.reserve(unit.size());
        for (const Point& cs : unit) r.push_back({cx + rx * cs.x, cy + ry * cs.y});
        return r;
    }
    // The cosines and sines of the angles an arc is flattened at. Drawings use a handful of
    // arcs (the whole turn, the four quarters of a rounded corner), each worked out once per
    // thread: the bounds and hit tests of every new drawing flatten their ellipses.
    static const std::vector<Point>& unitArc(double from, double to, int n) {
        // The returned reference holds only until the next call on this thread: adding an arc may
        // move the cached ones, and the spare is overwritten. Callers use the points up before
        // asking for another arc.
        struct Arc {
            double from, to;
            int n;
            std::vector<Point> cs;
        };
        constexpr size_t kKept = 16;
        static thread_local std::vector<Arc> arcs;
        static thread_local std::vector<Point> unkept;
        for (const Arc& arc : arcs)
            if (arc.from == from && arc.to == to && arc.n == n) return arc.cs;
        std::vector<Point> cs;
        // Both ends are included, so 48 segments give 49 points and a corner's 8 give 9.
        for (int i = 0; i <= n; ++i) {
            double a = from + (to - from) * i / n;
            cs.push_back({std::cos(a), std::sin(a)});
        }
        // With the cache full, further arcs are worked out anew on each call and share one spare
        // slot, which keeps memory bounded.
        if (arcs.size() >= kKept) return unkept = std::move(cs);
        arcs.push_back({from, to, n, std::move(cs)});
        return arcs.back().cs;
    }
    static Ring roundRect(const DrawCommand& c) {
        // The radius is held to half the shorter side so that corners cannot overlap: a 20 by 10
        // box with radius 8 gets 5.
        double rad = std::min({std::abs(c.r), std::abs(c.w) / 2, std::abs(c.h) / 2});
        if (rad <= 0) return {{c.x, c.y}, {c.x + c.w, c.y}, {c.x + c.w, c.y + c.h}, {c.x, c.y + c.h}};
        // A negative width or height puts the given corner on the far side; sorting the edges
        // keeps the arcs bending outward.
        double l = std::min(c.x, c.x + c.w), t = std::min(c.y, c.y + c.h);
        double rr = std::max(c.x, c.x + c.w), b = std::max(c.y, c.y + c.h);
        Ring ring;
        auto arc = [&](double cx, double cy, double from) {
            Ring a = ellipse(cx, cy, rad, rad, from, from + M_PI / 2, 8);
            ring.insert(ring.end(), a.begin(), a.end());
        };
        // The quarters run top right, bottom right, bottom left, top left; the straight sides come
        // from joining the end of one to the start of the next.
        arc(rr - rad, t + rad, -M_PI / 2);
        arc(rr - rad, b - rad, 0);
        arc(l + rad, b - rad, M_PI / 2);
        arc(l + rad, t + rad, M_PI);
        return ring;
    }
};

// Even-odd crossing test of a point against a set of closed rings.
bool insideRings(const std::vector<Ring>& rings, Point p) {
    // The flag carries over from ring to ring, which is what cuts holes: with a 3..7 square inside
    // a 0..10 square, (5,5) crosses two edges to its right and ends up outside.
    bool inside = false;
    for (const Ring& r : rings) {
        size_t n = r.size();
        if (n < 3) continue;
        // j trails i and starts at the last point, so the closing edge is tested without a
        // repeated first point.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point& a = r[i];
            const Point& b = r[j];
            // Edges with both ends on the same side of p.y, horizontal ones included, stop at the
            // first test, so b.y - a.y is not zero in the division.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    }
    return inside;
}

}  // namespace

// Each thread takes its stamps from a block of its own: the content is read on several threads
// that draw millions of commands, and one shared counter bounced between their cores.
uint64_t Graphics::nextStamp() {
    constexpr uint64_t kBlock = uint64_t{1} << 16;
    static std::atomic<uint64_t> blocks{0};
    thread_local uint64_t next = 0, end = 0;
    // True on a thread's first call, when both are 0, and again once its block is used up.
    if (next == end) {
        // Relaxed order is enough: the atomic add alone keeps blocks apart, and no other data is
        // passed through it. Stamps are therefore unique across threads, but their order says
        // nothing about time.
        next = blocks.fetch_add(kBlock, std::memory_order_relaxed);
        end = next + kBlock;
        if (next == 0) next = 1;  // 0 stands for "none"
    }
    noteDisplayChange();  // a new stamp is a new drawing wherever it is shown
    return next++;
}

void Graphics::beginFill(uint32_t rgb, double alpha) {
    DrawCommand c{DrawCommand::BeginFill};
    c.rgb = rgb;
    c.alpha = alpha;
    commands_.push_back(c);
    edited();
}

void Graphics::endFill() {
    commands_.push_back(DrawCommand{DrawCommand::EndFill});
    edited();
}

void Graphics::lineStyle(double width, uint32_t rgb, double alpha) {
    DrawCommand c{DrawCommand::LineStyle};
    c.width = width;
    c.rgb = rgb;
    c.alpha = alpha;
    commands_.push_back(c);
    edited();
}

void Graphics::moveTo(double x, double y) {
    DrawCommand c{DrawCommand::MoveTo};
    c.x = x, c.y = y;
    commands_.push_back(c);
    edited();
}

void Graphics::lineTo(double x, double y) {
    DrawCommand c{DrawCommand::LineTo};
    c.x = x, c.y = y;
    commands_.push_back(c);
    edited();
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    DrawCommand c{DrawCommand::CurveTo};
    c.cx = cx, c.cy = cy, c.x = x, c.y = y;
    commands_.push_back(c);
    edited();
}

void Graphics::drawRect(double x, double y, double w, double h) {
    DrawCommand c{DrawCommand::Rectangle};
    c.x = x, c.y = y, c.w = w, c.h = h;
    commands_.push_back(c);
    edited();
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double radius) {
    DrawCommand c{DrawCommand::RoundRect};
    c.x = x, c.y = y, c.w = w, c.h = h, c.r = radius;
    commands_.push_back(c);
    edited();
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    DrawCommand c{DrawCommand::Ellipse};
    c.x = x, c.y = y, c.w = w, c.h = h;
    commands_.push_back(c);
    edited();
}

void Graphics::drawPolygon(const std::vector<Point>& pts) {
    if (pts.empty()) return;
    moveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) lineTo(pts[i].x, pts[i].y);
    // A fill closes its outline by itself; this line makes the last side a drawn segment as well.
    lineTo(pts[0].x, pts[0].y);
}

void Graphics::append(const Graphics& other) {
    if (other.empty()) return;
    // Ends a fill that may still be open, so the other drawing's shapes do not join it. The pen
    // and line style still carry over into the appended commands.
    if (!commands_.empty()) endFill();
    commands_.insert(commands_.end(), other.commands_.begin(), other.commands_.end());
    edited();
}

Rect Graphics::bounds() const {
    if (boundsStamp_ == stamp_) return bounds_;
    Replay r(false);
    r.run(commands_);
    // Half the line width is included: a 10 by 10 rectangle at (0,0) with a line of 2 gives
    // (-1,-1) and 12 by 12. With nothing drawn the result is an empty Rect at the origin.
    bounds_ = r.any ? Rect{r.minX, r.minY, r.maxX - r.minX, r.maxY - r.minY} : Rect{};
    boundsStamp_ = stamp_;
    return bounds_;
}

const Graphics::Fills& Graphics::fills() const {
    if (fillsStamp_ != stamp_ || !fills_) {
        Replay r(true);
        r.run(commands_);
        // A rebuild makes a new object instead of changing the old one, so another holder of the
        // shared pointer keeps its outlines. The plain reference returned here may not outlive the
        // next rebuild.
        fills_ = std::make_shared<const Fills>(std::move(r.fills));
        fillsStamp_ = stamp_;
    }
    return *fills_;
}

const std::vector<Rect>& Graphics::opaqueRects() const {
    if (opaqueStamp_ == stamp_) return opaque_;
    opaque_.clear();
    bool filling = false, onlyRects = true;
    double alpha = 0;
    std::vector<Rect> inFill;
    auto endFill = [&] {
        // Two rectangles in one fill are left out, since even-odd filling leaves their overlap
        // open.
        if (filling && alpha >= 1 && onlyRects && inFill.size() == 1) opaque_.push_back(inFill[0]);
        filling = false;
        inFill.clear();
    };
    for (const DrawCommand& c : commands_) {
        switch (c.kind) {
            case DrawCommand::BeginFill:
                endFill();
                filling = true, onlyRects = true, alpha = c.alpha;
                break;
            case DrawCommand::EndFill:
                endFill();
                break;
            case DrawCommand::LineStyle:
                break;  // outlines go over the fill
            case DrawCommand::Rectangle:
                if (filling) {
                    // A zero-sized or non-finite rectangle disqualifies the whole fill. Negative
                    // sizes are turned round: x = 10 with w = -4 becomes x = 6, width 4.
                    if (std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.w) && std::isfinite(c.h) && c.w != 0 && c.h != 0)
                        inFill.push_back({std::min(c.x, c.x + c.w), std::min(c.y, c.y + c.h), std::abs(c.w), std::abs(c.h)});
                    else
                        onlyRects = false;
                }
                break;
            default:  // any other outline in the fill may cut into the rectangle
                if (filling) onlyRects = false;
                break;
        }
    }
    // A fill left open at the end of the list still counts.
    endFill();
    // The largest width and largest height may come from different rectangles: 100 by 5 and 20 by
    // 40 give 100 by 40.
    opaqueSpan_ = {};
    for (const Rect& r : opaque_)
        opaqueSpan_.width = std::max(opaqueSpan_.width, r.width), opaqueSpan_.height = std::max(opaqueSpan_.height, r.height);
    opaqueStamp_ = stamp_;
    return opaque_;
}

// Lines alone are not hit: a stroke widens the bounds but adds no area to test.
bool Graphics::hitTest(Point local) const {
    if (commands_.empty()) return false;
    // Every fill lies inside the bounds.
    Rect b = bounds();
    if (local.x < b.x || local.y < b.y || local.x > b.right() || local.y > b.bottom()) return false;
    // Each fill is tested on its own, so overlapping fills do not cancel out as rings within one
    // fill do.
    for (const auto& fill : fills())
        if (insideRings(fill, local)) return true;
    return false;
}

}  // namespace wag
