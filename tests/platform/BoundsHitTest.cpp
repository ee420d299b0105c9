// Bounds, coordinate conversion and hit tests, under nested mirroring scales.
#include <gtest/gtest.h>

#include "platform/Clip.h"
#include "platform/Stage.h"
#include "platform/Symbol.h"

namespace wag {
namespace {

void expectRect(const Rect& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

// outer at (100,0) mirrored in x; inner at (10,0) with scale (-2,-1) holding an ellipse in the
// box (0,0)-(20,10). In outer's space the box is x in [-30,10], y in [-10,0]; on the stage
// x in [90,130], y in [-10,0].
struct Mirrored : ::testing::Test {
    Stage stage{800, 600};
    Clip* outer;
    Clip* inner;
    void SetUp() override {
        stage.setRoot(Clip::create("root"));
        outer = stage.root()->addChild(Clip::create("outer"));
        outer->x = 100;
        outer->scaleX = -1;
        inner = outer->addChild(Clip::create("inner"));
        inner->x = 10;
        inner->scaleX = -2;
        inner->scaleY = -1;
        inner->graphics.beginFill(0xFF0000);
        inner->graphics.drawEllipse(0, 0, 20, 10);
        inner->graphics.endFill();
    }
};

TEST_F(Mirrored, BoundsInEverySpace) {
    expectRect(inner->getBounds(nullptr), 90, -10, 40, 10);
    expectRect(inner->getBounds(outer), -30, -10, 40, 10);
    expectRect(inner->getBounds(inner), 0, 0, 20, 10);
    expectRect(outer->getBounds(nullptr), 90, -10, 40, 10);
    expectRect(outer->getBounds(outer), -30, -10, 40, 10);
    EXPECT_NEAR(inner->width(), 40, 1e-9);
    EXPECT_NEAR(inner->height(), 10, 1e-9);
    EXPECT_NEAR(outer->width(), 40, 1e-9);
}

TEST_F(Mirrored, HiddenDescendantsCountAndEmptyClipIsZeroAtItsOrigin) {
    inner->visible = false;
    expectRect(outer->getBounds(nullptr), 90, -10, 40, 10);
    Clip* empty = outer->addChild(Clip::create("empty"));
    empty->x = 5;
    empty->y = 7;
    expectRect(empty->getBounds(nullptr), 95, 7, 0, 0);
    EXPECT_EQ(empty->width(), 0);
    expectRect(outer->getBounds(nullptr), 90, -10, 40, 10);  // an empty child adds nothing
}

TEST_F(Mirrored, SizeSettersRescaleKeepingTheMirror) {
    inner->setWidth(20);
    EXPECT_NEAR(inner->scaleX, -1, 1e-9);
    inner->setHeight(30);
    EXPECT_NEAR(inner->scaleY, -3, 1e-9);
    EXPECT_NEAR(inner->height(), 30, 1e-9);
    outer->setWidth(80);  // inner is now 20 wide in outer's space
    EXPECT_NEAR(outer->scaleX, -4, 1e-9);
    EXPECT_NEAR(outer->width(), 80, 1e-9);
    Clip* empty = outer->addChild(Clip::create("empty"));
    empty->setWidth(50);  // nothing to stretch
    EXPECT_EQ(empty->scaleX, 1);
}

TEST_F(Mirrored, PointsConvertBothWays) {
    Point g = inner->localToGlobal({5, 4});
    EXPECT_NEAR(g.x, 100, 1e-9);  // outer x = 10 - 2*5 = 0, stage x = 100 - 0
    EXPECT_NEAR(g.y, -4, 1e-9);
    Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 4, 1e-9);
}

TEST_F(Mirrored, HitTestPointByBoxAndByShape) {
    struct Case {
        double x, y;
        bool box, shape;
    };
    const Case cases[] = {
        {110, -5, true, true},     // the ellipse's centre
        {91, -9, true, false},     // inside the box, outside the ellipse's curve
        {129, -5, true, true},     // near the right tip
        {89, -5, false, false},    // left of everything
        {110, 1, false, false},    // below
        {70, -5, false, false},    // where the box would be without the mirroring
    };
    for (const Case& c : cases) {
        EXPECT_EQ(inner->hitTestPoint(c.x, c.y, false), c.box) << c.x << "," << c.y;
        EXPECT_EQ(inner->hitTestPoint(c.x, c.y, true), c.shape) << c.x << "," << c.y;
        EXPECT_EQ(outer->hitTestPoint(c.x, c.y, true), c.shape) << "subtree " << c.x << "," << c.y;
    }
    // Visibility and alpha do not matter to these tests.
    inner->visible = false;
    outer->alpha = 0;
    EXPECT_TRUE(outer->hitTestPoint(110, -5, true));
    EXPECT_TRUE(outer->hitTestPoint(110, -5, false));
}

TEST_F(Mirrored, HitTestObjectUsesStageBoxes) {
    Clip* other = stage.root()->addChild(Clip::create("other"));
    other->graphics.beginFill(0);
    other->graphics.drawRect(0, 0, 10, 10);
    struct Case {
        double x, y;
        bool hit;
    };
    for (Case c : {Case{85, -15, true}, Case{75, -15, false}, Case{125, -5, true}, Case{131, -5, false},
                   Case{100, 0.5, false}}) {
        other->x = c.x;
        other->y = c.y;
        EXPECT_EQ(inner->hitTestObject(*other), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(other->hitTestObject(*inner), c.hit) << c.x << "," << c.y;
    }
    Clip* empty = stage.root()->addChild(Clip::create("empty"));
    empty->x = 110;
    empty->y = -5;
    EXPECT_FALSE(empty->hitTestObject(*inner));
}

TEST(TextBounds, TextFieldBoxCountsInBoundsAndShapeHits) {
    ClipPtr c = Clip::create("c");
    Clip* t = c->addChild(Clip::createText("label"));
    t->x = 20;
    t->textField()->width = 50;
    t->textField()->height = 12;
    expectRect(c->getBounds(c.get()), 20, 0, 50, 12);
    EXPECT_TRUE(c->hitTestPoint(60, 6, true));
    EXPECT_FALSE(c->hitTestPoint(75, 6, true));
}

TEST(Rotation, QuarterTurnSwapsTheBox) {
    ClipPtr c = Clip::create("c");
    c->graphics.beginFill(0);
    c->graphics.drawRect(0, 0, 20, 10);
    c->rotation = 90;
    expectRect(c->getBounds(nullptr), -10, 0, 10, 20);
}

// What the pointer's pick can reach of a subtree lies on content the subtree draws, tested under
// the transform multiplied out from the top clip as the pick does: spots where the subtree draws
// nothing can be passed over without a pick of the whole stage. A ring (its middle is a hole)
// under rotated, mirrored and scaled parents, a cover over part of it, a hidden drawing, a
// masked drawing and a child that takes no pointer.
TEST(PickReach, WhatThePointerReachesOfASubtreeIsWhereItDraws) {
    Stage stage(400, 300);
    stage.setRoot(Clip::create("root"));
    Clip* turn = stage.root()->addChild(Clip::create("turn"));
    turn->x = 190, turn->y = 140, turn->rotation = 33, turn->scaleX = -1.4, turn->scaleY = 0.9;
    Clip* item = turn->addChild(Clip::create("item"));
    item->x = -12.5, item->y = 7.25, item->rotation = -71, item->scaleY = 1.3;
    Clip* ring = item->addChild(Clip::create("ring"));
    ring->graphics.beginFill(0x00FF00);
    ring->graphics.drawCircle(0, 0, 60);
    ring->graphics.drawCircle(0, 0, 30);  // even-odd: the hole
    ring->graphics.endFill();
    Clip* hidden = item->addChild(Clip::create("hidden"));
    hidden->visible = false;
    hidden->graphics.beginFill(0xFF0000);
    hidden->graphics.drawRect(-25, -25, 50, 50);
    hidden->graphics.endFill();
    Clip* deaf = item->addChild(Clip::create("deaf"));
    deaf->mouseEnabled = false;
    deaf->graphics.beginFill(0x0000FF);
    deaf->graphics.drawRect(40, -10, 50, 20);
    deaf->graphics.endFill();
    Clip* solid = item->addChild(Clip::create("solid"));
    solid->mouseChildren = false;
    Clip* inSolid = solid->addChild(Clip::create("inSolid"));
    inSolid->x = -70, inSolid->rotation = 12;
    inSolid->graphics.beginFill(0xFFFF00);
    inSolid->graphics.drawRoundRect(-15, -15, 30, 30, 6);
    inSolid->graphics.endFill();
    Clip* masked = item->addChild(Clip::create("masked"));
    masked->graphics.beginFill(0x00FFFF);
    masked->graphics.drawRect(-10, 45, 20, 40);
    masked->graphics.endFill();
    Clip* window = stage.root()->addChild(Clip::create("window"));
    window->graphics.beginFill(0);
    window->graphics.drawRect(0, 0, 400, 150);
    window->graphics.endFill();
    window->visible = false;  // a mask shows nothing of its own
    masked->mask = window->ref();
    Clip* cover = stage.root()->addChild(Clip::create("cover"));
    cover->graphics.beginFill(0x888888);
    cover->graphics.drawRect(150, 100, 40, 70);
    cover->graphics.endFill();

    // The pick's order: the top clip's transform, then each clip's down to the item.
    std::vector<const Clip*> path;
    for (const Clip* c = item; c; c = c->parent()) path.push_back(c);
    ASSERT_EQ(path.back(), &stage.top());
    Matrix toStage = path.back()->localMatrix();
    for (auto it = path.rbegin() + 1; it != path.rend(); ++it) toStage = toStage * (*it)->localMatrix();

    const Rect box = item->getBounds(nullptr);
    int reached = 0, passedOverInTheBox = 0, coveredOnContent = 0;
    for (double y = 0; y < 300; y += 1.5)
        for (double x = 0; x < 400; x += 1.5) {
            const bool draws = item->contentHitWith(toStage, {x, y});
            bool inItem = false;
            for (const Clip* t = stage.hitTarget(x, y); t && !inItem; t = t->parent()) inItem = t == item;
            if (inItem) {
                ++reached;
                ASSERT_TRUE(draws) << "picked at (" << x << ", " << y << ") where the item draws nothing";
            }
            if (!draws && box.contains(x, y)) ++passedOverInTheBox;
            if (draws && !inItem) ++coveredOnContent;
        }
    EXPECT_GT(reached, 1000);
    EXPECT_GT(passedOverInTheBox, 1000) << "the hole and the corners of the box";
    EXPECT_GT(coveredOnContent, 100) << "the cover, the hidden, masked and deaf drawings";
}


// The symbol's own shapes take the pointer on the frames that show them, alone or with a drawing
// made by code, and only there: two overlapping spans on frame 2, none on frame 3.
TEST(SymbolShapes, TakeThePointerOnTheFramesThatShowThem) {
    SymbolLibrary lib;
    SymbolDef def;
    def.name = "Lamp";
    def.totalFrames = 3;
    ShapeSpan left, right;
    left.firstFrame = 1, left.lastFrame = 2;
    left.graphics.beginFill(0xFF0000);
    left.graphics.drawRect(0, 0, 20, 20);
    left.graphics.endFill();
    right.firstFrame = 2, right.lastFrame = 2;
    right.graphics.beginFill(0x00FF00);
    right.graphics.drawRect(30, 0, 20, 20);
    right.graphics.endFill();
    def.shapes = {left, right};
    const SymbolDef& lamp = lib.add(std::move(def));
    Stage stage(200, 100);
    stage.setRoot(Clip::create("root"));
    Clip* clip = stage.root()->addChild(Clip::fromSymbol(lamp, "lamp"));
    clip->x = 100;
    clip->stop();
    struct Case {
        int frame;
        bool withDrawing;  // a drawing by code over (60,0)-(70,10)
        bool atLeft, atRight, atDrawing;
    };
    const Case cases[] = {
        {1, false, true, false, false}, {2, false, true, true, false}, {3, false, false, false, false},
        {1, true, true, false, true},   {3, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + (c.withDrawing ? " with a drawing" : ""));
        clip->gotoAndStop(c.frame);
        clip->graphics.clear();
        if (c.withDrawing) {
            clip->graphics.beginFill(0);
            clip->graphics.drawRect(60, 0, 10, 10);
            clip->graphics.endFill();
        }
        EXPECT_EQ(clip->hitTestPoint(110, 10, true), c.atLeft);
        EXPECT_EQ(clip->hitTestPoint(140, 10, true), c.atRight);
        EXPECT_EQ(clip->hitTestPoint(165, 5, true), c.atDrawing);
        EXPECT_EQ(stage.hitTarget(110, 10) == clip, c.atLeft);
        EXPECT_EQ(stage.hitTarget(140, 10) == clip, c.atRight);
        EXPECT_FALSE(clip->hitTestPoint(125, 10, true)) << "between the shapes";
    }
}

}  // namespace
}  // namespace wag
