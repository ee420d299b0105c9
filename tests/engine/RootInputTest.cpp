// The engine's root handlers: test and debug buttons, the exit menu toggle, pointer-up, the
// options button and the key logger.
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace wag {
namespace {

// SetUp stops short of InitEngine, because each test must first set the build and mode flags that
// InitEngine reads. The services are replaced by recorders, so the route from a button to its
// service can be read from the order of names in clicks.
class RootInput : public test::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* b : {"btnPauseGame", "btnContinueGame", "btnFastPanel", "btnNormalPanel", "btnFastTesting",
                              "btnNormalTesting", "btnFPS1", "btnAbortFlow", "btnShowMap", "btnShowActions",
                              "btnShowVis"})
            Child(*root, b);
        exitMenu = Child(*root, "mcExit");
        exitMenu->visible = false;
        EngineServices& s = Engine::Services();
        // Makes a handler that notes its own name. It captures the bare pointer, which is fine for
        // string literals, as they live for the whole run; a temporary string's text would not.
        auto rec = [this](const char* name) { return [this, name](Event&) { clicks.push_back(name); }; };
        s.OnPauseGameClick = rec("pause");
        s.OnFastPanelClick = rec("fast panel");
        s.OnNormalPanelClick = rec("normal panel");
        s.OnFastTestingClick = rec("fast testing");
        s.OnNormalTestingClick = rec("normal testing");
        s.OnFPS1Click = rec("fps1");
        s.OnAbortFlowClick = rec("abort");
        s.OnShowMapClick = rec("map");
        s.OnShowActionsClick = rec("actions");
        s.OnShowVisClick = rec("vis");
    }
    // Sends the event straight to the clip, without a hit test, so a hidden button can be clicked
    // too. The tests use this to tell a button that is merely hidden from one without a handler.
    void Click(const char* name) {
        Event ev{EventType::Click};
        root->getChildByName(name)->dispatchLocal(ev);
    }
    bool Shows(const char* name) { return root->getChildByName(name)->visible; }

    std::vector<std::string> clicks;
    Clip* exitMenu = nullptr;
};

TEST_F(RootInput, TestBuildsShowTheirButtonsAndRouteTheirClicks) {
    Main::S().TestVersion = true;
    Engine::InitEngine();
    for (const char* b : {"btnShowActions", "btnShowMap", "btnShowVis", "btnFPS1", "btnAbortFlow", "btnPauseGame",
                          "btnNormalPanel", "btnFastTesting"})
        EXPECT_TRUE(Shows(b)) << b;
    for (const char* b : {"btnContinueGame", "btnFastPanel", "btnNormalTesting"}) EXPECT_FALSE(Shows(b)) << b;
    for (const char* b : {"btnPauseGame", "btnContinueGame", "btnFastPanel", "btnNormalPanel", "btnFastTesting",
                          "btnNormalTesting", "btnFPS1", "btnAbortFlow", "btnShowMap", "btnShowActions", "btnShowVis"})
        Click(b);
    // "pause" comes twice because the pause and continue buttons share one service. The other
    // buttons each reach their own, hidden or not.
    EXPECT_EQ(clicks, (std::vector<std::string>{"pause", "pause", "normal panel", "fast panel", "fast testing",
                                                "normal testing", "fps1", "abort", "map", "actions", "vis"}));
}

TEST_F(RootInput, TheModeButtonsFollowTheCurrentModes) {
    Main::S().TestVersion = true;
    // The two modes live in different places, the panel mode in the engine state and the testing
    // mode as a property of the root. Both must be set before InitEngine, which decides what to
    // show.
    E().FastPanel = true;
    root->setProp("FastTesting", Value(true));
    Engine::InitEngine();
    EXPECT_TRUE(Shows("btnFastPanel"));
    EXPECT_FALSE(Shows("btnNormalPanel"));
    EXPECT_FALSE(Shows("btnFastTesting"));
    EXPECT_FALSE(Shows("btnNormalTesting"));
}

TEST_F(RootInput, OtherBuildsHideTheTestButtonsAndIgnoreTheirClicks) {
    Main::S().TestVersion = false;
    Engine::InitEngine();
    for (const char* b : {"btnPauseGame", "btnContinueGame", "btnFastPanel", "btnNormalPanel", "btnFastTesting",
                          "btnNormalTesting", "btnFPS1", "btnAbortFlow", "btnShowMap", "btnShowActions", "btnShowVis"}) {
        EXPECT_FALSE(Shows(b)) << b;
        Click(b);
    }
    // The debug displays keep their handlers; the test controls have none.
    EXPECT_EQ(clicks, (std::vector<std::string>{"map", "actions", "vis"}));
}

TEST_F(RootInput, StoppingTheEngineTakesTheHandlersOff) {
    Main::S().TestVersion = true;
    Engine::InitEngine();
    // The map button loses its handler as well, although it keeps one in non-test builds. Stopping
    // also sets GameOver and blocks the mouse.
    Engine::StopEngine();
    Click("btnPauseGame");
    Click("btnShowMap");
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(root->hasEventListener(EventType::MouseDown));
    EXPECT_TRUE(E().GameOver);
    EXPECT_TRUE(E().MouseBlocked);
}

TEST_F(RootInput, TheExitMenuToggles) {
    int removed = 0;
    // Counts the clean-up calls. The first Show opens the menu and the second closes it, so a
    // total of 1 means that opening does not call it.
    Engine::Services().ExitMenuRemoveListeners = [&] { ++removed; };
    Engine::Show();
    EXPECT_TRUE(exitMenu->visible);
    Engine::Show();
    EXPECT_FALSE(exitMenu->visible);
    EXPECT_EQ(removed, 1);
}

TEST_F(RootInput, PointerUpClosesTheInventoryLabelsUnlessTheExitMenuShows) {
    int hidden = 0;
    Engine::Services().HideLabels = [&] { ++hidden; };
    Engine::InitEngine();
    Event up{EventType::MouseUp};
    root->dispatchLocal(up);
    // The count must stay at 1 after the second dispatch: with the exit menu on show, the same
    // event no longer reaches HideLabels.
    EXPECT_EQ(hidden, 1);
    exitMenu->visible = true;
    root->dispatchLocal(up);
    EXPECT_EQ(hidden, 1);
}

TEST_F(RootInput, TheOptionsButtonAsksForTheMenuOnlyOverItsShapeAndWithoutAnAdvert) {
    Clip* setup = Child(*root, "mcSetupGame");
    // The handler tests the pointer against the drawn shape, so the clip needs one. It is 40 wide:
    // a press at x = 50 misses it and one at x = 10 hits.
    setup->graphics.beginFill(0xffffff);
    setup->graphics.drawRect(0, 0, 40, 20);
    setup->graphics.endFill();
    int asked = 0;
    Engine::Services().HandleBackPressed = [&] { ++asked; };
    struct Press {
        double x, y;
        bool ad;
        bool asks;
    };
    // One press off the shape, one on it during an advert, and one on it without. The first two
    // fail for a single reason each, so neither condition can hide the other.
    for (const Press& p : {Press{50, 10, false, false}, Press{10, 10, true, false}, Press{10, 10, false, true}}) {
        E().ShowingAd = p.ad;
        Event ev{EventType::MouseDown};
        ev.stageX = p.x;
        ev.stageY = p.y;
        const int before = asked;
        Engine::OnSetupGameClick(ev);
        EXPECT_EQ(asked - before, p.asks ? 1 : 0);
        // An accepted press is used up: its default is prevented and no further listener gets it.
        // A refused press must pass on untouched.
        EXPECT_EQ(ev.defaultPrevented, p.asks);
        EXPECT_EQ(ev.immediateStopped, p.asks);
    }
}

TEST_F(RootInput, KeysAreLoggedWithTheirCode) {
    Event key{EventType::KeyDown};
    key.keyCode = 27;
    Engine::LogKeyDown(key);
    EXPECT_EQ(Logged(), std::vector<std::string>{"Presiona la tecla: 27"});
}

}  // namespace
}  // namespace wag
