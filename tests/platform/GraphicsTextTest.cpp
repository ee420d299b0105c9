// Drawing bounds and fill hit tests; text measurement and the auto-sized box.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Symbol.h"
#include "platform/TextField.h"

namespace wag {
namespace {

// Draws shapes, builds symbols and sets text fields in code, then compares what they report with
// figures worked out by hand. The table tests hand a Graphics to each case's function, which draws
// into it or edits it, and then read its bounds, hit tests or opaque rectangles. Where an answer
// may be kept between calls, a test asks once before the edit, so that a stale answer would show.
// The symbol tests put such drawings on spans of frames and read them back by frame. The text
// tests set public fields directly and expect the next measurement to follow.
TEST(Graphics, BoundsAndFillHits) {
    struct Case {
        const char* name;
        std::function<void(Graphics&)> draw;
        Rect bounds;
        // The outside point often lies within the bounds, as (15, 15) does in the ring's hole, so
        // a test against the box alone would fail.
        Point inside, outside;
    };
    // A curve does not reach its control point: from (0, 0) to (20, 0) by (10, 20) it is 0.5 * 20
    // = 10 high in the middle, so the bounds end at 10 and (10, 11) misses. For the ellipse, (2,
    // 2) gives (18/20)² + (8/10)² = 1.45, which is more than 1 and so outside.
    const Case cases[] = {
        {"rect", [](Graphics& g) { g.beginFill(0); g.drawRect(10, 20, 30, 40); g.endFill(); },
         {10, 20, 30, 40}, {11, 59}, {41, 30}},
        {"outlined rect adds half the line", [](Graphics& g) { g.lineStyle(4); g.beginFill(0); g.drawRect(0, 0, 10, 10); },
         {-2, -2, 14, 14}, {5, 5}, {11, 5}},
        {"ellipse", [](Graphics& g) { g.beginFill(0); g.drawEllipse(0, 0, 40, 20); g.endFill(); },
         {0, 0, 40, 20}, {20, 10}, {2, 2}},
        {"circle", [](Graphics& g) { g.beginFill(0); g.drawCircle(50, 50, 10); },
         {40, 40, 20, 20}, {55, 55}, {41, 41}},
        {"triangle polygon", [](Graphics& g) { g.beginFill(0); g.drawPolygon({{0, 0}, {20, 0}, {0, 20}}); },
         {0, 0, 20, 20}, {4, 4}, {15, 15}},
        {"path from the pen start", [](Graphics& g) { g.beginFill(0); g.lineTo(10, 0); g.lineTo(10, 10); g.endFill(); },
         {0, 0, 10, 10}, {8, 2}, {2, 8}},
        {"curve bulges out", [](Graphics& g) { g.beginFill(0); g.moveTo(0, 0); g.curveTo(10, 20, 20, 0); g.endFill(); },
         {0, 0, 20, 10}, {10, 8}, {10, 11}},
        {"round rect corners", [](Graphics& g) { g.beginFill(0); g.drawRoundRect(0, 0, 40, 40, 10); },
         {0, 0, 40, 40}, {20, 1}, {0.5, 0.5}},
        {"ring by even-odd", [](Graphics& g) { g.beginFill(0); g.drawRect(0, 0, 30, 30); g.drawRect(10, 10, 10, 10); },
         {0, 0, 30, 30}, {5, 5}, {15, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graphics g;
        c.draw(g);
        Rect b = g.bounds();
        EXPECT_NEAR(b.x, c.bounds.x, 1e-6);
        EXPECT_NEAR(b.y, c.bounds.y, 1e-6);
        EXPECT_NEAR(b.width, c.bounds.width, 1e-6);
        EXPECT_NEAR(b.height, c.bounds.height, 1e-6);
        EXPECT_TRUE(g.hitTest(c.inside));
        // Only the fill counts: the rect with a line of 4 has bounds reaching to 12, yet (11, 5),
        // which lies on the outline, is a miss.
        EXPECT_FALSE(g.hitTest(c.outside));
    }
}

TEST(Graphics, OutlinesAloneHaveBoundsButNoFill) {
    Graphics g;
    EXPECT_TRUE(g.bounds().isEmpty());
    g.lineStyle(2);
    g.moveTo(0, 0);
    g.lineTo(10, 0);
    Rect b = g.bounds();
    // Half the line width is added on all four sides, past the ends too: 10 + 2 = 12 wide and 0 +
    // 2 = 2 high.
    EXPECT_NEAR(b.width, 12, 1e-9);
    EXPECT_NEAR(b.height, 2, 1e-9);
    // The point lies on the line itself and still misses, since no fill was begun.
    EXPECT_FALSE(g.hitTest({5, 0}));
    // Clearing also drops the line style; if it stayed, the rectangle drawn next would be outlined
    // and have a width.
    g.clear();
    g.drawRect(0, 0, 10, 10);  // no fill, no line: nothing is drawn
    EXPECT_EQ(g.bounds().width, 0);
}

// The bounds are worked out once per edit: asked before and after any edit, they are those of
// the drawing as it stands.
TEST(Graphics, BoundsFollowEveryEdit) {
    // The copy, move and append cases hold this by reference, so it must outlive the table and
    // stay unchanged. The move case therefore moves from a temporary copy, and the moved-from
    // check at the end copies it again.
    Graphics square;
    square.beginFill(0);
    square.drawRect(0, 0, 50, 50);
    struct Case {
        const char* name;
        std::function<void(Graphics&)> edit;
        Rect bounds;
    };
    // The bounds are the union of the first square, 0 to 10 both ways, and what the edit adds. The
    // outlined ellipse spans 20 to 40 by 0 to 10, its line of 2 widens that to 19 to 41 by -1 to
    // 11, and the union is {0, -1, 41, 12}.
    const Case cases[] = {
        {"another shape", [](Graphics& g) { g.drawRect(20, 0, 20, 10); }, {0, 0, 40, 10}},
        {"a wider outline", [](Graphics& g) { g.lineStyle(4); g.drawRect(0, 0, 10, 10); }, {-2, -2, 14, 14}},
        {"a line from the pen", [](Graphics& g) { g.endFill(); g.lineStyle(2); g.moveTo(0, 5); g.lineTo(30, 5); },
         {-1, 0, 32, 10}},
        {"cleared", [](Graphics& g) { g.clear(); }, {}},
        {"a copy of another", [&square](Graphics& g) { g = square; }, {0, 0, 50, 50}},
        {"moved from another", [&square](Graphics& g) { g = Graphics(square); }, {0, 0, 50, 50}},
        {"another appended", [&square](Graphics& g) { g.append(square); }, {0, 0, 50, 50}},
        {"an ellipse in the fill", [](Graphics& g) { g.drawEllipse(20, 0, 20, 10); }, {0, 0, 40, 10}},
        {"an outlined ellipse", [](Graphics& g) { g.endFill(); g.lineStyle(2); g.drawEllipse(20, 0, 20, 10); },
         {0, -1, 41, 12}},
        {"an ellipse with neither fill nor outline", [](Graphics& g) { g.endFill(); g.drawEllipse(100, 100, 10, 10); },
         {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graphics g;
        g.beginFill(0);
        g.drawRect(0, 0, 10, 10);
        // This read is part of the test: it has the bounds worked out before the edit, so an edit
        // that failed to renew them would give the old 10 below.
        ASSERT_NEAR(g.bounds().width, 10, 1e-9);
        c.edit(g);
        const Rect b = g.bounds();
        EXPECT_NEAR(b.x, c.bounds.x, 1e-6);
        EXPECT_NEAR(b.y, c.bounds.y, 1e-6);
        EXPECT_NEAR(b.width, c.bounds.width, 1e-6);
        EXPECT_NEAR(b.height, c.bounds.height, 1e-6);
    }
    // A drawing moved from is empty, with no bounds left over.
    Graphics from = square;
    // Asked before the move, so that there are bounds which could be left behind in the moved-from
    // drawing.
    ASSERT_NEAR(from.bounds().width, 50, 1e-9);
    Graphics to = std::move(from);
    EXPECT_NEAR(to.bounds().width, 50, 1e-9);
    EXPECT_TRUE(from.bounds().isEmpty());  // NOLINT(bugprone-use-after-move): moved-from state is specified
}

// Caches of bounds, outlines and rasters key on stamps alone: drawings made at the same time on
// different threads (the content is read on several) must never share one.
TEST(Graphics, StampsAreUniqueAcrossThreads) {
    constexpr int kThreads = 4;
    constexpr int kEach = 70000;  // more than one thread's block of stamps
    // Sized before any thread starts, and each thread appends only to its own inner vector, so no
    // lock is needed.
    std::vector<std::vector<uint64_t>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&seen, t] {
            // Each round takes two stamps, one for the new drawing and one for its edit: 140000
            // per thread and 560000 in all.
            for (int i = 0; i < kEach; ++i) {
                Graphics g;
                seen[static_cast<size_t>(t)].push_back(g.stamp());
                g.lineTo(1, 1);  // an edit takes a fresh stamp as well
                seen[static_cast<size_t>(t)].push_back(g.stamp());
            }
        });
    // The lists may be read only after all the threads have ended.
    for (std::thread& th : threads) th.join();
    std::vector<uint64_t> all;
    for (const auto& s : seen) all.insert(all.end(), s.begin(), s.end());
    // Sorting brings equal stamps side by side and the smallest to the front, so one look at the
    // front finds a zero and one pass over neighbours finds any duplicate.
    std::sort(all.begin(), all.end());
    EXPECT_NE(all.front(), 0u);  // 0 stands for "none"
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

// Hit tests keep the flattened outlines of the drawing they last tested: after any edit they
// answer for the drawing as it stands, and a copy made before the edit keeps the old answers.
TEST(Graphics, HitTestsFollowEveryEdit) {
    struct Case {
        const char* name;
        std::function<void(Graphics&)> edit;
        Point nowInside, nowOutside;
    };
    // By even-odd, (5, 5) lies in both the outer square and the one from 2 to 8, and two is even,
    // so it becomes a hole, while (1, 1) lies in one and stays filled. The added curve is 10 high
    // in its middle at x = 30, between the two points tested.
    const Case cases[] = {
        {"redrawn elsewhere", [](Graphics& g) { g.clear(); g.beginFill(0); g.drawRect(50, 50, 10, 10); },
         {55, 55}, {5, 5}},
        {"a hole cut by even-odd", [](Graphics& g) { g.drawRect(2, 2, 6, 6); }, {1, 1}, {5, 5}},
        {"a curve added", [](Graphics& g) { g.moveTo(20, 0); g.curveTo(30, 20, 40, 0); }, {30, 8}, {30, 11}},
        {"cleared", [](Graphics& g) { g.clear(); }, {-1, -1}, {5, 5}},
        {"replaced by a copy of another",
         [](Graphics& g) {
             // This drawing is gone by the time the hit tests run, so the assignment must leave
             // the target able to answer without it.
             Graphics other;
             other.beginFill(0);
             other.drawEllipse(100, 0, 20, 20);
             g = other;
         },
         {110, 10}, {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graphics g;
        g.beginFill(0);
        g.drawRect(0, 0, 10, 10);
        // Makes the drawing flatten its outlines before the edit; without this there would be
        // nothing stale to catch.
        ASSERT_TRUE(g.hitTest({5, 5}));
        // Copied after the first hit test, when outlines are already kept, so the copy shows
        // whether an edit to the one reaches the other.
        Graphics before = g;
        c.edit(g);
        // A negative x marks a case with no filled point left, as after clearing; only the outside
        // point is tested then.
        if (c.nowInside.x >= 0) {
            EXPECT_TRUE(g.hitTest(c.nowInside));
        }
        EXPECT_FALSE(g.hitTest(c.nowOutside));
        EXPECT_TRUE(before.hitTest({5, 5}));
        // The first case draws its new square around (55, 55), so a hit here would mean that the
        // edit leaked into the copy.
        EXPECT_FALSE(before.hitTest({55, 55}));
    }
}

// The rectangles a fill of their own paints opaque: the renderer leaves out what lies under a
// clip whose rectangle spans the image, so anything that lets what is under it show must not
// count.
TEST(Graphics, OpaqueRectanglesAreOnlyWholeOpaqueRectangleFills) {
    struct Case {
        const char* name;
        std::function<void(Graphics&)> draw;
        std::vector<Rect> opaque;
    };
    // A rectangle counts only when it is the one shape in a fill of full alpha: 0.99 is already
    // too little, and a second shape in the same fill rules it out. Another beginFill starts a new
    // fill, so two rectangles can both count. A negative size is turned round: from (10, 20) by
    // -10 and -20 gives {0, 0, 10, 20}.
    const Case cases[] = {
        {"an opaque rectangle", [](Graphics& g) { g.beginFill(0x102030); g.drawRect(1, 2, 30, 40); g.endFill(); },
         {{1, 2, 30, 40}}},
        {"outlined, the fill stays whole", [](Graphics& g) { g.lineStyle(3); g.beginFill(0); g.drawRect(0, 0, 10, 10); },
         {{0, 0, 10, 10}}},
        {"drawn from its far corner", [](Graphics& g) { g.beginFill(0); g.drawRect(10, 20, -10, -20); },
         {{0, 0, 10, 20}}},
        {"two fills of a rectangle each",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawRect(0, 0, 5, 5);
             g.beginFill(0);
             g.drawRect(10, 10, 5, 5);
         },
         {{0, 0, 5, 5}, {10, 10, 5, 5}}},
        {"half transparent", [](Graphics& g) { g.beginFill(0, 0.5); g.drawRect(0, 0, 10, 10); }, {}},
        {"all but opaque", [](Graphics& g) { g.beginFill(0, 0.99); g.drawRect(0, 0, 10, 10); }, {}},
        {"a hole by even-odd", [](Graphics& g) { g.beginFill(0); g.drawRect(0, 0, 30, 30); g.drawRect(10, 10, 5, 5); }, {}},
        {"an ellipse in the same fill", [](Graphics& g) { g.beginFill(0); g.drawRect(0, 0, 30, 30); g.drawEllipse(5, 5, 10, 10); }, {}},
        {"a path in the same fill",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawRect(0, 0, 30, 30);
             g.moveTo(5, 5);
             g.lineTo(10, 5);
             g.lineTo(5, 10);
         },
         {}},
        {"not filled", [](Graphics& g) { g.lineStyle(2); g.drawRect(0, 0, 10, 10); }, {}},
        {"flat", [](Graphics& g) { g.beginFill(0); g.drawRect(0, 0, 10, 0); }, {}},
        {"a rounded rectangle", [](Graphics& g) { g.beginFill(0); g.drawRoundRect(0, 0, 10, 10, 2); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graphics g;
        c.draw(g);
        const std::vector<Rect>& got = g.opaqueRects();
        // Stops the test on a difference, because the loop below indexes both lists by the length
        // of one.
        ASSERT_EQ(got.size(), c.opaque.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, c.opaque[i].x);
            EXPECT_EQ(got[i].y, c.opaque[i].y);
            EXPECT_EQ(got[i].width, c.opaque[i].width);
            EXPECT_EQ(got[i].height, c.opaque[i].height);
        }
    }
    // Worked out again after an edit.
    Graphics g;
    g.beginFill(0);
    g.drawRect(0, 0, 10, 10);
    ASSERT_EQ(g.opaqueRects().size(), 1u);
    // Falls in the fill still open from above and cuts a hole in it, so the count must go from one
    // to none.
    g.drawRect(2, 2, 2, 2);
    EXPECT_TRUE(g.opaqueRects().empty());
    g.clear();
    g.beginFill(0);
    g.drawRect(0, 0, 20, 20);
    ASSERT_EQ(g.opaqueRects().size(), 1u);
    // The width tells the new rectangle from the first one, which was 10 wide; the count alone is
    // 1 for both.
    EXPECT_EQ(g.opaqueRects()[0].width, 20);
}

// A filled 10-pixel square at x on the frames first..last.
ShapeSpan Square(int first, int last, double x) {
    ShapeSpan span{first, last, {}};
    span.graphics.beginFill(0);
    span.graphics.drawRect(x, 0, 10, 10);
    return span;
}

TEST(Symbols, ShapesOfOverlappingSpansAreMerged) {
    SymbolDef s;
    s.totalFrames = 3;
    s.shapes = {Square(1, 2, 0), Square(2, 3, 20)};
    EXPECT_NEAR(s.shapesAt(1)->bounds().width, 10, 1e-9);
    // Frame 2 lies in both spans, so squares at 0 to 10 and 20 to 30 give one drawing 30 wide.
    EXPECT_NEAR(s.shapesAt(2)->bounds().width, 30, 1e-9);
    EXPECT_TRUE(s.shapesAt(2)->hitTest({25, 5}));
    EXPECT_TRUE(s.shapesAt(2)->hitTest({5, 5}));
    EXPECT_NEAR(s.shapesAt(3)->bounds().x, 20, 1e-9);
    // Only the span of frames 1 to 2 is left, so frame 3 is now outside the spans and past
    // totalFrames as well; the answer is null, not the drawing found for it before.
    s.shapes.pop_back();
    s.totalFrames = 1;
    EXPECT_EQ(s.shapesAt(3), nullptr);
}

// A frame's shapes are looked up once; a copy of the symbol made after that shows its own.
TEST(Symbols, ACopyMadeAfterUseShowsItsOwnShapes) {
    SymbolDef s;
    s.totalFrames = 2;
    s.shapes = {Square(1, 1, 0)};
    ASSERT_NE(s.shapesAt(1), nullptr);
    EXPECT_EQ(s.shapesAt(2), nullptr);
    SymbolDef copy = s;
    // With a single span on the frame, the answer points at that span's own graphics, so comparing
    // addresses shows whether the copy looks at its own spans or still at those of the original.
    EXPECT_EQ(copy.shapesAt(1), &copy.shapes[0].graphics);
    // Spans dropped after use are not looked up any more.
    s.shapes.clear();
    EXPECT_EQ(s.shapesAt(1), nullptr);
}

TEST(Symbols, LibraryKeepsAddressesAndLinksItsSymbols) {
    SymbolLibrary lib;
    SymbolDef a;
    a.name = "A";
    // Held while 100 more symbols are added: if the library moved its symbols as it grew, this
    // pointer would no longer match what find returns.
    const SymbolDef* first = &lib.add(a);
    for (int i = 0; i < 100; ++i) {
        SymbolDef s;
        s.name = 'S' + std::to_string(i);
        lib.add(s);
    }
    EXPECT_EQ(lib.find("A"), first);
    EXPECT_EQ(first->library, &lib);
    EXPECT_EQ(lib.find("nope"), nullptr);
    EXPECT_EQ(lib.size(), 101u);
}

TEST(TextField, MeasuresWithoutADisplay) {
    TextField t;
    t.text = "Hola";
    double w1 = t.textWidth();
    // The limits are loose because exact sizes depend on the font.
    EXPECT_GT(w1, 10);
    EXPECT_GT(t.textHeight(), 10);
    EXPECT_EQ(t.numLines(), 1);
    t.text = "Hola Hola";
    // Two copies of the word and a space should take a little over twice the width; 1.8 leaves
    // room for rounding and spacing.
    EXPECT_GT(t.textWidth(), w1 * 1.8);  // re-measured when the text changes
    t.format.size = 32;
    EXPECT_GT(t.textHeight(), 30);
    t.text = "Привет, мир";  // Cyrillic shapes with the default font
    EXPECT_GT(t.textWidth(), 50);
    t.text = "";
    EXPECT_EQ(t.textWidth(), 0);
}

TEST(TextField, WordWrapAddsLines) {
    TextField t;
    t.text = "una frase bastante larga para partirse en varias lineas";
    t.width = 80;
    // A narrow width breaks no lines by itself; that takes wordWrap as well.
    EXPECT_EQ(t.numLines(), 1);
    t.wordWrap = true;
    EXPECT_GT(t.numLines(), 2);
    // The gutter is kept free on both sides, so the wrapped lines have less than the full 80 to
    // fill.
    EXPECT_LE(t.textWidth(), 80 - 2 * TextField::kGutter);
    t.text = "uno\ndos";
    t.wordWrap = false;
    EXPECT_EQ(t.numLines(), 2);
}

TEST(TextField, AutoSizeBox) {
    TextField t;
    t.text = "A somewhat wider text";
    t.width = 40;
    t.height = 10;
    // With no auto-size mode set, the box is as wide as the field was told, though the text is
    // wider.
    EXPECT_EQ(t.boxWidth(), 40);
    EXPECT_EQ(t.boxX(), 0);
    double grown = t.textWidth() + 2 * TextField::kGutter;
    struct Case {
        TextField::AutoSize mode;
        double x;
    };
    // The box grows away from the side that the mode holds still. If the grown width were 120, the
    // extra 80 would leave x at 0 for left, move it to -40 for centre and to -80 for right.
    for (Case c : {Case{TextField::AutoLeft, 0}, Case{TextField::AutoCenter, -(grown - 40) / 2},
                   Case{TextField::AutoRight, -(grown - 40)}}) {
        t.autoSize = c.mode;
        EXPECT_NEAR(t.boxWidth(), grown, 1e-9);
        EXPECT_NEAR(t.boxX(), c.x, 1e-9);
        EXPECT_NEAR(t.boxHeight(), t.textHeight() + 2 * TextField::kGutter, 1e-9);
    }
    t.wordWrap = true;  // a wrapped field keeps its width and grows downwards
    EXPECT_EQ(t.boxWidth(), 40);
    // The mode is still AutoRight from the last round, but a box that gains no width has nothing
    // to shift.
    EXPECT_EQ(t.boxX(), 0);
    EXPECT_GT(t.boxHeight(), 20);
}

}  // namespace
}  // namespace wag
