#pragma once
// A fresh engine with the flow scheduler and the walking code hooked up, over a test room whose
// walk range is 70 x 50 units (a grid of 10 by 10 cells of 7 x 5), with builders of characters
// (clips with every walk and stand label, a block and a base) and props with footprints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/LogLines.h"
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "engine/FlowScheduler.h"
#include "platform/Clip.h"
#include "platform/Symbol.h"
#include "shell/DebugLog.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/MovieCharacter.h"
#include "tasks/Task.h"
#include "world/CharacterRegistry.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/SceneChangeLinks.h"
#include "world/WalkBases.h"
#include "world/WalkGrid.h"
#include "world/WalkServices.h"
#include "world/Walking.h"

namespace wag::test {

// Frames of the test character's symbol, one per label.
inline const std::vector<std::string>& CharacterLabels() {
    static const std::vector<std::string> labels{"Stand_Front", "Stand_Back", "Stand_Lateral", "Stand_Lateral_I",
                                                 "Stand_Lateral_D", "Walk_Front", "Walk_Back", "Walk_Lateral",
                                                 "Walk_Lateral_I", "Walk_Lateral_D", "Sentado"};
    return labels;
}

// A character symbol with the given labels (a frame each), or with one side view only.
inline SymbolDef CharacterSymbol(bool twoSideViews) {
    SymbolDef s;
    s.name = twoSideViews ? "CharacterTwoSides" : "CharacterOneSide";
    int frame = 1;
    for (const std::string& l : CharacterLabels()) {
        const bool sided = l.ends_with("_I") || l.ends_with("_D");
        if (sided && !twoSideViews) continue;
        s.labels.push_back({l, frame++});
    }
    s.totalFrames = frame - 1;
    return s;
}

class WalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        FlowHooks::Reset();
        SceneLinks::Reset();
        FlowScheduler::Install(Engine::Services());
        InstallWalking(Engine::Services());
        root = Clip::create("root");
        Main::S().Root = root->ref();
        Main::S().LogEnabled = true;
        Main::S().TestVersion = true;
    }
    void TearDown() override {
        FlowHooks::Reset();
        SceneLinks::Reset();
        Engine::Reset();
    }

    static Clip* Box(Clip& parent, const std::string& name, double x, double y, double w, double h) {
        Clip* c = parent.addChild(Clip::create(name));
        c->graphics.beginFill(0x808080);
        c->graphics.drawRect(x, y, w, h);
        c->graphics.endFill();
        return c;
    }

    // A room made current, its grid set up, every cell floor and walkable unless a picture of
    // rows ('1' walkable floor, '0' blocked floor, 'x' no floor) is given.
    Scene* MakeRoom(const std::string& id, const std::vector<std::string>& picture = {}) {
        Clip* clip = root->addChild(Clip::create(Engine::SceneMovieName(id)));
        Box(*clip, "mcWalkRange", 0, 0, 70, 50);
        Scene* s = Engine::AddScene(id, clip, "");
        s->CellWidth = 7;
        s->CellHeight = 5;
        InitMap(*s);
        for (int r = 0; r < s->nRows; ++r) {
            for (int c = 0; c < s->nCols; ++c) {
                const char cell = picture.empty() ? '1' : picture[r][c];
                s->TerrainMap.Set(r, c, cell != 'x');
                s->WalkMap.Set(r, c, cell == '1');
            }
        }
        floor = Engine::AddItem(clip->getChildByName("mcWalkRange"), "TERRENO_" + id, "T");
        return s;
    }

    // A character of the current room at (x, y) with a 10 x 10 block above its origin and a base
    // of 7 x 5 around it; the first one made is the controlled character.
    Item* Character(const std::string& id, double x, double y, bool twoSideViews = false) {
        static const SymbolDef one = CharacterSymbol(false);
        static const SymbolDef two = CharacterSymbol(true);
        Scene* s = Engine::S().curScene;
        ClipPtr made = Clip::fromSymbol(twoSideViews ? two : one, "mc" + id);
        Clip* c = s->Movie->addChild(made);
        c->x = x;
        c->y = y;
        Box(*c, "mcBlock", -5, -10, 10, 10);
        Box(*c, "mcGraph", -5, -10, 10, 10);
        Box(*c, "mcBase", -3, -2, 6, 4);
        Item* item = Engine::AddItem(c, id, "W");
        item->IsSpaceMovie = true;
        item->StartY = y;
        MovieCharacter* record = LinkMovieCharacter(*item);
        SetCharacterScene(c->name, s);
        record->SingleLateral = !twoSideViews;
        if (!s->CurCharacterItem) s->ChangeCharacter(id, true, false);
        return item;
    }

    // A prop of the current room with a footprint w x h whose top-left corner is (x, y).
    Item* Prop(const std::string& id, double x, double y, double w, double h) {
        Scene* s = Engine::S().curScene;
        Clip* c = s->Movie->addChild(Clip::create("mc" + id));
        c->x = x;
        c->y = y;
        Box(*c, "mcGraph", 0, 0, w, h);
        Box(*c, "mcBase", 0, 0, w, h);
        return Engine::AddItem(c, id, "W");
    }

    // A flow of the floor with one WALK task of the sub-kind, ready to start.
    Task* WalkFlow(const std::string& name, const std::string& subKind, Item* holder = nullptr) {
        Friend* flow = (holder ? holder : floor)->AddFriend(name);
        Task* walk = flow->AddTask("WALK_" + name, "WALK", subKind, Value(), "START");
        return walk;
    }
    void Start(Task* t) {
        Engine::BuildItemIndex();
        t->TaskFriend->PrepareTasks();
        FlowScheduler::InitTasks(t->TaskFriend);
    }

    // A click on the floor at a stage point.
    void Click(double x, double y) {
        E().ReleaseXMouse = x;
        E().ReleaseYMouse = y;
    }
    // One game step: walking, then the flows.
    void Step() {
        Engine::Services().ProcessWalking();
        FlowScheduler::ProcessFlows();
    }

    MovieCharacter& Record(const Item* item) { return *Engine::FindMovieCharacterOf(item); }
    static Point At(const Item* item) { return {item->Movie->x, item->Movie->y}; }

    std::vector<std::string> Logged() const { return LoggedLines(); }
    bool LoggedPart(const std::string& part) const {
        return CountLoggedLines(part) > 0;
    }

    EngineState& E() { return Engine::S(); }

    ClipPtr root;
    Item* floor = nullptr;
};

}  // namespace wag::test
