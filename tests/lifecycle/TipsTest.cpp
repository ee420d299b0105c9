// The hint manager over the root's hint clip and hint button, stepped by the game step.
#include "dialogue/Tips.h"
#include "platform/Symbol.h"
#include "world/Comments.h"
#include "LifecycleFixture.h"

namespace wag::test {
namespace {

// Builds the hint clips under the root, lets the first AddTip create the engine's hint manager,
// and steps the game to watch it count. Once the disabled button is up, each step without a main
// flow adds to CurWaitFrames until it reaches TipsWaitFrames, and then the hint button appears.
// The later tests call the manager directly to see which hint the flags leave, which frame the
// hint clip opens on and when the tip flow may start. The last test covers the choice of a
// message's language.
class TipsTest : public LifecycleTest {
protected:
    void SetUp() override {
        LifecycleTest::SetUp();
        Tips::Install(Engine::Services());
        root->setProp("Language", Value("Spanish"));
        SymbolDef def;
        def.name = "Pistas";
        def.totalFrames = 4;
        // Frame 1 has no label, so a clip found on frame 2, 3 or 4 was sent there by the manager.
        def.labels = {{"TipIntro", 2}, {"ConfirmTip", 3}, {"ShowTip", 4}};
        tipsClip = root->addChild(Clip::fromSymbol(lib.add(def), "mcTips"));
        button = Child(*root, "mcTipButton");
        bar = Child(*button, "mcProgressTip");
        bar->graphics.beginFill(0xff0000);
        bar->graphics.drawRect(0, 0, 101, 8);
        Child(*button, "mcProgressTipBorder");
        for (const char* l : {"Spanish", "English", "Frances"}) {
            Child(*button, std::string("btnShowTip") + l);
            Child(*button, std::string("mcShowTipDisabled") + l);
        }
    }
    // The clips of SetUp must exist before this call, because the manager looks for them when it
    // is made. The engine owns it; the tests only borrow the reference.
    Tips& Manager() {
        Engine::AddTip("PISTA_LLAVE", "Busca la llave", "Find the key", "TIENE_LLAVE");
        return *E().TipsManager;
    }
    bool Shows(const std::string& name) { return button->getChildByName(name)->visible; }
    // The state in which the manager counts: the disabled button of the language is up.
    void Offer(Tips& tips) { tips.ShowDisabledTipButton(); }

    SymbolLibrary lib;
    Clip* tipsClip = nullptr;
    Clip* button = nullptr;
    Clip* bar = nullptr;
};

TEST_F(TipsTest, TheFirstHintMakesAManagerThatHidesItsClipsAndOffersTheFirstHintAtOnce) {
    EXPECT_FALSE(E().TipsManager);
    Tips& tips = Manager();
    Engine::AddTip("PISTA_PUERTA", "Abre la puerta", "Open the door", "PUERTA_ABIERTA", "SALIO");
    ASSERT_EQ(E().TipsManager.get(), &tips) << "one manager per game";
    EXPECT_EQ(tips.nTips, 2);
    // This hint was added with one flag, which then serves as the second as well.
    EXPECT_EQ(tips.TipList[0].Flag2, "TIENE_LLAVE");
    EXPECT_EQ(tips.MaxTips, 3);
    EXPECT_EQ(tips.TipsWaitFrames, 3000);
    // The count starts full, so the first hint needs no wait.
    EXPECT_EQ(tips.CurWaitFrames, 3000);
    EXPECT_DOUBLE_EQ(tips.ProgressFullWidth, 101);
    EXPECT_FALSE(tipsClip->visible);
    for (const char* name : {"mcProgressTip", "mcProgressTipBorder", "btnShowTipSpanish", "btnShowTipEnglish",
                             "btnShowTipFrances", "mcShowTipDisabledSpanish", "mcShowTipDisabledFrances"})
        EXPECT_FALSE(Shows(name)) << name;

    Offer(tips);
    Step();
    EXPECT_TRUE(tips.TipButtonShown) << "no wait before the first hint";
    EXPECT_TRUE(Shows("btnShowTipSpanish"));
    EXPECT_FALSE(Shows("btnShowTipEnglish"));
    EXPECT_FALSE(Shows("mcProgressTip"));
}

TEST_F(TipsTest, AManagerWithoutItsClipsSaysWhichIsMissingAndStaysIdle) {
    for (const char* missing : {"mcTips", "mcTipButton"}) {
        SCOPED_TRACE(missing);
        Clip* clip = root->getChildByName(missing);
        // The returned pointer keeps the clip alive while it is off the root, so it can go back
        // before the next name is tried.
        ClipPtr kept = root->removeChild(clip);
        Tips tips;
        EXPECT_EQ(CountLogged(std::string("NO SE HA ENCONTRADO EL MOVIE: ") + missing), 1);
        EXPECT_FALSE(tips.Usable());
        tips.Update();
        EXPECT_EQ(tips.nTipsShown, 0);
        root->addChild(kept);
    }
}

TEST_F(TipsTest, TheBarFillsWithTheWaitAndTheButtonComesWhenItIsOver) {
    Tips& tips = Manager();
    Offer(tips);
    tips.CurWaitFrames = 0;  // what the hint clip does after giving a hint
    // At 1500 of 3000 frames the bar is 101 * 1500 / 3000 = 50.5 wide, cut to 50. Frame 2999 still
    // shows no button; frame 3000 does.
    Step(1500);
    EXPECT_EQ(tips.CurWaitFrames, 1500);
    EXPECT_TRUE(Shows("mcProgressTip"));
    EXPECT_TRUE(Shows("mcProgressTipBorder"));
    EXPECT_DOUBLE_EQ(bar->width(), 50) << "half of 101, rounded down";
    EXPECT_FALSE(tips.TipButtonShown);
    Step(1499);
    EXPECT_FALSE(tips.TipButtonShown);
    Step();
    EXPECT_TRUE(tips.TipButtonShown);
    EXPECT_TRUE(Shows("btnShowTipSpanish"));
    EXPECT_FALSE(Shows("mcProgressTip")) << "the bar gives way to the button";
}

TEST_F(TipsTest, AMainFlowHidesTheButtonUntilItEnds) {
    Tips& tips = Manager();
    Offer(tips);
    Friend* flow = Flow("ESPERA");
    Task* wait = flow->AddTask("ESPERA", "PRUEBA", "", Value(""), "START");
    Step();
    ASSERT_TRUE(tips.TipButtonShown);
    Start(flow);
    Step();
    EXPECT_FALSE(Shows("btnShowTipSpanish"));
    EXPECT_FALSE(tips.TipButtonShown);
    wait->Finish();
    // Finishing the task does not end the flow at once; the loop gives it up to five steps and the
    // assertion below catches one that never ends.
    for (int i = 0; i < 5 && E().curFlowFriend; ++i) Step();
    ASSERT_FALSE(E().curFlowFriend);
    Step();
    EXPECT_TRUE(Shows("btnShowTipSpanish")) << "back in the first step without a main flow";
}

TEST_F(TipsTest, AfterTheLastHintTheButtonGoesForGood) {
    Tips& tips = Manager();
    Offer(tips);
    Step();
    ASSERT_TRUE(tips.TipButtonShown);
    // MaxTips is 3, so the next step takes the count to 4. Past the maximum the manager stops
    // counting, and a direct ShowTipButton has no effect either.
    tips.nTipsShown = 3;
    Step();
    EXPECT_EQ(tips.nTipsShown, 4);
    EXPECT_FALSE(Shows("btnShowTipSpanish"));
    tips.CurWaitFrames = 0;
    Step(10);
    EXPECT_EQ(tips.CurWaitFrames, 0) << "the manager does nothing any more";
    tips.ShowTipButton();
    EXPECT_FALSE(Shows("btnShowTipSpanish")) << "no button past the maximum";
}

TEST_F(TipsTest, TheButtonFollowsTheLanguageAndTheStopHidesEveryVariant) {
    Tips& tips = Manager();
    root->setProp("Language", Value("Frances"));
    Offer(tips);
    Step();
    EXPECT_TRUE(Shows("btnShowTipFrances"));
    EXPECT_TRUE(Shows("mcShowTipDisabledFrances"));
    tips.TipsStop();
    EXPECT_FALSE(Shows("btnShowTipFrances"));
    EXPECT_FALSE(Shows("mcShowTipDisabledFrances"));
    EXPECT_TRUE(tips.Stopped);
    // These two switch the whole button clip, apart from the language variants inside it, and
    // still work after the stop.
    tips.HideButtonMovie();
    EXPECT_FALSE(button->visible);
    tips.ShowButtonMovie();
    EXPECT_TRUE(button->visible);
}

// One set flag of a hint's two is enough to pass it over. CurTipIndex counts from 1, and 0 means
// that none is left. A language without its own text, here Aleman, gets the English one.
TEST_F(TipsTest, TheHintOfferedIsTheFirstWhoseFlagsAreNotSet) {
    Tips& tips = Manager();
    Engine::AddTip("PISTA_PUERTA", "Abre la puerta", "Open the door", "PUERTA_ABIERTA", "SALIO");
    struct Case {
        std::vector<std::string> flags;
        std::string language, text;
        int index;
    } cases[] = {
        {{}, "Spanish", "Busca la llave", 1},
        {{}, "English", "Find the key", 1},
        {{"TIENE_LLAVE"}, "Aleman", "Open the door", 2},
        {{"TIENE_LLAVE", "SALIO"}, "Spanish", "NO_MORE_TIPS", 0},
        {{"TIENE_LLAVE", "PUERTA_ABIERTA"}, "Spanish", "NO_MORE_TIPS", 0},
    };
    for (const Case& c : cases) {
        for (const char* f : {"TIENE_LLAVE", "SALIO", "PUERTA_ABIERTA"}) Engine::RemoveAction(f);
        for (const std::string& f : c.flags) Engine::AddAction(f);
        root->setProp("Language", Value(c.language));
        tips.CurTipIndex = 0;
        EXPECT_EQ(tips.NextTipText(), c.text) << c.text;
        EXPECT_EQ(tips.CurTipIndex, c.index) << c.text;
    }
}

// Having no hint left outranks the other rules: the last case opens on frame 4 although nTipsShown
// is 0, which would otherwise give the introduction on frame 2.
TEST_F(TipsTest, TheHintClipOpensOnTheFrameThatFitsTheHint) {
    Tips& tips = Manager();
    struct Case {
        int shown;
        std::string last;
        bool haveKey;
        int frame;
    } cases[] = {
        {0, "", false, 2},                // the first hint: its introduction
        {1, "", false, 3},                // a new hint: confirm it first
        {1, "Busca la llave", false, 4},  // the same hint again: shown at once
        {1, "Busca la llave", true, 4},   // no hint left: said at once
        {0, "NO_MORE_TIPS", true, 4},
    };
    for (const Case& c : cases) {
        tips.nTipsShown = c.shown;
        tips.LastTipText = c.last;
        if (c.haveKey) Engine::AddAction("TIENE_LLAVE");
        else Engine::RemoveAction("TIENE_LLAVE");
        tips.Init();
        EXPECT_EQ(tipsClip->currentFrame(), c.frame) << c.shown << " " << c.last << " " << c.haveKey;
    }
}

TEST_F(TipsTest, TheTipFlowStartsOnlyWhenNoMainFlowRuns) {
    Tips& tips = Manager();
    tips.RunTipFlow();
    EXPECT_EQ(CountLogged("WARNING: no hay TipFlow"), 1) << "a missing flow is said";
    Friend* tipFlow = Flow("PISTA");
    tipFlow->AddTask("DECIR", "PRUEBA", "", Value(""), "START");
    // Prepared by hand, since this flow is not started through Start as the other one is.
    ASSERT_EQ(tipFlow->PrepareTasks(), 0);
    Main::S().TipFlow = tipFlow;
    Friend* other = Flow("OTRO");
    other->AddTask("ESPERA", "PRUEBA", "", Value(""), "START");
    Start(other);
    tips.RunTipFlow();
    EXPECT_EQ(E().curFlowFriend, other);
    E().curFlowFriend = nullptr;
    tips.RunTipFlow();
    EXPECT_EQ(E().curFlowFriend, tipFlow);
}

// With LanguageIndex 3 the third text wins: the constructor's is the first, "Hello" the second and
// "Ola" the third, while "Salut" is only counted. The resets keep the index from leaking between
// tests, as no fixture does it here.
TEST(Message, TextOnlyGivesTheDefaultsAndTheCurrentLanguagesTextIsShown) {
    Engine::Reset();
    Engine::S().LanguageIndex = 3;
    Message m("Hola");
    EXPECT_EQ(m.Expresion, "Normal");
    EXPECT_EQ(m.Position, "Front");
    m.AddMessage("Hello");
    EXPECT_EQ(m.Text, "Hola");
    m.AddMessage("Ola");
    EXPECT_EQ(m.Text, "Ola");
    m.AddMessage("Salut");
    EXPECT_EQ(m.Text, "Ola");
    EXPECT_EQ(m.nMessages, 4);
    Engine::Reset();
}

}  // namespace
}  // namespace wag::test
