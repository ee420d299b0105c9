// Scripts on the game's own document: a new game from the main menu, the pause menu's save and
// the main menu's continue, the screens (lose, keypad, close-up) and the end of play.
#include "DriverFixture.h"

#include <set>
#include <string>

#include "clips/CodeClips.h"
#include "dialogue/GameEnd.h"
#include "engine/Engine.h"
#include "engine/FlowScheduler.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/ClipUtil.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

class GameScriptTest : public DriverTest {
protected:
    // Shows a screen as a room's flow does: a main flow of one SCREEN task.
    void ShowScreen(const std::string& movie, const std::string& label) {
        Item* any = Engine::FindItem(Value("ANY"), true);
        ASSERT_NE(any, nullptr);
        Friend* flow = any->AddFriend("PRUEBA_SCREEN_" + movie);
        Task* t = flow->AddTask("SCREEN_PRUEBA", "SCREEN", "START", Value(""), "START");
        t->MovieName = movie;
        t->Label = label;
        any->LinkFriends();
        any->PrepareFriends();
        FlowScheduler::InitTasks(flow);
        runner->step(2);
    }
    static Clip* RootChild(const char* name) { return Main::Root()->getChildByName(name); }
    // A player's press at the middle of the clip, which must be what the pointer reaches there.
    void PressMiddle(Clip* clip) {
        ASSERT_NE(clip, nullptr);
        const Rect b = clip->getBounds(nullptr);
        const double x = b.x + b.width / 2, y = b.y + b.height / 2;
        Stage& stage = runner->stage();
        for (const Clip* c = stage.hitTarget(x, y); c != clip; c = c->parent())
            ASSERT_NE(c, nullptr) << clip->name << " is covered at its middle";
        stage.queueMouseDown(x, y);
        stage.queueMouseUp(x, y);
        runner->step();
    }
};

// The pause menu's how-to-play button opens its panel over the menu; the panel's close button
// shuts it and leaves the menu open.
TEST_F(GameScriptTest, ThePauseMenusHowToPlayPanelClosesByItsButton) {
    ASSERT_EQ(Run("new-game\n", "game").code, 0);
    PressMiddle(RootChild("mcSetupGame"));
    Clip* menu = RootChild("mcExit");
    for (int n = 0; n < 10 && !menu->visible; ++n) runner->step();
    ASSERT_TRUE(menu->visible);
    runner->step(3);  // the menu takes clicks once it has opened
    Clip* panel = menu->getChildByName("mcInstrucciones2");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->visible);
    PressMiddle(menu->getChildByName("btnMainComoJugar"));
    ASSERT_TRUE(panel->visible);
    PressMiddle(panel->getChildByName("mcBotonCerrar"));
    EXPECT_FALSE(panel->visible);
    EXPECT_TRUE(menu->visible);
    EXPECT_EQ(Engine::S().GameState, GAME_STATE_PAUSED);
}

TEST_F(GameScriptTest, ANewGameStartsFromTheMainMenuInEitherLanguage) {
    for (const char* lang : {"English", "Aleman"}) {
        SCOPED_TRACE(lang);
        // The house front's cut-scene plays on into the hall before the game first rests.
        ScriptRun r = Run(std::string("lang ") + lang + "\nnew-game\nexpect scene CUARTO_HALL\n", "game");
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(Main::RootSetting("Language").toString(), lang) << "lang sets the run's language";
        EXPECT_EQ(Engine::S().GameState, GAME_STATE_PLAYING);
    }
}

TEST_F(GameScriptTest, SaveKeepsThePlayAndLoadContinuesItInAFreshProgram) {
    ASSERT_EQ(Run("new-game\n", "game").code, 0);
    Engine::AddAction("PRUEBA_DE_GRABAR");
    EXPECT_EQ(More("save\nexpect flag PRUEBA_DE_GRABAR\n"), "");
    Engine::AddAction("DESPUES_DE_GRABAR");
    EXPECT_EQ(More("load\nexpect flag PRUEBA_DE_GRABAR\nexpect no-flag DESPUES_DE_GRABAR\nexpect scene CUARTO_HALL\n"), "");
    // A new game over the saved one plays from the start.
    EXPECT_EQ(More("new-game\nexpect no-flag PRUEBA_DE_GRABAR\n"), "");
}

TEST_F(GameScriptTest, LoadWithoutASavedGameFailsItsLine) {
    ScriptRun r = Run("load\n", "game");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("play.txt:1: load\n  failed: no saved game to continue\n  found: "), std::string::npos) << r.err;
}

TEST_F(GameScriptTest, TheLoseScreenIsExpectedAtItsLabelAndClosedByItsBackButton) {
    ASSERT_EQ(Run("new-game\n", "game").code, 0);
    ShowScreen("mcPerdiste", "Pirata");
    EXPECT_EQ(More("idle\nexpect lose Pirata\n"), "") << "a shown screen counts as rest";
    const std::string wrong = More("expect lose Grumete\n");
    EXPECT_NE(wrong.find("more.txt:1: expect lose Grumete\n  failed: the lose screen shows \"Pirata\"\n  found: "
                         "scene CUARTO_HALL"),
              std::string::npos)
        << wrong;
    EXPECT_NE(wrong.find(", screen mcPerdiste at \"Pirata\""), std::string::npos) << wrong;
    EXPECT_EQ(More("close\nidle\n"), "");
    EXPECT_FALSE(RootChild("mcPerdiste")->visible);
    const std::string gone = More("expect lose Pirata\n");
    EXPECT_NE(gone.find("failed: the lose screen does not show"), std::string::npos) << gone;
}

TEST_F(GameScriptTest, TheKeypadTakesTypedDigitsOrADrawnCodeAndAccepts) {
    ASSERT_EQ(Run("seed 5\nnew-game\n", "game").code, 0);
    const std::string drawn = clips::DrawnCode(*RootChild("mcCuartoGanador"));
    ASSERT_EQ(drawn.size(), 4u);
    struct Case {
        std::string line;
        std::string entered;
    } cases[] = {
        {"keypad 0962", "0962"},
        {"keypad-code Main.Root.mcCuartoGanador.mcSolucionGanador2", drawn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ShowScreen("mcIngresoCodigo", "Teclado");
        EXPECT_EQ(More(c.line + "\nidle\n"), "");
        EXPECT_EQ(Engine::GetDynamicVar("CLAVE_INGRESADA").value_or(""), c.entered);
        EXPECT_FALSE(RootChild("mcIngresoCodigo")->visible) << "accepted, the keypad closes";
    }
    // Closed without accepting, the entry stays undefined.
    ShowScreen("mcIngresoCodigo", "Teclado");
    EXPECT_EQ(More("close\nidle\n"), "");
    EXPECT_EQ(Engine::GetDynamicVar("CLAVE_INGRESADA").value_or(""), "UNDEFINED");
}

// The seed chooses the game's random numbers: the same seed draws the same code again.
TEST_F(GameScriptTest, TheSeedLineChoosesTheDrawnCodes) {
    auto drawnWith = [this](int seed) {
        EXPECT_EQ(Run("seed " + std::to_string(seed) + "\nnew-game\n", "game").code, 0);
        return clips::DrawnCode(*RootChild("mcCuartoGanador"));
    };
    std::set<std::string> codes;
    for (int seed = 1; seed <= 6; ++seed) codes.insert(drawnWith(seed));
    EXPECT_GT(codes.size(), 1u) << "six seeds all drew one code";
    EXPECT_EQ(drawnWith(4), drawnWith(4));
}

TEST_F(GameScriptTest, TheCloseUpIsClosedByItsCloseButton) {
    ASSERT_EQ(Run("new-game\n", "game").code, 0);
    ShowScreen("mcScreen", "Ganador");
    EXPECT_EQ(More("close\nidle\n"), "");
    EXPECT_FALSE(RootChild("mcScreen")->visible);
}

TEST_F(GameScriptTest, WonHoldsOncePlayReachesTheEnding) {
    ASSERT_EQ(Run("new-game\n", "game").code, 0);
    const std::string before = More("expect won\n");
    EXPECT_NE(before.find("failed: play has not reached \"Ganaste\""), std::string::npos) << before;
    Engine::S().EndLabel = END_LABEL;
    GameEnd::FinishGame();
    EXPECT_EQ(More("idle\nexpect won\n"), "") << "an ended game counts as rest";
}

// A balloon or a conversation handed to a thing of a room puts a face on its head, or on its graph
// when it has none. A graph that carries that face as a frame would jump there in the middle of
// the room's play, so every such speaker of the game either has a head or lacks the face.
TEST_F(GameScriptTest, NoSpeakerOfTheGameHasItsGraphSentToAFace) {
    ASSERT_EQ(Run("new-game\n", "game").code, 0);
    std::set<std::string> checked;
    const auto check = [&](const std::string& speaker, const std::string& face, const std::string& where) {
        if (speaker.empty() || speaker == "CHARACTER" || speaker == "CURRENT_CHARACTER") return;
        Item* item = Engine::FindItem(Value(speaker), true);
        ASSERT_NE(item, nullptr) << speaker << " (" << where << ")";
        Clip* clip = item->Movie.get();
        ASSERT_NE(clip, nullptr) << speaker << " (" << where << ")";
        checked.insert(speaker);
        if (clip->getChildByName("mcCabeza")) return;
        Clip* graph = clip->getChildByName("mcGraph");
        ASSERT_NE(graph, nullptr) << speaker << " (" << where << ")";
        EXPECT_FALSE(HasLabel(*graph, face)) << speaker << " (" << where << ") would jump to \"" << face << "\"";
    };
    for (Task* t : Engine::S().Tasks) {
        if (t->Type != "PANEL" && t->Type != "TALK") continue;
        if (t->SubType.rfind("CANCEL", 0) == 0) continue;
        const std::string speaker = !t->CharacterName.empty() ? t->CharacterName : t->ItemName;
        Item* item = speaker.empty() ? nullptr : Engine::FindItem(Value(speaker), true);
        const std::string face = !t->Expresion.empty() ? t->Expresion : item ? item->NormalExpresion : "Normal";
        check(speaker, face, t->ID);
    }
    // (A conversation line leaves a thing's graph alone: it puts faces on characters' heads only.)
    // The clown, the armour and the snowman speak among others.
    for (const char* id : {"PAYASO", "CABALLERO", "MUNECO"}) EXPECT_EQ(checked.count(id), 1u) << id;
}

}  // namespace
}  // namespace wag::test
