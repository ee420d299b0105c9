// The renderer on small trees built in code, checked on a few pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>

#include "platform/Clip.h"
#include "platform/Renderer.h"
#include "platform/Stage.h"

namespace wag {
namespace {

struct Rgb {
    int r, g, b;
};

std::ostream& operator<<(std::ostream& o, const Rgb& c) { return o << "(" << c.r << "," << c.g << "," << c.b << ")"; }

class RendererTest : public ::testing::Test {
protected:
    RendererTest() : stage_(100, 100), renderer_(100, 100) {
        root_ = Clip::create("root");
        stage_.setRoot(root_);
    }
    // A child of `parent` with a filled rectangle drawn by code.
    Clip* box(Clip* parent, double x, double y, double w, double h, uint32_t rgb, const char* name = "") {
        ClipPtr c = Clip::create(name);
        c->graphics.beginFill(rgb);
        c->graphics.drawRect(x, y, w, h);
        c->graphics.endFill();
        return parent->addChild(c);
    }
    Clip* holder(Clip* parent) { return parent->addChild(Clip::create()); }
    Rgb at(int x, int y) {
        uint32_t v;
        std::memcpy(&v, renderer_.pixels() + y * renderer_.stride() + x * 4, 4);
        return {int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)};
    }
    void render() { renderer_.render(stage_, 0xFFFFFF); }
    static void expectNear(Rgb got, Rgb want, int tol = 3) {
        EXPECT_NEAR(got.r, want.r, tol) << got << " want " << want;
        EXPECT_NEAR(got.g, want.g, tol) << got << " want " << want;
        EXPECT_NEAR(got.b, want.b, tol) << got << " want " << want;
    }

    Stage stage_;
    Renderer renderer_;
    ClipPtr root_;
};

const Rgb kWhite{255, 255, 255}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};

TEST_F(RendererTest, AlphaOfAGroupAppliesOnceOverItsChildren) {
    Clip* group = holder(root_.get());
    box(group, 10, 10, 40, 40, 0xFF0000);
    box(group, 30, 30, 40, 40, 0xFF0000);  // overlaps the first in 30..50
    group->alpha = 0.5;
    render();
    expectNear(at(20, 20), {255, 128, 128});
    // Children drawn one by one at half alpha would darken their overlap; a group does not.
    expectNear(at(40, 40), {255, 128, 128});
    expectNear(at(80, 80), kWhite);
}

TEST_F(RendererTest, InvisibleAndTransparentClipsAreNotDrawnButTheirSiblingsAre) {
    box(root_.get(), 0, 0, 50, 50, 0xFF0000)->visible = false;
    box(root_.get(), 50, 0, 50, 50, 0x0000FF)->alpha = 0;
    box(root_.get(), 0, 50, 50, 50, 0x00FF00);
    render();
    expectNear(at(25, 25), kWhite);
    expectNear(at(75, 25), kWhite);
    expectNear(at(25, 75), kGreen);
}

TEST_F(RendererTest, MaskCutsTheClipToTheMaskShapeAndIsNotDrawnItself) {
    Clip* content = box(root_.get(), 0, 0, 100, 100, 0xFF0000);
    Clip* mask = box(root_.get(), 0, 0, 50, 100, 0x0000FF);
    mask->x = 50;  // the mask's own transform places it: the right half of the stage
    content->mask = ClipRef(mask);
    render();
    expectNear(at(25, 50), kWhite);
    expectNear(at(75, 50), kRed);  // not the mask's blue
}

TEST_F(RendererTest, MaskWorksThroughNestedTransformsAndAHiddenMask) {
    Clip* shifted = holder(root_.get());
    shifted->x = 20;
    Clip* content = box(shifted, 0, 0, 60, 60, 0x00FF00);
    Clip* maskHolder = holder(root_.get());
    maskHolder->scaleX = 2;
    Clip* mask = box(maskHolder, 10, 0, 10, 100, 0);  // stage x 20..40
    mask->visible = false;
    content->mask = ClipRef(mask);
    render();
    expectNear(at(30, 30), kGreen);
    expectNear(at(50, 30), kWhite);
    expectNear(at(30, 80), kWhite);
}

// A clip is left out where it stands exactly while some clip on the stage uses it as its mask:
// users off the stage, users that let go of it and users that are gone do not count.
TEST_F(RendererTest, AClipIsHiddenWhereItStandsOnlyWhileAClipOnTheStageMasksWithIt) {
    Clip* mask = box(root_.get(), 0, 0, 50, 50, 0x0000FF);
    ClipPtr offStage = Clip::create("off stage");
    ClipPtr user = Clip::create("user");
    user->graphics.beginFill(0x00FF00);
    user->graphics.drawRect(50, 50, 50, 50);  // outside the mask: nothing of it shows while masked
    user->graphics.endFill();
    struct Step {
        const char* what;
        std::function<void()> change;
        bool maskShows;
    };
    const Step steps[] = {
        {"a clip off the stage masks with it", [&] { offStage->mask = ClipRef(mask); }, true},
        {"a clip on the stage masks with it", [&] { root_->addChild(user); user->mask = ClipRef(mask); }, false},
        {"the user lets go", [&] { user->mask = ClipRef(); }, true},
        {"the user takes the mask of another", [&] { user->mask = offStage->mask; }, false},
        {"the user leaves the stage", [&] { root_->removeChild(user.get()); }, true},
        {"it comes back", [&] { root_->addChild(user); }, false},
        {"it is gone", [&] { root_->removeChild(user.get()); root_->addChild(Clip::create()); user.reset(); }, true},
        {"the mask masks itself", [&] { mask->mask = ClipRef(mask); }, false},
    };
    for (const Step& step : steps) {
        step.change();
        render();
        expectNear(at(25, 25), step.maskShows ? kBlue : kWhite);
        if (HasFailure()) FAIL() << "after: " << step.what;
    }
    offStage.reset();  // the users' bookkeeping on the mask goes with them
    mask->mask = ClipRef();
    render();
    expectNear(at(25, 25), kBlue);
}

TEST_F(RendererTest, NegativeScaleMirrorsAroundTheClipOrigin) {
    Clip* c = box(root_.get(), 10, 0, 30, 20, 0xFF0000);
    c->x = 100;
    c->scaleX = -1;  // local 10..40 lands on stage 60..90
    Clip* d = box(root_.get(), 0, 10, 20, 20, 0x0000FF);
    d->y = 100;
    d->scaleY = -2;  // local y 10..30 lands on stage 40..80
    render();
    expectNear(at(75, 10), kRed);
    expectNear(at(15, 10), kWhite);
    expectNear(at(10, 60), kBlue);
    expectNear(at(10, 90), kWhite);
}

TEST_F(RendererTest, NestedMirrorsCancelAndRotationTurnsAboutTheOrigin) {
    Clip* outer = holder(root_.get());
    outer->x = 50;
    outer->scaleX = -1;
    Clip* inner = box(outer, 10, 0, 20, 10, 0xFF0000);
    inner->scaleX = -1;  // mirrored twice: local 10..30 on stage 60..80
    Clip* turned = box(root_.get(), 0, 0, 30, 10, 0x0000FF);
    turned->x = 20;
    turned->y = 40;
    turned->rotation = 90;  // x axis points down: stage x 10..20, y 40..70
    render();
    expectNear(at(70, 5), kRed);
    expectNear(at(30, 5), kWhite);
    expectNear(at(15, 60), kBlue);
    expectNear(at(35, 45), kWhite);
}

TEST_F(RendererTest, LaterChildrenCoverEarlierOnesAndReorderingShowsIt) {
    Clip* red = box(root_.get(), 0, 0, 60, 60, 0xFF0000);
    Clip* blue = box(root_.get(), 30, 30, 60, 60, 0x0000FF);
    render();
    expectNear(at(45, 45), kBlue);
    root_->swapChildren(red, blue);
    render();
    expectNear(at(45, 45), kRed);
    expectNear(at(80, 80), kBlue);
}

TEST_F(RendererTest, SymbolShapesLieAboveCodeDrawingAndBelowChildren) {
    SymbolDef def;
    def.name = "S";
    ShapeSpan span;
    span.graphics.beginFill(0x00FF00);
    span.graphics.drawRect(0, 0, 60, 60);
    span.graphics.endFill();
    def.shapes.push_back(span);
    ClipPtr c = Clip::fromSymbol(def, "s");
    c->graphics.beginFill(0xFF0000);
    c->graphics.drawRect(0, 0, 100, 100);
    c->graphics.endFill();
    box(c.get(), 40, 40, 60, 60, 0x0000FF);
    root_->addChild(c);
    render();
    expectNear(at(20, 20), kGreen);
    expectNear(at(90, 10), kRed);
    expectNear(at(50, 50), kBlue);
}

TEST_F(RendererTest, OutlinesCurvesAndHolesFollowTheDrawingRules) {
    ClipPtr c = Clip::create();
    Graphics& g = c->graphics;
    // A square with a square hole (even-odd), outlined in blue.
    g.lineStyle(4, 0x0000FF);
    g.beginFill(0xFF0000);
    g.drawRect(10, 10, 80, 80);
    g.drawRect(30, 30, 40, 40);
    g.endFill();
    // A fill drawn with lines from the pen's start at the origin.
    g.lineStyle(0);
    g.beginFill(0x00FF00);
    g.lineTo(8, 0);
    g.lineTo(8, 8);
    g.lineTo(0, 8);
    g.endFill();
    root_->addChild(c);
    render();
    expectNear(at(20, 20), kRed);
    expectNear(at(50, 50), kWhite);  // the hole
    expectNear(at(10, 50), kBlue);   // on the outline
    expectNear(at(4, 4), kGreen);
}

TEST_F(RendererTest, TextShowsInsideItsBoxAlignedAndClipped) {
    ClipPtr t = Clip::createText("txt");
    TextField& tf = *t->textField();
    tf.text = "MMMM MMMM MMMM MMMM";
    tf.format.size = 14;
    tf.format.align = TextFormat::Right;
    tf.width = 90;
    tf.height = 20;
    t->x = 5;
    t->y = 5;
    root_->addChild(t);
    render();
    // Right-aligned and cut at the box: ink near the right edge, none below the box.
    int inkRight = 0, inkBelow = 0, inkLeftOfBox = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            Rgb p = at(x, y);
            bool ink = p.r < 128;
            if (!ink) continue;
            if (y > 26) ++inkBelow;
            if (x >= 80 && x < 95) ++inkRight;
            if (x < 5) ++inkLeftOfBox;
        }
    EXPECT_GT(inkRight, 10);
    EXPECT_EQ(inkBelow, 0);
    EXPECT_EQ(inkLeftOfBox, 0);
}

TEST_F(RendererTest, GlowSurroundsTheShapeInItsColour) {
    Clip* c = box(root_.get(), 40, 40, 20, 20, 0xFFFFFF);
    GlowFilter glow;
    glow.rgb = 0x000000;
    glow.blurX = glow.blurY = 8;
    glow.strength = 20;
    c->filters.push_back(glow);
    render();
    expectNear(at(50, 50), kWhite);  // the shape stays on top of its glow
    EXPECT_LT(at(38, 50).r, 60);      // just outside: dark
    expectNear(at(10, 10), kWhite);   // far away: untouched
}

TEST(RendererScaleTest, TheStageFillsAnImageOfAnotherSize) {
    Stage stage(50, 50);
    ClipPtr root = Clip::create();
    root->graphics.beginFill(0xFF0000);
    root->graphics.drawRect(0, 0, 25, 25);
    root->graphics.endFill();
    stage.setRoot(root);
    Renderer r(100, 100);
    r.render(stage, 0x000000);
    auto red = [&](int x, int y) { return r.pixels()[y * r.stride() + x * 4 + 2]; };
    EXPECT_EQ(red(40, 40), 255);
    EXPECT_EQ(red(60, 60), 0);
}

}  // namespace
}  // namespace wag
