// The room behind the laboratory played by item name through the program, in a game begun there
// with the companion in charge: the hole, the pipe and the antidote through the wall with their
// looks into the laboratory, the refusals out of order, the rod and the corn taken and combined
// in the inventory, and the two exits.
#include "RoomGameFixture.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/ClipFields.h"
#include "engine/Engine.h"
#include "engine/FlowScheduler.h"
#include "fixtures/LogLines.h"
#include "platform/Clip.h"
#include "shell/Main.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

const char* const kLanguages[] = {"English", "Aleman"};

class PosteriorHydeScriptTest : public RoomGameTest {
protected:
    void SetUp() override { StartIn("mcLanko", "CUARTO_POSTERIOR_HYDE"); }

    static Clip* RoomClip(const char* name) { return ChildOfRoom("mcCuartoPosteriorHyde", name); }
    static Item* Hero() { return Find("LANKO_CUARTO_POSTERIOR_HYDE"); }
    static std::string Facing(Item* who) { return ClipFieldsOf(*who->Movie.get()).Facing; }

    // Plays the script's drop step by step and tells whether the game looked into the laboratory
    // on the way; then lets the flow end.
    bool LooksIntoTheLab(const std::string& drop) {
        if (std::string e = More(drop); !e.empty()) {
            ADD_FAILURE() << e;
            return false;
        }
        bool lab = false;
        for (int k = 0; k < 3000 && (Engine::S().curFlowFriend || Engine::S().curScene->Name != "CUARTO_POSTERIOR_HYDE"); ++k) {
            lab = lab || Engine::S().curScene->Name == "CUARTO_HYDE";
            runner->step();
        }
        return lab;
    }
    // Each look into the laboratory ends back here with the companion shown, turned left.
    void ExpectBackHere() {
        EXPECT_EQ(More("idle\nexpect scene CUARTO_POSTERIOR_HYDE\nexpect character mcLanko\n"
                       "expect visible LANKO_CUARTO_POSTERIOR_HYDE\n"),
                  "");
        EXPECT_EQ(Facing(Hero()), "LEFT");
    }
};

// Drill, pipe and the antidote with the funnel on it: each step shows in both rooms, the wall
// spot takes nothing more after the pour, and the laboratory's flag is set.
TEST_F(PosteriorHydeScriptTest, TheDrillThePipeAndTheAntidoteGoThroughTheWallIntoTheLaboratory) {
    for (const char* lang : kLanguages) {
        SCOPED_TRACE(lang);
        ASSERT_EQ(Play("expect scene CUARTO_POSTERIOR_HYDE\nexpect character mcLanko\n"
                       "expect hidden TUBO_POSTERIOR_HYDE\nexpect hidden FLECHA_DERECHA_CUARTO_POSTERIOR_HYDE\n"
                       "expect inventory TALADRO_INV\nexpect inventory TUBO_HYDE_INV\nexpect inventory ANTIDOTO_INV\n",
                       lang),
                  "");
        // The antidote the start hands out is the one the rider's room made.
        EXPECT_EQ(Find("ANTIDOTO_INV")->Movie->name, "mcAntidotoInv");
        Clip* wall = RoomClip("mcFondoPosteriorHyde");
        EXPECT_EQ(wall->currentLabel(), "Normal");
        EXPECT_TRUE(RoomClip("mcEquisTubo")->visible);

        EXPECT_TRUE(LooksIntoTheLab("drop TALADRO_INV on AUX_POSTERIOR_HYDE\n"));
        ExpectBackHere();
        EXPECT_EQ(More("expect flag HIZO_HUECO\nexpect no-inventory TALADRO_INV\n"), "");
        EXPECT_EQ(wall->currentLabel(), "ConAgujero");
        EXPECT_FALSE(RoomClip("mcEquisTubo")->visible);

        EXPECT_TRUE(LooksIntoTheLab("drop TUBO_HYDE_INV on AUX_POSTERIOR_HYDE\n"));
        ExpectBackHere();
        EXPECT_EQ(More("expect flag PUSO_TUBO_HYDE\nexpect no-inventory TUBO_HYDE_INV\nexpect visible TUBO_POSTERIOR_HYDE\n"), "");

        // The pirate ship's funnel, combined with the antidote there, leaves this flag.
        Engine::AddActions("JUNTO_EMBUDO");
        EXPECT_TRUE(LooksIntoTheLab("drop ANTIDOTO_INV on AUX_POSTERIOR_HYDE\n"));
        ExpectBackHere();
        EXPECT_EQ(More("expect flag ECHO_ANTIDOTO\nexpect no-inventory ANTIDOTO_INV\nexpect hidden AUX_POSTERIOR_HYDE\n"
                       "expect label PUERTA_POSTERIOR_HYDE Cerrada\nexpect hidden FLECHA_DERECHA_CUARTO_POSTERIOR_HYDE\n"),
                  "");
        EXPECT_EQ(wall->currentLabel(), "ConAgujero");
        // Both rest: the wall keeps its hole and the door stays shut frame after frame.
        Clip* door = Find("PUERTA_POSTERIOR_HYDE")->Movie->getChildByName("mcGraph");
        for (int k = 0; k < 3; ++k) {
            runner->step();
            EXPECT_EQ(wall->currentLabel(), "ConAgujero");
            EXPECT_EQ(door->currentLabel(), "Cerrada");
        }
        EXPECT_EQ(PopUpText(), "");
        // The laboratory's side, seen from here: its pipe end shown and its flask filled.
        auto look = [](Item* i) {
            Clip* graph = i->Movie->getChildByName("mcGraph");
            return (graph ? graph : i->Movie.get())->currentLabel();
        };
        Item* pipe = Find("TUBO_HYDE");
        Item* flask = Find("FRASCO_HYDE");
        ASSERT_NE(pipe, nullptr);
        ASSERT_NE(flask, nullptr);
        EXPECT_TRUE(pipe->Movie->visible);
        EXPECT_EQ(look(pipe), "Normal");
        EXPECT_EQ(look(flask), "Lleno");
        EXPECT_EQ(CountLoggedLines("No se encontró el Item:"), 0);
        EXPECT_FALSE(Engine::S().GameOver);
    }
}

// Out of order the wall refuses, with a balloon each time: nothing is used up and the step that
// was asked for is not done.
TEST_F(PosteriorHydeScriptTest, ThePipeWaitsForTheHoleAndTheAntidoteForThePipeAndTheFunnel) {
    struct Case {
        const char* what;
        std::vector<std::string> flags;
        const char* item;
        const char* notDone;     // the flag the step would have set
        const char* balloon[2];  // English, German
    } cases[] = {
        {"pipe before the hole", {}, "TUBO_HYDE_INV", "PUSO_TUBO_HYDE", {"nowhere to put it", "wo ich es hinstecken"}},
        {"pipe before the hole, funnel joined", {"JUNTO_EMBUDO"}, "TUBO_HYDE_INV", "PUSO_TUBO_HYDE",
         {"nowhere to put it", "wo ich es hinstecken"}},
        {"antidote before the pipe", {"HIZO_HUECO", "JUNTO_EMBUDO"}, "ANTIDOTO_INV", "ECHO_ANTIDOTO",
         {"something else first", "etwas anderes tun"}},
        {"antidote without the funnel", {"HIZO_HUECO", "PUSO_TUBO_HYDE"}, "ANTIDOTO_INV", "ECHO_ANTIDOTO",
         {"will spill", "läuft das Gegengift"}},
    };
    for (int l = 0; l < 2; ++l) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kLanguages[l]) + ": " + c.what);
            ASSERT_EQ(Play("", kLanguages[l]), "");
            for (const std::string& f : c.flags) Engine::AddActions(f);
            ASSERT_EQ(More(std::string("drop ") + c.item + " on AUX_POSTERIOR_HYDE\n"), "");
            EXPECT_EQ(UntilPopUp(c.balloon[l]), "");
            EXPECT_EQ(More(std::string("idle\nexpect scene CUARTO_POSTERIOR_HYDE\nexpect inventory ") + c.item +
                           "\nexpect no-flag " + c.notDone + "\nexpect visible AUX_POSTERIOR_HYDE\n"),
                      "");
            EXPECT_EQ(More("expect hidden TUBO_POSTERIOR_HYDE\n"), "");
        }
    }
}

// The rod and the corn lie unlabelled; taken, each has its label, and in the inventory the rod
// takes the mermaid picture (a new look) and the corn the sleeping drug (the same look), each
// leaving the flag another room asks for.
TEST_F(PosteriorHydeScriptTest, TheRodAndTheCornAreTakenAndTakeThePictureAndTheDrugInTheInventory) {
    struct Language {
        const char* name;
        const char* rod;
        const char* corn;
        const char* rodWithPicture;
        const char* drugged;
    } languages[] = {
        {"English", "A fishing rod", "Corn", "A fishing rod with a picture of a mermaid", "Corn with tranquilizer"},
        {"Aleman", "Eine Angelrute", "Mais", "Eine Angelrute mit dem Bild einer Meerjungfrau", "Mais mit Schlafmittel"},
    };
    for (const Language& l : languages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play("", l.name), "");
        EXPECT_EQ(Find("CANA")->InfoText(), "");
        EXPECT_EQ(Find("MAIZ")->InfoText(), "");
        for (const char* id : {"CANA", "MAIZ"}) {
            SCOPED_TRACE(id);
            Clip* hero = Hero()->Movie.get();
            ASSERT_EQ(More(std::string("click ") + id + "\n"), "");
            bool crouched = false;
            for (int k = 0; k < 600 && Engine::S().curFlowFriend; ++k) {
                crouched = crouched || hero->currentLabel() == "AgachaPerfil";
                runner->step();
            }
            EXPECT_TRUE(crouched);
            EXPECT_EQ(More(std::string("idle\nexpect inventory ") + id + "\nexpect hidden " + id + "\n"), "");
            EXPECT_EQ(Facing(Hero()), "RIGHT");
        }
        EXPECT_EQ(Find("CANA")->InfoText(), l.rod);
        EXPECT_EQ(Find("MAIZ")->InfoText(), l.corn);

        // The picture and the drug as the rider's room and the laboratory hand them out.
        for (auto [id, clip] : {std::pair{"SIRENITA", "mcSirenita"}, {"SOMNIFERO", "mcSomnifero"}}) {
            EXPECT_EQ(Find(id)->Movie->name, clip);
            Inventario::AddItem(Find(id));
        }
        EXPECT_EQ(More("combine SIRENITA on CANA\nidle\ncombine SOMNIFERO on MAIZ\nidle\n"
                       "expect no-inventory SIRENITA\nexpect no-inventory SOMNIFERO\n"
                       "expect flag CANA_SIRENITA\nexpect flag MAIZ_SOMNIFERO\n"
                       "expect label CANA Cuadro\n"
                       "expect inventory CANA\nexpect inventory MAIZ\n"),
                  "");
        EXPECT_EQ(Find("CANA")->InfoText(), l.rodWithPicture);
        EXPECT_EQ(Find("MAIZ")->InfoText(), l.drugged);
    }
    EXPECT_EQ(CountLoggedLines("Sin texto"), 0);
}

// The picture and the drug only ever combine in the inventory: run on the rod and the corn still
// lying here, their flows have no start of their own, which is logged, and nothing changes.
TEST_F(PosteriorHydeScriptTest, ThePictureAndTheDrugStartNothingOnTheThingsLyingInTheRoom) {
    ASSERT_EQ(Play(""), "");
    for (auto [target, flow] : {std::pair{"CANA", "SIRENITA"}, {"MAIZ", "SOMNIFERO"}}) {
        SCOPED_TRACE(target);
        Friend* f = FlowScheduler::FindFriend(Find(target), flow);
        ASSERT_NE(f, nullptr);
        FlowScheduler::InitTasks(f, "", Find(target));
        EXPECT_EQ(More("idle\n"), "");
        EXPECT_EQ(CountLoggedLines(std::string("NO SE HA DEFINIDO NINGUNA TAREA <START> PARA EL FLUJO: ") + flow), 1);
    }
    EXPECT_EQ(More("expect no-flag CANA_SIRENITA\nexpect no-flag MAIZ_SOMNIFERO\nexpect label CANA Normal\n"
                   "expect visible CANA\nexpect visible MAIZ\n"),
              "");
    EXPECT_EQ(Find("CANA")->InfoText(), "");
}

// A continued game finds the hole, the pipe and the things taken as the game left them.
TEST_F(PosteriorHydeScriptTest, AContinuedGameKeepsTheHoleThePipeAndTheThingsTaken) {
    ASSERT_EQ(NewGame(), "");
    ASSERT_EQ(More("drop TALADRO_INV on AUX_POSTERIOR_HYDE\nidle\ndrop TUBO_HYDE_INV on AUX_POSTERIOR_HYDE\nidle\n"
                   "click CANA\nidle\n"),
              "");
    EXPECT_EQ(More("save\nload\nexpect scene CUARTO_POSTERIOR_HYDE\nexpect character mcLanko\n"
                   "expect flag HIZO_HUECO\nexpect flag PUSO_TUBO_HYDE\nexpect visible TUBO_POSTERIOR_HYDE\n"
                   "expect visible AUX_POSTERIOR_HYDE\nexpect inventory CANA\nexpect hidden CANA\n"
                   "expect no-inventory TALADRO_INV\nexpect no-inventory TUBO_HYDE_INV\n"),
              "");
    EXPECT_EQ(Find("CANA")->InfoText(), "A fishing rod");
}

// Up to the mummy room; the way right stays hidden until the contest-winner room shows it and
// opens the door, and then leads to the painting room, arriving at its right arrow.
TEST_F(PosteriorHydeScriptTest, TheExitsLeadUpToTheMummyRoomAndOnceOpenedRightToThePaintingRoom) {
    for (const char* lang : kLanguages) {
        SCOPED_TRACE(lang);
        ASSERT_EQ(Play("click FLECHA_ARRIBA_CUARTO_POSTERIOR_HYDE\nidle\nexpect scene CUARTO_MOMIA\n", lang), "");
        // The mummy room's own copy of the companion stands at its down arrow, once it has one.
        if (Item* there = Engine::S().curScene->CurCharacterItem) {
            EXPECT_EQ(Facing(there), "BACK");
        }

        ASSERT_EQ(Play("expect hidden FLECHA_DERECHA_CUARTO_POSTERIOR_HYDE\nexpect label PUERTA_POSTERIOR_HYDE Cerrada\n", lang), "");
        EXPECT_NE(More("click FLECHA_DERECHA_CUARTO_POSTERIOR_HYDE\n"), "");
        // What the contest-winner room's hand-over does to this room.
        Find("FLECHA_DERECHA_CUARTO_POSTERIOR_HYDE")->Movie->visible = true;
        Find("PUERTA_POSTERIOR_HYDE")->Movie->getChildByName("mcGraph")->gotoAndStop("Abierta");
        ASSERT_EQ(More("click FLECHA_DERECHA_CUARTO_POSTERIOR_HYDE\nidle\nexpect scene CUARTO_CUADRO\n"), "");
        Item* there = Engine::S().curScene->CurCharacterItem;
        Clip* arrow = Main::Root()->getChildByName("mcCuartoCuadro")->getChildByName("mcFlechaDerecha");
        EXPECT_NEAR(At(there->Movie.get()).x, At(arrow->getChildByName("mcTarget")).x, 1);
        EXPECT_EQ(Facing(there), "LEFT");
    }
}

}  // namespace
}  // namespace wag::test
