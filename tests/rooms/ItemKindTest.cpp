// The ITEM kind on the test room's clips: plays that wait for their cue frame, plays that do not
// wait and stop at the next cue, the whole-clip sub-kinds of clips with more than two frames,
// fades and resizes frame by frame, and the one-step sub-kinds.
#include "RoomFixture.h"

namespace wag::test {
namespace {

// The cases build a task on one item that acts on another, start it with StartFlow and step the
// room with Frames, reading the task's State and the target clip in between. A played clip keeps
// in its fields the task that waits for it, and the cue frame finishes that task and stops the
// clip; at rest the fields hold the engine's NullTask. Waiting plays, fades and stepped resizes
// stay open after StartFlow, so their starting values must be read before the first frame. Where a
// case runs several flows, UntilIdle lets one end before the next starts.
class ItemKindTest : public RoomTest {
protected:
    // Frames until the task ends (at most n); answers the frames it took.
    int UntilFinished(Task* t, int n = 80) {
        int k = 0;
        // The state is tested before each step, so a task that is already finished takes 0 frames.
        // A task that never ends gives n, which is why callers check State afterwards.
        for (; k < n && t->State != TASK_FINISHED; ++k) Frames();
        return k;
    }
};

// A segment played from its label runs to the first cue frame after it and rests there.
struct SegmentCase {
    std::string label;
    // The frame the clip must rest on, not the number of frames it plays.
    int cue;
};

class SegmentTest : public ItemKindTest, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(SegmentTest, WaitingPlayEndsAtTheCueFrameAndTheClipRestsThere) {
    Task* t = ItemTask(baul, "GOTOANDPLAY", "PUERTA", GetParam().label, "WAIT");
    StartFlow(t);
    Clip* graph = Graph(puerta);
    EXPECT_EQ(t->State, TASK_STARTED);
    // This link is how the cue frame finds the task it has to finish.
    EXPECT_EQ(ClipFieldsOf(*graph).WaitingTask, t);
    EXPECT_TRUE(ClipFieldsOf(*graph).Animating);
    UntilFinished(t);
    EXPECT_EQ(t->State, TASK_FINISHED);
    EXPECT_EQ(graph->currentFrame(), GetParam().cue);
    EXPECT_FALSE(graph->isPlaying());
    EXPECT_FALSE(ClipFieldsOf(*graph).Animating);
    // Further frames show that the clip has stopped and was not just passing the cue.
    Frames(10);
    EXPECT_EQ(graph->currentFrame(), GetParam().cue);
    UntilIdle();
    EXPECT_EQ(Engine::S().curFlowFriend, nullptr);
}

TEST_P(SegmentTest, PlayWithoutWaitEndsAtOnceAndTheClipStopsAtTheNextCue) {
    Task* t = ItemTask(baul, "GOTOANDPLAY", "PUERTA", GetParam().label, "NO_WAIT");
    StartFlow(t);
    Clip* graph = Graph(puerta);
    // NO_WAIT ends the task inside StartFlow, while the clip has only begun to move.
    EXPECT_EQ(t->State, TASK_FINISHED);
    EXPECT_TRUE(graph->isPlaying());
    // The limit of 60 frames keeps a clip that never stops from hanging the test.
    for (int k = 0; k < 60 && graph->isPlaying(); ++k) Frames();
    EXPECT_EQ(graph->currentFrame(), GetParam().cue);
    EXPECT_EQ(t->State, TASK_FINISHED);
    Frames(10);
    EXPECT_EQ(graph->currentFrame(), GetParam().cue);
}

INSTANTIATE_TEST_SUITE_P(Door, SegmentTest,
                         ::testing::Values(SegmentCase{"Dispara", 6}, SegmentCase{"Dispara2", 35}));

TEST_F(ItemKindTest, TheClickFlowGoesOnAfterTheDoorReachesItsCue) {
    Tap(kPuerta);
    Clip* graph = Graph(puerta);
    EXPECT_TRUE(graph->isPlaying());
    EXPECT_FALSE(Has("PUERTA_ABIERTA"));
    // The flag is checked before each step, so it must be absent on every frame seen before the
    // cue. The bound on the frame number also ends the loop if the clip runs past 6.
    while (graph->isPlaying() && graph->currentFrame() < 6) {
        EXPECT_FALSE(Has("PUERTA_ABIERTA")) << "frame " << graph->currentFrame();
        Frames();
    }
    EXPECT_EQ(graph->currentFrame(), 6);
    UntilIdle();
    EXPECT_TRUE(Has("PUERTA_ABIERTA"));
}

TEST_F(ItemKindTest, AWrappedGraphRestsOnItsLookAndACueThenChangesNothing) {
    Clip* graph = Graph(puerta);
    EXPECT_EQ(graph->currentFrame(), 1);
    EXPECT_FALSE(graph->isPlaying());
    // An idle clip holds the engine's NullTask, not a null pointer.
    EXPECT_EQ(ClipFieldsOf(*graph).WaitingTask, Engine::S().NullTask);
    // Played by hand through a cue while it holds the idle task: the clip plays on.
    graph->gotoAndPlay(5);
    // From frame 5 two steps lead through the cue on 6 to frame 7. No real task is waiting, so the
    // cue neither stops the clip nor finishes anything.
    Frames(2);
    EXPECT_EQ(graph->currentFrame(), 7);
    EXPECT_TRUE(graph->isPlaying());
}

TEST_F(ItemKindTest, AClipOfThreeFramesIsDrivenWholeAndKeepsTheRewrittenSubKind) {
    // The item's own clip is the target here, not the mcGraph inside it as with the door.
    Clip* clip = reloj->Movie.get();
    Task* play = ItemTask(baul, "GOTOANDPLAY", "RELOJ", "Suena", "WAIT");
    StartFlow(play);
    // Starting the task rewrites its SubType in place, so the task carries the new word from then
    // on.
    EXPECT_EQ(play->SubType, "GOTOANDPLAYMC");
    EXPECT_EQ(play->mcTarget.get(), clip);
    EXPECT_EQ(ClipFieldsOf(*clip).WaitingTask, play);
    UntilFinished(play);
    EXPECT_EQ(play->State, TASK_FINISHED);
    // No cue is needed here: the play ends on the last of the three frames.
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_FALSE(clip->isPlaying());
    UntilIdle();
    // A second run keeps the whole-clip form.
    StartFlow(play);
    EXPECT_EQ(play->SubType, "GOTOANDPLAYMC");
    UntilIdle();

    Task* stop = ItemTask(baul, "GOTOANDSTOP", "RELOJ", "Suena");
    StartFlow(stop);
    EXPECT_EQ(stop->SubType, "GOTOANDSTOPMC");
    // The label Suena is on frame 2, so the stop rests there while the play above went on to 3.
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_FALSE(ClipFieldsOf(*clip).Animating);
}

TEST_F(ItemKindTest, GoToAndStopPutsTheIdleTaskBackSoALaterCueFinishesNothing) {
    Task* play = ItemTask(baul, "GOTOANDPLAY", "PUERTA", "Dispara", "NO_WAIT");
    StartFlow(play);
    UntilIdle();
    // The earlier play left the door on its cue frame, so the return to frame 1 is a real change.
    Task* stop = ItemTask(baul, "GOTOANDSTOP", "PUERTA", "Normal");
    StartFlow(stop);
    Clip* graph = Graph(puerta);
    EXPECT_EQ(graph->currentFrame(), 1);
    EXPECT_EQ(ClipFieldsOf(*graph).WaitingTask, Engine::S().NullTask);
    EXPECT_EQ(stop->State, TASK_FINISHED);
}

TEST_F(ItemKindTest, AMissingLabelIsLoggedAndTheClipStaysWhereItWas) {
    Task* t = ItemTask(baul, "GOTOANDSTOP", "PUERTA", "Cerrada");
    StartFlow(t);
    // The log names the clip inside the item, mcGraph, not the item PUERTA.
    EXPECT_TRUE(LoggedLine("El movie: mcGraph no tiene definido el label:Cerrada"));
    EXPECT_EQ(Graph(puerta)->currentFrame(), 1);
}

TEST_F(ItemKindTest, AMissingItemIsLoggedAndTheTaskEnds) {
    Task* t = ItemTask(baul, "VISIBLE", "NO_EXISTE");
    StartFlow(t);
    EXPECT_TRUE(LoggedLine("No se encontró el Item:NO_EXISTE!!!!!!!!!!!!!!"));
    // The task must finish even without a target, or the flow would wait on it for good.
    EXPECT_EQ(t->State, TASK_FINISHED);
}

// Fades: the start shows the first opacity, each frame adds the step, the end is exact.
struct FadeCase {
    // Percentages, while the clip's alpha and the frames below run from 0 to 1.
    double from, to;
    int duration;
    std::vector<double> frames;  // opacity after each frame
};

class FadeTest : public ItemKindTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTest, AlphaStepsFrameByFrameToItsEnd) {
    const FadeCase& c = GetParam();
    Task* t = ItemTask(baul, "ALPHA", "COFRE");
    // TWEEN selects the stepped fade; without a mode the task sets val at once, as DirectAlpha
    // shows.
    t->AlphaMode = "TWEEN";
    t->AlphaFrom = c.from;
    t->AlphaTo = c.to;
    t->Duration = c.duration;
    StartFlow(t);
    Clip* clip = cofre->Movie.get();
    EXPECT_DOUBLE_EQ(clip->alpha, c.from / 100);
    EXPECT_EQ(t->State, TASK_PER_FRAME);
    for (size_t k = 0; k < c.frames.size(); ++k) {
        Frames();
        EXPECT_NEAR(clip->alpha, c.frames[k], 1e-12) << "frame " << k + 1;
        // Both sides must agree on each frame, so the task may end neither before nor after the
        // last listed one.
        EXPECT_EQ(t->State == TASK_FINISHED, k + 1 == c.frames.size()) << "frame " << k + 1;
    }
    // The steps may carry rounding errors and are compared loosely, but the last value has to be
    // the target itself.
    EXPECT_DOUBLE_EQ(clip->alpha, c.to / 100);
}

// The step is the difference over the duration: from 0 to 100 in 4 frames it is 0.25, and from 100
// to 50 in 2 frames it is -0.25, giving 0.75 and 0.5.
INSTANTIATE_TEST_SUITE_P(Fades, FadeTest,
                         ::testing::Values(FadeCase{0, 100, 4, {0.25, 0.5, 0.75, 1}},
                                           FadeCase{100, 0, 2, {0.5, 0}},
                                           FadeCase{100, 50, 2, {0.75, 0.5}}));

TEST_F(ItemKindTest, DirectAlphaSetsTheValueAtOnce) {
    Task* t = ItemTask(baul, "ALPHA", "COFRE");
    // The value is a percentage, so 30 becomes an alpha of 0.3.
    t->val = Value(30);
    StartFlow(t);
    EXPECT_DOUBLE_EQ(cofre->Movie->alpha, 0.3);
    EXPECT_EQ(t->State, TASK_FINISHED);
}

TEST_F(ItemKindTest, ResizeStepsEachAxisToItsTargetAndAnAxisAlreadyThereIsDone) {
    Clip* clip = cofre->Movie.get();
    const double w0 = clip->width(), h0 = clip->height();
    // The chest must start at its recorded size, since the sums below take w0 both as the start
    // and as the size the scale applies to.
    ASSERT_DOUBLE_EQ(cofre->OriginalWidth, w0);
    Task* t = ItemTask(baul, "RESIZE", "COFRE");
    // Twice the width in 4 frames adds a quarter of w0 per frame: after the second frame the width
    // is 1.5 * w0.
    t->ResizeScaleX = 2;
    t->ResizeScaleY = 1;
    t->Duration = 4;
    StartFlow(t);
    EXPECT_EQ(t->State, TASK_PER_FRAME);
    // The height is already at its target, so its step is 0 and the width alone decides when the
    // resize ends.
    EXPECT_DOUBLE_EQ(t->DeltaY, 0);
    for (int k = 1; k <= 4; ++k) {
        Frames();
        EXPECT_NEAR(clip->width(), w0 + w0 * k / 4, 1e-9) << "frame " << k;
        EXPECT_NEAR(clip->height(), h0, 1e-9) << "frame " << k;
        // The resize ends on its fourth frame and then refreshes the walk grid under the item.
        EXPECT_EQ(t->State != TASK_PER_FRAME, k == 4) << "frame " << k;
    }
    UntilIdle();
    EXPECT_EQ(t->State, TASK_FINISHED);

    Task* back = ItemTask(baul, "RESIZE_DIRECT", "COFRE");
    // The word ORIGINAL stands in place of a clip name and asks for the item's recorded size,
    // which is set without stepping.
    back->TargetMovieName = "ORIGINAL";
    StartFlow(back);
    EXPECT_NEAR(clip->width(), w0, 1e-9);
    EXPECT_NE(back->State, TASK_PER_FRAME);
}

struct FlipCase {
    double scale;
    std::string sign;
    double expected;
};

class FlipTest : public ItemKindTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(FlipTest, FlipSetsTheSignOfTheHorizontalScaleOnly) {
    Clip* clip = cofre->Movie.get();
    clip->scaleX = GetParam().scale;
    clip->scaleY = 0.8;
    Task* t = ItemTask(baul, "FLIP", "COFRE");
    t->ScaleSign = GetParam().sign;
    StartFlow(t);
    EXPECT_DOUBLE_EQ(clip->scaleX, GetParam().expected);
    EXPECT_DOUBLE_EQ(clip->scaleY, 0.8);
}

// The sign is set, not toggled: -0.8 with NEGATIVE stays -0.8, so running the task twice does no
// harm.
INSTANTIATE_TEST_SUITE_P(Signs, FlipTest,
                         ::testing::Values(FlipCase{0.8, "NEGATIVE", -0.8}, FlipCase{-0.8, "NEGATIVE", -0.8},
                                           FlipCase{-0.8, "POSITIVE", 0.8}, FlipCase{0.8, "POSITIVE", 0.8}));

TEST_F(ItemKindTest, OneStepSubKindsChangeTheirFlagOrPlace) {
    struct Step {
        const char* sub;
        Value val;
        // Evaluated after the task has started. The lambdas capture the test's local pointers by
        // reference, so the steps must not outlive them.
        std::function<bool()> holds;
    };
    Clip* clip = cofre->Movie.get();
    Clip* sceneClip = clip->parent();
    // The order matters because every step acts on the same chest: VISIBLE true and MOUSE_ENABLED
    // only show a change because the step before set the opposite. The last place in the scene's
    // child list is the front and place 0 the back.
    const std::vector<Step> steps = {
        {"VISIBLE", Value(false), [&] { return !clip->visible; }},
        {"VISIBLE", Value(true), [&] { return clip->visible; }},
        {"MOUSE_DISABLED", Value(), [&] { return cofre->MouseBlocked; }},
        {"MOUSE_ENABLED", Value(), [&] { return !cofre->MouseBlocked; }},
        {"ALWAYS_WALKABLE", Value(true), [&] { return cofre->AlwaysWalkable; }},
        {"ALWAYS_FORWARD", Value(true), [&] { return cofre->AlwaysForward; }},
        {"ALWAYS_BACKWARD", Value(true), [&] { return cofre->AlwaysBackward; }},
        {"FORCE_OWNER", Value(true), [&] { return cofre->ForceOwner; }},
        {"BRING_FORWARD", Value(), [&] { return sceneClip->getChildIndex(clip) == sceneClip->numChildren() - 1; }},
        {"SEND_BACKWARD", Value(), [&] { return sceneClip->getChildIndex(clip) == 0; }},
        {"CHANGE_OWNER", Value("mcLanko"), [&] { return cofre->Owner == "mcLanko"; }},
    };
    for (const Step& s : steps) {
        Task* t = ItemTask(baul, s.sub, "COFRE");
        t->val = s.val;
        StartFlow(t);
        EXPECT_TRUE(s.holds()) << s.sub;
        // The change must be there right after the start, but some steps may still have work to
        // do, so TASK_FINISHED is only required once the flow is idle.
        EXPECT_NE(t->State, TASK_PER_FRAME) << s.sub;
        UntilIdle();
        EXPECT_EQ(t->State, TASK_FINISHED) << s.sub;
    }
}

TEST_F(ItemKindTest, ChangeInfoReplacesTheShownNameInEveryLanguage) {
    Task* t = ItemTask(baul, "CHANGE_INFO", "COFRE");
    t->val = Value("Cofre abierto");
    t->nMessages = 1;
    // Messages count from 1: place 0 stays empty and nMessages leaves it out, so one text needs
    // two entries.
    t->Messages = {"", "Cofre abierto"};
    StartFlow(t);
    EXPECT_EQ(cofre->InfoText(), "Cofre abierto");
    EXPECT_EQ(t->State, TASK_FINISHED);
}

}  // namespace
}  // namespace wag::test
