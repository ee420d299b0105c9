// Watchers: a hero walking into a danger zone, clips meeting, frames, x values and the countdown
// on screen; and the item pointer switches.
#include <gtest/gtest.h>

#include "KindsFixture.h"

namespace wag {
namespace {

using test::KindsTest;

// Builds one room with a hero, a danger zone and a holder of two friends: the lose flow, and a
// group to which each test adds its watchers. Watcher makes a task aimed at the lose flow, and the
// tests then run it in one of two ways. Fires arms it by hand and performs it once, while the
// walking and countdown tests add its enable action and let Step drive the engine. A watcher has
// fired when its Waiting turns false, and the launch shows as E().FriendToLunch pointing at the
// lose friend.
class WatcherKinds : public KindsTest {
protected:
    void SetUp() override {
        KindsTest::SetUp();
        zombie = Room("CUARTO_ZOMBIE");
        hero = Character(*zombie, "mcWagbert", "WAGBERT", 20, 300);
        // The hero stands at y 300, inside the zone's height of 250 to 350, so moving x alone is
        // enough to bring them together.
        zone = Box(*zombie->Movie.get(), "mcDangerZone", 200, 250, 100, 100);
        delays = Holder(*zombie, "DELAY_CUARTO_ZOMBIE");
        lose = delays->AddFriend("DELAY_PERDISTE");
        // The flag PERDIO_ZOMBIE appears only when this task is performed, so finding it proves
        // that the lose flow ran and was not merely requested.
        lose->AddTask("PERDIO", "ACTION", "ADD", "PERDIO_ZOMBIE", "START");
        watchers = delays->AddFriend("EVENTOS");
        Control(*hero);
    }
    // A watcher of the sub-kind that launches the lose flow, armed by "ACTIVA_<n>".
    Task* Watcher(const std::string& sub) {
        // The running task count goes into the name and both flags, so that a flag added for one
        // watcher cannot arm another when a test adds several.
        Task* t = watchers->AddTask("W" + std::to_string(watchers->nTasks), "EVENT", sub, "", "START");
        // The task holds the friend by name; the engine state holds the launched friend as a
        // pointer.
        t->FriendToLunch = "DELAY_PERDISTE";
        t->EnableAction = "ACTIVA_" + std::to_string(watchers->nTasks);
        t->DisableAction = "DESACTIVA_" + std::to_string(watchers->nTasks);
        return t;
    }
    // The enable action has to be held before EnableEventTask is called. The call is made by hand
    // because no engine step runs between arming and performing.
    void Arm(Task& t) {
        Engine::AddAction(t.EnableAction);
        t.EnableEventTask();
    }
    // One run of an armed watcher; true when it fired.
    bool Fires(Task& t) {
        // Cleared first, so that a launch left by the previous case is not taken for one by this
        // watcher.
        E().FriendToLunch = nullptr;
        Arm(t);
        t.State = 0;
        t.Perform();
        const bool fired = !t.Waiting;
        t.CheckCode = 0;
        return fired;
    }

    Scene* zombie;
    Item *hero, *delays;
    Clip* zone;
    Friend *lose, *watchers;
};

// From x 20 at 5 pixels a step the hero needs 36 steps to reach 200. The limit of 100 steps ends
// the loop at x 520 if the watcher never fires.
TEST_F(WatcherKinds, AHeroWalkingIntoTheDangerZoneRunsTheLoseFlow) {
    Task* w = Watcher("HIT_CHAR");
    w->HitMovieName = "mcDangerZone";
    w->FireAction = "ZOMBIE_ATRAPO";
    Prepare();
    // Only the flag is added here: the engine's own step has to notice it and arm the watcher.
    Engine::AddAction(w->EnableAction);
    // The hero walks right, a few pixels a frame, and reaches the zone at x 200.
    int frame = 0;
    while (!Engine::HaveAction("PERDIO_ZOMBIE") && frame < 100) {
        hero->Movie->x += 5;
        Step();
        ++frame;
        if (hero->Movie->x < 200) { ASSERT_FALSE(Engine::HaveAction("ZOMBIE_ATRAPO")) << "fired outside at x " << hero->Movie->x; }
    }
    EXPECT_TRUE(Engine::HaveAction("PERDIO_ZOMBIE"));
    EXPECT_TRUE(Engine::HaveAction("ZOMBIE_ATRAPO"));
    EXPECT_GE(hero->Movie->x, 200);
    // The margin of 15 pixels is three steps of walking, room for the watcher to fire, the flow to
    // be launched and its task to add the flag.
    EXPECT_LE(hero->Movie->x, 215);
    EXPECT_FALSE(w->Waiting);  // a watcher that fired waits to be armed again
}

// A name that finds no clip must leave the watcher waiting and say so in the log, rather than
// count as a hit.
TEST_F(WatcherKinds, AMissingZoneIsLoggedAndNeverFires) {
    Task* w = Watcher("HIT_CHAR");
    w->HitMovieName = "mcNoZone";
    Prepare();
    EXPECT_FALSE(Fires(*w));
    EXPECT_TRUE(LoggedLine("EL MOVIE :mcNoZone no existe"));
}

// All cases share one ghost and one door, so each setUp places whatever its own result depends on.
// HIT_MOVIE cases give bare clip names, the other sub-kinds a path that starts at the room's clip.
TEST_F(WatcherKinds, TheClipWatches) {
    Clip* scene = zombie->Movie.get();
    Clip* ghost = Child(*scene, "mcFantasma");
    // Four labels give the door frames 1 to 4, which the frame windows below count in.
    ClipPtr doorArt = Labelled("mcPuerta", {"Cerrada", "Abriendo", "Abierta", "Rota"});
    Clip* door = scene->addChild(doorArt);
    struct Case {
        const char* name;
        const char* sub;
        std::function<void(Task&)> setUp;
        bool fires;
    } cases[] = {
        {"ghost on the zone", "HIT_MOVIE",
         [&](Task& t) {
             ghost->x = 210, ghost->y = 260;
             t.HitMovie1 = "mcFantasma", t.HitMovie2 = "mcDangerZone";
         },
         true},
        {"ghost beside the zone", "HIT_MOVIE",
         [&](Task& t) {
             ghost->x = 10, ghost->y = 260;
             t.HitMovie1 = "mcFantasma", t.HitMovie2 = "mcDangerZone";
         },
         false},
        {"ghost on the zone facing the wrong way", "HIT_MOVIE",
         [&](Task& t) {
             // The place is the same as in the first case, so only the mirrored scaleX against the
             // POSITIVE sign can stop the hit.
             ghost->x = 210, ghost->y = 260, ghost->scaleX = -1;
             t.HitMovie1 = "mcFantasma", t.HitMovie2 = "mcDangerZone";
             t.OrientationMovie = "mcFantasma", t.OrientationSign = "POSITIVE";
         },
         false},
        {"door in its frame window", "MATCH_FRAME",
         [&](Task& t) {
             door->gotoAndStop(3);
             // Both ends of the window belong to it: frame 3 still matches 2 to 3, and frame 4 in
             // the next case does not.
             t.FrameMovie = "mcCuartoZombie/mcPuerta", t.FrameFrom = 2, t.FrameTo = 3;
         },
         true},
        {"door past its frame window", "MATCH_FRAME",
         [&](Task& t) {
             door->gotoAndStop(4);
             t.FrameMovie = "mcCuartoZombie/mcPuerta", t.FrameFrom = 2, t.FrameTo = 3;
         },
         false},
        {"frame window and a hit, whatever the flags", "HIT_MOVIE_FRAME",
         [&](Task& t) {
             ghost->x = 210, ghost->y = 260, ghost->scaleX = 1;
             door->gotoAndStop(2);
             t.FrameMovie = "mcCuartoZombie/mcPuerta", t.FrameFrom = 2, t.FrameTo = 2;
             t.HitMovie1 = "mcCuartoZombie/mcFantasma", t.HitMovie2 = "mcCuartoZombie/mcDangerZone";
             t.HitByPoint = true;
             // Nothing adds NUNCA, yet this sub-kind fires; the same flag stops a plain HIT_MOVIE
             // in the next case.
             t.RequiredAction = "NUNCA";
         },
         true},
        {"a required flag that is not held", "HIT_MOVIE",
         [&](Task& t) {
             ghost->x = 210, ghost->y = 260;
             t.HitMovie1 = "mcFantasma", t.HitMovie2 = "mcDangerZone";
             t.RequiredAction = "NUNCA";
         },
         false},
        {"49.9 pixels from the x value", "X_VALUE",
         [&](Task& t) {
             // The distance is 149.9 - 100 = 49.9, just under the limit of 50. At x 150 it is
             // exactly 50 and the watcher stays quiet, so the comparison is strict.
             ghost->x = 149.9;
             t.XValueMovie = "mcCuartoZombie/mcFantasma", t.XValue = 100;
         },
         true},
        {"50 pixels from the x value", "X_VALUE",
         [&](Task& t) {
             ghost->x = 150;
             t.XValueMovie = "mcCuartoZombie/mcFantasma", t.XValue = 100;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the mirroring that the wrong-way case leaves on the shared ghost.
        ghost->scaleX = 1;
        Task* w = Watcher(c.sub);
        c.setUp(*w);
        // Runs again for every case, since each one has just added a watcher and named its clips.
        Prepare();
        EXPECT_EQ(Fires(*w), c.fires);
        EXPECT_EQ(E().FriendToLunch == lose, c.fires);
    }
}

// The expected texts fit 26 runs for each second shown: run 26 shows 00:03, run 103 still shows
// 00:01, and run 4 x 26 = 104 reaches 00:00 and fires.
TEST_F(WatcherKinds, ACountdownShowsOnScreenAndFiresInItsHundredAndFourthRun) {
    Clip* timer = Child(*root, "mcTimer");
    Clip* text = timer->addChild(Clip::createText("txtTimer"));
    // Hidden beforehand, so that seeing it later proves the watcher itself brought it up.
    timer->visible = false;
    Task* w = Watcher("TIMER");
    w->TimerStart = 4;
    w->mcTimer = timer->ref();
    w->OnlyInOwnScene = false;
    Prepare();
    Engine::AddAction(w->EnableAction);
    Step();  // arms it and counts its first run
    EXPECT_TRUE(timer->visible);
    EXPECT_EQ(text->textField()->text, "00:04");
    Step(25);
    EXPECT_EQ(text->textField()->text, "00:03");
    Step(77);
    EXPECT_EQ(text->textField()->text, "00:01");
    EXPECT_FALSE(Engine::HaveAction("PERDIO_ZOMBIE"));
    EXPECT_TRUE(w->Waiting);
    Step();  // the 104th run
    EXPECT_EQ(text->textField()->text, "00:00");
    EXPECT_FALSE(w->Waiting);
    EXPECT_FALSE(timer->visible);
    // The firing run only requests the launch. The steps that follow let the lose flow run and add
    // its flag.
    EXPECT_EQ(E().FriendToLunch, lose);
    Step(3);
    EXPECT_TRUE(Engine::HaveAction("PERDIO_ZOMBIE"));
}

// The cases run in order on one door: enabling starts from the off state that disabling left, and
// removing from the on state that enabling left. Each switch finishes within its single Perform.
TEST_F(WatcherKinds, PointerSwitchesOfItems) {
    Item* door = Prop(*zombie, "mcPuerta", "PUERTA");
    Prepare();
    struct Case {
        const char* kind;
        const char* item;
        bool on;
    } cases[] = {{"DISABLE_EVENTS", "PUERTA", false}, {"ENABLE_EVENTS", "PUERTA", true}, {"REMOVE_EVENTS", "PUERTA", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Task* t = watchers->AddTask(std::string("P") + c.kind, c.kind, "", c.item, "");
        t->ItemName = c.item;
        t->Perform();
        EXPECT_EQ(door->HasMouseEvents, c.on);
        EXPECT_EQ(t->State, TASK_FINISHED);
    }
    // An item name that matches nothing is reported in the log.
    Task* missing = watchers->AddTask("PMISSING", "DISABLE_EVENTS", "", "", "");
    missing->ItemName = "NADA";
    missing->Perform();
    EXPECT_TRUE(LoggedLine("No existe el item:NADA"));
}

}  // namespace
}  // namespace wag
