// The renderer keeps images of what it drew between frames. Whatever changes must still show:
// after each change the image of a renderer that kept everything equals that of a new renderer,
// and differs from the image before the change.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "ImageBytes.h"
#include "platform/Clip.h"
#include "platform/Renderer.h"
#include "platform/Stage.h"

namespace wag {
namespace {

// Paints stages with renderers that have different histories and compares the resulting pixels,
// next to the counts in cacheStats(). A renderer with an empty cache, or one with ample room,
// serves as the reference for one that paints from kept images or under a tight budget. The Scene
// and the table of changes feed the first test, which applies each change between two renders of
// the same renderer. The other tests look at hits and misses, the byte budget, the dropping of
// unused images and rendering into the caller's memory.
std::vector<uint8_t> image(const Renderer& r) { return test::imageBytes(r); }

// Pixels whose channels differ by more than one level.
int differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // The count is of pixels, not channels: the break leaves a pixel at its first channel that is
    // off by two or more. 200 against 201 counts as equal, 200 against 202 as different. Only the
    // size of a bounds the loop, so b must be at least as long; callers compare renderers of equal
    // size.
    int n = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4)
        for (int ch = 0; ch < 4; ++ch)
            if (std::abs(a[i + ch] - b[i + ch]) > 1) {
                ++n;
                break;
            }
    return n;
}

// The box is drawn from the clip's own origin and placed by the caller through x and y, so moving
// it leaves the drawing itself untouched.
ClipPtr boxClip(const char* name, double w, double h, uint32_t rgb) {
    ClipPtr c = Clip::create(name);
    c->graphics.lineStyle(2, 0x000000);
    c->graphics.beginFill(rgb);
    c->graphics.drawRect(0, 0, w, h);
    c->graphics.endFill();
    return c;
}

// A small room: a box, a turned ellipse, a half-transparent box, a text, a glowing balloon with a
// text and a drawing inside, and a clip of a two-frame symbol.
struct Scene {
    Stage stage{120, 120};
    ClipPtr root = Clip::create("root");
    // These point into the tree under root and serve as handles for the changes, which can then
    // reach a nested clip without searching for it.
    Clip *box, *oval, *ghost, *text, *balloon, *balloonText, *balloonSpot, *symbolClip;
    SymbolDef def;

    Scene() {
        stage.setRoot(root);
        box = root->addChild(boxClip("box", 30, 20, 0xFF0000));
        box->x = 5, box->y = 5;
        ClipPtr o = Clip::create("oval");
        o->graphics.lineStyle(3, 0x0000FF);
        o->graphics.beginFill(0x00FF00);
        o->graphics.drawEllipse(-15, -8, 30, 16);
        o->graphics.endFill();
        oval = root->addChild(o);
        oval->x = 70, oval->y = 20, oval->rotation = 20;
        ghost = root->addChild(boxClip("ghost", 20, 20, 0x0000FF));
        ghost->x = 90, ghost->y = 40, ghost->alpha = 0.5;
        ClipPtr t = Clip::createText("txt");
        t->textField()->text = "Hola";
        t->textField()->format.size = 14;
        t->textField()->width = 60, t->textField()->height = 20;
        t->x = 5, t->y = 40;
        text = root->addChild(t);

        balloon = root->addChild(boxClip("balloon", 50, 30, 0xFFFFCC));
        // The balloon starts between pixels, so the moves by 4.5 and 0.25 in the table take it to
        // 14.8 and 10.55, again off the whole-pixel grid.
        balloon->x = 10.3, balloon->y = 75;
        GlowFilter glow;
        glow.rgb = 0x000000;
        glow.blurX = glow.blurY = 6;
        glow.strength = 4;
        balloon->filters.push_back(glow);
        ClipPtr bt = Clip::createText("txtBalloon");
        bt->textField()->text = "Sí";
        bt->textField()->format.size = 12;
        bt->textField()->width = 40, bt->textField()->height = 18;
        bt->x = 4, bt->y = 4;
        balloonText = balloon->addChild(bt);
        // The text and the spot are children of the glowing clip, so a change to either must reach
        // the image of the whole balloon, though the balloon's own properties stay the same.
        balloonSpot = balloon->addChild(boxClip("spot", 8, 8, 0xFF00FF));
        balloonSpot->x = 38, balloonSpot->y = 18;

        def.name = "Lamp";
        def.totalFrames = 2;
        for (int f = 1; f <= 2; ++f) {
            ShapeSpan span;
            // Each span covers a single frame, so the two frames share no drawing: frame 1 is 30
            // high, frame 2 is 40 high and of another colour.
            span.firstFrame = span.lastFrame = f;
            span.graphics.beginFill(f == 1 ? 0xFFA000 : 0x4000A0);
            span.graphics.drawRect(0, 0, 20, 20 + 10 * f);
            span.graphics.endFill();
            def.shapes.push_back(span);
        }
        ClipPtr lamp = Clip::fromSymbol(def, "lamp");
        // The lamp is held on frame 1, so that gotoAndStop(2) in the table is a real change of
        // frame.
        lamp->stop();
        symbolClip = root->addChild(lamp);
        symbolClip->x = 85, symbolClip->y = 75;
    }
};

// The change is applied to a newly built Scene, so it may rely on the constructor's values and
// need not undo anything.
struct Change {
    const char* what;
    std::function<void(Scene&)> apply;
};

// A new row must alter at least one pixel by more than one level, or the test reports that it does
// not show. The rows that move a Graphics into a local take the drawing away without calling
// clear(), so the renderer has to notice that as well.
const Change kChanges[] = {
    {"a drawing redrawn in another colour",
     [](Scene& s) {
         // The rectangle keeps its 30 by 20 size and its place, so comparing bounds or position
         // would not reveal the change.
         s.box->graphics.clear();
         s.box->graphics.beginFill(0x00FFFF);
         s.box->graphics.drawRect(0, 0, 30, 20);
         s.box->graphics.endFill();
     }},
    {"a drawing added to", [](Scene& s) { s.box->graphics.drawRect(0, 22, 10, 10); }},
    {"a drawing moved away", [](Scene& s) { Graphics gone = std::move(s.box->graphics); }},
    {"a drawing replaced by another's", [](Scene& s) { s.box->graphics = s.oval->graphics; }},
    {"a scale", [](Scene& s) { s.box->scaleX = 1.5; }},
    {"a mirror", [](Scene& s) { s.symbolClip->scaleX = -1; }},
    {"a rotation", [](Scene& s) { s.oval->rotation = 65; }},
    {"a turn the other way", [](Scene& s) { s.oval->rotation = -20; }},
    {"a sub-pixel offset", [](Scene& s) { s.oval->x += 0.5; }},
    {"a whole-pixel move", [](Scene& s) { s.box->y += 3; }},
    {"the alpha of a leaf", [](Scene& s) { s.ghost->alpha = 0.2; }},
    {"a leaf made opaque", [](Scene& s) { s.ghost->alpha = 1; }},
    {"a leaf made half transparent", [](Scene& s) { s.box->alpha = 0.5; }},
    {"a text", [](Scene& s) { s.text->textField()->text = "Adiós"; }},
    {"a text's colour", [](Scene& s) { s.text->textField()->format.rgb = 0xFF0000; }},
    {"a text's size", [](Scene& s) { s.text->textField()->format.size = 20; }},
    {"a text's alignment", [](Scene& s) { s.text->textField()->format.align = TextFormat::Right; }},
    {"a text turned", [](Scene& s) { s.text->rotation = 10; }},
    {"a text inside a glow", [](Scene& s) { s.balloonText->textField()->text = "No"; }},
    {"a drawing inside a glow", [](Scene& s) { s.balloonSpot->graphics.drawRect(0, 0, 8, 2); }},
    {"a drawing moved away inside a glow", [](Scene& s) { Graphics gone = std::move(s.balloonSpot->graphics); }},
    {"a child moved inside a glow", [](Scene& s) { s.balloonSpot->x -= 10; }},
    {"a child hidden inside a glow", [](Scene& s) { s.balloonSpot->visible = false; }},
    {"a child's alpha inside a glow", [](Scene& s) { s.balloonSpot->alpha = 0.3; }},
    {"the glow's colour", [](Scene& s) { s.balloon->filters[0].rgb = 0xFF0000; }},
    {"the glow's blur", [](Scene& s) { s.balloon->filters[0].blurX = 12; }},
    {"the glowing clip moved", [](Scene& s) { s.balloon->x += 4.5; }},
    {"the glowing clip moved by a fraction", [](Scene& s) { s.balloon->x += 0.25; }},
    {"the glowing clip's alpha", [](Scene& s) { s.balloon->alpha = 0.4; }},
    {"a symbol's frame", [](Scene& s) { s.symbolClip->gotoAndStop(2); }},
};

TEST(RenderCacheTest, EveryChangeShowsAsInANewRenderer) {
    for (const Change& change : kChanges) {
        Scene scene;
        Renderer kept(120, 120);
        kept.render(scene.stage, 0xFFFFFF);
        kept.render(scene.stage, 0xFFFFFF);  // now painted from what was kept
        // This image comes from the second render, so it is what the kept images themselves
        // produce, and the comparison after the change starts from there.
        std::vector<uint8_t> before = image(kept);
        change.apply(scene);
        kept.render(scene.stage, 0xFFFFFF);
        // This renderer has never drawn the scene before, so it has nothing stale to paint and its
        // image is the reference.
        Renderer fresh(120, 120);
        fresh.render(scene.stage, 0xFFFFFF);
        EXPECT_EQ(differing(image(kept), image(fresh)), 0) << change.what;
        // Without this check a change that alters no pixel would pass the comparison above even if
        // the renderer had ignored it.
        EXPECT_GT(differing(image(kept), before), 0) << change.what << " does not show at all";
    }
}

TEST(RenderCacheTest, AnUnchangedFrameIsPaintedFromKeptImagesAndSmallMovesStillFindThem) {
    Scene scene;
    Renderer r(120, 120);
    r.render(scene.stage, 0xFFFFFF);
    Renderer::CacheStats first = r.cacheStats();
    // The cache must hold something after the first render, or the equal miss counts below would
    // say little about reuse.
    EXPECT_GT(first.entries, 0u);
    EXPECT_GT(first.bytes, 0u);
    r.render(scene.stage, 0xFFFFFF);
    // The miss count runs on from render to render, so equality with the first total means that
    // the second render added none.
    EXPECT_EQ(r.cacheStats().misses, first.misses);
    // A move by whole pixels, or by less than an eighth of one, draws nothing anew.
    scene.box->x += 7;
    scene.oval->y += 0.1;
    r.render(scene.stage, 0xFFFFFF);
    EXPECT_EQ(r.cacheStats().misses, first.misses);
}

TEST(RenderCacheTest, KeptImagesStayWithinTheBudgetAndUnusedOnesAreDropped) {
    Stage stage(200, 200);
    ClipPtr root = Clip::create("root");
    stage.setRoot(root);
    for (int i = 0; i < 40; ++i) {
        // The colours all differ, so each box needs an image of its own although the clips share
        // one name. Eight columns at a pitch of 24 put the last box at x 168, y 96, well inside
        // the stage.
        Clip* c = root->addChild(boxClip("b", 18, 18, 0x102030 * (i + 1)));
        c->x = (i % 8) * 24, c->y = (i / 8) * 24;
    }
    Renderer small(200, 200);
    const size_t budget = 20 * 1024;  // room for about half of the boxes
    // The budget is set before the first render, so the limit already holds while the cache fills.
    small.setCacheBudget(budget);
    Renderer roomy(200, 200);
    for (int frame = 0; frame < 3; ++frame) {
        small.render(stage, 0xFFFFFF);
        roomy.render(stage, 0xFFFFFF);
        // The limit is checked after each frame, the first included. The boxes that find no room
        // must still be painted, which the comparison with the roomy renderer shows.
        EXPECT_LE(small.cacheStats().bytes, budget);
        EXPECT_EQ(differing(image(small), image(roomy)), 0) << "frame " << frame;
    }
    // This shows that the budget really bites: had all 40 images fitted, the checks in the loop
    // would have tested no eviction.
    EXPECT_LT(small.cacheStats().entries, roomy.cacheStats().entries);
    EXPECT_EQ(roomy.cacheStats().entries, 40u);

    // A smaller budget drops what no longer fits at once; nothing at all is kept with none.
    roomy.setCacheBudget(budget / 2);
    // No render comes between setting the budget and this check, so setCacheBudget() itself has to
    // do the dropping.
    EXPECT_LE(roomy.cacheStats().bytes, budget / 2);
    small.setCacheBudget(0);
    small.render(stage, 0xFFFFFF);
    EXPECT_EQ(small.cacheStats().entries, 0u);
    // The roomy renderer has not rendered since the loop, but the stage has not changed either, so
    // its last image still serves as the reference.
    EXPECT_EQ(differing(image(small), image(roomy)), 0);

    // Images of clips gone from the stage are dropped after a while.
    Renderer r(200, 200);
    // This render fills the cache with the boxes that are about to be removed; without it there
    // would be nothing to drop.
    r.render(stage, 0xFFFFFF);
    while (root->numChildren() > 10) root->removeChildAt(0);
    // The run has to be longer than the time an unused image is kept. The ten boxes left are
    // painted in each of these frames, so their images must survive it.
    for (int frame = 0; frame < 200; ++frame) r.render(stage, 0xFFFFFF);
    EXPECT_EQ(r.cacheStats().entries, 10u);
}

TEST(RenderCacheTest, RenderingIntoOtherMemoryGivesTheSameImage) {
    Scene scene;
    Renderer own(120, 120), other(120, 120);
    own.render(scene.stage, 0x202028);
    // A row has 480 bytes of pixels and 16 of padding, 496 in all, so code that takes the width
    // for the stride would put every row after the first in the wrong place.
    int stride = 120 * 4 + 16;
    // The filler makes a pixel that was never written stand out in the comparison instead of
    // passing for background.
    std::vector<uint8_t> memory(size_t(stride) * 120, 0xAB);
    // The second pass can paint from images kept by the first, so the comparison below covers
    // reuse in foreign memory too. It looks at the 480 pixel bytes of each row and needs them
    // exactly equal, with no tolerance.
    for (int frame = 0; frame < 2; ++frame) ASSERT_TRUE(other.renderInto(scene.stage, 0x202028, memory.data(), stride));
    for (int y = 0; y < 120; ++y)
        ASSERT_EQ(std::memcmp(memory.data() + y * stride, own.pixels() + y * own.stride(), 120 * 4), 0) << "row " << y;
    // A stride of 476 is one pixel short of a row, so the call must refuse and return false, as it
    // must for a null target.
    EXPECT_FALSE(other.renderInto(scene.stage, 0x202028, memory.data(), 120 * 4 - 4));
    EXPECT_FALSE(other.renderInto(scene.stage, 0x202028, nullptr, stride));
}

}  // namespace
}  // namespace wag
