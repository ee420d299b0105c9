// The driver's lines that read a character's frame, hold a key, say where an item stands and press
// the skip-intro button, played through the program.
#include "RoomGameFixture.h"

#include "core/PlayDriver.h"
#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "shell/Main.h"

namespace wag::test {
namespace {

class DriverLinesTest : public RoomGameTest {};

// A character's frame tasks drive his whole clip, not the look inside it: his label is that clip's.
TEST_F(DriverLinesTest, ACharactersLabelIsTheFrameOfHisWholeClip) {
    struct Case {
        const char* scene;
        const char* item;
        const char* label;  // where the room's start leaves him
    } cases[] = {
        {"CUARTO_PIRATA", "PIRATA_CUARTO_PIRATA", "Timon"},
        {"CUARTO_HYDE", "HYDE_CUARTO_HYDE", "NinoCorre"},
        {"CUARTO_MOMIA", "MOMIA_CUARTO_MOMIA", "Stand_Front"},
        {"CUARTO_CALABAZA", "CALABAZA_CUARTO_CALABAZA", "FueraCuadro"},
    };
    afterNewGame = "idle\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        StartIn("mcLanko", c.scene);
        ASSERT_EQ(Play(std::string("expect label ") + c.item + " " + c.label + "\n"), "");
        EXPECT_EQ(More(std::string("expect label ") + c.item + " Nada\n"),
                  std::string("more.txt:1: expect label ") + c.item + " Nada\n  failed: the item " + c.item +
                      " stands at label \"" + c.label + "\"\n  found: " + PlayDriver(*runner).found());
    }
}

// The skip-intro button of the house front leads into the hall, the dog at the guide the skip
// flow moves him to; the line fails, naming both points, at another guide.
TEST_F(DriverLinesTest, SkipLeavesTheIntroAndExpectAtReadsWhereTheItemStands) {
    // The line after the new game finds the intro playing, its button up.
    ScriptRun r = Run("lang English\nnew-game\nskip\nidle\nexpect scene CUARTO_HALL\n"
                      "expect at WAGBERT_CUARTO_HALL mcGuiaCaminaWagbert\n",
                      "game");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(Main::Root()->getChildByName("mcSkipIntroText")->visible);
    const std::string e = More("expect at WAGBERT_CUARTO_HALL mcGuiaCaminaLanko\n");
    EXPECT_NE(e.find("failed: the item WAGBERT_CUARTO_HALL stands at ("), std::string::npos) << e;
    EXPECT_NE(e.find(", the guide mcGuiaCaminaLanko at ("), std::string::npos) << e;
    EXPECT_NE(More("expect at WAGBERT_CUARTO_HALL mcNoSuchGuide\n").find("no guide mcNoSuchGuide"), std::string::npos);
    // Without an intro playing there is no button to press.
    EXPECT_NE(More("skip\n").find("no skip-intro button shows"), std::string::npos);
}

// Escape held for a step cancels the ghost's conversation of the test house while its window
// shows, and the dog's face, which a line had changed, is his own again.
TEST_F(DriverLinesTest, EscapeCancelsAConversationLineAndTheHerosFaceIsHisOwnAgain) {
    ScriptRun r = Run("verb FANTASMA mouth\nwait 30\n");
    ASSERT_EQ(r.code, 0) << r.err;
    Item* hero = Engine::S().curScene->CurCharacterItem;
    ASSERT_TRUE(hero && hero->Movie);
    ASSERT_NE(hero->NormalExpresion, "Alegre");
    ClipFieldsOf(*hero->Movie.get()).Expresion = "Alegre";
    EXPECT_EQ(More("key 27\nidle\n"), "");
    EXPECT_EQ(ClipFieldsOf(*hero->Movie.get()).Expresion, hero->NormalExpresion);
    EXPECT_TRUE(Engine::HaveAction("DIALOG_CANCELED"));
    EXPECT_FALSE(Engine::HaveAction("HABLO_CON_FANTASMA"));
    EXPECT_EQ(Engine::S().DialogTask, nullptr);
}

}  // namespace
}  // namespace wag::test
