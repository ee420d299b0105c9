// The WALK task: the side chosen beside another character, walks to markers, and what a walk
// that cannot start or cannot arrive does to its flow.
#include "WalkFixture.h"

namespace wag::test {
namespace {

Point Centre(int row, int col) { return {7 * col + 3.5, 5 * row + 2.5}; }

// Beside a character: the target stands in cell (5, 5) at x 38.5; its guide is 21 units to the
// side, so the stand points are 17.5 (left) and 59.5 (right), the far points 13.3 and 63.7.
struct SideCase {
    const char* Name;
    double WalkerX;
    std::vector<std::string> Picture;  // row 5 of the room; the other rows are walkable
    const char* Flag;                  // nullptr: no side
    double DestinationX;
};
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.Name; }

const SideCase kSideCases[] = {
    {"BothFreeWalkerOnTheLeft", 10.5, {"1111111111"}, "WALK_CHARACTER_LEFT", 17.5},
    {"BothFreeWalkerOnTheRight", 66.5, {"1111111111"}, "WALK_CHARACTER_RIGHT", 59.5},
    {"OnlyTheLeftFarPointFreeWinsFromTheRight", 66.5, {"1111111110"}, "WALK_CHARACTER_LEFT", 17.5},
    {"NoFarPointFreeTakesTheNearerSide", 10.5, {"1011111101"}, "WALK_CHARACTER_LEFT", 17.5},
    {"WalkerRightAboveTheTargetGoesRight", 38.5, {"1111111111"}, "WALK_CHARACTER_RIGHT", 59.5},
    {"OnlyTheRightSideFree", 10.5, {"1100111111"}, "WALK_CHARACTER_RIGHT", 59.5},
    {"NoSideFreeHeadsForTheGuide", 10.5, {"1100111101"}, nullptr, 59.5},
};

class BesideCharacter : public WalkTest, public testing::WithParamInterface<SideCase> {};

TEST_P(BesideCharacter, ChoosesTheSideByItsPoints) {
    const SideCase& k = GetParam();
    std::vector<std::string> picture(10, "1111111111");
    picture[5] = k.Picture[0];
    MakeRoom("CUARTO_TEST", picture);
    Item* hero = Character("LANKO", k.WalkerX, Centre(2, 0).y);
    Item* ghost = Character("FANTASMA", 38.5, Centre(5, 5).y);
    Clip* guide = Box(*ghost->Movie.get(), "mcTarget", 0, 0, 1, 1);
    guide->x = 21;
    Task* walk = WalkFlow("MEET", "MOVIE_CHARACTER");
    walk->TargetCharacterMovieName = "mcFANTASMA";
    Engine::AddAction("WALK_CHARACTER_UP");  // a flag of an earlier walk goes away
    Start(walk);
    for (const char* flag : {"WALK_CHARACTER_LEFT", "WALK_CHARACTER_RIGHT", "WALK_CHARACTER_UP"})
        EXPECT_EQ(Engine::HaveAction(flag), k.Flag && std::string(k.Flag) == flag) << flag;
    EXPECT_EQ(hero->FaceToFaceAction, k.Flag ? k.Flag : "");
    EXPECT_DOUBLE_EQ(Record(hero).MouseX, k.DestinationX);
}

INSTANTIATE_TEST_SUITE_P(Sides, BesideCharacter, testing::ValuesIn(kSideCases),
                         [](const auto& info) { return std::string(info.param.Name); });

class WalkTask : public WalkTest {
protected:
    void SetUp() override {
        WalkTest::SetUp();
        scene = MakeRoom("CUARTO_TEST");
        hero = Character("LANKO", Centre(2, 1).x, Centre(2, 1).y);
    }
    void RunUntilIdle() {
        for (int i = 0; i < 20 && (E().curFlowFriend || E().FreeFlows.count() > 0); ++i) Step();
    }
    Scene* scene = nullptr;
    Item* hero = nullptr;
};

TEST_F(WalkTask, MeetingEndsFacingEachOther) {
    Item* ghost = Character("FANTASMA", 38.5, Centre(2, 5).y);
    Box(*ghost->Movie.get(), "mcTarget", 0, 0, 1, 1)->x = -14;
    Task* walk = WalkFlow("MEET", "MOVIE_CHARACTER");
    walk->TargetCharacterMovieName = "mcFANTASMA";
    Start(walk);
    ASSERT_TRUE(Engine::HaveAction("WALK_CHARACTER_LEFT"));
    RunUntilIdle();
    EXPECT_EQ(ClipFieldsOf(*hero->Movie.get()).Facing, "RIGHT");
    EXPECT_EQ(ClipFieldsOf(*ghost->Movie.get()).Facing, "LEFT");
}

TEST_F(WalkTask, ItemMarkerOnAFootprintIsReachedThroughTheOpenedCross) {
    Item* chest = Prop("COFRE", 35, 20, 14, 10);  // cells (4..5, 5..6)
    Box(*chest->Movie.get(), "mcTarget", 0, 0, 1, 1)->x = 3;
    BlockItemBase(*scene, *chest, true, true);
    ASSERT_FALSE(scene->WalkMap.IsWalkable(4, 5));
    Task* walk = WalkFlow("TO_CHEST", "ITEM");
    walk->ItemName = "COFRE";
    Start(walk);
    EXPECT_TRUE(Record(hero).swWalking);
    EXPECT_FALSE(scene->WalkMap.IsWalkable(4, 5)) << "the opened cells close again right after the search";
    EXPECT_TRUE(scene->OpenedRows.empty());
}

// Failures that leave no walk: each must end its task, as the task asks.
enum class Fault { BlockedOrigin, NoPath, OutsideTheFloor };

class WalkFailures : public WalkTask, public testing::WithParamInterface<std::tuple<Fault, bool>> {};

TEST_P(WalkFailures, EndTheTaskAsItAsks) {
    const auto [fault, stop] = GetParam();
    Task* walk = WalkFlow("FAILING", "MOUSE");
    walk->StopIfUnreachable = stop;
    const char* line = "";
    switch (fault) {
        case Fault::BlockedOrigin:
            // The hero stands off the floor: freeing its own base cannot open its cell.
            scene->WalkMap.Set(2, 1, false);
            scene->TerrainMap.Set(2, 1, false);
            Click(Centre(2, 6).x, Centre(2, 6).y);
            line = "El origen está bloqueado";
            break;
        case Fault::NoPath:
            for (int r = 0; r < 10; ++r) scene->WalkMap.Set(r, 4, false);
            Click(Centre(2, 6).x, Centre(2, 6).y);
            line = "MovieCharacter.fPath==null";
            break;
        case Fault::OutsideTheFloor:
            walk->SubType = "ITEM";
            walk->ItemName = "NADA";
            line = "Punto destino no cae dentro del Terreno!!!!";
            break;
    }
    Start(walk);
    EXPECT_TRUE(LoggedPart(line)) << line;
    EXPECT_FALSE(Record(hero).swWalking);
    EXPECT_EQ(Engine::HaveAction("NOT_WALKABLE"), !stop);
    RunUntilIdle();
    EXPECT_EQ(E().curFlowFriend, nullptr) << "the flow must not wait for a walk that never starts";
    if (!stop) { EXPECT_NE(walk->State, TASK_STARTED); }
}

std::string FailureName(const testing::TestParamInfo<std::tuple<Fault, bool>>& info) {
    static const char* const names[] = {"BlockedOrigin", "NoPath", "OutsideTheFloor"};
    return std::string(names[static_cast<int>(std::get<0>(info.param))]) +
           (std::get<1>(info.param) ? "StopsTheFlow" : "RaisesTheFlag");
}

INSTANTIATE_TEST_SUITE_P(Faults, WalkFailures,
                         testing::Combine(testing::Values(Fault::BlockedOrigin, Fault::NoPath, Fault::OutsideTheFloor),
                                          testing::Bool()),
                         FailureName);

TEST_F(WalkTask, SecondWalkOfAWalkingCharacterEndsItsOwnTaskAndLeavesTheWalk) {
    Task* first = WalkFlow("FIRST", "MOUSE");
    Click(Centre(2, 6).x, Centre(2, 6).y);
    Start(first);
    ASSERT_TRUE(Record(hero).swWalking);
    Task* second = WalkFlow("SECOND", "MOUSE");
    second->StopIfUnreachable = false;
    second->TaskFriend->PrepareTasks();
    FlowScheduler::InitTasks(second->TaskFriend, "", nullptr, true);
    EXPECT_TRUE(LoggedPart("Esta Caminando ya no puede seguir caminando"));
    EXPECT_NE(second->State, TASK_STARTED);
    EXPECT_EQ(Record(hero).WalkTask, first) << "the walk under way keeps its task";
    RunUntilIdle();
    EXPECT_DOUBLE_EQ(At(hero).x, Centre(2, 6).x);
    EXPECT_NE(first->State, TASK_STARTED);
}

TEST_F(WalkTask, FloorClickOnAWalkBlockClipStopsTheFlow) {
    Box(*scene->Movie.get(), "mcBlockWalk", 28, 0, 14, 50);
    Task* walk = WalkFlow("BLOCKED", "MOUSE");
    Click(35, 12);
    Start(walk);
    EXPECT_TRUE(LoggedPart("El BlockWalk contiene el punto deseado"));
    EXPECT_FALSE(Record(hero).swWalking);
    EXPECT_EQ(E().curFlowFriend, nullptr);
}

TEST_F(WalkTask, ArrowTargetIsAJumpUnlessTheFlowHoldsAnInventoryTask) {
    Item* arrow = Prop("FLECHA_DERECHA_CUARTO_TEST", 60, 10, 7, 5);
    Box(*arrow->Movie.get(), "mcTarget", 0, 0, 1, 1);
    for (bool inventory : {false, true}) {
        Friend* flow = arrow->AddFriend(inventory ? "WITH_INV" : "PLAIN");
        flow->TargetItem = arrow;
        Task* walk = flow->AddTask("W", "WALK", "TARGET", Value(), "START");
        if (inventory) flow->AddTask("I", "INVENTORY", "ADD", Value(), "W");
        hero->Movie->x = Centre(2, 1).x;
        Start(walk);
        EXPECT_EQ(walk->DirectWalk.value_or(false), !inventory);
        EXPECT_EQ(Record(hero).swWalking, inventory);
        if (!inventory) { EXPECT_DOUBLE_EQ(At(hero).x, 60); }
        RunUntilIdle();
    }
}

}  // namespace
}  // namespace wag::test

namespace wag::test {
namespace {

TEST_F(WalkTask, ScriptedCharacterWalksAroundThePlayersAndBlocksItsBaseOnArrival) {
    Item* ghost = Character("FANTASMA", Centre(2, 4).x, Centre(2, 4).y);
    Item* mark = Prop("MARCA", 0, 0, 1, 1);
    Box(*mark->Movie.get(), "mcTarget", 0, 0, 1, 1)->x = Centre(2, 0).x;
    mark->Movie->getChildByName("mcTarget")->y = Centre(2, 0).y;
    Task* walk = WalkFlow("GHOST_WALK", "ITEM");
    walk->CharacterMovieName = "mcFANTASMA";
    walk->ItemName = "MARCA";
    Start(walk);
    MovieCharacter& c = Record(ghost);
    ASSERT_TRUE(c.swWalking);
    for (const WalkPoint& p : c.fPath)
        EXPECT_FALSE(GeometryOf(*scene).PointToCell(p.x, p.y) == (Cell{2, 1})) << "through the hero's cell";
    EXPECT_FALSE(hero->BaseBlocked) << "the hero's base blocks only during the search";
    RunUntilIdle();
    EXPECT_DOUBLE_EQ(At(ghost).x, Centre(2, 0).x);
    EXPECT_TRUE(ghost->BaseBlocked) << "a walker that is not the controlled character blocks its cells again";
    EXPECT_FALSE(scene->WalkMap.IsWalkable(2, 0));
}

}  // namespace
}  // namespace wag::test
