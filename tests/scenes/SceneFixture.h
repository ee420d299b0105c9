#pragma once
// A fresh engine over a bare root clip with logging kept in memory, and builders of rooms, props
// and characters drawn as plain rectangles, so that bounds and overlaps are easy to reason about.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/LogLines.h"
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "platform/Clip.h"
#include "shell/DebugLog.h"
#include "shell/Main.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        FlowHooks::Reset();
        root = Clip::create("root");
        Main::S().Root = root->ref();
        Main::S().LogEnabled = true;
        Main::S().TestVersion = true;
    }
    void TearDown() override {
        FlowHooks::Reset();
        Engine::Reset();
    }

    std::vector<std::string> Logged() const { return LoggedLines(); }
    // A logged line that contains the text.
    bool LoggedPart(const std::string& part) const {
        return CountLoggedLines(part) > 0;
    }

    static Clip* Box(Clip& parent, const std::string& name, double x, double y, double w, double h) {
        Clip* c = parent.addChild(Clip::create(name));
        c->graphics.beginFill(0x808080);
        c->graphics.drawRect(x, y, w, h);
        c->graphics.endFill();
        return c;
    }

    // A front zone of an item's clip: "mcFront" holding one drawn zone, in the clip's
    // coordinates, scanned into the item's zones.
    static void Zone(Item* item, double x, double y, double w, double h) {
        Clip* front = item->Movie->addChild(Clip::create("mcFront"));
        Box(*front, "mcZona", x, y, w, h);
        item->ScanFrontBlocks();
    }

    // A room registered with its clip as a child of the root (registration makes it current).
    Scene* MakeRoom(const std::string& id) {
        Clip* clip = root->addChild(Clip::create(Engine::SceneMovieName(id)));
        return Engine::AddScene(id, clip, "");
    }

    // A prop of the current room: its clip at (x, y) with a graphic w x h from the origin, and
    // optionally a front zone (frontY..frontY+frontH below the graphic's top, full width).
    Item* Prop(const std::string& id, double x, double y, double w, double h) {
        Scene* s = Engine::S().curScene;
        Clip* c = s->Movie->addChild(Clip::create("mc" + id));
        c->x = x;
        c->y = y;
        Box(*c, "mcGraph", 0, 0, w, h);
        Item* item = Engine::AddItem(c, id, "W");
        s->GraphItems.Add(item);
        item->GraphRect = c->getChildByName("mcGraph")->getBounds(s->Movie.get());
        return item;
    }

    // A character of the current room: its clip at (x, y), its block (and its graph helper, which
    // every character clip has) a 10 x 10 square whose bottom edge sits on the clip's origin.
    Item* Character(const std::string& id, double x, double y) {
        Scene* s = Engine::S().curScene;
        Clip* c = s->Movie->addChild(Clip::create("mc" + id));
        c->x = x;
        c->y = y;
        Box(*c, "mcBlock", -5, -10, 10, 10);
        Box(*c, "mcGraph", -5, -10, 10, 10);
        return Engine::AddItem(c, id, "W");
    }

    // Names of the room clip's children, bottom first.
    static std::vector<std::string> Order(const Scene& s) {
        std::vector<std::string> out;
        const Clip* c = s.Movie.get();
        for (int i = 0; i < c->numChildren(); ++i) out.push_back(c->getChildAt(i)->name);
        return out;
    }

    EngineState& E() { return Engine::S(); }

    ClipPtr root;
};

}  // namespace wag::test
