// The balloon clip's own look: the glow of the shadow style, the rounded and rectangular frames
// around the bar mcBarFondo2, the fill per background kind, and the frame per language.
#include "PopUpFixture.h"

namespace wag::test {
namespace {

// Calls BalloonDrawing straight on popup 1, without ShowPopUp, and reads the outcome back from the
// recorded draw commands, the clip's filters and the text field's colour. SetUp gives the bar
// mcBarFondo2 a fixed place and size, so the expected frames can be written as plain numbers. The
// cases of one test share the same popup, so a style also has to clear what the style before it
// left behind. The language test is the exception: it builds a new document for each case.
class BalloonDrawingTest : public PopUpTest {
protected:
    void SetUp() override {
        PopUpTest::SetUp();
        Clip* bar = Child("mcBarFondo2");
        bar->x = 30;
        bar->y = 40;
        bar->setWidth(200);
        bar->setHeight(100);
    }
    const Graphics& Drawing(const char* surface) { return Child(surface)->graphics; }
    // The fill colour of a surface's drawing (the first BeginFill).
    static uint32_t FillOf(const Graphics& g) {
        for (const DrawCommand& c : g.commands())
            if (c.kind == DrawCommand::BeginFill) return c.rgb;
        // None of the tests expects this colour, so a surface without any fill fails the
        // comparison instead of passing as black or white.
        return 0x123456;
    }
};

TEST_F(BalloonDrawingTest, RoundedAndRectangularFramesFollowTheBarByTheirOwnMargins) {
    struct Case {
        bool rounded;
        const char* surface;
        const char* other;
        double x, y, w, h;
    };
    // With the bar at (30, 40) and 200 x 100, the rounded frame starts 2 left and 2.4 above it and
    // is 4 wider and 1.2 lower: 204 x 98.8. The rectangular one is shifted by 3 and 5 and keeps
    // the bar's size.
    for (const Case& c : {Case{true, "mc_globe_mcx", "mc_globe_mcx2", 28, 37.6, 204, 98.8},
                          Case{false, "mc_globe_mcx2", "mc_globe_mcx", 27, 35, 200, 100}}) {
        SCOPED_TRACE(c.surface);
        BalloonDrawing::SetStyle(*PopUp(), "A", c.rounded, false, false);
        Clip* s = Child(c.surface);
        EXPECT_DOUBLE_EQ(s->x, c.x);
        EXPECT_NEAR(s->y, c.y, 1e-9);
        // The outline of thickness 2 reaches 1 beyond the drawn rectangle on every side.
        const Rect b = Drawing(c.surface).bounds();
        EXPECT_NEAR(b.width, c.w + 2, 1e-9);
        EXPECT_NEAR(b.height, c.h + 2, 1e-9);
        EXPECT_TRUE(Drawing(c.other).empty()) << "only one surface holds a drawing";
    }
}

TEST_F(BalloonDrawingTest, TheRoundedOutlineCurvesThroughEachCornerWithTheCornerAsControlPoint) {
    // The 5 is the line's opacity, which has to arrive in the recorded command as 1.
    BalloonDrawing::DrawRoundRect(*Child("mc_globe_mcx"), 100, 50, 20, 2, 0x000000, 5, 0xFFFFCC, 1);
    std::vector<DrawCommand> curves;
    for (const DrawCommand& c : Drawing("mc_globe_mcx").commands()) {
        if (c.kind == DrawCommand::CurveTo) curves.push_back(c);
        if (c.kind == DrawCommand::LineStyle) { EXPECT_EQ(c.alpha, 1) << "an opacity above 1 is full opacity"; }
    }
    ASSERT_EQ(curves.size(), 4u);
    // Each row is control x, control y, end x, end y, clockwise from the top right. The first
    // curve bends around (100, 0) and ends at (100, 20), one corner size of 20 down the right
    // side.
    const double want[4][4] = {{100, 0, 100, 20}, {100, 50, 80, 50}, {0, 50, 0, 30}, {0, 0, 20, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(curves[i].cx, want[i][0]);
        EXPECT_EQ(curves[i].cy, want[i][1]);
        EXPECT_EQ(curves[i].x, want[i][2]);
        EXPECT_EQ(curves[i].y, want[i][3]);
    }
}

TEST_F(BalloonDrawingTest, OnlyTheOwnWordsKindIsPaleYellow) {
    struct Case {
        const char* fondo;
        uint32_t fill;
    };
    // The kind is compared exactly: a lower-case "a" is white like an unknown kind.
    for (const Case& c : {Case{"A", 0xFFFFCC}, Case{"", 0xFFFFFF}, Case{"B", 0xFFFFFF}, Case{"a", 0xFFFFFF}}) {
        BalloonDrawing::SetStyle(*PopUp(), c.fondo, true, false, false);
        EXPECT_EQ(FillOf(Drawing("mc_globe_mcx")), c.fill) << "background kind '" << c.fondo << "'";
    }
}

TEST_F(BalloonDrawingTest, ShadowStyleKeepsOneGlowAndWhiteTextUntilABalloonReplacesIt) {
    // The balloon drawn first gives the shadow style something to erase, and the repeated shadow
    // call would show a glow that piles up.
    BalloonDrawing::SetStyle(*PopUp(), "A", true, false, false);
    BalloonDrawing::SetStyle(*PopUp(), "A", true, true, false);
    BalloonDrawing::SetStyle(*PopUp(), "A", true, true, false);
    ASSERT_EQ(PopUp()->filters.size(), 1u);
    const GlowFilter& glow = PopUp()->filters[0];
    EXPECT_EQ(glow.rgb, 0x000000u);
    EXPECT_EQ(glow.blurX, 8);
    EXPECT_EQ(glow.blurY, 8);
    EXPECT_EQ(glow.strength, 20);
    EXPECT_EQ(Field().format.rgb, 0xFFFFFFu);
    EXPECT_TRUE(Drawing("mc_globe_mcx").empty());
    EXPECT_TRUE(Drawing("mc_globe_mcx2").empty());

    BalloonDrawing::SetStyle(*PopUp(), "", false, false, true);
    EXPECT_TRUE(PopUp()->filters.empty());
    EXPECT_EQ(Field().format.rgb, 0x000000u);
    EXPECT_FALSE(Drawing("mc_globe_mcx2").empty());
}

TEST_F(BalloonDrawingTest, ThePopupShowsItsSecondFrameForEveryLanguageButSpanishAndEnglish) {
    struct Case {
        const char* language;
        int frame;
    };
    for (const Case& c : {Case{"Spanish", 1}, Case{"English", 1}, Case{"Ruso", 2}, Case{"Aleman", 2},
                          Case{"Frances", 2}, Case{"Italiano", 2}, Case{"Portugues", 2}}) {
        // The language is set on the root before its first frame runs, so each one needs a new
        // document.
        Build(c.language);
        stage->step();
        stage->step();
        EXPECT_EQ(PopUp()->currentFrame(), c.frame) << c.language;
        EXPECT_EQ(PopUp(true)->currentFrame(), c.frame) << c.language;
        EXPECT_FALSE(PopUp()->isPlaying());
    }
}

}  // namespace
}  // namespace wag::test
