// What a frame leaves out: clips under one that paints the whole image opaque, and hidden ones.
// Whatever is left out must be what could not show: a change under a clip that lets anything
// through shows in the image and in the unchanged-frame signature; a change under a true cover
// or inside a hidden room changes neither.
#include <gtest/gtest.h>

#include <cstring>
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

std::vector<uint8_t> image(const Renderer& r) { return test::imageBytes(r); }

std::string signature(const Renderer& r, const Stage& s) {
    std::string sig;
    EXPECT_TRUE(r.signature(s, sig));
    return sig;
}

using test::fill;

// A symbol whose first frame's shapes paint the 100x100 stage opaque and whose second frame's
// paint only its upper half.
const SymbolDef& curtain() {
    static SymbolLibrary lib;
    if (const SymbolDef* def = lib.find("Curtain")) return *def;
    SymbolDef def;
    def.name = "Curtain";
    def.totalFrames = 2;
    for (int f = 1; f <= 2; ++f) {
        ShapeSpan span{f, f, {}};
        fill(span.graphics, 0x202020, 0, 0, 100, f == 1 ? 100 : 50);
        def.shapes.push_back(span);
    }
    return lib.add(std::move(def));
}

// A 100x100 stage: a room drawn over the whole stage, and over it the page under test.
struct Scene : test::RoomStage {
    Clip* page;
    Scene() {
        room->addChild(Clip::create("prop"));
        fill(room->getChildAt(0)->graphics, 0x00FF00, 40, 40, 20, 20);
        page = root->addChild(Clip::create("page"));
    }
    // A change under the page, everywhere on the stage.
    void changeRoom() {
        room->graphics.clear();
        fill(room->graphics, 0x0000FF, 0, 0, 100, 100);
        room->getChildAt(0)->x += 7;
    }
};

struct Case {
    const char* name;
    std::function<void(Scene&)> page;
    bool hides;  // nothing under the page shows
};

const Case kCases[] = {
    {"an opaque rectangle over the stage", [](Scene& s) { fill(s.page->graphics, 0x202020, 0, 0, 100, 100); }, true},
    {"outlined and larger than the stage",
     [](Scene& s) {
         s.page->graphics.lineStyle(4, 0xFFFFFF);
         fill(s.page->graphics, 0x202020, -10, -10, 120, 120);
     },
     true},
    {"in its frame's shapes one level down",
     [](Scene& s) {
         Clip* inner = s.page->addChild(Clip::create("inner"));
         inner->x = -5;
         fill(inner->graphics, 0x202020, 0, 0, 110, 100);
     },
     true},
    {"in its symbol's frame",
     [](Scene& s) { s.page->addChild(Clip::fromSymbol(curtain(), "curtain"))->stop(); },
     true},
    {"in its symbol's other frame",
     [](Scene& s) { s.page->addChild(Clip::fromSymbol(curtain(), "curtain"))->gotoAndStop(2); },
     false},
    {"drawn at half the size and scaled up twice",
     [](Scene& s) {
         fill(s.page->graphics, 0x202020, 0, 0, 50, 50);
         s.page->scaleX = s.page->scaleY = 2;
     },
     true},
    {"drawn left of its origin and mirrored",
     [](Scene& s) {
         fill(s.page->graphics, 0x202020, -100, -100, 100, 100);
         s.page->scaleX = s.page->scaleY = -1;
     },
     true},
    {"scaled up twice but a pixel short",
     [](Scene& s) {
         fill(s.page->graphics, 0x202020, 0, 0, 49.5, 50);
         s.page->scaleX = s.page->scaleY = 2;
     },
     false},
    {"half transparent", [](Scene& s) { fill(s.page->graphics, 0x202020, 0, 0, 100, 100, 0.5); }, false},
    {"all but opaque", [](Scene& s) { fill(s.page->graphics, 0x202020, 0, 0, 100, 100, 0.99); }, false},
    {"the clip half transparent",
     [](Scene& s) {
         fill(s.page->graphics, 0x202020, 0, 0, 100, 100);
         s.page->alpha = 0.5;
     },
     false},
    {"with a hole",
     [](Scene& s) {
         s.page->graphics.beginFill(0x202020);
         s.page->graphics.drawRect(0, 0, 100, 100);
         s.page->graphics.drawRect(30, 30, 40, 40);
         s.page->graphics.endFill();
     },
     false},
    {"a pixel short", [](Scene& s) { fill(s.page->graphics, 0x202020, 0, 0, 99, 100); }, false},
    {"a fifth of a pixel off", [](Scene& s) { fill(s.page->graphics, 0x202020, 0.2, 0, 100, 100); }, false},
    {"placed a fifth of a pixel off",
     [](Scene& s) {
         fill(s.page->graphics, 0x202020, 0, 0, 100, 100);
         s.page->y = -0.2;
     },
     false},
    {"spanning the stage where it lies, short of it where its kept image is drawn",
     [](Scene& s) {
         fill(s.page->graphics, 0x202020, 0, -0.0625, 100, 100);
         s.page->y = 0.0625;  // kept images lie on quarter pixels: this one a sixteenth higher
     },
     false},
    {"turned a little",
     [](Scene& s) {
         fill(s.page->graphics, 0x202020, 0, 0, 100, 100);
         s.page->rotation = 1;
     },
     false},
    {"masked",
     [](Scene& s) {
         fill(s.page->graphics, 0x202020, 0, 0, 100, 100);
         Clip* shape = s.root->addChild(Clip::create("shape"));
         fill(shape->graphics, 0, 0, 0, 50, 50);
         s.page->mask = shape->ref();
     },
     false},
    {"the mask of another clip",
     [](Scene& s) {
         fill(s.page->graphics, 0x202020, 0, 0, 100, 100);
         s.room->getChildAt(0)->mask = s.page->ref();
     },
     false},
    {"hidden",
     [](Scene& s) {
         fill(s.page->graphics, 0x202020, 0, 0, 100, 100);
         s.page->visible = false;
     },
     false},
    {"inside a half-transparent container",
     [](Scene& s) {
         Clip* inner = s.page->addChild(Clip::create("inner"));
         fill(inner->graphics, 0x202020, 0, 0, 100, 100);
         s.page->alpha = 0.5;
     },
     false},
};

TEST(CoverTest, AChangeUnderAPageShowsUnlessThePageHidesEverything) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        c.page(scene);
        Renderer r(100, 100);
        r.render(scene.stage, 0xFFFFFF);
        r.render(scene.stage, 0xFFFFFF);
        std::vector<uint8_t> before = image(r);
        std::string sigBefore = signature(r, scene.stage);
        scene.changeRoom();
        r.render(scene.stage, 0xFFFFFF);
        Renderer fresh(100, 100);
        fresh.render(scene.stage, 0xFFFFFF);
        EXPECT_EQ(image(r), image(fresh));
        if (c.hides) {
            EXPECT_EQ(image(r), before);
            EXPECT_EQ(signature(r, scene.stage), sigBefore) << "a hidden change is told as a change";
        } else {
            EXPECT_NE(image(r), before) << "what shows through the page did not change";
            EXPECT_NE(signature(r, scene.stage), sigBefore);
        }
    }
}

// The page's drawing shrinks after frames that left the room out: the room shows again.
TEST(CoverTest, APageRedrawnSmallerLetsTheRoomShowAgain) {
    Scene scene;
    fill(scene.page->graphics, 0x202020, 0, 0, 100, 100);
    Renderer r(100, 100);
    r.render(scene.stage, 0xFFFFFF);
    std::string covered = signature(r, scene.stage);
    scene.page->graphics.clear();
    fill(scene.page->graphics, 0x202020, 0, 0, 100, 50);
    r.render(scene.stage, 0xFFFFFF);
    Renderer fresh(100, 100);
    fresh.render(scene.stage, 0xFFFFFF);
    EXPECT_EQ(image(r), image(fresh));
    uint32_t px;
    std::memcpy(&px, r.pixels() + 80 * r.stride() + 10 * 4, 4);
    EXPECT_EQ(px & 0xFFFFFF, 0xFF0000u) << "the room under the lower half";
    std::string open = signature(r, scene.stage);
    EXPECT_NE(open, covered);
    scene.changeRoom();
    EXPECT_NE(signature(r, scene.stage), open);
}

// An image twice the stage's size: the page still hides the room, and a page that spans the
// stage but for a part of a pixel does not.
TEST(CoverTest, ThePageCoversAnImageOfAnotherScaleToo) {
    for (double width : {100.0, 99.7}) {
        SCOPED_TRACE(width);
        Scene scene;
        fill(scene.page->graphics, 0x202020, 0, 0, width, 100);
        Renderer r(200, 200);
        r.render(scene.stage, 0xFFFFFF);
        std::vector<uint8_t> before = image(r);
        std::string sig = signature(r, scene.stage);
        scene.changeRoom();
        r.render(scene.stage, 0xFFFFFF);
        EXPECT_EQ(image(r) == before, width == 100.0);
        EXPECT_EQ(signature(r, scene.stage) == sig, width == 100.0);
    }
}

// A parked room: nothing inside it counts while it is hidden; shown again, it shows as it now is.
TEST(CoverTest, AHiddenRoomCountsForNothingUntilItIsShownAgain) {
    Scene scene;
    scene.room->visible = false;
    Renderer r(100, 100);
    r.render(scene.stage, 0xFFFFFF);
    std::vector<uint8_t> parked = image(r);
    std::string sig = signature(r, scene.stage);
    scene.changeRoom();
    scene.room->getChildAt(0)->visible = false;
    EXPECT_EQ(signature(r, scene.stage), sig);
    scene.room->getChildAt(0)->visible = true;
    scene.room->visible = true;
    EXPECT_NE(signature(r, scene.stage), sig);
    r.render(scene.stage, 0xFFFFFF);
    Renderer fresh(100, 100);
    fresh.render(scene.stage, 0xFFFFFF);
    EXPECT_EQ(image(r), image(fresh));
    EXPECT_NE(image(r), parked);
    uint32_t px;
    std::memcpy(&px, r.pixels() + 10 * r.stride() + 10 * 4, 4);
    EXPECT_EQ(px & 0xFFFFFF, 0x0000FFu) << "the room as it was changed while parked";
}

}  // namespace
}  // namespace wag
