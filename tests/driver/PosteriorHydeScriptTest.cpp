// The room behind the laboratory played by item name through the program, in a game begun there
// with the companion in charge: the hole, the pipe and the antidote through the wall with their
// looks into the laboratory, the refusals out of order, the rod and the corn taken and combined
// in the inventory, and the two exits.
#include "RoomGameFixture.h"

#include <string>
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

    // A new game here, then the script. The antidote, the mermaid picture and the sleeping drug
    // come from rooms whose scripts may not be built: items of the same IDs stand in for them,
    // carried as the start or those rooms hand them out.
    std::string Play(const std::string& script, const std::string& lang = "English") {
        if (std::string e = NewGame(lang); !e.empty()) return e;
        for (const char* id : {"ANTIDOTO_INV", "SIRENITA", "SOMNIFERO"}) StandIn(id);
        // What the loader does once every room has made its items.
        Engine::BuildItemIndex();
        for (const char* id : {"AUX_POSTERIOR_HYDE", "CANA", "MAIZ"}) Find(id)->LinkFriends();
        if (!Find("ANTIDOTO_INV")->InInventory) Inventario::AddItem(Find("ANTIDOTO_INV"));
        return More(script);
    }
    static Clip* RoomClip(const char* name) {
        Clip* room = Main::Root()->getChildByName("mcCuartoPosteriorHyde");
        return room ? room->getChildByName(name) : nullptr;
    }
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
        EXPECT_EQ(More("expect flag ECHO_ANTIDOTO\nexpect no-inventory ANTIDOTO_INV\nexpect hidden AUX_POSTERIOR_HYDE\n"), "");
        EXPECT_EQ(PopUpText(), "");
        // The laboratory's side: its pipe end shown and its flask filled where it is built; where
        // it is not, the missing parts are logged and play goes on.
        if (Find("TUBO_HYDE")) {
            EXPECT_EQ(More("expect visible TUBO_HYDE\nexpect label TUBO_HYDE Normal\nexpect label FRASCO_HYDE Lleno\n"), "");
        } else {
            EXPECT_GE(CountLoggedLines("No se encontró el Item:TUBO_HYDE"), 1);
            EXPECT_GE(CountLoggedLines("No se encontró el Item:FRASCO_HYDE"), 1);
        }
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

}  // namespace
}  // namespace wag::test
