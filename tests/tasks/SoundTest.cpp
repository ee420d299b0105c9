// Sound tasks over the headless mixer: waiting for a sound's end, the watch that ends a stalled
// sound, stopping by name, sounds the library does not define, a mixer without a free channel,
// the game without working audio, and pausing and resuming.
#include "FlowFixture.h"
#include "platform/services/Clock.h"
#include "platform/services/HeadlessMixer.h"

namespace wag {
namespace {

using test::FlowTest;

// A mixer that can run out of channels.
class SmallMixer : public HeadlessMixer {
public:
    using HeadlessMixer::HeadlessMixer;
    SoundChannelPtr play(const std::string& name, double startMs, int loops, double volume) override {
        if (full) return nullptr;
        return HeadlessMixer::play(name, startMs, loops, volume);
    }
    bool full = false;
};

class Sounds : public FlowTest {
public:
    void SetUp() override {
        FlowTest::SetUp();
        library.add({"puerta", "", 1000});
        library.add({"musica", "", 5000});
        mixer = std::make_unique<SmallMixer>(library, clock);
        FlowHooks::mixer = mixer.get();
        flow->AddTask("INICIO", "DUMMY", "", Value(""), "START");
    }
    void TearDown() override {
        FlowHooks::mixer = nullptr;
        FlowTest::TearDown();
    }
    Task* Sound(const std::string& id, const std::string& sub, const std::string& name,
                const std::string& after = "INICIO") {
        Task* t = flow->AddTask(id, "SOUND", sub, Value(""), after);
        t->SoundName = name;
        return t;
    }
    // One displayed frame: time passes, the mixer delivers its ends, then the game step's pass.
    void Frame(double ms = 40) {
        clock.advance(ms);
        mixer->onFrame(++frame);
        Pass();
    }
    void Start() {
        Prepare();
        FlowScheduler::InitTasks(flow);
        Pass();
    }

    SoundLibrary library;
    HeadlessClock clock;
    std::unique_ptr<SmallMixer> mixer;
    uint64_t frame = 0;
};

TEST_F(Sounds, AWaitedSoundEndsItsTaskWhenItEnds) {
    Task* t = Sound("SONIDO", "PLAY_WAIT", "puerta");
    Task* next = flow->AddTask("DESPUES", "DUMMY", "", Value(""), "SONIDO");
    Start();
    ASSERT_EQ(t->State, TASK_STARTED);
    EXPECT_TRUE(t->PlayingSound);
    EXPECT_EQ(E().SoundTask, t);
    for (int i = 0; i < 24; ++i) Frame();  // 960 ms
    EXPECT_EQ(t->State, TASK_STARTED);
    Frame();  // the sound ends during this frame's time; its end comes at the frame's start
    Frame();
    EXPECT_EQ(t->State, TASK_FINISHED);
    EXPECT_FALSE(t->PlayingSound);
    EXPECT_EQ(t->SoundChannel, nullptr);
    EXPECT_EQ(next->State, TASK_FINISHED);
    EXPECT_FALSE(LoggedContaining("a la fuerza"));
}

TEST_F(Sounds, AStalledSoundIsEndedByForceAfterFiftyStillFrames) {
    Task* t = Sound("SONIDO", "PLAY_WAIT", "musica");
    Start();  // started in pass 1
    int pass = 1;
    while (t->State == TASK_STARTED && pass < 100) {
        Frame(0);  // the clock stands still: so does the sound
        ++pass;
    }
    // Pass 2 notes the position; passes 3 to 53 see it unchanged, and the 51st still look ends it.
    EXPECT_EQ(pass, 53);
    EXPECT_EQ(t->State, TASK_FINISHED);
    EXPECT_TRUE(LoggedLine("Terminamos sonido asincrono: SONIDO  a la fuerza"));
    EXPECT_EQ(mixer->playingCount(), 0);
}

TEST_F(Sounds, MovingPlaybackResetsTheStallCount) {
    Task* t = Sound("SONIDO", "PLAY_WAIT", "musica");
    Start();
    for (int i = 0; i < 40; ++i) Frame(0);
    Frame(10);
    EXPECT_EQ(t->SoundStallCount, 0);
    for (int i = 0; i < 40; ++i) Frame(0);
    EXPECT_EQ(t->State, TASK_STARTED);
}

TEST_F(Sounds, ASoundTheLibraryDoesNotDefineStopsTheEngine) {
    for (const char* sub : {"PLAY_WAIT", "PLAY_ASYNC"}) {
        SCOPED_TRACE(sub);
        Task* t = Sound("SONIDO", sub, "no_existe");
        Start();
        EXPECT_TRUE(LoggedLine("CRITICAL ERROR: No se pudo lanzar el sonido: no_existe"));
        EXPECT_TRUE(E().GameOver);
        EXPECT_EQ(t->State, TASK_FINISHED);
        TearDown();
        SetUp();
    }
}

TEST_F(Sounds, ADefinedSoundWithoutAFreeChannelNeverStopsTheEngine) {
    mixer->full = true;
    Task* wait = Sound("ESPERA", "PLAY_WAIT", "puerta");
    Task* async = Sound("ASYNC", "PLAY_ASYNC", "puerta");
    Start();
    EXPECT_FALSE(E().GameOver);
    EXPECT_FALSE(LoggedContaining("CRITICAL ERROR"));
    EXPECT_EQ(async->State, TASK_FINISHED);
    EXPECT_FALSE(async->PlayingSound);
    // The waited one goes unheard and ends at its next watch.
    EXPECT_EQ(wait->State, TASK_STARTED);
    Frame();
    EXPECT_EQ(wait->State, TASK_FINISHED);
    Passes(3);
    EXPECT_FALSE(Running(flow));
}

TEST_F(Sounds, StopEndsEveryPlayingSoundOfThatName) {
    Task* a = Sound("A", "PLAY_ASYNC", "musica");
    Task* b = Sound("B", "PLAY_ASYNC", "musica");
    Task* other = Sound("C", "PLAY_ASYNC", "puerta");
    Sound("PARA", "STOP", "musica", "A");
    Start();
    Frame();
    EXPECT_FALSE(a->PlayingSound);
    EXPECT_FALSE(b->PlayingSound);
    EXPECT_EQ(a->SoundChannel, nullptr);
    EXPECT_TRUE(other->PlayingSound);
    EXPECT_EQ(mixer->playingCount(), 1);
}

TEST_F(Sounds, StopOfANameOnlyTheRoomsAmbientSoundCarriesStopsThatSound) {
    int ambientStops = 0;
    FlowHooks::stopSceneAmbientSound = [&] { ++ambientStops; };
    scene->AmbientalSound = "viento";
    E().PlayingSceneMusic = true;
    Task* stop = Sound("PARA", "STOP", "viento");
    Start();
    EXPECT_EQ(ambientStops, 1);
    EXPECT_EQ(stop->State, TASK_FINISHED);
    E().PlayingSceneMusic = false;
    stop->Perform();
    EXPECT_EQ(ambientStops, 1);
}

TEST_F(Sounds, StopAllSoundsFirstSilencesWhatPlays) {
    Sound("A", "PLAY_ASYNC", "musica");
    Task* b = Sound("B", "PLAY_ASYNC", "puerta", "A");
    b->StopAllSounds = true;
    Start();
    Frame();
    EXPECT_EQ(mixer->playingCount(), 1);
    EXPECT_TRUE(b->SoundChannel && b->SoundChannel->playing());
}

TEST_F(Sounds, WithoutWorkingAudioTheTaskWaitsItsExtraFramesInstead) {
    E().AudioDetected = false;
    Task* t = Sound("SONIDO", "PLAY_WAIT", "puerta");
    t->SoundExtraWait = 20;
    t->WaitFramesAtEnd = 10;
    Start();
    EXPECT_EQ(mixer->playingCount(), 0);
    EXPECT_EQ(t->WaitFramesAtEnd, 30);
    EXPECT_EQ(t->State, TASK_END_WAIT);
    int passes = 0;
    while (t->State == TASK_END_WAIT && passes < 100) {
        Pass();
        ++passes;
    }
    EXPECT_EQ(passes, 31);
}

TEST_F(Sounds, APausedSoundResumesWhereItWasOrFromTheStartWhenItLoops) {
    struct Row {
        const char* name;
        int loops;
        double playedMs;
        double resumedAt;
        double leftMs;  // playing time left after the resume
    };
    for (const Row& r : {Row{"musica", 1, 2000, 2000, 3000}, Row{"puerta", 3, 1500, 0, 3000}}) {
        SCOPED_TRACE(r.name);
        Task* t = Sound("SONIDO", "PLAY_WAIT", r.name);
        t->Loops = r.loops;
        Start();
        Frame(r.playedMs);
        t->PauseSound();
        EXPECT_EQ(t->SoundChannel, nullptr);
        EXPECT_EQ(mixer->playingCount(), 0);
        EXPECT_DOUBLE_EQ(t->PlayingSoundPosition, r.playedMs > 1000 && r.loops > 1 ? 500 : r.playedMs);
        // The game is paused: time passes, no game step runs.
        clock.advance(10000);
        mixer->onFrame(++frame);
        EXPECT_EQ(t->State, TASK_STARTED);
        t->ResumeSound();
        ASSERT_NE(t->SoundChannel, nullptr);
        EXPECT_DOUBLE_EQ(t->SoundChannel->position(), r.resumedAt);
        Frame(r.leftMs - 10);
        EXPECT_EQ(t->State, TASK_STARTED);
        Frame(20);
        Frame(0);
        EXPECT_EQ(t->State, TASK_FINISHED);
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace wag
