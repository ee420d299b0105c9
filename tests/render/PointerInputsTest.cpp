// What the unchanged-frame signature tells of the stage's pointer hit test. The window keeps the
// cursor it worked out while two looks at the stage are equal and both hold all the hit test
// reads; so every change that leaves the image alone but moves the cursor must show as a change
// of the signature or of the undrawn bytes, or make the look incomplete.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ImageBytes.h"
#include "RoomStage.h"
#include "platform/Clip.h"
#include "platform/Renderer.h"
#include "platform/Stage.h"

namespace wag {
namespace {

using test::fill;

// The room and a button in its upper left corner, the pointer on the button.
struct Scene : test::RoomStage {
    Clip* button;
    Scene() {
        button = root->addChild(Clip::create("button"));
        fill(button->graphics, 0x00FF00, 10, 10, 30, 30);
        button->buttonMode = true;
        stage.mouseMove(20, 20);
    }
    // A clip over the button that shows nothing: at alpha 0 it still takes the pointer.
    Clip* hotspot() {
        Clip* h = root->addChild(Clip::create("hotspot"));
        fill(h->graphics, 0x0000FF, 0, 0, 50, 50);
        h->alpha = 0;
        return h;
    }
};

struct Look {
    std::string signature;
    Renderer::PointerInputs pointer;
    Cursor cursor;
    std::vector<uint8_t> image;
};

Look look(Renderer& r, Scene& s) {
    Look l;
    EXPECT_TRUE(r.signature(s.stage, l.signature, &l.pointer));
    l.cursor = s.stage.shownCursor();
    r.render(s.stage);
    l.image = test::imageBytes(r);
    return l;
}

// Whether the window would keep the cursor of `a` at `b`.
bool keptAlike(const Look& a, const Look& b) {
    return a.signature == b.signature && a.pointer.complete && b.pointer.complete &&
           a.pointer.undrawn == b.pointer.undrawn;
}

struct Case {
    const char* name;
    std::function<void(Scene&)> setUp;   // before the first look
    std::function<void(Scene&)> change;  // leaves the image as it was, moves the cursor
};

const Case kChanges[] = {
    {"the button leaves button mode", {}, [](Scene& s) { s.button->buttonMode = false; }},
    {"the button stops taking the pointer", {}, [](Scene& s) { s.button->mouseEnabled = false; }},
    {"the root takes its children's pointer", {}, [](Scene& s) { s.root->mouseChildren = false; }},
    {"a hotspot at alpha 0 enters button mode", [](Scene& s) { s.button->buttonMode = false; s.hotspot(); },
     [](Scene& s) { s.root->getChildByName("hotspot")->buttonMode = true; }},
    {"a hotspot at alpha 0 moves off the pointer", [](Scene& s) { s.hotspot(); },
     [](Scene& s) { s.root->getChildByName("hotspot")->x = 60; }},
    {"a hotspot at alpha 0 goes from under the button to over it",
     [](Scene& s) {
         s.button->buttonMode = false;
         Clip* h = s.hotspot();
         h->buttonMode = true;
         s.root->setChildIndex(h, 1);
         s.root->addChild(Clip::create("placeholder"))->visible = false;
     },
     // Either place records no drawing: only where the hotspot stands tells them apart.
     [](Scene& s) { s.root->swapChildrenAt(1, 3); }},
    {"a hotspot's hidden child is shown",
     [](Scene& s) {
         Clip* h = s.hotspot();
         h->graphics.clear();
         Clip* inner = h->addChild(Clip::create("inner"));
         fill(inner->graphics, 0x0000FF, 0, 0, 50, 50);
         inner->visible = false;
     },
     [](Scene& s) { s.root->getChildByName("hotspot")->getChildAt(0)->visible = true; }},
    {"the button leaves button mode under a cover that lets the pointer through",
     [](Scene& s) {
         Clip* page = s.root->addChild(Clip::create("page"));
         fill(page->graphics, 0x202020, 0, 0, 100, 100);
         page->mouseEnabled = false;
     },
     [](Scene& s) { s.button->buttonMode = false; }},
    {"a clip's own drawing under its covering child moves off the pointer",
     [](Scene& s) {
         s.root->removeChild(s.room);
         s.root->removeChild(s.button);
         Clip* panel = s.root->addChild(Clip::create("panel"));
         panel->buttonMode = true;
         fill(panel->graphics, 0x0000FF, 0, 0, 50, 50);
         Clip* cover = panel->addChild(Clip::create("cover"));
         fill(cover->graphics, 0x202020, 0, 0, 100, 100);
         cover->mouseEnabled = false;
     },
     [](Scene& s) {
         Graphics& g = s.root->getChildByName("panel")->graphics;
         g.clear();
         fill(g, 0x0000FF, 60, 60, 30, 30);
     }},
    {"the hidden mask of a hotspot at alpha 0 moves off the pointer",
     [](Scene& s) {
         s.button->buttonMode = false;
         Clip* h = s.hotspot();
         h->buttonMode = true;
         Clip* shape = s.root->addChild(Clip::create("shape"));
         fill(shape->graphics, 0x0000FF, 0, 0, 50, 50);
         shape->visible = false;  // a hidden mask still shapes what it masks
         h->mask = shape->ref();
     },
     [](Scene& s) { s.root->getChildByName("shape")->x = 60; }},
    {"a mask where it stands moves onto the pointer",
     [](Scene& s) {
         s.button->buttonMode = false;
         Clip* shape = s.root->addChild(Clip::create("shape"));
         shape->buttonMode = true;
         fill(shape->graphics, 0x0000FF, 0, 0, 100, 100);
         // It masks a clip in another branch, so it stays a target where it stands.
         Clip* masked = s.root->addChild(Clip::create("box"))->addChild(Clip::create("masked"));
         fill(masked->graphics, 0xFFFFFF, 70, 70, 10, 10);
         masked->mask = shape->ref();
         masked->visible = false;  // so that the mask's place is in no drawn clip's record
         shape->x = 60;
     },
     [](Scene& s) { s.root->getChildByName("shape")->x = 0; }},
    {"the hidden top clip enters button mode", [](Scene& s) { s.stage.top().visible = false; },
     [](Scene& s) { s.stage.top().buttonMode = true; }},
};

TEST(PointerInputs, EveryChangeThatMovesTheCursorIsSeen) {
    for (const Case& c : kChanges) {
        Scene s;
        if (c.setUp) c.setUp(s);
        Renderer r(100, 100);
        Look before = look(r, s);
        c.change(s);
        Look after = look(r, s);
        ASSERT_NE(before.cursor, after.cursor) << c.name << ": the case moves no cursor";
        EXPECT_FALSE(keptAlike(before, after)) << c.name;
        if (before.image != after.image) ADD_FAILURE() << c.name << ": the case changes the image";
    }
}

TEST(PointerInputs, AStageAtRestIsSeenAlikeLookAfterLook) {
    // The hall at rest has hotspots at alpha 0: they must not keep the cursor from being kept.
    const std::function<void(Scene&)> scenes[] = {
        [](Scene&) {},
        [](Scene& s) { s.hotspot()->buttonMode = true; },
    };
    for (const auto& setUp : scenes) {
        Scene s;
        setUp(s);
        Renderer r(100, 100);
        Look first = look(r, s);
        s.stage.step();
        EXPECT_TRUE(keptAlike(first, look(r, s)));
    }
}

}  // namespace
}  // namespace wag
