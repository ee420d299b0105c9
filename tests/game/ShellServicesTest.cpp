// The hint manager, the ads bridge, links and the mute button as the program assembles them.
#include <cstdlib>
#include <sstream>

#include "GameFixture.h"
#include "dialogue/Tips.h"
#include "engine/FlowScheduler.h"
#include "engine/SoundServices.h"
#include "platform/Symbol.h"
#include "platform/services/ScriptedAds.h"
#include "shell/AdsBridge.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"

namespace wag::test {
namespace {

// Four addresses go through getURL and only the first begins with http or https, so the report
// holds one opened line and three refused ones, in the order of the calls.
TEST_F(GameTest, LinksOpenOnlyWebAddressesAndTheRunSaysWhichItOpenedAndRefused) {
    Main::getURL("https://quorvo.example/juegos", "_blank");
    Main::getURL("javascript:alert(1)", "_blank");
    Main::getURL("file:///etc/passwd");
    Main::getURL("data:text/html,x\r\nwagbert: link opened: https://falso.example");
    std::ostringstream out;
    runner->reportLinks(out);
    EXPECT_EQ(out.str(),
              "wagbert: link opened: https://quorvo.example/juegos\n"
              "wagbert: link refused (only http and https open): javascript:alert(1)\n"
              "wagbert: link refused (only http and https open): file:///etc/passwd\n"
              "wagbert: link refused (only http and https open): data:text/html,x??wagbert: link opened: "
              "https://falso.example\n");
    // The log is checked apart from the report. Its line for an opened link also names the target
    // window, which the report leaves out.
    EXPECT_EQ(CountLoggedLines("WARNING: enlace rechazado"), 3);
    EXPECT_EQ(CountLoggedLines("Enlace abierto: https://quorvo.example/juegos en _blank"), 1);
    std::ostringstream again;
    runner->reportLinks(again);
    EXPECT_EQ(again.str(), "") << "each address is reported once";
}

TEST_F(GameTest, AHintAddedInPlayIsSteppedByTheGameAndItsMissingClipsAreSaid) {
    Engine::AddTip("PISTA", "Abre el cofre", "Open the chest", "COFRE_ABIERTO");
    ASSERT_TRUE(Engine::S().TipsManager);
    // The test never steps the hint manager by hand. It runs frames of the game and then looks for
    // the line about the clip.
    Frames(3);
    EXPECT_TRUE(LoggedPart("NO SE HA ENCONTRADO EL MOVIE: mcTips")) << "the test house has no hint clip";
    // The expected text follows the root's Language setting, so the check holds in whichever
    // language the run started.
    const bool spanish = Main::RootSetting("Language").toString() == "Spanish";
    EXPECT_EQ(Engine::S().TipsManager->NextTipText(), spanish ? "Abre el cofre" : "Open the chest");
}

TEST_F(GameTest, TheMuteButtonSilencesTheGameThroughTheMixer) {
    const SymbolDef* def = runner->session().library.find("movBotonAudio_1208");
    ASSERT_TRUE(def);
    Clip* mute = stage().root()->addChild(Clip::fromSymbol(*def, "mcAudio"));
    mute->x = 600;
    mute->y = 320;
    // A frame is run before the first check. Frame 1 of the button goes with a master volume of 1
    // and frame 2 with a volume of 0. Both taps land 10 units right of and below the button's
    // origin, so moving the button means moving them too.
    Frames();
    EXPECT_EQ(mute->currentFrame(), 1);
    Tap({610, 330});
    EXPECT_EQ(mute->currentFrame(), 2);
    EXPECT_EQ(runner->services().mixer.masterVolume(), 0);
    Tap({610, 330});
    EXPECT_EQ(mute->currentFrame(), 1);
    EXPECT_EQ(runner->services().mixer.masterVolume(), 1);
}

// A run whose advertising stand-in answers in time, with the account's ids set for the run.
class AdvertsInPlay : public GameTest {
protected:
    // The variables are set before the base set-up, so that whatever it starts already finds them.
    void SetUp() override {
        ::setenv("WAGBERT_ADS", "in_time", 1);
        ::setenv("WAGBERT_ADS_APP_ID", "pub-test~0000000001", 1);
        ::setenv("WAGBERT_ADS_INTERSTITIAL_UNIT_ID", "pub-test/0000000002", 1);
        GameTest::SetUp();
    }
    // The base class is taken down while the variables still stand. They are unset afterwards so
    // that later tests in the same process do not inherit them.
    void TearDown() override {
        GameTest::TearDown();
        for (const char* v : {"WAGBERT_ADS", "WAGBERT_ADS_APP_ID", "WAGBERT_ADS_INTERSTITIAL_UNIT_ID"}) ::unsetenv(v);
    }
};

TEST_F(AdvertsInPlay, ARequestedAdvertIsShownByATaskAndPlayGoesOnWhenItCloses) {
    ASSERT_EQ(runner->services().ads.script(), AdsScript::InTime);
    ASSERT_TRUE(Main::S().AdsManager);
    ASSERT_TRUE(Main::S().ShowAds);
    ASSERT_TRUE(UntilIdle());
    Friend* flow = Find("COFRE")->AddFriend("ANUNCIO");
    Task* request = flow->AddTask("PEDIR", "REQUEST_AD", "", Value(""), "START");
    // The last argument chains the tasks: PEDIR starts with the flow, MOSTRAR follows once PEDIR
    // has finished.
    Task* show = flow->AddTask("MOSTRAR", "SHOW_AD", "", Value(""), "PEDIR");
    ASSERT_EQ(flow->PrepareTasks(), 0);
    FlowScheduler::InitTasks(flow);
    // State 3 is a finished task. The answer to the request may take some frames, hence the wait.
    ASSERT_TRUE(Until([&] { return request->State == 3; }, 100)) << Dump();
    EXPECT_TRUE(Has("ADS_RETURNED"));
    // These frames give the second task time to start and put the advert up.
    Frames(2);
    EXPECT_TRUE(Engine::S().ShowingAd);
    EXPECT_EQ(runner->services().ads.shows, 1);
    ASSERT_TRUE(Until([&] { return show->State == 3; }, 200)) << Dump();
    EXPECT_FALSE(Engine::S().ShowingAd);
    EXPECT_TRUE(UntilIdle());
    EXPECT_TRUE(LoggedPart("[AdsBridge] Screen Dismissed.!!!!"));
}

}  // namespace
}  // namespace wag::test
