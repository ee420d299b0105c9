// The order of one Stage::step: input, services, timelines, enter-frame, frame scripts,
// exit-frame; and how scripts and listeners may change the tree while it runs.
#include "TimelineFixture.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace wag::test {
namespace {

struct LoggingService : FrameService {
    void onFrame(uint64_t frame) override { eventLog().push_back("service:" + std::to_string(frame)); }
};

class FrameClockTest : public TimelineTest {};

TEST_F(FrameClockTest, OneStepRunsInputServicesEnterScriptsExitInThatOrder) {
    lib.add(symbolDef("Main", 3));
    Stage stage(800, 600);
    stage.setRoot(Clip::fromSymbol(*lib.find("Main"), "main"));
    ClipPtr off = Clip::create("offstage");  // frame listeners reach clips off the stage too
    Clip* main = stage.root();
    main->addEventListener(EventType::ExitFrame, [](Event&) { eventLog().push_back("exit:main"); });
    off->addEventListener(EventType::EnterFrame, [](Event&) { eventLog().push_back("enter:off"); });
    main->addEventListener(EventType::EnterFrame, [](Event& e) {
        eventLog().push_back("enter:" + e.currentTarget->name);
    });
    off->addEventListener(EventType::ExitFrame, [](Event&) { eventLog().push_back("exit:off"); });
    stage.top().addEventListener(EventType::KeyDown, [](Event& e) {
        eventLog().push_back("key:" + std::to_string(e.keyCode));
    });
    LoggingService service;
    stage.addService(&service);
    struct Second : FrameService {
        void onFrame(uint64_t) override { eventLog().push_back("second"); }
    } second;
    stage.addService(&second);
    stage.addService(&service);  // already there: stays first

    stage.queueKeyDown(32);
    EXPECT_EQ(takeLog(), Log{});  // queued, not delivered
    stage.step();
    EXPECT_EQ(takeLog(), (Log{"key:32", "service:1", "second", "enter:off", "enter:main", "main:1", "exit:main", "exit:off"}));
    stage.step();
    EXPECT_EQ(takeLog(), (Log{"service:2", "second", "enter:off", "enter:main", "main:2", "exit:main", "exit:off"}));
    stage.removeService(&service);
    stage.removeService(&second);
    stage.step();
    stage.step();  // plays on past the last frame back to frame 1
    EXPECT_EQ(takeLog(), (Log{"enter:off", "enter:main", "main:3", "exit:main", "exit:off", "enter:off",
                              "enter:main", "main:1", "exit:main", "exit:off"}));
    EXPECT_EQ(stage.frameCount(), 4u);
}

// A service that another one takes off the stage during the frame, as a game going away takes
// its services with it, is not called on that frame: it may already be gone.
TEST_F(FrameClockTest, AServiceRemovedByAnEarlierOneInTheSameFrameIsNotCalled) {
    Stage stage(800, 600);
    LoggingService later;
    struct Remover : FrameService {
        Stage* stage = nullptr;
        FrameService* victim = nullptr;
        void onFrame(uint64_t) override {
            eventLog().push_back("remover");
            stage->removeService(victim);
        }
    } remover;
    remover.stage = &stage;
    remover.victim = &later;
    stage.addService(&remover);
    stage.addService(&later);
    stage.step();
    EXPECT_EQ(takeLog(), Log{"remover"});
    stage.step();
    EXPECT_EQ(takeLog(), Log{"remover"});
}

TEST_F(FrameClockTest, JumpFromCodeRunsTheTargetScriptOnceBeforeReturning) {
    lib.add(symbolDef("Main", 5));
    Stage stage(800, 600);
    stage.setRoot(Clip::fromSymbol(*lib.find("Main"), "main"));
    stage.step();
    Clip* main = stage.root();
    takeLog();

    struct Case {
        std::function<void(Clip&)> jump;
        Log log;
        int frame;
        bool playing;
    };
    const Case cases[] = {
        {[](Clip& c) { c.gotoAndStop(4); }, {"main:4"}, 4, false},
        {[](Clip& c) { c.gotoAndStop(4); }, {}, 4, false},         // already there: nothing runs
        {[](Clip& c) { c.gotoAndPlay(4); }, {}, 4, true},          // still nothing, but plays
        {[](Clip& c) { c.gotoAndStop(99); }, {"main:5"}, 5, false},  // past the end: last frame
        {[](Clip& c) { c.prevFrame(); }, {"main:4"}, 4, false},
        {[](Clip& c) { c.nextFrame(); }, {"main:5"}, 5, false},
        {[](Clip& c) { c.nextFrame(); }, {}, 5, false},  // no frame after the last
        {[](Clip& c) { c.gotoAndPlay(1); }, {"main:1"}, 1, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        cases[i].jump(*main);
        EXPECT_EQ(takeLog(), cases[i].log);
        EXPECT_EQ(main->currentFrame(), cases[i].frame);
        EXPECT_EQ(main->isPlaying(), cases[i].playing);
    }

    // A stopped clip runs nothing more on the following steps.
    main->gotoAndStop(3);
    takeLog();
    stage.step();
    stage.step();
    EXPECT_EQ(takeLog(), Log{});
}

TEST_F(FrameClockTest, JumpInsideAFrameScriptRunsTheTargetAndDropsNothingElse) {
    lib.add(symbolDef("Main", 4));
    Stage stage(800, 600);
    stage.setRoot(Clip::fromSymbol(*lib.find("Main"), "main"));
    // Frame 2 sends the playhead to 4 from inside the script phase; frame 4 stops it there.
    scriptHooks()["main:2"] = [](Clip& c) { c.gotoAndPlay(4); };
    scriptHooks()["main:4"] = [](Clip& c) { c.stop(); };
    stage.step();
    stage.step();
    EXPECT_EQ(takeLog(), (Log{"main:1", "main:2", "main:4"}));
    stage.step();
    EXPECT_EQ(takeLog(), Log{});
    EXPECT_EQ(stage.root()->currentFrame(), 4);
}

TEST_F(FrameClockTest, EnterFrameJumpReplacesTheQueuedScriptOfTheFrameEntered) {
    lib.add(symbolDef("Main", 4));
    Stage stage(800, 600);
    stage.setRoot(Clip::fromSymbol(*lib.find("Main"), "main"));
    stage.step();
    takeLog();
    Clip* main = stage.root();
    ListenerId id = main->addEventListener(EventType::EnterFrame, [main](Event&) { main->gotoAndStop(4); });
    stage.step();  // the timeline enters 2, the listener moves on to 4: only 4's script runs
    EXPECT_EQ(takeLog(), Log{"main:4"});
    main->removeEventListener(id);
}

TEST_F(FrameClockTest, ListenersAddedOrRemovedDuringDispatchTakeEffectSafely) {
    Stage stage(800, 600);
    stage.setRoot(Clip::create("main"));
    Clip* main = stage.root();
    ClipPtr a = Clip::create("a");
    ClipPtr b = Clip::create("b");
    main->addChild(a);
    main->addChild(b);
    ClipRef bRef = b->ref();
    b.reset();
    ListenerId late = 0;
    // a's listener destroys b (whose listener comes later in the same dispatch) and adds a new
    // listener, which must wait for the next frame.
    a->addEventListener(EventType::EnterFrame, [&](Event&) {
        eventLog().push_back("a");
        if (Clip* bc = bRef.get()) {
            main->removeChild(bc);
            late = main->addEventListener(EventType::EnterFrame, [](Event&) { eventLog().push_back("late"); });
        }
    });
    bRef->addEventListener(EventType::EnterFrame, [](Event&) { eventLog().push_back("b"); });
    // A listener that removes itself runs once.
    ListenerId self = 0;
    self = main->addEventListener(EventType::EnterFrame, [&](Event&) {
        eventLog().push_back("once");
        main->removeEventListener(self);
    });
    stage.step();
    EXPECT_FALSE(bRef);
    EXPECT_EQ(takeLog(), (Log{"a", "once"}));
    stage.step();
    EXPECT_EQ(takeLog(), (Log{"a", "late"}));
}

// Code that runs inside the timeline phase (here a warning handler, reached while a keyframe
// child is built) may change the tree the clock is walking: no clip is freed under the walk,
// each clip that was there before moves once, and a clip added meanwhile waits for the next step.
TEST_F(FrameClockTest, TreeChangedWhileTheTimelinesAdvanceIsWalkedSafely) {
    lib.add(symbolDef("Prop", 5, ""));
    SymbolDef walker = symbolDef("Walker", 3, "");
    walker.children.push_back(placement("ghost", "NoSuchSymbol", 2, 2));  // warns when built
    lib.add(walker);
    struct Case {
        const char* what;
        std::function<void(Clip& main, ClipRef& added)> change;
        std::map<std::string, int> frames;  // after the step; 0: destroyed
    };
    auto child = [](Clip& main, const char* n) { return main.getChildByName(n); };
    const Case cases[] = {
        {"drop a later sibling", [&](Clip& m, ClipRef&) { m.removeChild(child(m, "b")); },
         {{"walker", 2}, {"a", 2}, {"b", 0}, {"c", 2}}},
        {"drop the clip that is moving", [&](Clip& m, ClipRef&) { m.removeChild(child(m, "walker")); },
         {{"walker", 0}, {"a", 2}, {"b", 2}, {"c", 2}}},
        {"drop the whole document", [&](Clip& m, ClipRef&) { m.parent()->removeChild(&m); },
         {{"walker", 0}, {"a", 0}, {"b", 0}, {"c", 0}}},
        {"add a clip in front", [&](Clip& m, ClipRef& added) {
             added = m.addChildAt(Clip::fromSymbol(*lib.find("Prop"), "d"), 0);
             added->runFirstFrame();
         },
         {{"walker", 2}, {"a", 2}, {"b", 2}, {"c", 2}, {"d", 1}}},
        {"swap two later siblings", [&](Clip& m, ClipRef&) { m.swapChildren(child(m, "a"), child(m, "c")); },
         {{"walker", 2}, {"a", 2}, {"b", 2}, {"c", 2}}},
        {"move a later sibling into another", [&](Clip& m, ClipRef&) { child(m, "a")->addChild(child(m, "b")->shared()); },
         {{"walker", 2}, {"a", 2}, {"b", 2}, {"c", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage(800, 600);
        stage.setRoot(Clip::create("main"));
        Clip* main = stage.root();
        std::map<std::string, ClipRef> refs;
        refs["walker"] = main->addChild(Clip::fromSymbol(*lib.find("Walker"), "walker"));
        for (const char* n : {"a", "b", "c"}) refs[n] = main->addChild(Clip::fromSymbol(*lib.find("Prop"), n));
        stage.step();  // first frames
        ClipRef added;
        bool changed = false;
        setPlatformWarningHandler([&](const std::string&) {
            if (!std::exchange(changed, true)) c.change(*main, added);
        });
        stage.step();
        setPlatformWarningHandler([this](const std::string& m) { warnings.push_back(m); });
        EXPECT_TRUE(changed);
        if (added) refs["d"] = added;
        ASSERT_EQ(refs.size(), c.frames.size());
        for (const auto& [name, frame] : c.frames) {
            Clip* clip = refs[name].get();
            EXPECT_EQ(clip ? clip->currentFrame() : 0, frame) << name;
        }
        stage.step();  // the walk after the change is an ordinary one
        if (Clip* d = added.get()) { EXPECT_EQ(d->currentFrame(), 2); }
    }
}

TEST_F(FrameClockTest, FrameRateIsClamped) {
    Stage stage(800, 600);
    struct Case {
        double set, expect;
    };
    for (Case c : {Case{30, 30}, Case{0, 1}, Case{-5, 1}, Case{1000, 250}, Case{250, 250}, Case{1, 1}}) {
        stage.setFrameRate(c.set);
        EXPECT_EQ(stage.frameRate(), c.expect) << c.set;
    }
}

TEST_F(FrameClockTest, ClipCreatedByCodeRunsItsFirstFrameOnceOnTheNextStep) {
    lib.add(symbolDef("Prop", 3));
    Stage stage(800, 600);
    stage.setRoot(Clip::create("main"));
    stage.step();
    stage.root()->addChild(Clip::fromSymbol(*lib.find("Prop"), "prop"));
    EXPECT_EQ(takeLog(), Log{});  // building runs no script
    stage.step();
    EXPECT_EQ(takeLog(), Log{"prop:1"});  // it stays on frame 1 for this step
    stage.step();
    EXPECT_EQ(takeLog(), Log{"prop:2"});

    ClipPtr other = Clip::fromSymbol(*lib.find("Prop"), "other");
    other->runFirstFrame();
    other->runFirstFrame();
    EXPECT_EQ(takeLog(), Log{"other:1"});
}

// A clip that started before the clock reached it (its first frame run from code) leaves the
// clock nothing to start; clips added later anywhere below still start on the next step, once.
TEST_F(FrameClockTest, ClipsStartedFromCodeLeaveLaterArrivalsToStartOnTheNextStep) {
    lib.add(symbolDef("Prop", 3));
    lib.add(symbolDef("Still", 1));
    Stage stage(800, 600);
    stage.setRoot(Clip::create("main"));
    Clip* room = stage.root()->addChild(Clip::create("room"));
    Clip* shelf = room->addChild(Clip::create("shelf"));
    stage.step();
    Clip* early = shelf->addChild(Clip::fromSymbol(*lib.find("Still"), "early"));
    early->runFirstFrame();
    EXPECT_EQ(takeLog(), Log{"early:1"});
    stage.step();
    stage.step();
    EXPECT_EQ(takeLog(), Log{});  // nothing runs twice

    Clip* box = shelf->addChild(Clip::create("box"));
    box->addChild(Clip::fromSymbol(*lib.find("Prop"), "deep"));
    room->addChild(Clip::fromSymbol(*lib.find("Still"), "near"));
    stage.step();
    EXPECT_EQ(takeLog(), (Log{"deep:1", "near:1"}));  // in tree order
    stage.step();
    EXPECT_EQ(takeLog(), Log{"deep:2"});
    ClipPtr held = room->removeChild(shelf);
    held->getChildByName("box")->addChild(Clip::fromSymbol(*lib.find("Still"), "away"));
    stage.step();
    EXPECT_EQ(takeLog(), Log{});  // off the stage: waits
    room->addChild(held);
    stage.step();
    EXPECT_EQ(takeLog(), (Log{"deep:3", "away:1"}));
}

TEST_F(FrameClockTest, OnlyTimelinesOnTheStageAdvance) {
    lib.add(symbolDef("Prop", 5));
    Stage stage(800, 600);
    stage.setRoot(Clip::create("main"));
    Clip* prop = stage.root()->addChild(Clip::fromSymbol(*lib.find("Prop"), "prop"));
    stage.step();
    stage.step();
    EXPECT_EQ(prop->currentFrame(), 2);
    ClipPtr held = stage.root()->removeChild(prop);
    stage.step();
    EXPECT_EQ(prop->currentFrame(), 2);
    stage.root()->addChild(held);
    stage.step();
    EXPECT_EQ(prop->currentFrame(), 3);
    EXPECT_EQ(takeLog(), (Log{"prop:1", "prop:2", "prop:3"}));
    // A clip with no timeline that is told to play has one frame to stay on.
    Clip* empty = stage.root()->addChild(Clip::create("empty"));
    stage.step();
    empty->play();
    stage.step();
    EXPECT_EQ(empty->currentFrame(), 1);
}


// The clock leaves out subtrees where nothing plays; a clip that plays still moves one frame a
// step wherever it is, hidden or not, however it came to play or to be there.
TEST_F(FrameClockTest, AClipThatPlaysMovesOneFrameAStepWhereverItIs) {
    struct Case {
        const char* name;
        bool scripted;  // a frame script (Rec) or a plain animation
        // Sets things up under `quiet` (a hidden container deep in the tree where nothing else
        // plays) after one step; answers the clip that should play from the next step.
        std::function<Clip*(SymbolLibrary&, Clip& quiet, Clip& other)> setUp;
    };
    auto build = [](SymbolLibrary& lib, const char* sym) { return Clip::fromSymbol(*lib.find(sym), "anim"); };
    const Case cases[] = {
        {"built playing inside a hidden room", false,
         [&](SymbolLibrary& lib, Clip& quiet, Clip&) { return quiet.addChild(build(lib, "Anim")); }},
        {"stopped, then told to play from code", true,
         [&](SymbolLibrary& lib, Clip& quiet, Clip&) {
             Clip* c = quiet.addChild(build(lib, "Rec5"));
             c->stop();
             c->play();
             return c;
         }},
        {"sent playing from a stop", false,
         [&](SymbolLibrary& lib, Clip& quiet, Clip&) {
             Clip* c = quiet.addChild(build(lib, "Anim"));
             c->gotoAndStop(2);
             c->gotoAndPlay(1);
             return c;
         }},
        {"moved playing from one container to another", false,
         [&](SymbolLibrary& lib, Clip& quiet, Clip& other) {
             Clip* c = other.addChild(build(lib, "Anim"));
             return quiet.addChild(c->shared());
         }},
        {"taken off, stopped, put back and played", true,
         [&](SymbolLibrary& lib, Clip& quiet, Clip& other) {
             Clip* c = other.addChild(build(lib, "Rec5"));
             ClipPtr held = other.removeChild(c);
             held->stop();
             quiet.addChild(held);
             held->play();
             return held.get();
         }},
        {"a playing child of a container added from off the stage", false,
         [&](SymbolLibrary& lib, Clip& quiet, Clip&) {
             ClipPtr box = Clip::create("box");
             Clip* c = box->addChild(build(lib, "Anim"));
             quiet.addChild(box);
             return c;
         }},
        {"moved up the list it is in", false,
         [&](SymbolLibrary& lib, Clip& quiet, Clip&) {
             Clip* c = quiet.addChild(build(lib, "Anim"));
             quiet.addChild(Clip::create("above"));
             quiet.addChild(c->shared());
             return c;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SymbolLibrary lib;
        lib.add(symbolDef("Anim", 5, ""));
        lib.add(symbolDef("Rec5", 5));
        Stage stage(800, 600);
        stage.setRoot(Clip::create("main"));
        Clip* room = stage.root()->addChild(Clip::create("room"));
        room->visible = false;  // a parked room
        Clip* quiet = room->addChild(Clip::create("shelf"))->addChild(Clip::create("quiet"));
        Clip* other = stage.root()->addChild(Clip::create("other"));
        stage.step();
        takeLog();
        Clip* anim = c.setUp(lib, *quiet, *other);
        ASSERT_NE(anim, nullptr);
        stage.step();  // a clip new to the stage runs its first frame instead of moving
        int from = anim->currentFrame();
        takeLog();
        for (int s = 1; s <= 3; ++s) {
            stage.step();
            EXPECT_EQ(anim->currentFrame(), (from - 1 + s) % 5 + 1) << "step " << s;
        }
        if (c.scripted) {
            EXPECT_EQ(takeLog().size(), 3u);
        }
        // Stopped, it stays, and plays again when told.
        anim->stop();
        stage.step();
        int stoppedAt = anim->currentFrame();
        stage.step();
        EXPECT_EQ(anim->currentFrame(), stoppedAt);
        anim->nextFrame();  // steps on and stops
        const int next = std::min(stoppedAt + 1, 5);
        EXPECT_EQ(anim->currentFrame(), next);
        stage.step();
        EXPECT_EQ(anim->currentFrame(), next);
        anim->play();
        stage.step();
        EXPECT_EQ(anim->currentFrame(), next % 5 + 1);
    }
}

// A service may add and remove services while the step calls them: one removed is not called
// again, not even later in the same step; one added is called from the next step on; and every
// step goes by the list as it stands then, step after step.
TEST_F(FrameClockTest, ServicesAddedOrRemovedByAServiceCountFromTheRightStep) {
    Stage stage(800, 600);
    struct Named : FrameService {
        std::string name;
        std::function<void()> then;  // once, at the next call
        void onFrame(uint64_t frame) override {
            eventLog().push_back(name + ":" + std::to_string(frame));
            if (auto once = std::exchange(then, nullptr)) once();
        }
    };
    Named first, second, third;
    first.name = "first", second.name = "second", third.name = "third";
    stage.addService(&first);
    stage.addService(&second);
    stage.step();
    EXPECT_EQ(takeLog(), (Log{"first:1", "second:1"}));

    // Each round one service swaps another for a third while the step calls them: the one taken
    // away is skipped at once (or was called already), the one added waits for the next step.
    struct Round {
        Named* actor;
        Named* removed;
        Named* added;
        Log swapping, after;
    };
    const Round rounds[] = {
        {&first, &second, &third, {"first:2"}, {"first:3", "third:3"}},
        {&third, &first, &second, {"first:4", "third:4"}, {"third:5", "second:5"}},
    };
    for (const Round& r : rounds) {
        r.actor->then = [&stage, &r] {
            stage.removeService(r.removed);
            stage.addService(r.added);
        };
        stage.step();
        EXPECT_EQ(takeLog(), r.swapping) << r.actor->name;
        stage.step();
        EXPECT_EQ(takeLog(), r.after) << r.actor->name;
    }
    stage.removeService(&third);
    stage.removeService(&second);
    stage.step();
    EXPECT_EQ(takeLog(), Log{});
}

}  // namespace
}  // namespace wag::test
