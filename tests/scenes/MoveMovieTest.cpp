// MOVE and MOVIE kinds inside running flows: stepped moves landing on their target, moves onto
// a flow item's target point, the walk-grid bases a move frees, fades, labels, clip look-ups
// and the waits for a clip's cue frame.
#include <cmath>

#include "RoomsFixture.h"
#include "platform/Symbol.h"

namespace wag::test {
namespace {

// Runs scripted move and clip tasks through the flow scheduler and checks the resulting positions,
// alphas, frames and task states. A test puts tasks on a flow, configures them, then calls Start,
// which indexes the items and already runs the first step, so effects can be seen before any pass.
// ProcessFlows then advances the flow by one pass at a time. MoveTest supplies a room with a box
// to move and a lever that usually owns the flow; MovieTest adds a door clip with labelled frames.
// Task fields must be set before Start, since the first step reads them.
class MoveTest : public RoomsTest {
protected:
    void SetUp() override {
        // The base SetUp goes first: it resets the engine and creates the root clip that
        // RoomWithHero hangs the room on.
        RoomsTest::SetUp();
        room = RoomWithHero("CUARTO_LAB", "LAB", 50, 50);
        // Prop adds to the current room, which is the one RoomWithHero has just registered.
        box = Prop("CAJA", 200, 100, 20, 20);
        lever = Prop("PALANCA", 0, 0, 10, 10);
        Box(*room->Movie.get(), "mcGuia", 100, 100, 0, 0)->x = 0;
    }
    // Passes until the move is over (the clip's Moving flag drops); the clip's x after each, the
    // start step's first.
    std::vector<double> XsUntilDone(Clip* c, int limit = 40) {
        std::vector<double> xs{c->x};
        // The limit keeps a move that never drops its Moving flag from hanging the test: at most
        // 40 passes run by default, giving 41 positions.
        while (ClipFieldsOf(*c).Moving && limit-- > 0) {
            FlowScheduler::ProcessFlows();
            xs.push_back(c->x);
        }
        return xs;
    }
    Scene* room = nullptr;
    Item* box = nullptr;
    Item* lever = nullptr;
};

// The box starts at x 200 and the target clip stands at 100, so ten frames mean 10 units a step:
// 190 after Start, 180 after the first pass, 100 after the ninth. The y values already agree, so y
// must not change.
TEST_F(MoveTest, ATweenOfTenFramesLandsExactlyOnItsTargetOnTheTenthStep) {
    Clip* target = Box(*room->Movie.get(), "mcDestino", 0, 0, 0, 0);
    target->x = 100;
    target->y = 100;
    Task* move = FlowTask(lever, "MOVE", "ITEM", Value(""));
    move->ItemName = "CAJA";
    move->MoveMode = "TWEEN";
    move->TargetMovieName = "mcDestino";
    move->Duration = 10;
    Start(room);
    Clip* c = box->Movie.get();
    EXPECT_TRUE(ClipFieldsOf(*c).Moving);

    const std::vector<double> xs = XsUntilDone(c);
    ASSERT_EQ(xs.size(), 10u);  // the start step and nine frames
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_DOUBLE_EQ(xs[i], 190 - 10.0 * i) << "step " << i + 1;
    EXPECT_EQ(c->y, 100);
    EXPECT_TRUE(E().CheckVisibilityEnterFrame);
    // The finish then blocks the box's base again at its new place, which takes its passes.
    PassesUntilEnd();
    EXPECT_EQ(move->State, TASK_FINISHED);
}

// Distances are relative to the box's start at (200, 100), while endX and endY are positions in
// the room. A delta is a step size, and an empty duration leaves the task without a frame count.
struct TweenCase {
    const char* name;
    double distanceX, distanceY, deltaX, deltaY;
    std::optional<int> duration;
    bool fastTesting;
    double endX, endY;
    size_t steps;  // positions seen until the end, the start step's included
};

class Tween : public MoveTest, public ::testing::WithParamInterface<TweenCase> {};

TEST_P(Tween, ReachesItsEndOnItsLastStep) {
    const TweenCase& k = GetParam();
    // Set before Start because the move's first step runs inside it.
    if (k.fastTesting) root->setProp("FastTesting", true);
    Task* move = FlowTask(lever, "MOVE", "ITEM", Value(""));
    move->ItemName = "CAJA";
    move->MoveMode = "TWEEN";
    move->DistanceX = k.distanceX;
    move->DistanceY = k.distanceY;
    move->DeltaX = k.deltaX;
    move->DeltaY = k.deltaY;
    move->Duration = k.duration;
    Start(room);
    Clip* c = box->Movie.get();
    // Counts positions rather than passes: a count of 1 means the move was already over when Start
    // returned.
    EXPECT_EQ(XsUntilDone(c).size(), k.steps);
    EXPECT_DOUBLE_EQ(c->x, k.endX);
    EXPECT_DOUBLE_EQ(c->y, k.endY);
}

// With 30 units in 3 frames the box goes 210, 220, 230, and the start step makes that three
// positions. The uneven case moves 10 / 3 units a step, which has no exact binary value, yet must
// still end on 210. The fast testing case has a duration of 10 but is at its end after the start
// step.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tween,
    ::testing::Values(TweenCase{"onlyXSteps", 30, 0, 0, 0, 3, false, 230, 100, 3},
                      TweenCase{"bothAxes", -40, 20, 0, 0, 4, false, 160, 120, 4},
                      // A step given without a distance is the distance too.
                      TweenCase{"stepTakenAsDistance", 0, 0, 0, 5, std::nullopt, false, 200, 105, 2},
                      TweenCase{"uneven", 10, 0, 0, 0, 3, false, 210, 100, 3},
                      TweenCase{"fastTestingJumps", -50, 0, 0, 0, 10, true, 150, 100, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// No mode, target clip or stance is set here, only the word TARGET. The task must find mcTarget
// inside the clip of the item that owns the flow and write its path into TargetMovieName. The
// point is in the exit's coordinates, so the hero lands at 300 + 30, 0 + 40. IZQUIERDA in the
// item's ID gives the stance LEFT.
TEST_F(MoveTest, ADirectMoveOntoTheFlowItemsTargetTakesItsFacingFromTheID) {
    Item* exit = Prop("SALIDA_IZQUIERDA", 300, 0, 10, 10);
    Clip* point = Box(*exit->Movie.get(), "mcTarget", 0, 0, 0, 0);
    point->x = 30;
    point->y = 40;
    std::vector<std::string> stances;
    // The hook keeps a reference to a local vector, so it may run only while this test body does;
    // TearDown resets the hooks afterwards.
    FlowHooks::standCharacter = [&](Task& t) { stances.push_back(t.Position); };
    Task* move = FlowTask(exit, "MOVE", "MOVIE_CHARACTER", Value(""));
    move->ItemName2 = "TARGET";
    Start(room);

    Clip* hero = room->Personaje.get();
    EXPECT_EQ(hero->x, 330);
    EXPECT_EQ(hero->y, 40);
    EXPECT_EQ(move->TargetMovieName, "mcSALIDA_IZQUIERDA.mcTarget");
    EXPECT_EQ(move->Position, "LEFT");
    EXPECT_EQ(stances, std::vector<std::string>{"LEFT"});
    EXPECT_EQ(move->ProcessProximity, true);
    EXPECT_FALSE(ClipFieldsOf(*hero).Moving);
}

// The second task waits for the first and moves the hero's item by the same distance, so the two
// differ only in what is moved. Both items are marked for a new base scan, but only the prop's
// task asks for a terrain refresh.
TEST_F(MoveTest, MovingAPropFreesItsBaseButMovingTheControlledCharacterDoesNot) {
    struct Call {
        std::string id;
        bool block;
    };
    std::vector<Call> calls;
    // Replaces the real base blocking with a recorder, so the walk grid itself is not under test
    // here.
    SceneLinks::blockItemBase = [&](Scene&, Item& i, bool block, bool) { calls.push_back({i.ID, block}); };
    Task* prop = FlowTask(lever, "MOVE", "ITEM", Value(""));
    prop->ItemName = "CAJA";
    prop->DistanceX = 5;
    Task* self = flow->AddTask("T2", "MOVE", "ITEM", Value(""), "T1");
    self->ItemName = "WAGBERT_LAB";
    self->DistanceX = 5;
    Start(room);
    PassesUntilEnd();

    // One call for the two moves: the box being freed. A second entry would mean that the hero's
    // base had been freed too.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, "CAJA");
    EXPECT_FALSE(calls[0].block);
    EXPECT_TRUE(box->ReScanBase);
    EXPECT_TRUE(prop->pRefreshTerrain);
    EXPECT_FALSE(self->pRefreshTerrain);
    EXPECT_TRUE(room->CurCharacterItem->ReScanBase);
    EXPECT_EQ(self->State, TASK_FINISHED);
}

// A missing item or clip lets the flow carry on, so its task still finishes. A tween without its
// target has no end point to step towards and sets GameOver instead.
TEST_F(MoveTest, MissingClipsAreLoggedAndFinishOrStopTheEngine) {
    struct Fault {
        const char* sub;
        const char* item;
        const char* movie;
        const char* mode;
        const char* target;
        const char* line;
        bool stops;
    };
    const Fault faults[] = {
        {"ITEM", "NADA", "", "DIRECT", "", "FATAL ERROR: NO SE ENCONTRO EL ITEM: NADA !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!", false},
        {"MOVIE", "", "mcNoHay", "DIRECT", "", "EL MOVIE :mcNoHay NO EXISTE EN LA ESCENA ACTUAL", false},
        {"ITEM", "CAJA", "", "TWEEN", "mcNoHay", "El TargetMovie es undefined", true},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.line);
        // Each case needs a fresh engine and log, or a line from the case before could satisfy
        // LoggedPart. SetUp also replaces room, box and lever, so no pointer may be kept from one
        // round to the next. The framework calls SetUp and TearDown once more around the whole
        // body, so both must bear being repeated.
        SetUp();
        Task* move = FlowTask(lever, "MOVE", f.sub, Value(""));
        move->ItemName = f.item;
        move->MovieName = f.movie;
        move->MoveMode = f.mode;
        move->TargetMovieName = f.target;
        Start(room);
        EXPECT_TRUE(LoggedPart(f.line));
        EXPECT_EQ(E().GameOver, f.stops);
        if (!f.stops) {
            PassesUntilEnd();
            EXPECT_EQ(move->State, TASK_FINISHED);
        }
        TearDown();
    }
}

// Adds a ten-frame door clip to the room, with labels on frames 3 and 7. It is stopped at
// creation, so a door found playing was set going by a task.
class MovieTest : public MoveTest {
protected:
    void SetUp() override {
        MoveTest::SetUp();
        SymbolDef def;
        def.name = "Puerta";
        def.totalFrames = 10;
        def.labels = {{"Abre", 3}, {"Cierra", 7}};
        // The library is a member so that the definition behind this pointer lives as long as the
        // test.
        symbol = &library.add(std::move(def));
        door = room->Movie->addChild(Clip::fromSymbol(*symbol, "mcPuertaFondo"));
        door->stop();
    }
    Task* MovieTask(const std::string& sub, const std::string& path) {
        Task* t = FlowTask(lever, "MOVIE", sub, Value(""));
        t->MovieName = path;
        return t;
    }
    SymbolLibrary library;
    const SymbolDef* symbol = nullptr;
    Clip* door = nullptr;
};

// DeltaAlpha is in percent while clip alpha runs from 0 to 1, so 5 adds 0.05 a pass. The start
// step only sets the alpha to 0, hence 1 / 0.05 = 20 passes.
TEST_F(MovieTest, AFadeWithAStepInPercentChangesTheAlphaByHundredthsUntilItsEnd) {
    Task* fade = MovieTask("ALPHA", "mcPuertaFondo");
    fade->AlphaMode = "TWEEN";
    fade->DeltaAlpha = 5;
    Start(room);
    EXPECT_EQ(door->alpha, 0);
    EXPECT_EQ(fade->State, TASK_PER_FRAME);
    FlowScheduler::ProcessFlows();
    EXPECT_NEAR(door->alpha, 0.05, 1e-12);
    int frames = 1;
    while (fade->State != TASK_FINISHED && frames < 50) {
        FlowScheduler::ProcessFlows();
        ++frames;
    }
    EXPECT_EQ(frames, 20);
    // Compared exactly, unlike the first step, so the fade must end on 1 itself and not on a sum
    // of rounded steps.
    EXPECT_EQ(door->alpha, 1);
}

// From 100 to 40 percent in 3 frames is -20 percent a pass, or -0.2 in clip alpha.
TEST_F(MovieTest, AFadeDownByDurationAndTheDirectAlphaThatIgnoresIt) {
    Task* down = MovieTask("ALPHA_TWEEN", "mcPuertaFondo");
    down->AlphaFrom = 100;
    down->AlphaTo = 40;
    down->Duration = 3;
    Task* direct = flow->AddTask("T2", "MOVIE", "ALPHA_DIRECT", Value(50), "T1");
    Clip* other = Box(*room->Movie.get(), "mcOtra", 0, 0, 5, 5);
    direct->MovieName = "mcOtra";
    direct->Duration = 10;
    Start(room);
    EXPECT_EQ(door->alpha, 1);
    std::vector<double> alphas;
    while (down->State != TASK_FINISHED && alphas.size() < 10) {
        FlowScheduler::ProcessFlows();
        alphas.push_back(door->alpha);
    }
    ASSERT_EQ(alphas.size(), 3u);
    EXPECT_NEAR(alphas[0], 0.8, 1e-12);
    EXPECT_NEAR(alphas[1], 0.6, 1e-12);
    EXPECT_NEAR(alphas[2], 0.4, 1e-12);
    EXPECT_TRUE(LoggedPart("DeltaAlpha=-0.2"));
    // No pass runs after the loop, so the direct task must have started and set its alpha in the
    // same pass that finished the fade, despite its duration of 10.
    EXPECT_EQ(other->alpha, 0.5);
}

// Six chained tasks work on the same door. Most name it by its bare name, which has to be looked
// up in the room; T2 uses the path that starts at the room's clip. T3 to T6 must still find the
// door after T2 has hidden it.
TEST_F(MovieTest, OneStepSubKindsAndAPathFoundOnlyInsideTheRoom) {
    Task* flip = MovieTask("FLIP", "mcPuertaFondo");
    flip->ScaleSign = "NEGATIVE";
    Task* hide = flow->AddTask("T2", "MOVIE", "VISIBLE", Value(false), "T1");
    hide->MovieName = "mcCuartoLab.mcPuertaFondo";
    Task* raise = flow->AddTask("T3", "MOVIE", "BRING_FORWARD", Value(""), "T2");
    raise->MovieName = "mcPuertaFondo";
    Box(*door, "mcBase", 0, 0, 1, 1);
    Task* helpers = flow->AddTask("T4", "MOVIE", "HIDE_HELPERS", Value(""), "T3");
    helpers->MovieName = "mcPuertaFondo";
    Task* stop = flow->AddTask("T5", "MOVIE", "GOTOANDSTOP", Value(""), "T4");
    stop->MovieName = "mcPuertaFondo";
    stop->Label = "Cierra";
    Task* missing = flow->AddTask("T6", "MOVIE", "GOTOANDSTOP", Value(""), "T5");
    missing->MovieName = "mcPuertaFondo";
    missing->Label = "Rota";
    Start(room);
    PassesUntilEnd();

    EXPECT_LT(door->scaleX, 0);
    EXPECT_FALSE(door->visible);
    // Children are drawn bottom first, so the last index is the front.
    EXPECT_EQ(room->Movie->getChildAt(room->Movie->numChildren() - 1), door);
    EXPECT_FALSE(door->getChildByName("mcBase")->visible);
    // Still the frame of Cierra: the unknown label in the last task moves nothing.
    EXPECT_EQ(door->currentFrame(), 7);
    EXPECT_TRUE(LoggedPart("MOVIE GOTOANDSTOP El movie:mcPuertaFondo no tiene definido el label: Rota"));
    EXPECT_EQ(missing->State, TASK_FINISHED);
}

// Passes alone must not end a waiting task; it stays started until something calls Finish through
// the clip's WaitingTask. The test makes that call itself in place of a cue frame.
TEST_F(MovieTest, AWaitingAnimationEndsAtTheClipsCueAndANoWaitOneStopsThere) {
    Task* wait = MovieTask("GOTOANDPLAY", "mcPuertaFondo");
    wait->Label = "Abre";
    wait->CompletionMode = "WAIT";
    Start(room);
    EXPECT_TRUE(door->isPlaying());
    EXPECT_EQ(door->currentFrame(), 3);
    for (int i = 0; i < 3; ++i) FlowScheduler::ProcessFlows();
    EXPECT_EQ(wait->State, TASK_STARTED);
    EXPECT_EQ(wait->AniMovieTarget.get(), door);

    // The clip's cue frame calls the task it waits for.
    ClipFieldsOf(*door).WaitingTask->Finish();
    EXPECT_EQ(wait->State, TASK_FINISHED);
    // The link goes back to the engine's null task rather than to a null pointer.
    EXPECT_EQ(ClipFieldsOf(*door).WaitingTask, E().NullTask);
    // It stops at its cue even though the door's timeline would play on.
    EXPECT_FALSE(door->isPlaying());
    EXPECT_FALSE(ClipFieldsOf(*door).Animating);
    door->advanceTimeline();
    EXPECT_EQ(door->currentFrame(), 3);
    // Runs the first flow out before MovieTask points `flow` at another one, because
    // PassesUntilEnd watches only that pointer.
    PassesUntilEnd();

    Task* noWait = MovieTask("GOTOANDPLAY", "mcPuertaFondo");
    noWait->Label = "Abre";
    Start(room);
    EXPECT_EQ(noWait->State, TASK_FINISHED);
    EXPECT_TRUE(door->isPlaying());
    // The task is over already, yet a call through the clip's link must still stop the door at its
    // cue.
    ClipFieldsOf(*door).WaitingTask->Finish();
    EXPECT_FALSE(door->isPlaying());
    EXPECT_FALSE(ClipFieldsOf(*door).Animating);
}

}  // namespace
}  // namespace wag::test
