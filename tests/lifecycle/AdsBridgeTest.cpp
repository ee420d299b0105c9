// The ads bridge over the desktop's scripted advertising service: every way the service can
// answer, from every caller (the pre-roll on the preloader frame, a request-ad task in play, a
// request followed by a show-ad task), ends with the game going on.
#include "engine/Pause.h"
#include "engine/SoundServices.h"
#include "platform/services/ScriptedAds.h"
#include "AdsFixture.h"

namespace wag::test {
namespace {

// Runs each caller against each scripted answer of the advertising service, with a table row
// giving the outcome expected. Begin installs the service with its script and starts the caller:
// the pre-roll on the root's frame 1, or a flow with a request task and perhaps a show task after
// it. Resumed then tells whether play has gone on, by the root's timeline for the pre-roll and by
// the finished flow for the others. The single tests after the table look at moments it does not
// reach, such as the time under an advert, a loader still busy, and the ways the bridge is set up
// or refused.
enum class Caller { PreRoll, Request, Show };

const char* CallerName(Caller c) {
    switch (c) {
        case Caller::PreRoll: return "pre-roll";
        case Caller::Request: return "request";
        case Caller::Show: return "show";
    }
    // The switch handles every enumerator; this return gives the function a value on the path the
    // compiler still sees after it.
    return "";
}

struct Case {
    Caller caller;
    AdsScript script;
    // An advert shown in time costs 1 s for the answer and 3 s on screen, so 4; a request alone
    // ends at 1. Zero means that there is nothing to wait for, and the check for waiting is
    // skipped.
    double resumedAfter;  // seconds until play goes on
    // Set only where an advert came in time for a task in play. The pre-roll leaves it unset even
    // when its advert was shown.
    bool flag;            // "ADS_RETURNED" at the end
    int shown;            // adverts shown
    // True for the late and the missing answers, whoever asked.
    bool timedOut;
    const char* line;  // a line the path logs
};

// GoogleTest finds this overload through the namespace of Case and prints the caller and script on
// a failure, in place of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << CallerName(c.caller) << " / " << ScriptedAds::ScriptName(c.script); }

// The service answers after 1 s, late after 20 s; a shown advert is closed 3 s later; the
// engine gives up after 15 s.
const Case kCases[] = {
    {Caller::PreRoll, AdsScript::Unsupported, 0, false, 0, false, "[AdsBridge] ERROR initializing"},
    {Caller::PreRoll, AdsScript::InTime, 4, false, 1, false, "[AdsBridge] Screen Dismissed.!!!!"},
    {Caller::PreRoll, AdsScript::Late, 15, false, 0, true, "Se alcanzo el timeout para recibir anuncios"},
    {Caller::PreRoll, AdsScript::Fails, 1, false, 0, false, "[AdsBridge] ERROR receiving ad, reason: 'no fill'"},
    {Caller::PreRoll, AdsScript::Never, 15, false, 0, true, "Se alcanzo el timeout para recibir anuncios"},
    {Caller::PreRoll, AdsScript::Busy, 0, false, 0, false, "[AdsBridge] Can't load right now"},

    {Caller::Request, AdsScript::Unsupported, 0, false, 0, false, "No se muestra anuncio"},
    {Caller::Request, AdsScript::InTime, 1, true, 0, false, "[AdsBridge] Received ad:true:320x480"},
    {Caller::Request, AdsScript::Late, 15, false, 0, true, "Se alcanzo el timeout para recibir anuncios"},
    {Caller::Request, AdsScript::Fails, 1, false, 0, false, "[AdsBridge] ERROR receiving ad, reason: 'no fill'"},
    {Caller::Request, AdsScript::Never, 15, false, 0, true, "Se alcanzo el timeout para recibir anuncios"},
    {Caller::Request, AdsScript::Busy, 0, false, 0, false, "[AdsBridge] Can't load right now"},

    {Caller::Show, AdsScript::Unsupported, 0, false, 0, false, "Anuncio no mostrado porque no ShowAds=false"},
    {Caller::Show, AdsScript::InTime, 4, true, 1, false, "[AdsBridge] Screen Dismissed.!!!!"},
    {Caller::Show, AdsScript::Late, 15, false, 0, true, "[AdsBridge] The interstitial is not yet preloaded!"},
    {Caller::Show, AdsScript::Fails, 1, false, 0, false, "[AdsBridge] The interstitial is not yet preloaded!"},
    {Caller::Show, AdsScript::Never, 15, false, 0, true, "[AdsBridge] The interstitial is not yet preloaded!"},
    {Caller::Show, AdsScript::Busy, 0, false, 0, false, "[AdsBridge] The interstitial is not yet preloaded!"},
};

class AdsBridgeTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        ads = &services->ads;  // the headless set's own, delivered each frame
    }
    void Begin(const Case& c) {
        // The script has to be chosen before UseAds, which already initialises the service.
        ads->setScript(c.script);
        UseAds(*ads);
        PassAudioCheck();
        // Music is started first, so that a test can see it fall silent under an advert and come
        // back afterwards.
        E().PlayingSceneMusic = true;
        E().PrevAmbSound = "fondo_halloween";
        SoundServices::PlayMusic();
        if (c.caller == Caller::PreRoll) {
            // The fixture leaves the root on frame 7, while the pre-roll belongs to frame 1.
            root->gotoAndStop(1);
            E().Started = false;  // the pre-roll comes before the engine starts
            // With loading already over, the end of the pre-roll alone decides when the root plays
            // on.
            Main::S().GameLoaded = true;
            Main::IMA_Initialize();
            // A failed initialisation can turn ShowAds off; then nothing is requested and the root
            // has to play on by itself.
            if (Main::S().ShowAds) Main::IMA_RequestPreloaderAd();
            return;
        }
        Friend* flow = Flow("ANUNCIO");
        request = flow->AddTask("PEDIR", "REQUEST_AD", "", Value(""), "START");
        // The show task names PEDIR as its predecessor, so it starts once the request is done. For
        // a plain request, show stays null, and Resumed relies on that.
        if (c.caller == Caller::Show) show = flow->AddTask("MOSTRAR", "SHOW_AD", "", Value(""), "PEDIR");
        Start(flow);
    }
    bool Resumed(const Case& c) {
        if (c.caller == Caller::PreRoll) return root->isPlaying();  // the root plays on from its frame 1
        // The flow must have left the engine and each task must have reached State 3; a null show
        // counts as done.
        return !E().curFlowFriend && request->State == 3 && (!show || show->State == 3);
    }

    ScriptedAds* ads = nullptr;
    Task* request = nullptr;
    Task* show = nullptr;
};

// Gives 18 instances, 3 callers times 6 answers, while the single tests stay on the plain fixture
// and run once.
class EveryAnswer : public AdsBridgeTest, public ::testing::WithParamInterface<Case> {};

// The time is checked from both sides. For a row of 4 s it steps 3.5 s and expects waiting, then 1
// s more and expects play, then 21 s more to see that nothing disturbs it.
TEST_P(EveryAnswer, FromEveryCallerEndsWithPlayGoingOn) {
    {
        const Case& c = GetParam();
        Begin(c);
        if (c.resumedAfter > 0) {
            Step(FramesFor(c.resumedAfter - 0.5));
            EXPECT_FALSE(Resumed(c)) << "still waiting for the service";
        }
        // Rows without a wait get 0.2 s, a few frames for the flow to start and finish.
        Step(FramesFor(c.resumedAfter > 0 ? 1 : 0.2));
        EXPECT_TRUE(Resumed(c)) << "play goes on";
        // For a timeout at 15 s this brings the total to 25.5 s, well past the late answer at 20
        // s.
        Step(FramesFor(25 - c.resumedAfter));  // a late advert comes in meanwhile
        EXPECT_TRUE(Resumed(c));
        EXPECT_EQ(Engine::HaveAction("ADS_RETURNED"), c.flag);
        EXPECT_EQ(ads->shows, c.shown);
        EXPECT_EQ(E().AdTimedOut, c.timedOut);
        EXPECT_FALSE(E().ShowingAd);
        EXPECT_FALSE(Pause::RootChildShows("mcAdBackground"));
        // Both task pointers have to be empty again, or a later answer would still find a task to
        // act on.
        EXPECT_EQ(E().RequestAdTask, nullptr);
        EXPECT_EQ(E().ShowAdTask, nullptr);
        EXPECT_GE(CountLogged(c.line), 1) << c.line;
        if (c.caller != Caller::PreRoll) {
            // An assertion that stops the test, because the next line reads through the channel.
            ASSERT_TRUE(E().SceneMusicChannel) << "the music is back";
            EXPECT_TRUE(E().SceneMusicChannel->playing());
        }
        if (c.script == AdsScript::Late) {
            EXPECT_EQ(CountLogged("[AdsBridge] Received ad:"), 1) << "the late advert came";
            EXPECT_EQ(CountLogged("[AdsBridge] Showing preloaded interstitial."), 0) << "and was not shown";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AdsBridge, EveryAnswer, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Names of parameterised tests may hold only letters, digits and
                             // underscores, so the hyphen of "pre-roll" has to go. Wrapping in
                             // std::string compares the text; comparing two char pointers would
                             // compare addresses.
                             return std::string(CallerName(info.param.caller)) == "pre-roll"
                                        ? std::string("PreRoll_") + ScriptedAds::ScriptName(info.param.script)
                                        : std::string(CallerName(info.param.caller)) + "_" +
                                              ScriptedAds::ScriptName(info.param.script);
                         });

TEST_F(AdsBridgeTest, AShownAdvertCoversPlayUntilThePlayerClosesIt) {
    // Begin reads only the caller and the script, so the other values have no effect here.
    const Case c{Caller::Show, AdsScript::InTime, 4, true, 1, false, ""};
    Begin(c);
    // At 1.2 s the advert has arrived, at 1 s, and is on screen until 4 s: the request is done and
    // the show task is the one that waits.
    Step(FramesFor(1.2));
    ASSERT_EQ(request->State, 3);
    ASSERT_EQ(ads->shows, 1);
    EXPECT_TRUE(E().ShowingAd);
    EXPECT_EQ(E().ShowAdTask, show);
    EXPECT_TRUE(Pause::RootChildShows("mcAdBackground"));
    EXPECT_FALSE(E().SceneMusicChannel) << "silent under the advert";
    EXPECT_EQ(CountLogged("[AdsBridge] Screen Presented."), 1);
    // Now at 4.2 s, just after the advert closes.
    Step(FramesFor(3));
    EXPECT_EQ(show->State, 3);
    EXPECT_FALSE(E().ShowingAd);
}

TEST_F(AdsBridgeTest, APreRollOverBeforeLoadingEndsWaitsForTheLoader) {
    Begin({Caller::PreRoll, AdsScript::Fails, 1, false, 0, false, ""});
    // Begin marks the game as loaded, so this has to come after it and before the failure arrives
    // at 1 s.
    Main::S().GameLoaded = false;
    Clip* preloader = Child(*root, "mcPreloader");
    preloader->visible = false;
    Step(FramesFor(1.5));
    EXPECT_EQ(root->currentFrame(), 1);
    // The end of the pre-roll leaves the root on frame 1 and passes the resume on to the loader,
    // with the preloader showing again.
    EXPECT_TRUE(Main::S().ResumeWhenLoaded);
    EXPECT_TRUE(preloader->visible);
    EXPECT_EQ(CountLogged("Juego aun no carga ... anuncio listo ... esperamos al loader"), 1);
}

// UseAds initialises once by itself, so the service sees one init out of three calls. The unit id
// comes from the root property that UseAds sets.
TEST_F(AdsBridgeTest, TheServiceIsInitialisedOnceWithTheAccountSettings) {
    ads->setScript(AdsScript::InTime);
    UseAds(*ads);
    Main::IMA_Initialize();
    Main::IMA_Initialize();
    EXPECT_EQ(ads->inits, 1);
    EXPECT_TRUE(ads->testDevice) << "a test build asks for test adverts";
    EXPECT_TRUE(Bridge()->Initialized);
    Bridge()->RequestAd2();
    EXPECT_EQ(ads->lastUnitId, "pub-test/0000000002");
}

TEST_F(AdsBridgeTest, WithoutAnAccountIdTheServiceIsNotUsedAndAdvertsGoOff) {
    ads->setScript(AdsScript::InTime);
    // UseAds cannot serve here because it sets the application id; its other steps are repeated
    // without it.
    Services platform = services->services();
    platform.ads = ads;
    Lifecycle::Install(Engine::Services(), platform);
    Main::S().IsApp = true;
    Main::S().ShowAds = true;
    Main::InitAdsManager();  // no AdsAppId on the root, none in the environment of the tests
    Main::IMA_Initialize();
    // A bridge does exist at this point: the missing id is noticed when it initialises, not when
    // it is made.
    EXPECT_FALSE(Bridge()->Initialized);
    EXPECT_FALSE(Main::S().ShowAds);
    EXPECT_EQ(CountLogged("[AdsBridge] ERROR initializing the advertising extension: no application id is set"), 1);
}

// Each condition is tried alone, first no application build, then an unknown library name. ShowAds
// is turned on again in between because the first refusal turned it off.
TEST_F(AdsBridgeTest, OnlyAnApplicationBuildWithTheKnownLibraryGetsABridge) {
    Main::S().ShowAds = true;
    Main::S().IsApp = false;
    Main::InitAdsManager();
    EXPECT_FALSE(Bridge());
    EXPECT_FALSE(Main::S().ShowAds);

    Main::S().ShowAds = true;
    Main::S().IsApp = true;
    root->setProp("AdsLibraryName", Value("OTRA"));
    Main::InitAdsManager();
    EXPECT_FALSE(Bridge());
    EXPECT_FALSE(Main::S().ShowAds);
    EXPECT_EQ(CountLogged("la libreria de anuncios no esta soportada: OTRA"), 1);
}

TEST_F(AdsBridgeTest, BannersAndRewardedVideoOnlyLog) {
    ads->setScript(AdsScript::InTime);
    UseAds(*ads);
    Main::IMA_Initialize();
    AdsBridge& b = *Bridge();
    b.ToggleVisibility();
    EXPECT_TRUE(b.BannerVisible) << "no banner yet: the flip is taken back";
    EXPECT_EQ(CountLogged("cant change visibility - do you have an ad loaded?"), 1);
    // Once a banner has been asked for, the same toggle holds and the flag ends false.
    b.ShowBannerBottomCenter();
    b.ToggleVisibility();
    EXPECT_FALSE(b.BannerVisible);
    b.PreloadRewardedVideo();
    b.showPendingRewardedVideo();
    EXPECT_EQ(CountLogged("Can't load right now- did you wait for the old rewarded video to finish?"), 1);
    EXPECT_EQ(CountLogged("The rewarded video is not yet preloaded!"), 1);
}

}  // namespace
}  // namespace wag::test
