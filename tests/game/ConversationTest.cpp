// The ghost's conversation in the hall of the test document, played through the assembled game:
// its lines and timings, the choice on the dialogue window, the press that skips a line, the
// quit button and Escape, the voiced answer and the pause of its voice.
#include "GhostFixture.h"

#include "dialogue/Balloons.h"
#include "dialogue/Conversation.h"
#include "dialogue/DialogManager.h"
#include "dialogue/Voice.h"
#include "engine/Pause.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"

namespace wag::test {
namespace {

constexpr At kWall{300, 200};  // nothing to click there
constexpr int KEY_ESCAPE = 27;

class ConversationTest : public GhostTest {
protected:
    static DialogManager& M() { return DialogManager::Get(); }
    static Clip* Root(const std::string& name) { return RootChild(name); }
    static Clip* Slot(int i) { return Window()->getChildByName("mcOption" + std::to_string(i)); }
    static std::string SlotText(int i) { return Slot(i)->getChildByName("txtOpcion")->textField()->text; }
    static bool Balloon() { return Root("mcPopUp")->visible; }
    static std::string BalloonText() { return Engine::S().mcPopUp_texto.toString(); }
    static Voice* GhostVoice() { return Find("FANTASMA")->Voice; }
    static Task* TalkTask() { return GhostTask("TALK"); }
    bool UntilBlock(const std::string& name, int n = 500) {
        return Until([&] { return M().BlockName == name; }, n);
    }
    // Plays on to the choice, shown on the window.
    void UntilChoice() {
        ASSERT_TRUE(UntilBlock("PREGUNTA")) << Dump();
        ASSERT_TRUE(Until([] { return Window()->visible; }, 3));
    }
};

TEST_F(ConversationTest, FromTheTalkTaskToItsEndWithTheLinesTimings) {
    // Without voices the balloon stays its reading time and the line hands over five steps
    // after it closes; a voiced line keeps its balloon until it hands over.
    const int talk = Balloons::GetPopUpDuration("¡Buuu! ¿Quién entra en mi casa?");
    struct Case {
        bool voices;
        int shown, extra;
    };
    for (const Case& c : {Case{true, talk + 5, 0}, Case{false, talk, 5}}) {
        SCOPED_TRACE(c.voices);
        TalkTask()->PlayVoices = c.voices;
        StartTalking();
        // The first line shows on the step on which the TALK task starts.
        EXPECT_EQ(M().BlockName, "SALUDO");
        EXPECT_TRUE(Balloon());
        EXPECT_EQ(BalloonText(), "¡Buuu! ¿Quién entra en mi casa?");
        int shown = 0;
        while (Balloon() && shown < 400) {
            Frames();
            ++shown;
        }
        EXPECT_EQ(shown, c.shown);
        int extra = 0;
        while (M().BlockName == "SALUDO" && extra < 50) {
            Frames();
            ++extra;
        }
        EXPECT_EQ(extra, c.extra);
        if (c.voices) {
            UntilChoice();
            Choose(3);
            ASSERT_TRUE(UntilIdle());
        }
    }
    // The choice's options show on the step after the hand-over.
    EXPECT_FALSE(Window()->visible);
    Frames();
    EXPECT_TRUE(Window()->visible);
    EXPECT_EQ(SlotText(1), "1. ¿Quién eres tú?");
    EXPECT_EQ(SlotText(2), "2. Mmm…");
    EXPECT_EQ(SlotText(3), "3. Adiós.");

    // A final option sets its flag and ends the conversation; the flow goes on to its end.
    Choose(3);
    EXPECT_FALSE(Window()->visible);
    EXPECT_EQ(Engine::S().DialogTask, nullptr);
    EXPECT_TRUE(UntilIdle()) << Dump();
    EXPECT_TRUE(Has("HABLO_CON_FANTASMA"));
    EXPECT_FALSE(Has("DIALOG_CANCELED"));
    EXPECT_EQ(M().BlockName, "");
}

// The system pointer, hidden while an item was carried, shows again for the conversation's window
// and after its end.
TEST_F(ConversationTest, TheSystemPointerShowsWhenTheTalkStartsAndEnds) {
    stage().cursor = Cursor::Hidden;
    StartTalking();
    EXPECT_EQ(stage().cursor, Cursor::Arrow) << "at the start";
    UntilChoice();
    stage().cursor = Cursor::Hidden;
    stage().queueKeyDown(KEY_ESCAPE);
    Frames();
    stage().queueKeyUp(KEY_ESCAPE);
    ASSERT_TRUE(Until([] { return !Window()->visible; }, 20));
    EXPECT_EQ(stage().cursor, Cursor::Arrow) << "at the end";
}

TEST_F(ConversationTest, ConditionalOptionsFollowTheStoryFlags) {
    struct Case {
        bool chestOpen;
        const char* second;
    };
    for (const Case& c : {Case{false, "2. Mmm…"}, Case{true, "2. ¿Qué abre esta llave?"}}) {
        SCOPED_TRACE(c.second);
        if (c.chestOpen) Engine::AddAction("COFRE_ABIERTO");
        StartTalking();
        UntilChoice();
        EXPECT_EQ(SlotText(1), "1. ¿Quién eres tú?");
        EXPECT_EQ(SlotText(2), c.second);
        EXPECT_EQ(SlotText(3), "3. Adiós.");
        EXPECT_FALSE(LoggedPart("SE INTENTO COLOCAR MAS DE 3 OPCIONES"));
        Choose(3);
        ASSERT_TRUE(UntilIdle());
    }
}

TEST_F(ConversationTest, AnOnceOnlyOptionIsSaidByTheHeroAnsweredAndThenGreyedOut) {
    StartTalking();
    UntilChoice();
    Choose(1);
    // The hero says the option's text, then the ghost answers and the choice comes back.
    ASSERT_TRUE(UntilBlock("DICE_QUIEN", 3));
    Frames();
    EXPECT_EQ(BalloonText(), "¿Quién eres tú?");
    ASSERT_TRUE(UntilBlock("QUIEN")) << Dump();
    Frames();
    EXPECT_EQ(BalloonText(), "Soy el fantasma de esta casa. Llevo siglos aquí.");
    UntilChoice();
    EXPECT_EQ(Slot(1)->currentFrame(), 5);
    EXPECT_EQ(SlotText(1), "1. ¿Quién eres tú?");
    Choose(1);
    Frames(3);
    EXPECT_EQ(M().BlockName, "PREGUNTA") << "a used once-only option does nothing";
    EXPECT_TRUE(Window()->visible);

    // The next conversation shows the used option greyed again, and a slot that showed it
    // and now shows another option is selectable again.
    Choose(3);
    ASSERT_TRUE(UntilIdle());
    Engine::AddAction("COFRE_ABIERTO");
    StartTalking();
    UntilChoice();
    EXPECT_EQ(Slot(1)->currentFrame(), 5);
    EXPECT_EQ(Slot(2)->currentFrame(), 1);
    Choose(2);
    EXPECT_TRUE(UntilBlock("DICE_LLAVE", 3));
}

TEST_F(ConversationTest, AnOptionWithoutANextBlockSaysItsAnswersInTurnAndTheWindowStays) {
    StartTalking();
    UntilChoice();
    for (const char* answer : {"Esta casa da escalofríos.", "Ese cofre parece interesante.", "Esta casa da escalofríos."}) {
        Choose(2);
        EXPECT_EQ(BalloonText(), answer);
        EXPECT_TRUE(Balloon());
        EXPECT_TRUE(Window()->visible);
        EXPECT_EQ(M().BlockName, "PREGUNTA");
    }
    // The answer goes with the options, when one is chosen and when the player quits.
    Choose(3);
    EXPECT_FALSE(Balloon());
    ASSERT_TRUE(UntilIdle());
    StartTalking();
    UntilChoice();
    Choose(2);
    ASSERT_TRUE(Balloon());
    Tap(CentreOf(*Window()->getChildByName("btnQuitDialogSpanish")));
    EXPECT_TRUE(Has("DIALOG_CANCELED"));
    EXPECT_FALSE(Balloon());
}

TEST_F(ConversationTest, APressCutsALineShortAndTheNextBlockFollowsOnTheNextStep) {
    StartTalking();
    Frames(3);
    ASSERT_TRUE(Balloon());
    ASSERT_NE(GhostVoice()->CurDialog, nullptr) << "the greeting is voiced";
    stage().queueMouseDown(kWall.x, kWall.y);
    Frames();
    EXPECT_FALSE(Balloon());
    EXPECT_EQ(GhostVoice()->CurDialog, nullptr) << "the press ends the voice too";
    EXPECT_EQ(M().BlockName, "PREGUNTA");
    stage().queueMouseUp(kWall.x, kWall.y);
    Frames();
    EXPECT_TRUE(Window()->visible);

    // A line that may not be skipped stays.
    Choose(1);
    ASSERT_TRUE(UntilBlock("QUIEN"));
    Frames(2);
    M().FindBlock("QUIEN")->SkipBlocked = true;
    Tap(kWall);
    Frames();
    EXPECT_TRUE(Balloon());
    EXPECT_EQ(M().BlockName, "QUIEN");
}

TEST_F(ConversationTest, EscapeAndTheQuitButtonCancelOnlyWhileUnlocked) {
    struct Case {
        const char* how;
        std::function<void()> quit;
    };
    const std::vector<Case> cases{
        {"Escape",
         [this] {
             stage().queueKeyDown(KEY_ESCAPE);
             Frames();
             stage().queueKeyUp(KEY_ESCAPE);
         }},
        {"quit button", [this] {
             const Rect b = Window()->getChildByName("btnQuitDialogSpanish")->getBounds(nullptr);
             Tap({b.x + b.width / 2, b.y + b.height / 2});
         }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Engine::AddAction("DIALOG_CANCELED");
        StartTalking();
        EXPECT_FALSE(Has("DIALOG_CANCELED")) << "a conversation starts without the flag";
        UntilChoice();
        Conversation::LockDialogs(true);
        c.quit();
        Frames();
        EXPECT_EQ(M().BlockName, "PREGUNTA") << "locked";
        Conversation::LockDialogs(false);
        EXPECT_TRUE(Window()->getChildByName("btnQuitDialogSpanish")->visible);
        c.quit();
        Frames();
        EXPECT_EQ(M().BlockName, "");
        EXPECT_TRUE(Has("DIALOG_CANCELED"));
        EXPECT_FALSE(Window()->visible);
        EXPECT_NE(Engine::S().LastPopUpSource, "TALK") << "no line shows";
        ASSERT_TRUE(UntilIdle());
    }
}

TEST_F(ConversationTest, EveryOfferedLanguageHasItsQuitButton) {
    struct Case {
        const char* language;
        const char* first;
    };
    for (const Case& c : {Case{"English", "1. Who are you?"}, Case{"Frances", "1. Qui es-tu ?"},
                          Case{"Ruso", "1. Кто ты?"}}) {
        SCOPED_TRACE(c.language);
        Start(c.language);
        StartTalking();
        UntilChoice();
        EXPECT_EQ(SlotText(1), c.first);
        Clip* mine = Window()->getChildByName(std::string("btnQuitDialog") + c.language);
        ASSERT_NE(mine, nullptr);
        EXPECT_TRUE(mine->visible);
        for (const char* other : {"Spanish", "English", "Portugues", "Frances", "Aleman", "Italiano", "Ruso"})
            if (std::string(other) != c.language) {
                EXPECT_FALSE(Window()->getChildByName(std::string("btnQuitDialog") + other)->visible) << other;
            }
        const Rect b = mine->getBounds(nullptr);
        Tap({b.x + b.width / 2, b.y + b.height / 2});
        Frames();
        EXPECT_TRUE(Has("DIALOG_CANCELED"));
        EXPECT_EQ(Engine::S().DialogTask, nullptr);
    }
}

TEST_F(ConversationTest, AVoicedLineEndsWithItsSoundAndPausesWithTheGame) {
    StartTalking();
    UntilChoice();
    Choose(1);
    ASSERT_TRUE(UntilBlock("QUIEN"));
    Frames();
    Voice* voice = GhostVoice();
    ASSERT_NE(voice->CurDialog, nullptr);
    EXPECT_TRUE(voice->PlayingSound);
    // Its balloon's time is shorter than the six seconds of its sound: the line waits for it.
    const int talk = M().FindBlock("QUIEN")->TalkDelay;
    Frames(talk + 10);
    EXPECT_EQ(M().BlockName, "QUIEN");
    EXPECT_TRUE(Balloon()) << "the voice holds the balloon";

    // Pausing the game stops the voice; the resume goes on from where it stood.
    const double before = voice->CurSoundPosition.value_or(0);
    Engine::S().PauseFromButton = true;
    Pause::PauseGame();
    EXPECT_TRUE(voice->PlayingSound);
    EXPECT_EQ(voice->SoundChannel, nullptr);
    Pause::RestartGame();
    ASSERT_NE(voice->SoundChannel, nullptr);
    EXPECT_NEAR(voice->SoundChannel->position(), before, 100);

    ASSERT_TRUE(Until([&] { return voice->CurDialog == nullptr; }, 200));
    EXPECT_TRUE(UntilBlock("PREGUNTA", 10)) << "the line hands over once its sound has ended";
}

TEST_F(ConversationTest, TheMouthFollowsTheLinesTimeTable) {
    // The answer's times are 500, 800 and 1200 ms: the mouth moves to 500, is closed to 800,
    // moves to 1200 and is closed after.
    StartTalking();
    UntilChoice();
    Choose(1);
    ASSERT_TRUE(UntilBlock("QUIEN"));
    Frames();
    Voice* voice = GhostVoice();
    ASSERT_NE(voice->CurDialog, nullptr);
    int samples = 0;
    for (int k = 0; k < 60 && voice->CurDialog; ++k) {
        Frames();
        if (!voice->SoundChannel || !voice->CurDialog) continue;
        const double p = voice->SoundChannel->position();
        const int state = voice->CurDialog->MovieState;
        // The step reads the position the frame began with: skip a frame's width at each time.
        auto near = [p](double t) { return p > t - 60 && p < t + 60; };
        if (near(500) || near(800) || near(1200)) continue;
        const int want = p < 500 ? 1 : p < 800 ? 0 : p < 1200 ? 1 : 0;
        EXPECT_EQ(state, want) << "at " << p << " ms";
        ++samples;
    }
    EXPECT_GT(samples, 20);
    Clip* mouth = voice->movBoca.get();
    ASSERT_NE(mouth, nullptr);
    EXPECT_FALSE(mouth->isPlaying()) << "closed after the last time";
}

}  // namespace
}  // namespace wag::test
