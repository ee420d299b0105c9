// The keypad, the close button, the lose screen and the close-up in the program: shown by SCREEN
// tasks, pressed through the stage.
#include <gtest/gtest.h>

#include <vector>

#include "CastGameFixture.h"
#include "clips/CodeClips.h"
#include "core/LoseHints.h"
#include "engine/SoundServices.h"
#include "shell/Screens.h"
#include "shell/ScreenClips.h"

namespace wag::test {
namespace {

// Shows screens through tasks in a running game, taps their buttons and reads the outcome from the
// task's state, the clip's visibility and the engine's variables. The keypad tests type codes, the
// lose screen tests go through the lose cases by language and watch the sounds, and the close-up
// test compares the clue's frame with the code drawn in the room. The same screen clips are shown
// again and again within one game, so many checks are about what an earlier showing leaves behind.
class KeypadTest : public CastGameTest {
protected:
    Clip& Keypad() { return *RootChild("mcIngresoCodigo"); }
    // "0".."9" a digit, "C" clear, "OK" accept, "X" the close cross.
    void Press(const std::string& key) {
        Clip& k = Keypad();
        if (key == "C") return Tap(*k.getChildByName("btnLimpiarTablero"));
        if (key == "OK") return Tap(*k.getChildByName("btnAceptarTablero"));
        if (key == "X") return Tap(*k.getChildByName("mcCloseScreen")->getChildByName("btnCerrarSpanish"));
        // Any other key becomes part of the button's name, so "7" taps btnNum7.
        Tap(*k.getChildByName("btnNum" + key));
    }
    // The fallback keeps a variable that was never set apart from the text "UNDEFINED" and from an
    // empty code.
    static std::string Entered() { return Engine::GetDynamicVar("CLAVE_INGRESADA").value_or("(none)"); }
};

TEST_F(KeypadTest, TypedCodesAreAcceptedAsTheyStandAndACloseLeavesThemUndefined) {
    // Codes are compared as text, so "08" must keep its leading zero, and an accepted empty
    // display gives "" and not "UNDEFINED".
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        const char* entered;
    } cases[] = {
        {"four digits", {"1", "2", "3", "4", "OK"}, "1234"},
        {"a full display takes no fifth digit", {"1", "2", "3", "4", "5", "OK"}, "1234"},
        {"an empty display", {"OK"}, ""},
        {"a short code", {"4", "2", "OK"}, "42"},
        {"cleared and typed again", {"9", "9", "C", "0", "8", "OK"}, "08"},
        {"closed", {"1", "2", "X"}, "UNDEFINED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Task* task = ShowScreen("mcIngresoCodigo", "Teclado", 4);
        ASSERT_NE(task, nullptr);
        ASSERT_TRUE(Keypad().visible);
        EXPECT_EQ(ScreenClips::DisplayText(Keypad()), "") << "every showing starts empty";
        // Checked before any key is pressed: the code accepted in the case before must be gone by
        // now.
        EXPECT_EQ(Entered(), "UNDEFINED");
        for (const std::string& key : c.keys) Press(key);
        Frames(2);
        EXPECT_EQ(Entered(), c.entered);
        // The closed case is left out, as no code was accepted there to compare with.
        if (std::string(c.entered) != "UNDEFINED") { EXPECT_EQ(Engine::S().CodigoIngresado, c.entered); }
        EXPECT_EQ(task->State, TASK_FINISHED) << "accept and close both end the screen task";
        EXPECT_FALSE(Keypad().visible);
    }
}

TEST_F(KeypadTest, TheDigitLimitIsTheLastCodeLengthGiven) {
    struct Case {
        std::optional<int> codeLength;
        // The order of the cases matters: a showing without a length keeps the limit of the one
        // before it. The first empty length therefore still cuts 12345 to 12 after the 2, and the
        // second cuts it to 1234 after the 4.
        const char* entered;
    } cases[] = {{2, "12"}, {std::nullopt, "12"}, {4, "1234"}, {std::nullopt, "1234"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codeLength ? std::to_string(*c.codeLength) : "no length");
        ShowScreen("mcIngresoCodigo", "Teclado", c.codeLength);
        for (const char* key : {"1", "2", "3", "4", "5", "OK"}) Press(key);
        EXPECT_EQ(Entered(), c.entered);
    }
}

TEST_F(CastGameTest, EveryLosePageShowsItsHintInEveryLanguageAndItsButtonGoesBack) {
    const auto& languages = OfferedLanguageNames();
    // The index picks both the language to start in and the text in each case's hint array, so the
    // two lists must keep the same order.
    for (size_t lang = 0; lang < languages.size(); ++lang) {
        Start(languages[lang]);
        for (const LoseCase& c : LoseCases()) {
            SCOPED_TRACE(languages[lang] + " / " + c.label);
            Task* task = ShowScreen("mcPerdiste", c.label);
            Clip* lose = RootChild("mcPerdiste");
            ASSERT_TRUE(lose->visible);
            EXPECT_EQ(lose->currentLabel(), c.label);
            EXPECT_EQ(lose->ext<ScreenClips::LoseScreenFields>().Reason, c.label);
            // The label ties the page together: it is the frame label, the stored reason and the
            // ending of the message clip's name.
            Clip* message = lose->getChildByName("mcMensajePerdiste" + c.label);
            ASSERT_NE(message, nullptr);
            Clip* text = message->getChildByName("txtMensaje");
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->textField()->text, c.hint[lang]);
            Tap(*lose->getChildByName("mcVolverJuegoGameOver")->getChildByName("btnCerrarSpanish"));
            EXPECT_EQ(task->State, TASK_FINISHED);
            EXPECT_FALSE(lose->visible) << "the page takes no second press";
        }
        // The pictures for two of the languages are only printed for a person to look at; no check
        // depends on them.
        if (lang == 0) {
            ShowScreen("mcPerdiste", "ZombiePiso");
            std::cout << "lose page: " << Snapshot("lose_ZombiePiso_Spanish") << '\n';
        }
        if (lang == 6) {
            ShowScreen("mcPerdiste", "Jinete2");
            std::cout << "lose page: " << Snapshot("lose_Jinete2_Ruso") << '\n';
        }
    }
}

TEST_F(CastGameTest, TheLoseScreenPlaysItsSoundInPlayOnlyAndItsButtonStopsIt) {
    Clip* lose = RootChild("mcPerdiste");
    // A reference to the clip's own fields, so the later reads see what each showing and each tap
    // did to them.
    auto& fields = lose->ext<ScreenClips::LoseScreenFields>();
    // Started first so that there is a playing sound for the lose screen to stop.
    SoundChannelPtr music = SoundServices::PlaySound("gana2");
    ASSERT_TRUE(music && music->playing());
    ShowScreen("mcPerdiste", "bano1");
    ASSERT_TRUE(fields.LoseSound) << "\"Pierde\" plays in play";
    EXPECT_TRUE(fields.LoseSound->playing());
    EXPECT_FALSE(music->playing()) << "every other sound stops";
    Tap(*lose->getChildByName("mcVolverJuegoGameOver")->getChildByName("btnCerrarSpanish"));
    EXPECT_FALSE(fields.LoseSound->playing()) << "the back button stops it";

    // Paused: the page shows, and no sound is stopped or started.
    fields.LoseSound = nullptr;
    // The lose screen stopped the earlier sound, so a new one is started. With LoseSound cleared
    // as well, either a stop or a start during the pause would show.
    music = SoundServices::PlaySound("gana2");
    Engine::S().GameState = GAME_STATE_PAUSED;
    // This task is built by hand and passed straight to Screens::ShowScreen, so the clip name and
    // the label have to be filled in here.
    Task paused("SCREEN_PAUSADO", "SCREEN", "START", Value(""), nullptr, "");
    paused.MovieName = "mcPerdiste";
    paused.Label = "Momia2";
    Screens::ShowScreen(paused);
    EXPECT_EQ(lose->currentLabel(), "Momia2");
    EXPECT_EQ(fields.LoseSound, nullptr);
    EXPECT_TRUE(music && music->playing());
    // Puts the playing state back after the paused part.
    Engine::S().GameState = GAME_STATE_PLAYING;
}

TEST_F(CastGameTest, TheCloseUpShowsTheClueOfTheDrawnCodeAndItsCrossClosesIt) {
    struct Case {
        const char* label;
        const char* room;
        const char* clue;
        const char* pictures;
    } cases[] = {{"Gemas", "mcCuartoCuadro", "mcScreenBruja", "mcSolucionCalabaza"},
                 {"Ganador", "mcCuartoGanador", "mcScreenGanador", "mcSolucionGanador"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Clip* room = RootChild(c.room);
        // The index runs from 1 to 4 and is compared directly with the clue's frame number: when
        // code 3 is drawn, the pictures must stand on frame 3.
        const int drawn = clips::DrawnIndex(*room);
        ASSERT_GE(drawn, 1);
        ASSERT_LE(drawn, 4);
        Clip* screen = RootChild("mcScreen");
        Task* task = ShowScreen("mcScreen", c.label);
        EXPECT_EQ(screen->getChildByName(c.clue)->getChildByName(c.pictures)->currentFrame(), drawn);
        Tap(*screen->getChildByName("mcCloseScreen")->getChildByName("btnCerrarSpanish"));
        EXPECT_EQ(task->State, TASK_FINISHED);
        EXPECT_FALSE(screen->visible);
        // A restored code shows its own clue, also after the screen was shown in this run.
        SaveHook* hook = nullptr;
        // Hooks are told apart by what they save: the one wanted writes the separator followed by
        // this room's drawn code. Hooks without a Save function are skipped.
        for (SaveHook* h : Engine::S().SaveHooks)
            if (h->Save && h->Save().find("#@&" + clips::DrawnCode(*room)) != std::string::npos) hook = h;
        ASSERT_NE(hook, nullptr);
        // Picks a different index that stays within 1 to 4: 1 gives 2, and 4 gives 4 % 4 + 1 = 1.
        const int other = drawn % 4 + 1;
        const auto& table = std::string(c.room) == "mcCuartoCuadro" ? clips::CodeClipClasses()[0] : clips::CodeClipClasses()[1];
        // Imitates a saved game in the form index, separator, code. The index counts from 1 and
        // the table from 0, hence the subtraction: index 2 goes with codes[1].
        hook->Load(std::to_string(other) + "#@&" + table.codes[static_cast<size_t>(other - 1)]);
        ShowScreen("mcScreen", c.label);
        // Since other differs from drawn, a clue still standing on the frame of the first showing
        // would fail here.
        EXPECT_EQ(screen->getChildByName(c.clue)->getChildByName(c.pictures)->currentFrame(), other);
        if (std::string(c.label) == "Gemas") std::cout << "close-up: " << Snapshot("closeup_Gemas") << '\n';
        Tap(*screen->getChildByName("mcCloseScreen")->getChildByName("btnCerrarSpanish"));
    }
}

}  // namespace
}  // namespace wag::test
