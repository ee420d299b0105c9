// The shell's small clips from the content document: the mute button, the link buttons and the
// share panel, driven by the pointer on the stage; links through the platform's browser.
#include <filesystem>

#include "BuildPaths.h"
#include "engine/SoundServices.h"
#include "platform/ContentDocument.h"
#include "platform/Symbol.h"
#include "shell/ShellClips.h"
#include "shell/WebLink.h"
#include "tasks/Task.h"
#include "LifecycleFixture.h"

namespace wag::test {
namespace {

// Drives clips built from the content document with pointer input and checks the engine state, the
// recorded browser calls and the log. Set-up registers the shell scripts, loads the symbols and
// routes links to the fixture's browser. Place puts an instance on the root, then Click and Move
// send pointer events at stage coordinates and run one step, so a test's coordinates must fall
// inside the clip it placed. The share panel tests build on this with a hidden panel that a flow
// task opens.
class ShellClipsTest : public LifecycleTest {
protected:
    void SetUp() override {
        LifecycleTest::SetUp();
        ShellClips::Register();
        ContentDocument doc;
        // A failed load is fatal in set-up, so the test body does not run against an empty
        // library.
        ASSERT_TRUE(doc.load(std::filesystem::path(WAG_SOURCE_DIR) / "content" / "test", lib)) << doc.error();
        // From here on opened links land in the fixture's browser object, which Opened() reads.
        WebLink::Install(&services->browser);
        root->setProp("Language", Value("Spanish"));
    }
    // An instance of a document symbol on the root at (x, y), its first frame run.
    Clip* Place(const std::string& symbol, const std::string& name, double x, double y) {
        const SymbolDef* def = lib.find(symbol);
        EXPECT_TRUE(def) << symbol;
        Clip* c = root->addChild(Clip::fromSymbol(*def, name));
        c->x = x;
        c->y = y;
        // Runs the frame at once, so a test can check frames and button mode before any step.
        c->runFirstFrame();
        return c;
    }
    // The pointer moves to the spot before pressing, as with a real mouse, and the closing step
    // lets the engine react before the caller checks.
    void Click(double x, double y) {
        stage->mouseMove(x, y);
        stage->mouseDown(x, y);
        stage->mouseUp(x, y);
        Step();
    }
    void Move(double x, double y) {
        stage->mouseMove(x, y);
        Step();
    }
    const std::vector<std::string>& Opened() { return services->browser.opened; }

    SymbolLibrary lib;
};

// Presses the button twice with music playing: the first press silences everything, the second
// brings it back. The count of saves must follow the presses, one each.
TEST_F(ShellClipsTest, MuteSilencesMusicAndEffectsAndSavesTheSettingsAtEachPress) {
    PassAudioCheck();
    int saves = 0;
    Engine::Services().SaveSettings = [&] { ++saves; };
    // Scene music has to be playing first, or its stopping and returning could not be seen.
    E().PlayingSceneMusic = true;
    E().PrevAmbSound = "fondo_halloween";
    SoundServices::PlayMusic();
    Clip* mute = Place("movBotonAudio_1208", "mcAudio", 700, 20);
    EXPECT_TRUE(mute->buttonMode);
    EXPECT_EQ(mute->currentFrame(), 1) << "sound on";

    // The button was placed at (700, 20), so this point lies 10 inside its corner.
    Click(710, 30);
    EXPECT_EQ(mute->currentFrame(), 2);
    EXPECT_EQ(SoundServices::GlobalVolume(), 0);
    EXPECT_EQ(services->mixer.masterVolume(), 0);
    EXPECT_FALSE(E().SceneMusicChannel) << "the music stops";
    // Started while muted: a channel is still returned, only inaudible. The same channel becomes
    // audible after the second press.
    SoundChannelPtr door = SoundServices::PlaySound("puerta");
    ASSERT_TRUE(door);
    EXPECT_EQ(services->mixer.audibleVolume(*door), 0) << "effects are silent too";
    EXPECT_EQ(saves, 1);

    Click(710, 30);
    EXPECT_EQ(mute->currentFrame(), 1);
    EXPECT_EQ(services->mixer.masterVolume(), 1);
    ASSERT_TRUE(E().SceneMusicChannel) << "the music comes back";
    EXPECT_GT(services->mixer.audibleVolume(*door), 0);
    EXPECT_EQ(saves, 2);
}

// A half volume shows the muted frame, and a press then raises it to 1 and not down to 0.
TEST_F(ShellClipsTest, MuteShowsTheVolumeItFindsAndAnythingBelowFullCountsAsMuted) {
    struct Case {
        double volume;
        int frame;         // shown when the button appears
        double afterPress;  // the volume after one press
    } cases[] = {{1, 1, 0}, {0.5, 2, 1}, {0, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        SoundServices::SetMasterVolume(c.volume);
        // Placed after the volume is set, because the frame is checked as the button appears,
        // before any press.
        Clip* mute = Place("movBotonAudio_1208", "mcAudio", 700, 20);
        EXPECT_EQ(mute->currentFrame(), c.frame);
        Click(710, 30);
        EXPECT_EQ(SoundServices::GlobalVolume(), c.afterPress);
        // The next row places its button on the same spot, so the old one must go or both would
        // lie under the pointer.
        root->removeChild(mute);
    }
}

// Addresses come from root properties, and the store from an operation registered on the root. For
// the site link, Spanish opens the plain address and the two other languages tried both open the
// English page.
TEST_F(ShellClipsTest, LinkButtonsOpenTheirPagesOrTheStore) {
    root->setProp("MakerSiteUrl", Value("https://quorvo.example"));
    root->setProp("ChannelPagePrefix", Value("https://videos.example/c/"));
    root->setProp("ChannelName", Value("wagbert"));
    int storeOpened = 0;
    Main::S().RootOperations["OpenStore"] = [&] { ++storeOpened; };
    struct Case {
        std::string symbol, language;
        std::vector<std::string> opened;
        int store;
    } cases[] = {
        {"mcQuorvoLink_5", "Spanish", {"https://quorvo.example"}, 0},
        {"mcQuorvoLink_5", "English", {"https://quorvo.example/idioma.php?lang=en"}, 0},
        {"mcQuorvoLink_5", "Ruso", {"https://quorvo.example/idioma.php?lang=en"}, 0},
        {"mcDavoravaDiriButton_35", "Spanish", {"https://videos.example/c/wagbert"}, 0},
        {"mcBotonMoreGames2_1177", "Spanish", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol + " " + c.language);
        // Browser record and store count both start afresh in each row, so a row sees its own
        // click only.
        services->browser.opened.clear();
        storeOpened = 0;
        root->setProp("Language", Value(c.language));
        Clip* button = Place(c.symbol, "mcBoton", 100, 400);
        Click(110, 410);
        EXPECT_EQ(Opened(), c.opened);
        EXPECT_EQ(storeOpened, c.store);
        root->removeChild(button);
    }
    // The log is not cleared between rows: the English and Ruso rows each open this address, hence
    // 2.
    EXPECT_EQ(CountLogged("Enlace abierto: https://quorvo.example/idioma.php?lang=en en _blank"), 2) << "logged";
}

TEST_F(ShellClipsTest, ALinkButtonLightsUpUnderThePointer) {
    Clip* button = Place("mcBotonMoreGames2_1177", "mcBoton", 100, 400);
    Clip* movie = button->getChildByName("mcMovie");
    EXPECT_EQ(movie->currentFrame(), 1);
    // The inner movie takes no pointer events itself, so the button around it is what receives
    // them.
    EXPECT_FALSE(movie->mouseEnabled);
    Move(110, 410);
    EXPECT_EQ(movie->currentFrame(), 2);
    EXPECT_EQ(stage->cursor, Cursor::Hand);
    // Well away from the button at (100, 400), so both the frame and the cursor go back.
    Move(400, 100);
    EXPECT_EQ(movie->currentFrame(), 1);
    EXPECT_EQ(stage->cursor, Cursor::Arrow);
}

// None of the address properties is set and no store operation is registered here. The site link
// logs a warning; the store button is only required to open nothing.
TEST_F(ShellClipsTest, LinksWithoutTheirAddressesOrStoreDoNothingVisibly) {
    Place("mcQuorvoLink_5", "mcSitio", 100, 400);
    Click(110, 410);
    // Set 200 to the right of the first button, so that each click meets just one of them.
    Place("mcBotonMoreGames2_1177", "mcTienda", 300, 400);
    Click(310, 410);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(CountLogged("WARNING: no hay MakerSiteUrl"), 1);
}

TEST_F(ShellClipsTest, OnlyWebAddressesOpenAndEveryOtherSchemeIsRefusedAndLogged) {
    struct Case {
        std::string url;
        bool opens;
    } cases[] = {
        {"https://quorvo.example/juegos", true},
        {"HTTP://quorvo.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"ftp://quorvo.example", false},
        {"quorvo.example", false},
        {"http://quorvo.example/\r\nFATAL ERROR falso", false},
    };
    for (const Case& c : cases) {
        services->browser.opened.clear();
        // The log keeps growing through the loop, so each row compares the difference and not the
        // total.
        const int refusedBefore = CountLogged("WARNING: enlace rechazado");
        Main::getURL(c.url, "_blank");
        EXPECT_EQ(Opened().size(), c.opens ? 1u : 0u) << c.url;
        EXPECT_EQ(CountLogged("WARNING: enlace rechazado") - refusedBefore, c.opens ? 0 : 1) << c.url;
    }
    EXPECT_EQ(CountLogged("FATAL ERROR falso"), 1) << "the refused address stays on its own line";
    EXPECT_EQ(CountLogged("http://quorvo.example/??FATAL ERROR falso"), 1);
}

// Puts the share panel on the root and keeps its script at hand, so tests can deliver the share
// prefix directly through ShareLoader_Complete.
class SharePanelTest : public ShellClipsTest {
protected:
    void SetUp() override {
        ShellClipsTest::SetUp();
        panel = Place("mcFacebook_1157", "mcFacebookShare", 0, 0);
        // Hidden at the start, so a visible panel later means that a share task opened it.
        panel->visible = false;
        script = dynamic_cast<ShellClips::SharePanel*>(panel->script());
        ASSERT_TRUE(script);
    }
    // Starts a new flow with a single share task and returns that task. The counter numbers the
    // flows, COMPARTIR_1, COMPARTIR_2 and so on, so repeated calls in one test do not share a
    // name.
    Task* Share() {
        Friend* flow = Flow("COMPARTIR_" + std::to_string(++shares));
        Task* t = flow->AddTask("COMPARTIR", "FACEBOOK_SHARE", "", Value(""), "START");
        Start(flow);
        return t;
    }
    Clip* panel = nullptr;
    ShellClips::SharePanel* script = nullptr;
    int shares = 0;
};

// Before the prefix arrives a share task must not hold up its flow: it goes straight to state 3
// with the panel still hidden.
TEST_F(SharePanelTest, TheShareButtonWaitsForTheSharePrefix) {
    Clip* share = panel->getChildByName("btnShare");
    EXPECT_FALSE(share->visible);
    EXPECT_FALSE(panel->getChildByName("mcTituloShareFacebook")->mouseEnabled);
    EXPECT_TRUE(panel->getChildByName("mcCloseShare")->buttonMode);
    Task* t = Share();
    EXPECT_EQ(t->State, 3) << "nothing to share: the task ends at once";
    EXPECT_FALSE(panel->visible);

    // Stands for the finished download of the prefix; this enables sharing and reveals the button.
    script->ShareLoader_Complete("https://share.example/?u=");
    EXPECT_TRUE(share->visible);
    EXPECT_TRUE(E().ShareEnabled);
    EXPECT_EQ(script->ShareUrlPrefix, "https://share.example/?u=");
}

TEST_F(SharePanelTest, ClosingThePanelEndsTheTaskWithoutTheSharedFlag) {
    script->ShareLoader_Complete("https://share.example/?u=");
    // Set beforehand as if left from an earlier share. Opening the panel must clear it, or closing
    // without sharing would look like success.
    Engine::AddAction("PLAYER_SHARED_GAME");
    Task* t = Share();
    ASSERT_EQ(E().ShareTask, t);
    EXPECT_TRUE(panel->visible);
    EXPECT_FALSE(Engine::HaveAction("PLAYER_SHARED_GAME"));
    Click(410, 110);  // the close button
    EXPECT_EQ(t->State, 3);
    EXPECT_FALSE(panel->visible);
    // The finished task is no longer referenced once the panel has closed.
    EXPECT_EQ(E().ShareTask, nullptr);
    EXPECT_FALSE(Engine::HaveAction("PLAYER_SHARED_GAME"));
}

TEST_F(SharePanelTest, TheBackdropKeepsClicksFromWhatLiesBehind) {
    script->ShareLoader_Complete("https://share.example/?u=");
    Share();
    int reached = 0;
    // The panel is a child of the root, so an unstopped click would bubble up to this listener.
    root->addEventListener(EventType::Click, [&](Event&) { ++reached; });
    Click(50, 300);  // the backdrop only
    EXPECT_EQ(reached, 0);
    EXPECT_TRUE(panel->visible);
}

// A page that records the windows it is asked for, and opens them or not.
class RecordingPage : public NoHostPage {
public:
    bool available() const override { return true; }
    // Records the request even when it is set to answer false, so a test can tell a refused window
    // from one never asked for.
    bool openWindow(const std::string& url, const std::string& name, const std::string& features) override {
        windows.push_back(url + " | " + name + " | " + features);
        return opens;
    }
    std::vector<std::string> windows;
    bool opens = true;
};

// Each row sets the prefix, the language and whether a host page exists and opens windows, then
// names the one place where the address may turn up. The flag is set only when something opened,
// but the task ends and the panel closes in every row.
TEST_F(SharePanelTest, SharingOpensTheSecurePageOfTheLanguageInTheShareWindowAndSetsTheFlag) {
    RecordingPage page;
    int backs = 0;
    Engine::Services().HandleBackPressed = [&] { ++backs; };
    enum Where { kPage, kBrowser, kNowhere };
    struct Case {
        std::string prefix, language;
        bool hostPage, pageOpens;
        Where opened;
    } cases[] = {
        {"https://share.example/?u=", "Spanish", true, true, kPage},
        {"https://share.example/?u=", "Aleman", true, true, kPage},
        {"https://share.example/?u=", "Ruso", false, false, kBrowser},  // the desktop: no page
        {"https://share.example/?u=", "Spanish", true, false, kNowhere},  // the page did not open it
        {"javascript:open('", "Spanish", true, true, kNowhere},  // a downloaded prefix is not trusted
        {"file:///tmp/", "English", false, false, kNowhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix + " " + c.language);
        page.windows.clear();
        page.opens = c.pageOpens;
        services->browser.opened.clear();
        // Points at a local object, so it is set back to null after the loop, before page goes out
        // of scope.
        E().Life.Platform.hostPage = c.hostPage ? &page : nullptr;
        root->setProp("Language", Value(c.language));
        script->ShareLoader_Complete(c.prefix);
        Task* t = Share();
        ASSERT_EQ(E().ShareTask, t);
        Click(280, 180);  // the share button
        const std::string address = c.prefix + Main::GamePageUrl(c.language, true);
        EXPECT_EQ(address.rfind("https://", c.prefix.size()), c.prefix.size()) << "the secure page";
        const bool webAddress = c.prefix.rfind("https://", 0) == 0;
        // A window is requested only with a host page and an https prefix. The row whose page
        // answers false still counts 1 here, and the browser is not tried instead.
        ASSERT_EQ(page.windows.size(), c.hostPage && webAddress ? 1u : 0u);
        if (!page.windows.empty()) {
            EXPECT_EQ(page.windows[0], address + " | win | width=626,height=316,toolbar=no,scrollbars=no,resizable=no");
        }
        EXPECT_EQ(Opened(), c.opened == kBrowser ? std::vector<std::string>{address} : std::vector<std::string>{});
        EXPECT_EQ(t->State, 3);
        EXPECT_FALSE(panel->visible);
        EXPECT_EQ(Engine::HaveAction("PLAYER_SHARED_GAME"), c.opened != kNowhere);
        // Lets the flow run out, within 10 steps, so the next row can start its own.
        for (int k = 0; k < 10 && E().curFlowFriend; ++k) Step();  // the flow ends after its task
    }
    E().Life.Platform.hostPage = nullptr;
    // One back call for each of the six rows, including those where nothing opened.
    EXPECT_EQ(backs, 6);
    // The javascript and file prefixes, one with a host page and one without.
    EXPECT_EQ(CountLogged("WARNING: direccion para compartir rechazada"), 2);
    EXPECT_EQ(CountLogged("WARNING: no se pudo abrir la ventana para compartir"), 1);
}

TEST_F(SharePanelTest, TheTitleGrowsWhileThePointerIsOnTheShareButton) {
    script->ShareLoader_Complete("https://share.example/?u=");
    // The panel starts hidden, so it must be opened before the pointer can meet its button.
    Share();
    Clip* title = panel->getChildByName("mcTituloShareFacebook");
    Move(280, 180);
    EXPECT_DOUBLE_EQ(title->scaleX, 1.03);
    EXPECT_DOUBLE_EQ(title->scaleY, 1.03);
    // Off the share button but with the panel still open, so leaving the button alone restores the
    // size.
    Move(50, 500);
    EXPECT_DOUBLE_EQ(title->scaleX, 1);
}

}  // namespace
}  // namespace wag::test
