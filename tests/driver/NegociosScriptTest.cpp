// The businessman's room played by item name through the program, in a game begun in the room:
// the companion is the start character there, so a new game runs the room's own start, which
// hands him the pirate's chest. The verbs on the businessman, the talk that tells his price, the
// chest refused before it and traded after it for his three tools, the stool, and the two exits.
#include "RoomGameFixture.h"

#include <string>

#include "engine/Engine.h"
#include "fixtures/LogLines.h"
#include "platform/Clip.h"
#include "platform/TextField.h"
#include "shell/Main.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

struct Language {
    const char* name;
    const char* trader;
    const char* stool;
    const char* wantsGold;  // the remark once his price is known
    const char* refusal;    // part of the line on the chest offered too early
    const char* price;      // part of his line that tells his price
};
const Language kLanguages[] = {
    {"English", "A businessman", "A wooden stool", "This man wants gold.", "Why should I", "I love gold"},
    {"Aleman", "Ein Geschäftsmann", "Ein Holzschemel", "Dieser Mann will Gold.", "Warum sollte ich", "Ich liebe Gold"},
};

const char* const kTools[] = {"FOSFORO", "DESTORNILLADOR", "LLAVE_TUERCAS"};

class NegociosScriptTest : public RoomGameTest {
protected:
    void SetUp() override {
        // The log from the start, so that the start's own lines are kept.
        StartIn("mcLanko", "CUARTO_NEGOCIOS", true);
    }
    // Steps until no main flow runs, noting whether the balloon ever held `part`.
    bool SaidBeforeIdle(const std::string& part, int steps = 4000) {
        bool said = false;
        for (int n = 0; n < steps; ++n) {
            said = said || PopUpText().find(part) != std::string::npos;
            if (!Engine::S().curFlowFriend && n > 2) break;
            runner->step();
        }
        return said;
    }
};

TEST_F(NegociosScriptTest, AGameBegunHereCarriesTheChestAndTheRoomIsUntouched) {
    EXPECT_EQ(Play("expect scene CUARTO_NEGOCIOS\n"
                   "expect character mcLanko\n"
                   "expect inventory COFRE_PIRATA\n"
                   "expect visible NEGOCIOS\n"
                   "expect visible BANCO\n"
                   "expect label NEGOCIOS Normal\n"
                   "expect no-flag PIDIO_ANILLOS\n"),
              "");
    for (const char* tool : kTools) EXPECT_EQ(More(std::string("expect no-inventory ") + tool + "\n"), "") << tool;
    // The chest is the one the pirate ship made, with its clip in the ship's room.
    ASSERT_NE(Find("COFRE_PIRATA"), nullptr);
    Clip* chest = Find("COFRE_PIRATA")->Movie.get();
    EXPECT_EQ(chest->name, "mcCofrePirata");
    EXPECT_EQ(chest->parent(), Main::Root()->getChildByName("mcCuartoPirata"));
    EXPECT_EQ(CountLoggedLines("No se encontró el item"), 0);
    EXPECT_EQ(CountLoggedLines("NO EXISTE EL MOVIE"), 0);
    EXPECT_EQ(CountLoggedLines("Sin texto"), 0);
}

// The whole trade: the chest refused before the talk and kept, the talk that tells his price, the
// mouth that then only recalls it, and the chest that buys the three tools and ends his clicks.
TEST_F(NegociosScriptTest, TheChestBuysTheToolsOnlyAfterHeHasToldHisPrice) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play("idle\n", l.name), "");
        EXPECT_EQ(Find("NEGOCIOS")->InfoText(), l.trader);

        ASSERT_EQ(More("drop COFRE_PIRATA on NEGOCIOS\n"), "");
        EXPECT_EQ(UntilPopUp(l.refusal), "");
        EXPECT_EQ(More("idle\nexpect inventory COFRE_PIRATA\nexpect no-flag PIDIO_ANILLOS\n"
                       "expect label NEGOCIOS Normal\n"),
                  "");

        ASSERT_EQ(More("verb NEGOCIOS mouth\n"), "");
        EXPECT_EQ(UntilPopUp(l.price), "");
        EXPECT_EQ(More("idle\nexpect flag PIDIO_ANILLOS\n"), "");
        EXPECT_FALSE(Engine::S().DialogTask) << "the talk ended after the companion's last line";

        // Asked again, he is not asked again: the companion only recalls the price.
        ASSERT_EQ(More("verb NEGOCIOS mouth\n"), "");
        EXPECT_TRUE(SaidBeforeIdle(l.wantsGold));
        EXPECT_EQ(CountLoggedLines("Empieza la tarea:  HABLAR_NEGOCIANTE"), 1);

        ASSERT_EQ(More("drop COFRE_PIRATA on NEGOCIOS\n"), "");
        EXPECT_EQ(More("idle\nexpect no-inventory COFRE_PIRATA\nexpect label NEGOCIOS Anillos\n"), "");
        // The tools are the kitchen's own, with their clips in its room.
        for (const char* tool : kTools) {
            EXPECT_EQ(More(std::string("expect inventory ") + tool + "\n"), "") << tool;
            ASSERT_NE(Find(tool), nullptr) << tool;
            EXPECT_EQ(Find(tool)->Movie->parent(), Main::Root()->getChildByName("mcCuartoCocina")) << tool;
        }
        // He no longer takes the pointer: a press on him reaches the room behind, and opens no menu.
        const std::string pressed = More("click NEGOCIOS\n");
        EXPECT_NE(pressed.find("the item NEGOCIOS is covered"), std::string::npos) << pressed;
        ASSERT_EQ(More("click 430 220\nwait 5\n"), "");
        EXPECT_FALSE(Engine::S().curFlowFriend);
        EXPECT_FALSE(Main::Root()->getChildByName("mcMenuScene")->visible);
        EXPECT_EQ(More("idle\nexpect label NEGOCIOS Anillos\n"), "");
    }
}

// The eye and the hand answer in words and change nothing.
TEST_F(NegociosScriptTest, TheEyeAndTheHandOnlyComment) {
    struct Case {
        const char* verb;
        const char* said;
    } cases[] = {{"eye", "I see a businessman."}, {"hand", "I don't think so."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        ASSERT_EQ(Play(std::string("idle\nverb NEGOCIOS ") + c.verb + "\n"), "");
        EXPECT_TRUE(SaidBeforeIdle(c.said));
        EXPECT_EQ(More("idle\nexpect no-flag PIDIO_ANILLOS\nexpect inventory COFRE_PIRATA\n"), "");
        EXPECT_EQ(CountLoggedLines("Empieza la tarea:  HABLAR_NEGOCIANTE"), 0);
    }
}

// The talk cannot be quit, but a click takes each line away at once instead of waiting its time.
TEST_F(NegociosScriptTest, AClickTakesALineOfTheTalkAwayAndTheTalkStillRunsToItsEnd) {
    ASSERT_EQ(Play("idle\nverb NEGOCIOS mouth\n"), "");
    ASSERT_EQ(UntilPopUp("Hello, sir!"), "");
    ASSERT_EQ(More("click 320 150\n"), "");
    EXPECT_EQ(UntilPopUp("What brings you here", 10), "");
    EXPECT_TRUE(Engine::S().DialogTask) << "one click skips one line, not the talk";
    EXPECT_EQ(More("idle\nexpect flag PIDIO_ANILLOS\n"), "");
}

TEST_F(NegociosScriptTest, TheStoolIsTakenWithAReachAndLabelledOnlyOnceCarried) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play("idle\n", l.name), "");
        EXPECT_EQ(Find("BANCO")->InfoText(), "");
        ASSERT_EQ(More("click BANCO\n"), "");
        Clip* lanko = Engine::S().curScene->CurCharacterItem->Movie.get();
        bool reached = false;
        for (int k = 0; k < 300 && Engine::S().curFlowFriend; ++k) {
            reached = reached || lanko->currentLabel() == "EstiraManoPerfil";
            runner->step();
        }
        EXPECT_TRUE(reached);
        EXPECT_EQ(More("idle\nexpect inventory BANCO\nexpect hidden BANCO\n"), "");
        EXPECT_EQ(Find("BANCO")->InfoText(), l.stool);
        // The garden takes it up by its drag area.
        EXPECT_NE(Find("BANCO")->Movie->getChildByName("mcDrag"), nullptr);
    }
}

// Each arrow walks the companion to it and changes scene without any flow of the next room.
TEST_F(NegociosScriptTest, TheArrowsLeadToTheAnteRoomAndTheMummyRoom) {
    struct Case {
        const char* arrow;
        const char* scene;
    } cases[] = {{"FLECHA_IZQUIERDA_CUARTO_NEGOCIOS", "CUARTO_PREVIO_JINETE"},
                 {"FLECHA_DERECHA_CUARTO_NEGOCIOS", "CUARTO_MOMIA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrow);
        EXPECT_EQ(Play(std::string("click ") + c.arrow + "\nidle\nexpect scene " + c.scene +
                       "\nexpect inventory COFRE_PIRATA\n"),
                  "");
    }
}

}  // namespace
}  // namespace wag::test
