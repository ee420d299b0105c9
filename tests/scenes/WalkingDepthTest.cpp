// A hero walking with the real walking code, game step by game step: the walk requests the depth
// refresh each step and the refresh swaps the hero with the table he passes.
#include "RoomsFixture.h"
#include "platform/Symbol.h"
#include "world/CharacterRegistry.h"
#include "world/ClipUtil.h"
#include "world/WalkGrid.h"
#include "world/WalkServices.h"

namespace wag::test {
namespace {

class WalkingDepthTest : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        FlowScheduler::Install(Engine::Services());
        InstallWalking(Engine::Services());
        kinds::InstallSceneHooks();
    }
    // One game step: walking, the flows, and the depth refresh when something asked for it.
    void Step() {
        Engine::Services().ProcessWalking();
        FlowScheduler::ProcessFlows();
        if (E().CheckVisibilityEnterFrame) {
            Engine::Services().CheckVisibility();
            E().CheckVisibilityEnterFrame = false;
        }
    }
};

TEST_F(WalkingDepthTest, AHeroWalkingDownPastATableGoesBehindItThenInFrontOfIt) {
    Clip* clip = root->addChild(Clip::create("mcCuartoComedor"));
    Box(*clip, "mcWalkRange", 0, 0, 70, 50);
    Scene* room = Engine::AddScene("CUARTO_COMEDOR", clip, "");
    room->CellWidth = 7;
    room->CellHeight = 5;
    InitMap(*room);
    for (int r = 0; r < room->nRows; ++r)
        for (int c = 0; c < room->nCols; ++c) {
            room->TerrainMap.Set(r, c, true);
            room->WalkMap.Set(r, c, true);
        }
    Item* floor = Engine::AddItem(clip->getChildByName("mcWalkRange"), "TERRENO_COMEDOR", "T");
    // The table: its graphic from y 15 to 30, its front zone from 27 to 35.
    Item* table = Prop("MESA", 20, 15, 30, 15);
    Zone(table, 0, 12, 30, 8);

    SymbolDef def;
    def.name = "Heroe";
    int frame = 1;
    for (const char* l : {"Stand_Front", "Stand_Back", "Stand_Lateral", "Walk_Front", "Walk_Back", "Walk_Lateral"})
        def.labels.push_back({l, frame++});
    def.totalFrames = frame - 1;
    Clip* h = clip->addChild(Clip::fromSymbol(def, "mcWagbert"));
    h->x = 35;
    h->y = 10;
    Box(*h, "mcBlock", -5, -10, 10, 10);
    Item* heroItem = Engine::AddItem(h, "WAGBERT", "W");
    heroItem->IsSpaceMovie = true;
    LinkMovieCharacter(*heroItem);
    SetCharacterScene(h->name, room);
    room->ChangeCharacter("WAGBERT", true, false);

    flow = floor->AddFriend("CLICK");
    flow->AddTask("WALK_CLICK", "WALK", "MOUSE", Value(), "START");
    E().ReleaseXMouse = 35;
    E().ReleaseYMouse = 45;
    Engine::BuildItemIndex();
    flow->PrepareTasks();
    FlowScheduler::InitTasks(flow);

    // The hero's side of the table at each step, runs of the same side counted once.
    std::vector<bool> sides{DepthOf(*h) > DepthOf(*table->Movie.get())};
    for (int i = 0; i < 40 && E().curFlowFriend == flow; ++i) {
        Step();
        const bool above = DepthOf(*h) > DepthOf(*table->Movie.get());
        if (sides.empty() || sides.back() != above) sides.push_back(above);
    }
    EXPECT_EQ(h->y, 45);
    EXPECT_EQ(E().curFlowFriend, nullptr);
    EXPECT_EQ(sides, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace wag::test
