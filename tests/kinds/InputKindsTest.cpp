// INPUT: the lock tables for everyone and for one character, and ORIENT's turns.
#include <gtest/gtest.h>

#include <functional>

#include "KindsFixture.h"

namespace wag {
namespace {

using test::KindsTest;

// Performs INPUT and ORIENT tasks one at a time, straight through Task::Perform rather than by
// game steps, and compares what they leave behind. INPUT results land in the shared EngineState
// and, for the CHARACTER_ sub-kinds, in a character's MovieCharacter record; ORIENT results land
// in the Facing field and scaleX of a character's clip. The engine is reset per test and not per
// table row, so a row that depends on a clean start has to make it itself.
class InputKinds : public KindsTest {
protected:
    void SetUp() override {
        KindsTest::SetUp();
        hall = Room("CUARTO_HALL");
        wagbert = Character(*hall, "mcWagbert", "WAGBERT");
        lanko = Character(*hall, "mcLanko", "LANKO");
        flows = Holder(*hall, "DELAY_CUARTO_HALL");
        flow = flows->AddFriend("DELAY_TEST");
        Control(*wagbert);
        // Counts the calls instead of checking a dragged item. TearDown lets go of the captured
        // this by resetting KindServices while the fixture still exists.
        KindServices::S().CheckDraggable = [this] { ++draggableChecks; };
    }
    // The ID takes the flow's current task count, so repeated calls in one test don't collide. The
    // task is linked here but not run: callers set further fields first and then perform it.
    Task* Input(const std::string& sub, const std::string& action) {
        Task* t = flow->AddTask("IN" + std::to_string(flow->nTasks), "INPUT", sub, action, "");
        Prepare();
        return t;
    }
    void LockEverything() {
        EngineState& e = E();
        e.WalkBlocked = e.MenuSceneBlocked = e.InventoryBlocked = e.SceneDragBlocked = e.InventoryDragBlocked = true;
        e.MouseDisabled = true;
        e.EnabledMenuItems = e.DraggableItems = "PUERTA";
    }
    MovieCharacter& Record(const char* name) { return *Main::FindMovieCharacter(name); }

    Scene* hall;
    Item *wagbert, *lanko, *flows;
    Friend* flow;
    int draggableChecks = 0;
};

TEST_F(InputKinds, TheLockTables) {
    struct Case {
        const char* name;
        const char* sub;
        const char* action;
        // Rows that release locks start with everything locked; from a clean engine their result
        // would look the same as doing nothing.
        bool lockedBefore;
        std::function<void(Task&)> setUp;
        std::function<void(EngineState&)> check;
        // Calls to CheckDraggable expected from one Perform: 1 in the rows whose task itself
        // blocks the inventory, 0 in the others, even where the inventory was locked beforehand.
        int draggableChecks;
    } cases[] = {
        {"walk off", "WALK", "DISABLED", false, nullptr,
         [](EngineState& e) {
             EXPECT_TRUE(e.WalkBlocked);
             EXPECT_FALSE(e.MenuSceneBlocked || e.InventoryBlocked || e.MouseDisabled);
         },
         0},
        {"walk on", "WALK", "ENABLED", true, nullptr,
         [](EngineState& e) {
             EXPECT_FALSE(e.WalkBlocked);
             EXPECT_TRUE(e.MenuSceneBlocked && e.InventoryBlocked);
         },
         0},
        {"verb menu off but for the door", "SCENE_MENU", "DISABLED", false,
         [](Task& t) { t.EnabledMenuItems = "PUERTA"; },
         [](EngineState& e) {
             EXPECT_TRUE(e.MenuSceneBlocked);
             EXPECT_EQ(e.EnabledMenuItems, "PUERTA");
         },
         0},
        {"verb menu on empties its exceptions", "SCENE_MENU", "ENABLED", true, nullptr,
         [](EngineState& e) {
             EXPECT_FALSE(e.MenuSceneBlocked);
             EXPECT_EQ(e.EnabledMenuItems, "");
         },
         0},
        {"inventory off drops a carried item it no longer allows", "INVENTORY", "DISABLED", false,
         [](Task& t) { t.DraggableItems = "LLAVE"; },
         [](EngineState& e) {
             EXPECT_TRUE(e.InventoryBlocked);
             EXPECT_EQ(e.DraggableItems, "LLAVE");
         },
         1},
        {"all off", "ALL", "DISABLED", false, nullptr,
         [](EngineState& e) {
             EXPECT_TRUE(e.WalkBlocked && e.MenuSceneBlocked && e.InventoryBlocked && e.MouseDisabled);
             EXPECT_EQ(e.DraggableItems, "");
         },
         1},
        {"enabled releases every lock but not the pointer", "ENABLED", "", true, nullptr,
         [](EngineState& e) {
             EXPECT_FALSE(e.WalkBlocked || e.MenuSceneBlocked || e.InventoryBlocked || e.SceneDragBlocked ||
                          e.InventoryDragBlocked);
             EXPECT_EQ(e.EnabledMenuItems, "");
             EXPECT_EQ(e.DraggableItems, "");
             // LockEverything disabled the pointer and this sub-kind leaves it so, although it
             // opens the other locks.
             EXPECT_TRUE(e.MouseDisabled);
         },
         0},
        {"disabled with only the walk lock frees the rest", "DISABLED", "", true,
         [](Task& t) {
             // DISABLED takes over the task's own flags rather than adding to what is locked: with
             // WalkBlocked set alone, the other locks from LockEverything open. The inventory
             // lists reach the engine under other names, EnabledInventoryItems as DraggableItems
             // and DisabledInventoryItems as NotDraggableItems, so LLAVE replaces the earlier
             // PUERTA.
             t.WalkBlocked = true;
             t.EnabledInventoryItems = "LLAVE";
             t.DisabledInventoryItems = "MAPA";
         },
         [](EngineState& e) {
             EXPECT_TRUE(e.WalkBlocked);
             EXPECT_FALSE(e.MenuSceneBlocked || e.InventoryBlocked || e.SceneDragBlocked);
             EXPECT_EQ(e.DraggableItems, "LLAVE");
             EXPECT_EQ(e.NotDraggableItems, "MAPA");
             EXPECT_EQ(e.EnabledMenuItems, "");
         },
         0},
        {"disabled total", "DISABLED_TOTAL", "", false, nullptr,
         [](EngineState& e) {
             EXPECT_TRUE(e.WalkBlocked && e.MenuSceneBlocked && e.InventoryBlocked && e.SceneDragBlocked &&
                         e.InventoryDragBlocked);
             // Unlike ALL with DISABLED, which also sets MouseDisabled.
             EXPECT_FALSE(e.MouseDisabled);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        E() .WalkBlocked = E().MenuSceneBlocked = E().InventoryBlocked = E().SceneDragBlocked =
            E().InventoryDragBlocked = E().MouseDisabled = false;
        E().EnabledMenuItems = E().DraggableItems = E().NotDraggableItems = "";
        if (c.lockedBefore) LockEverything();
        // Raised by hand so that the false expected after Perform must come from the task.
        E().MouseStateCharacterMode = true;
        draggableChecks = 0;
        Task* t = Input(c.sub, c.action);
        if (c.setUp) c.setUp(*t);
        t->Perform();
        c.check(E());
        EXPECT_EQ(draggableChecks, c.draggableChecks);
        EXPECT_FALSE(E().MouseStateCharacterMode);
        EXPECT_EQ(t->State, TASK_FINISHED);
    }
}

// The locks go to the named character's record in both rows, and on to the engine when that
// character is the controlled one: Lanko's row leaves the engine's list empty, Wagbert's puts
// PUERTA there.
TEST_F(InputKinds, CharacterLocksReachTheEngineOnlyForTheControlledCharacter) {
    struct Case {
        const char* name;
        const char* movie;
        bool engineLocked;
    } cases[] = {{"companion", "mcLanko", false}, {"controlled hero", "mcWagbert", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The companion's row has to come first: two engine locks are reset here but not
        // EnabledMenuItems, and the hero's row leaves PUERTA in it.
        E().WalkBlocked = E().MenuSceneBlocked = false;
        Task* t = Input("CHARACTER_DISABLED", "");
        t->CharacterMovieName = c.movie;
        t->MenuSceneBlocked = true;
        t->EnabledMenuItems = "PUERTA";
        t->Perform();
        MovieCharacter& r = Record(c.movie);
        EXPECT_TRUE(r.MenuSceneBlocked);
        EXPECT_FALSE(r.WalkBlocked);
        EXPECT_EQ(r.EnabledMenuItems, "PUERTA");
        EXPECT_EQ(E().MenuSceneBlocked, c.engineLocked);
        EXPECT_EQ(E().EnabledMenuItems, c.engineLocked ? "PUERTA" : "");
        EXPECT_TRUE(E().MouseStateCharacterMode);
    }
}

TEST_F(InputKinds, TotalCharacterLocksAndTheirReleaseClearTheRecordsLists) {
    // No lock flag is set on the task: the total form closes the record's five locks by itself,
    // and the engine follows because Wagbert is controlled.
    Task* off = Input("CHARACTER_DISABLED_TOTAL", "");
    off->CharacterMovieName = "mcWagbert";
    off->Perform();
    MovieCharacter& r = Record("mcWagbert");
    EXPECT_TRUE(r.WalkBlocked && r.MenuSceneBlocked && r.InventoryBlocked && r.SceneDragBlocked &&
                r.InventoryDragBlocked);
    EXPECT_TRUE(E().WalkBlocked && E().InventoryBlocked);
    EXPECT_EQ(draggableChecks, 1);

    r.EnabledMenuItems = "PUERTA";
    Task* on = Input("CHARACTER_ENABLED", "");
    // The angle brackets name a dynamic variable, set on the next line and so resolved no earlier
    // than Perform: HEROE becomes mcWagbert.
    on->CharacterMovieName = "<HEROE>";
    Engine::SetDynamicVar("HEROE", "mcWagbert");
    on->Perform();
    EXPECT_FALSE(r.WalkBlocked || r.MenuSceneBlocked || r.InventoryBlocked);
    EXPECT_EQ(r.EnabledMenuItems, "");
    EXPECT_FALSE(E().WalkBlocked || E().InventoryBlocked);
    EXPECT_TRUE(E().MouseStateCharacterMode);
}

// mcNadie has no record. The mode is switched off whatever the lookup finds, but without a record
// even the total form leaves the engine's walk lock open.
TEST_F(InputKinds, ACharacterSubKindWithoutARecordOnlyLeavesTheCharacterMode) {
    E().MouseStateCharacterMode = true;
    Task* t = Input("CHARACTER_DISABLED_TOTAL", "");
    t->CharacterMovieName = "mcNadie";
    t->Perform();
    EXPECT_FALSE(E().MouseStateCharacterMode);
    EXPECT_FALSE(E().WalkBlocked);
}

class OrientKinds : public InputKinds {
protected:
    Task* Orient(const std::string& sub, const std::string& value) {
        Task* t = flow->AddTask("OR" + std::to_string(flow->nTasks), "ORIENT", sub, value, "");
        Prepare();
        return t;
    }
    const std::string& Facing(Item& i) { return ClipFieldsOf(*i.Movie.get()).Facing; }
};

// The sign of scaleX depends on the side the art was drawn facing. Wagbert's is set to RIGHT, so
// LEFT gives a negative scaleX and RIGHT undoes it in the next row. Lanko keeps the default and
// mirrors for RIGHT, as art drawn facing left does.
TEST_F(OrientKinds, TurnsTheNamedOrControlledCharacterAndMirrorsBySideArt) {
    Main::FindMovieCharacter("mcWagbert")->DesignOrientation = "RIGHT";
    struct Case {
        const char* value;
        // Empty means the controlled character, here Wagbert.
        const char* name;
        Item* who;
        const char* facing;
        bool mirrored;
    } cases[] = {
        {"LEFT", "", wagbert, "LEFT", true},
        {"RIGHT", "", wagbert, "RIGHT", false},
        {"FRONT", "", wagbert, "FRONT", false},
        {"LEFT", "LANKO", lanko, "LEFT", false},
        {"RIGHT", "LANKO", lanko, "RIGHT", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " " + c.name);
        Task* t = Orient(c.value, c.value);
        t->CharacterName = c.name;
        t->Perform();
        EXPECT_EQ(Facing(*c.who), c.facing);
        EXPECT_EQ(c.who->Movie->scaleX < 0, c.mirrored);
        EXPECT_TRUE(c.who->ReScanBase);
    }
}

// ItemName gives the reference and CharacterName the one who turns. With Lanko facing RIGHT,
// Wagbert turns LEFT, and the task's Position holds that result too. Despite the name, FRONT is
// also reversed, to BACK.
TEST_F(OrientKinds, LateralOppositeFacesAwayFromTheReference) {
    struct Case {
        const char* reference;
        const char* expected;
    } cases[] = {{"RIGHT", "LEFT"}, {"LEFT", "RIGHT"}, {"FRONT", "BACK"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        ClipFieldsOf(*lanko->Movie.get()).Facing = c.reference;
        Task* t = Orient("DYNAMIC", "BACK");
        t->PositionType = "LATERAL_OPPOSITE";
        t->ItemName = "LANKO";
        t->CharacterName = "WAGBERT";
        t->Perform();
        EXPECT_EQ(t->Position, c.expected);
        EXPECT_EQ(Facing(*wagbert), c.expected);
    }
}

TEST_F(OrientKinds, WithoutACharacterNothingTurns) {
    hall->CurCharacterItem = nullptr;
    Task* t = Orient("LEFT", "LEFT");
    t->Perform();
    EXPECT_TRUE(LoggedLine("FATAL ERROR: Engine.curScene.CurCharacterItem es undefined!!!!!"));
    Task* named = Orient("LEFT", "LEFT");
    named->CharacterName = "NADIE";
    named->Perform();
    EXPECT_TRUE(LoggedLine("FATAL ERROR: No se encontró al caracter: NADIE al parecer no existe!!!!!"));
    EXPECT_EQ(Facing(*wagbert), "");
    // In spite of the wording in the log, the game goes on.
    EXPECT_FALSE(E().GameOver);
}

}  // namespace
}  // namespace wag
