// Sound services with the audio check and the music, and the advert hooks with their time-out.
#include "engine/BackKey.h"
#include "engine/Lifecycle.h"
#include "engine/Pause.h"
#include "engine/SoundServices.h"
#include "world/SceneChangeLinks.h"
#include "AdsFixture.h"
#include "LifecycleFixture.h"

namespace wag::test {
namespace {

// Steps a real engine and reads the outcome from its state, the mixer and the log. Tests that need
// ordinary sounds end the audio check first, since until then only forced ones get a channel. The
// advert tests start a flow with one waiting task, hand that task to the engine as the request or
// show task, and watch it go from state 1 to state 3 when the service answers or the time-out
// fires.
class SoundServicesTest : public LifecycleTest {};

TEST_F(SoundServicesTest, OnlyForcedSoundsPlayBeforeTheAudioCheckEnds) {
    ASSERT_FALSE(E().AudioDetected);
    EXPECT_EQ(SoundServices::PlaySound("puerta"), nullptr);
    EXPECT_EQ(FlowHooks::PlaySound("puerta", 1, 0), nullptr) << "task sounds too";
    E().GameState = GAME_STATE_MENU;
    E().MenuMusicOn = true;
    SoundServices::PlayMusic();
    ASSERT_TRUE(E().MenuMusicChannel) << "the menu music is forced";
    EXPECT_TRUE(E().MenuMusicChannel->playing());
    for (auto& a : E().FrameHandlers) a.clip->removeEventListener(a.id);  // the menu screens
    PassAudioCheck();
    SoundChannelPtr door = SoundServices::PlaySound("puerta");
    ASSERT_TRUE(door);
    EXPECT_TRUE(door->playing());
}

// The start of the menu music and the pause each stop every sound while the check is running.
// Neither may leave the check hanging, or unforced sounds would stay refused for the rest of the
// run.
TEST_F(SoundServicesTest, SoundsStoppedDuringTheAudioCheckDoNotSilenceTheRun) {
    SoundServices::PlayMenuMusic();  // stops every sound, the check with them
    ASSERT_TRUE(stage->back());
    Step();  // the pause stops every sound too
    ASSERT_TRUE(stage->back());
    Step(4);
    PassAudioCheck();
}

TEST_F(SoundServicesTest, AnUnknownSoundIsLoggedAndGivesNothing) {
    PassAudioCheck();
    EXPECT_EQ(SoundServices::PlaySound("trueno"), nullptr);
    EXPECT_EQ(CountLogged("No se ha definido el sonido: trueno debe incluirlo con el comando EditSounds"), 1);
}

// The task ends by the sound's length, not by what is heard: with effects off there is still a
// channel, at volume 0. At 25 frames a second, 2 + 45 = 47 frames are 1.88 s and the task still
// waits; 5 more make 2.08 s, past the 2 s length.
TEST_F(SoundServicesTest, WithEffectsOffAWaitedSoundStillEndsAtItsLength) {
    PassAudioCheck();
    E().SoundOn = false;
    Friend* flow = Flow("PUERTA");
    Task* door = flow->AddTask("SONIDO", "SOUND", "PLAY_WAIT", Value(""), "START");
    door->SoundName = "puerta";
    Start(flow);
    Step(2);
    ASSERT_TRUE(door->SoundChannel);
    EXPECT_EQ(services->mixer.audibleVolume(*door->SoundChannel), 0) << "silent";
    Step(45);  // 1.88 s of the 2 s
    EXPECT_EQ(door->State, 1);
    Step(5);
    EXPECT_EQ(door->State, 3);
}

// The room's ambient sound is music: switching effects off must not silence it.
TEST_F(SoundServicesTest, RoomMusicIsHeardWithEffectsOffAndSilentWithMusicOff) {
    PassAudioCheck();
    E().SoundOn = false;
    E().MusicOn = true;
    SceneLinks::PlayAmbientSoundEx(*scene, "fondo_halloween", false, true);
    ASSERT_TRUE(E().SceneMusicChannel);
    EXPECT_GT(services->mixer.audibleVolume(*E().SceneMusicChannel), 0);

    // With music off the call drops the channel but keeps PlayingSceneMusic set, so the room's
    // music is still known as wanted.
    E().MusicOn = false;
    SceneLinks::PlayAmbientSoundEx(*scene, "fondo_halloween", false, true);
    EXPECT_FALSE(E().SceneMusicChannel) << "remembered, not played";
    EXPECT_TRUE(E().PlayingSceneMusic);
}

// A repeated call keeps the channel that is playing instead of laying a second one over it. After
// StopAllSounds the run's one start is already used, so the channel stays empty.
TEST_F(SoundServicesTest, TheMenuMusicStartsOncePerRun) {
    SoundServices::PlayMenuMusic();
    SoundChannelPtr first = E().MenuMusicChannel;
    SoundServices::PlayMenuMusic();
    EXPECT_EQ(E().MenuMusicChannel, first);
    EXPECT_TRUE(first->playing());
    SoundServices::StopAllSounds();
    EXPECT_FALSE(E().MenuMusicOn);
    SoundServices::PlayMenuMusic();
    EXPECT_FALSE(E().MenuMusicChannel) << "not again in this run";
}

TEST_F(SoundServicesTest, TheMasterVolumeSavesTheSettingsAndTheMusicFollows) {
    PassAudioCheck();
    int saves = 0;
    Engine::Services().SaveSettings = [&] { ++saves; };
    // PlayMusic takes the scene music from these two fields: whether it should sound, and which
    // sound. Both outlive the channel, so raising the volume from 0 can start the same music
    // again.
    E().PlayingSceneMusic = true;
    E().PrevAmbSound = "fondo_halloween";
    SoundServices::PlayMusic();
    ASSERT_TRUE(E().SceneMusicChannel);
    SoundServices::SetMasterVolume(0);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(E().SceneMusicChannel);
    EXPECT_EQ(services->mixer.playingCount(), 0);
    SoundServices::SetMasterVolume(0.5);
    EXPECT_EQ(saves, 2);
    ASSERT_TRUE(E().SceneMusicChannel);
    EXPECT_EQ(E().SceneMusicChannel->soundName(), "fondo_halloween");
    EXPECT_DOUBLE_EQ(services->mixer.masterVolume(), 0.5);
    E().GameOver = true;
    SoundServices::SetMasterVolume(1);
    EXPECT_EQ(saves, 2) << "nothing is saved once the engine has stopped";
}

TEST_F(SoundServicesTest, ThePauseSilencesTheSceneMusicAndTheResumeBringsItBack) {
    PassAudioCheck();
    E().PlayingSceneMusic = true;
    E().PrevAmbSound = "fondo_halloween";
    SoundServices::PlayMusic();
    // Held here because the pause empties the engine's own pointer, and the old channel must still
    // be seen to have stopped.
    SoundChannelPtr music = E().SceneMusicChannel;
    ASSERT_TRUE(stage->back());
    Step();
    EXPECT_FALSE(music->playing());
    EXPECT_FALSE(E().SceneMusicChannel);
    EXPECT_TRUE(E().PlayingSceneMusic) << "the music is meant to come back";
    EXPECT_EQ(CountLogged("PauseGame ... PrevVolume=1"), 1);
    Step(4);
    ASSERT_TRUE(stage->back());
    Step();
    ASSERT_TRUE(E().SceneMusicChannel);
    EXPECT_TRUE(E().SceneMusicChannel->playing());
    EXPECT_EQ(services->mixer.masterVolume(), 1);
}

// An advertising service that takes every request and answers only when told to.
class QuietAds : public NoAds {
public:
    bool available() const override { return true; }
    bool init(const std::string&, bool, std::string*) override { return true; }
    void setListener(Listener l) override { listener = std::move(l); }
    bool loadInterstitial(const std::string&) override { return ++loads, true; }
    bool interstitialReady() const override { return true; }
    bool showInterstitial() override { return true; }
    // The test chooses the moment and the type of the answer. Until setListener has been called
    // the answer goes nowhere.
    void Answer(AdEventType type) {
        AdEvent ev;
        ev.type = type;
        if (listener) listener(ev);
    }
    Listener listener;
    int loads = 0;
};

class AdsTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        UseAds(ads);
        Friend* flow = Flow("ANUNCIO");
        request = flow->AddTask("PEDIR", "PRUEBA", "", Value(""), "START");
        Start(flow);
        // A task already waiting here makes a later state 3 the work of the advert code.
        ASSERT_EQ(request->State, 1);
    }

    QuietAds ads;
    Task* request = nullptr;
};

TEST_F(AdsTest, ARequestThatNeverAnswersTimesOutAndPlayGoesOn) {
    E().RequestAdTask = request;
    Lifecycle::RequestMidRollAd();
    EXPECT_EQ(ads.loads, 1);
    EXPECT_EQ(CountLogged("IMA_RequestMidRollAd()"), 1);
    // The time-out falls between 14.5 s and 15.5 s after the request. ADS_RETURNED stays unset,
    // which tells a time-out from an advert that arrived.
    Step(FramesFor(14.5));
    EXPECT_EQ(request->State, 1) << "still waiting before the time-out";
    Step(FramesFor(1));
    EXPECT_EQ(request->State, 3);
    EXPECT_EQ(E().RequestAdTask, nullptr);
    EXPECT_TRUE(E().AdTimedOut);
    EXPECT_FALSE(Engine::HaveAction("ADS_RETURNED"));
    EXPECT_EQ(CountLogged("Se alcanzó TimerAdcompleteHandler"), 1);
    EXPECT_EQ(CountLogged("IMA_ResumeGame"), 1);
    Step(3);
    EXPECT_EQ(E().curFlowFriend, nullptr) << "the flow ends";
}

TEST_F(AdsTest, AnAdvertThatArrivesRaisesItsFlagAndStopsTheTimeOut) {
    E().RequestAdTask = request;
    Engine::AddAction("ADS_RETURNED");
    Engine::RemoveAction("ADS_RETURNED");
    Lifecycle::RequestMidRollAd();
    Step(10);
    ads.Answer(AdEventType::Received);
    EXPECT_TRUE(Engine::HaveAction("ADS_RETURNED"));
    EXPECT_EQ(request->State, 3);
    // Twenty seconds is well past the point where an unanswered request times out, so a count of 0
    // means the answer stopped the timer.
    Step(FramesFor(20));
    EXPECT_EQ(CountLogged("Se alcanzó TimerAdcompleteHandler"), 0);
    EXPECT_FALSE(E().AdTimedOut);
}

TEST_F(AdsTest, AnAdvertClosingWhileThePauseMenuShowsResumesTheGame) {
    ASSERT_TRUE(stage->back());
    Step(4);
    ASSERT_EQ(E().PauseStep, 3);
    E().ShowingAd = true;
    E().ShowAdTask = request;
    Lifecycle::ShowInterstitialAd();
    EXPECT_TRUE(Pause::RootChildShows("mcAdBackground"));
    // Closing the advert must also end the pause: no second back is sent before the game is
    // playing again.
    ads.Answer(AdEventType::ScreenDismissed);
    EXPECT_FALSE(E().ShowingAd);
    EXPECT_FALSE(Pause::RootChildShows("mcAdBackground"));
    EXPECT_EQ(request->State, 3);
    Step();
    EXPECT_EQ(E().GameState, GAME_STATE_PLAYING);
}

// The last save moves forward by up to 30 s but never beyond the current version. With 10 s the
// gap is 250 frames, less than the 750 of a full push, so it moves 250 and meets NewVersion; with
// 311 s it does not move.
TEST_F(AdsTest, AnAdvertPushesBackASaveAboutToFallDue) {
    Main::S().IsApp = false;  // 25 frames a second
    struct Case {
        double secondsSinceSave;
        double pushedSeconds;
    } cases[] = {{305, 30}, {310, 30}, {311, 0}, {200, 30}, {10, 10}};
    for (const Case& c : cases) {
        E().NewVersionSaved = 100000;
        E().NewVersion = E().NewVersionSaved + static_cast<int>(c.secondsSinceSave * 25);
        const int before = E().NewVersionSaved;
        AutoSave::PushBackAfterAd();
        EXPECT_EQ(E().NewVersionSaved - before, static_cast<int>(c.pushedSeconds * 25)) << c.secondsSinceSave;
        EXPECT_LE(E().NewVersionSaved, E().NewVersion);
    }
}

}  // namespace
}  // namespace wag::test
