// Pointer targeting by shape, bubbling with the stop variants, over/out and the click rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Clip.h"
#include "platform/Stage.h"

namespace wag {
namespace {

using Log = std::vector<std::string>;

Clip* box(Clip* parent, const std::string& name, double x, double y, double w, double h) {
    Clip* c = parent->addChild(Clip::create(name));
    c->x = x;
    c->y = y;
    c->graphics.beginFill(0x808080);
    c->graphics.drawRect(0, 0, w, h);
    c->graphics.endFill();
    return c;
}

// root > button (100,100 100x50) > icon (+10,+10 20x20); a mirrored clip elsewhere.
struct PointerTest : ::testing::Test {
    Stage stage{800, 600};
    Clip* root;
    Clip* button;
    Clip* icon;
    Log log;

    void SetUp() override {
        stage.setRoot(Clip::create("root"));
        root = stage.root();
        button = box(root, "button", 100, 100, 100, 50);
        icon = box(button, "icon", 10, 10, 20, 20);
    }
    void listen(Clip* c, EventType type, const std::string& tag = "") {
        c->addEventListener(type, [this, tag](Event& e) {
            log.push_back(e.currentTarget->name + tag + "<" + e.target->name);
        });
    }
    void listenAll(EventType type) {
        for (Clip* c : {icon, button, root, &stage.top()}) listen(c, type);
    }
};

TEST_F(PointerTest, DownBubblesFromTheTopmostShapeToTheStage) {
    listenAll(EventType::MouseDown);
    double localX = 0, localY = 0;
    icon->addEventListener(EventType::MouseDown, [&](Event& e) {
        localX = e.localX;
        localY = e.localY;
    });
    stage.mouseDown(115, 118);
    EXPECT_EQ(log, (Log{"icon<icon", "button<icon", "root<icon", "stage<icon"}));
    EXPECT_DOUBLE_EQ(localX, 5);
    EXPECT_DOUBLE_EQ(localY, 8);
    log.clear();
    stage.mouseDown(150, 140);  // on the button only
    EXPECT_EQ(log, (Log{"button<button", "root<button", "stage<button"}));
    log.clear();
    stage.mouseDown(500, 500);  // nothing there: the stage itself
    EXPECT_EQ(log, (Log{"stage<stage"}));
}

TEST_F(PointerTest, StopVariants) {
    struct Case {
        const char* name;
        void (*stop)(Event&);
        Log log;
    };
    const Case cases[] = {
        {"none", [](Event&) {}, {"icon<icon", "button:a<icon", "button:b<icon", "root<icon"}},
        {"stopPropagation", [](Event& e) { e.stopPropagation(); }, {"icon<icon", "button:a<icon", "button:b<icon"}},
        {"stopImmediatePropagation", [](Event& e) { e.stopImmediatePropagation(); }, {"icon<icon", "button:a<icon"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Clip* k : {icon, button, root}) k->removeEventListeners(EventType::MouseUp);
        log.clear();
        listen(icon, EventType::MouseUp);
        auto stop = c.stop;
        button->addEventListener(EventType::MouseUp, [this, stop](Event& e) {
            log.push_back("button:a<" + e.target->name);
            stop(e);
        });
        listen(button, EventType::MouseUp, ":b");
        listen(root, EventType::MouseUp);
        stage.mouseUp(115, 115);
        EXPECT_EQ(log, c.log);
    }
}

TEST_F(PointerTest, ClickOnlyWhenUpLandsOnTheObjectThatTookTheDown) {
    listen(button, EventType::Click);
    struct Case {
        double downX, downY, upX, upY;
        Log log;
    };
    const Case cases[] = {
        {115, 115, 118, 112, {"button<icon"}},   // icon to icon
        {150, 140, 160, 145, {"button<button"}},  // button to button
        {115, 115, 150, 140, {}},                 // icon to its parent
        {150, 140, 115, 115, {}},                 // parent to its child
        {115, 115, 500, 500, {}},                 // off the button
    };
    for (const Case& c : cases) {
        log.clear();
        stage.mouseDown(c.downX, c.downY);
        stage.mouseUp(c.upX, c.upY);
        EXPECT_EQ(log, c.log) << c.downX << "," << c.downY << " -> " << c.upX << "," << c.upY;
    }
    // The Click comes after the Up.
    log.clear();
    listen(button, EventType::MouseUp);
    stage.mouseDown(115, 115);
    stage.mouseUp(115, 115);
    EXPECT_EQ(log, (Log{"button<icon", "button<icon"}));
    // An up without a down before it clicks nothing.
    log.clear();
    stage.mouseUp(115, 115);
    EXPECT_EQ(log, (Log{"button<icon"}));
}

TEST_F(PointerTest, TargetRulesMouseChildrenEnabledAndVisible) {
    struct Case {
        const char* name;
        void (*setup)(Clip* button, Clip* icon);
        const char* target;
    };
    const Case cases[] = {
        {"default", [](Clip*, Clip*) {}, "icon"},
        {"mouseChildren off", [](Clip* b, Clip*) { b->mouseChildren = false; }, "button"},
        {"icon not enabled", [](Clip*, Clip* i) { i->mouseEnabled = false; }, "button"},
        {"button not enabled", [](Clip* b, Clip*) { b->mouseEnabled = false; }, "icon"},
        {"icon hidden", [](Clip*, Clip* i) { i->visible = false; }, "button"},
        {"button hidden", [](Clip* b, Clip*) { b->visible = false; }, "stage"},
        {"both disabled", [](Clip* b, Clip* i) { b->mouseEnabled = i->mouseEnabled = false; }, "stage"},
        {"off and disabled",
         [](Clip* b, Clip*) {
             b->mouseChildren = false;
             b->mouseEnabled = false;
         },
         "stage"},
        {"transparent", [](Clip* b, Clip*) { b->alpha = 0; }, "icon"},
    };
    for (const Case& c : cases) {
        button->mouseChildren = button->mouseEnabled = icon->mouseEnabled = true;
        button->visible = icon->visible = true;
        button->alpha = 1;
        c.setup(button, icon);
        EXPECT_EQ(stage.hitTarget(115, 115)->name, c.target) << c.name;
    }
}

TEST_F(PointerTest, TopmostSiblingWinsAndMirroredShapesAreFound) {
    Clip* cover = box(root, "cover", 190, 140, 50, 50);  // over the button's corner
    EXPECT_EQ(stage.hitTarget(195, 145), cover);
    root->setChildIndex(cover, 0);
    EXPECT_EQ(stage.hitTarget(195, 145), button);
    Clip* flipped = box(root, "flipped", 400, 300, 40, 20);
    flipped->scaleX = -1;  // covers x in [360,400]
    EXPECT_EQ(stage.hitTarget(380, 310), flipped);
    EXPECT_EQ(stage.hitTarget(420, 310), &stage.top());
}

TEST_F(PointerTest, MaskHidesPointerTargets) {
    Clip* m = box(root, "mask", 100, 100, 10, 10);
    button->mask = m->ref();
    EXPECT_EQ(stage.hitTarget(105, 105), button);  // under the mask: the button, not the mask
    EXPECT_EQ(stage.hitTarget(150, 140), &stage.top());
}

// The mask may be a child of the clip it masks, or of a sibling's: it takes no events either way,
// and what it uncovers does.
TEST_F(PointerTest, AMaskInsideTheMaskedClipOrBesideItIsNoTarget) {
    Clip* own = box(button, "ownMask", 50, 0, 50, 50);  // the button's right half
    button->mask = own->ref();
    EXPECT_EQ(stage.hitTarget(160, 110), button);
    EXPECT_EQ(stage.hitTarget(115, 115), &stage.top());  // the icon lies outside the mask

    Clip* lamp = box(root, "lamp", 300, 100, 40, 40);
    Clip* shade = box(root, "shade", 300, 100, 20, 40);  // above the lamp, its sibling's mask
    lamp->mask = shade->ref();
    EXPECT_EQ(stage.hitTarget(310, 120), lamp);
    EXPECT_EQ(stage.hitTarget(330, 120), &stage.top());
}

TEST_F(PointerTest, OverAndOutFollowTheTargetUnderThePointer) {
    listen(button, EventType::MouseOver, "+");
    listen(button, EventType::MouseOut, "-");
    stage.mouseMove(115, 115);
    EXPECT_EQ(log, (Log{"button+<icon"}));
    log.clear();
    stage.mouseMove(116, 116);  // same target: nothing
    EXPECT_EQ(log, Log{});
    stage.mouseMove(150, 140);
    EXPECT_EQ(log, (Log{"button-<icon", "button+<button"}));
    log.clear();
    stage.mouseDown(500, 500);  // a down elsewhere moves the pointer too
    EXPECT_EQ(log, (Log{"button-<button"}));
    EXPECT_EQ(stage.mouseX(), 500);
}

TEST_F(PointerTest, ListenerThatDestroysTheTargetEndsTheWalkSafely) {
    icon->addEventListener(EventType::MouseDown, [this](Event&) { button->removeChild(icon); });
    listen(button, EventType::MouseDown);
    listen(button, EventType::Click);
    stage.mouseDown(115, 115);
    stage.mouseUp(115, 115);  // the icon is gone: the up lands on the button, no click
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(button->numChildren(), 0);
}

// A press the window let go of (it lost the player) ends with its Up in the queue's order, and no
// Click; the next press and release click as ever.
TEST_F(PointerTest, ACancelledPressGivesItsUpAndNoClick) {
    listen(button, EventType::Click, " click");
    listen(button, EventType::MouseUp, " up");
    stage.queueMouseDown(150, 140);
    stage.queueMouseCancel(150, 140);
    stage.queueMouseDown(150, 140);
    stage.queueMouseUp(150, 140);
    stage.step();
    EXPECT_EQ(log, (Log{"button up<button", "button up<button", "button click<button"}));
}

TEST_F(PointerTest, QueuedInputWaitsForTheNextStep) {
    listen(button, EventType::Click);
    stage.queueMouseDown(150, 140);
    stage.queueMouseUp(150, 140);
    EXPECT_TRUE(log.empty());
    stage.step();
    EXPECT_EQ(log, (Log{"button<button"}));
}

TEST(Keys, KeysBackAndLifecycleGoToTheTop) {
    Stage stage(800, 600);
    Log log;
    stage.top().addEventListener(EventType::KeyDown, [&](Event& e) { log.push_back("down " + std::to_string(e.keyCode)); });
    stage.top().addEventListener(EventType::KeyUp, [&](Event& e) { log.push_back("up " + std::to_string(e.keyCode)); });
    stage.keyDown(37);
    EXPECT_TRUE(stage.isKeyDown(37));
    EXPECT_FALSE(stage.isKeyDown(39));
    stage.keyUp(37);
    EXPECT_FALSE(stage.isKeyDown(37));
    EXPECT_EQ(log, (Log{"down 37", "up 37"}));

    EXPECT_FALSE(stage.back());  // nobody listens: not swallowed
    bool swallow = true;
    stage.top().addEventListener(EventType::Back, [&](Event& e) {
        if (swallow) e.preventDefault();
    });
    EXPECT_TRUE(stage.back());
    swallow = false;
    EXPECT_FALSE(stage.back());

    int deactivated = 0;
    stage.top().addEventListener(EventType::Deactivate, [&](Event&) { ++deactivated; });
    stage.queueLifecycle(EventType::Deactivate);
    stage.queueBack();
    EXPECT_EQ(deactivated, 0);
    stage.step();
    EXPECT_EQ(deactivated, 1);
}

// The hand shows over a clip in button mode, also where the pointer's target is one of its
// children; the game's own Hidden or Hand wins everywhere.
TEST_F(PointerTest, HandOverButtonModeClipsArrowElsewhereGameChoiceWins) {
    struct Case {
        const char* name;
        bool buttonMode, iconMode, buttonTakesChildren;
        Cursor asked;
        double x, y;
        Cursor shown;
    };
    const Case cases[] = {
        {"plain clip", false, false, true, Cursor::Arrow, 150, 120, Cursor::Arrow},
        {"button mode", true, false, true, Cursor::Arrow, 150, 120, Cursor::Hand},
        {"over its child", true, false, true, Cursor::Arrow, 115, 115, Cursor::Hand},
        {"child in button mode", false, true, true, Cursor::Arrow, 115, 115, Cursor::Hand},
        {"beside the child", false, true, true, Cursor::Arrow, 150, 120, Cursor::Arrow},
        {"children off", true, false, false, Cursor::Arrow, 115, 115, Cursor::Hand},
        {"off the button", true, true, true, Cursor::Arrow, 300, 300, Cursor::Arrow},
        {"game hides it", true, false, true, Cursor::Hidden, 150, 120, Cursor::Hidden},
        {"game asks the hand", false, false, true, Cursor::Hand, 300, 300, Cursor::Hand},
    };
    for (const Case& c : cases) {
        button->buttonMode = c.buttonMode;
        icon->buttonMode = c.iconMode;
        button->mouseChildren = c.buttonTakesChildren;
        stage.cursor = c.asked;
        stage.mouseMove(c.x, c.y);
        EXPECT_EQ(stage.shownCursor(), c.shown) << c.name;
    }
    // A hidden button shows no hand.
    button->buttonMode = true;
    button->mouseChildren = true;
    stage.cursor = Cursor::Arrow;
    button->visible = false;
    stage.mouseMove(150, 120);
    EXPECT_EQ(stage.shownCursor(), Cursor::Arrow);
}

}  // namespace
}  // namespace wag
