// The ship-in-a-bottle room played by item name through the program, in a game begun there with
// the companion in charge: the four things taken up, the balloon and the matchbox combined in the
// inventory with what other rooms give, the carpet into the bottle and back, and the two exits.
#include "RoomGameFixture.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/FlowScheduler.h"
#include "fixtures/LogLines.h"
#include "platform/Clip.h"
#include "platform/Graphics.h"
#include "platform/TextField.h"
#include "shell/Main.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

class BotellaScriptTest : public RoomGameTest {
protected:
    void SetUp() override {
        StartIn("mcLanko", "CUARTO_BOTELLA");
    }
    // Runs one of `item`'s flows as the bar would and answers every balloon text it showed.
    std::string RunFlow(const std::string& item, const std::string& flow) {
        Friend* f = FlowScheduler::FindFriend(Find(item), flow);
        if (!f) return "no flow " + flow;
        f->TargetItem = Find(item);
        FlowScheduler::InitTasks(f, "", Find(item));
        std::string shown;
        for (int k = 0; k < 2000 && Engine::S().curFlowFriend; ++k) {
            const std::string now = PopUpText();
            if (!now.empty() && shown.find(now) == std::string::npos) shown += now;
            runner->step();
        }
        return shown;
    }
};

const char* const kTakeAll =
    "click TUBO_HYDE_INV\nidle\nclick GANCHO\nidle\nclick CAJA_FOSFORO\nidle\nclick GLOBO_PIRATA\nidle\n";

TEST_F(BotellaScriptTest, AGameBegunHereHasTheCompanionEmptyHandedAndTheFourThingsGiveTheirLabels) {
    struct Language {
        const char* name;
        std::vector<std::string> labels;  // pipe, hook, matchbox, balloon
    } languages[] = {
        {"English", {"A pipe", "A grappling hook on a rope", "An empty matchbox", "A deflated balloon"}},
        {"Aleman", {"Ein Rohr", "Ein Enterhaken an einem Seil", "Eine leere Streichholzschachtel", "Ein schlaffer Luftballon"}},
    };
    const char* const items[] = {"TUBO_HYDE_INV", "GANCHO", "CAJA_FOSFORO", "GLOBO_PIRATA"};
    for (const Language& l : languages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play("expect scene CUARTO_BOTELLA\nexpect character mcLanko\nidle\n", l.name), "");
        EXPECT_TRUE(Carried().empty());
        EXPECT_TRUE(Engine::S().Actions.empty());
        for (const char* id : items) EXPECT_EQ(Find(id)->InfoText(), "") << id << " has no label in the room";
        EXPECT_EQ(More(kTakeAll), "");
        EXPECT_EQ(Carried(), (std::vector<std::string>{"GLOBO_PIRATA", "CAJA_FOSFORO", "GANCHO", "TUBO_HYDE_INV"}));
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(Find(items[k])->InfoText(), l.labels[k]) << items[k];
        for (const char* id : items) EXPECT_EQ(More(std::string("expect hidden ") + id + "\n"), "");
    }
    EXPECT_EQ(CountLoggedLines("NO EXISTE EL MOVIE"), 0);
    EXPECT_EQ(CountLoggedLines("Sin texto"), 0);
}

// Each thing is taken with its pose, and the companion ends turned towards it.
TEST_F(BotellaScriptTest, TheCompanionReachesOrCrouchesForEachThing) {
    struct Case {
        const char* item;
        const char* pose;
        const char* standing;
    } cases[] = {
        {"TUBO_HYDE_INV", "EstiraManoPerfil", "Stand_Lateral"},
        {"GANCHO", "AgachaEspalda", "Stand_Back"},
        {"CAJA_FOSFORO", "AgachaPerfil", "Stand_Lateral"},
        {"GLOBO_PIRATA", "AgachaPerfil", "Stand_Lateral"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_EQ(Play(std::string("click ") + c.item + "\n"), "");
        Clip* hero = Engine::S().curScene->CurCharacterItem->Movie.get();
        bool posed = false;
        for (int k = 0; k < 600 && Engine::S().curFlowFriend; ++k) {
            posed = posed || hero->currentLabel() == c.pose;
            runner->step();
        }
        EXPECT_TRUE(posed);
        EXPECT_EQ(More(std::string("idle\nexpect inventory ") + c.item + "\n"), "");
        EXPECT_EQ(hero->currentLabel().rfind(c.standing, 0), 0u) << hero->currentLabel();
    }
}

// The helium and the corn come from rooms of the other wing; their drops on the carried balloon
// are run as the bar runs them, with the story flags those rooms would have set.
TEST_F(BotellaScriptTest, TheBalloonTakesTheHeliumAfterTheMummyAndTheDruggedCornOnlyOnceFilled) {
    struct Case {
        const char* what;
        std::vector<std::string> flags;
        const char* flow;
        const char* comment;  // "" for none
        const char* look;
        const char* added;    // the flag the drop sets, "" for none
        const char* label;
    } cases[] = {
        {"helium before the mummy", {}, "HELIO", "", "Normal", "", "A deflated balloon"},
        {"helium after the mummy", {"DERROTO_MOMIA"}, "HELIO", "", "Inflado", "INFLO_GLOBO", "A balloon filled with helium"},
        {"undrugged corn, filled balloon", {"INFLO_GLOBO"}, "MAIZ", "something with the corn", "Normal", "", "A deflated balloon"},
        {"undrugged corn, limp balloon", {}, "MAIZ", "something with the corn", "Normal", "", "A deflated balloon"},
        {"drugged corn, limp balloon", {"MAIZ_SOMNIFERO"}, "MAIZ", "is deflated", "Normal", "", "A deflated balloon"},
        {"drugged corn, filled balloon", {"MAIZ_SOMNIFERO", "INFLO_GLOBO"}, "MAIZ", "", "Maiz", "GLOBO_MAIZ",
         "A balloon with corn with tranquilizer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Play("click GLOBO_PIRATA\nidle\n"), "");
        for (const std::string& f : c.flags) Engine::AddActions(f);
        const std::string shown = RunFlow("GLOBO_PIRATA", c.flow);
        if (*c.comment)
            EXPECT_NE(shown.find(c.comment), std::string::npos) << shown;
        else
            EXPECT_EQ(shown, "");
        EXPECT_EQ(More(std::string("idle\nexpect inventory GLOBO_PIRATA\nexpect label GLOBO_PIRATA ") + c.look + "\n"), "");
        EXPECT_EQ(Find("GLOBO_PIRATA")->InfoText(), c.label);
        for (const std::string flag : {"INFLO_GLOBO", "GLOBO_MAIZ"}) {
            bool expected = flag == c.added;
            for (const std::string& f : c.flags) expected = expected || f == flag;
            EXPECT_EQ(Engine::HaveAction(flag), expected) << flag;
        }
    }
}

// A continued game finds the things gone from the room, the filled balloon and its label kept.
TEST_F(BotellaScriptTest, AContinuedGameKeepsTheThingsTakenAndTheFilledBalloon) {
    ASSERT_EQ(Play(kTakeAll), "");
    Engine::AddActions("DERROTO_MOMIA");
    ASSERT_EQ(RunFlow("GLOBO_PIRATA", "HELIO"), "");
    EXPECT_EQ(More("idle\nsave\nload\n"
                   "expect scene CUARTO_BOTELLA\nexpect character mcLanko\n"
                   "expect hidden TUBO_HYDE_INV\nexpect hidden GANCHO\nexpect hidden CAJA_FOSFORO\n"
                   "expect hidden GLOBO_PIRATA\nexpect inventory GLOBO_PIRATA\n"
                   "expect label GLOBO_PIRATA Inflado\nexpect flag INFLO_GLOBO\n"),
              "");
    EXPECT_EQ(Find("GLOBO_PIRATA")->InfoText(), "A balloon filled with helium");
    EXPECT_EQ(Find("GANCHO")->InfoText(), "A grappling hook on a rope");
}

// The match lights once; the first strike uses the matchbox up, a second does nothing.
TEST_F(BotellaScriptTest, TheMatchIsStruckOnceAndTheMatchboxIsUsedUp) {
    for (bool struckBefore : {false, true}) {
        SCOPED_TRACE(struckBefore ? "already lit" : "first strike");
        ASSERT_EQ(Play("click CAJA_FOSFORO\nidle\n"), "");
        if (struckBefore) Engine::AddActions("PRENDIO_FOSFORO");
        EXPECT_EQ(RunFlow("CAJA_FOSFORO", "FOSFORO"), "");
        EXPECT_TRUE(Engine::HaveAction("PRENDIO_FOSFORO"));
        EXPECT_EQ(More(struckBefore ? "idle\nexpect inventory CAJA_FOSFORO\n" : "idle\nexpect no-inventory CAJA_FOSFORO\n"), "");
    }
}

// Into the bottle: the companion stands on the carpet, shrinks in and this copy of him is hidden
// while the ship's entry flow takes him on deck. Back from it he fades in at the start point.
TEST_F(BotellaScriptTest, TheCarpetTakesTheCompanionIntoTheBottleAndTheWayBackFadesHimInAtTheStart) {
    for (const char* way : {"ALFOMBRA_BOTELLA", "FLECHA_ALFOMBRA"}) {
        SCOPED_TRACE(way);
        ASSERT_EQ(Play(std::string("click ") + way + "\n"), "");
        Item* hero = Find("LANKO_CUARTO_BOTELLA");
        Item* bottle = Find("BOTELLA_BARCO");
        bool shrank = false, bottleOver = false;
        for (int k = 0; k < 2000 && (Engine::S().curFlowFriend || hero->Movie->visible); ++k) {
            if (hero->Movie->currentLabel() == "EntraBotella") {
                shrank = true;
                bottleOver = bottleOver || bottle->AlwaysForward;
            }
            runner->step();
        }
        EXPECT_TRUE(shrank);
        EXPECT_TRUE(bottleOver);
        // The ship's entry flow takes him on deck; this copy of him stays hidden.
        EXPECT_EQ(More("idle\nexpect scene CUARTO_PIRATA\n"), "");
        EXPECT_FALSE(hero->Movie->visible);
        EXPECT_FALSE(bottle->AlwaysForward);
        EXPECT_EQ(CountLoggedLines("No se encontró el item: DELAY_CUARTO_PIRATA"), 0);
        const Point carpet = At(Main::Root()->getChildByName("mcCuartoBotella")->getChildByName("mcGuiaAlfombra"));
        EXPECT_NEAR(At(hero->Movie.get()).x, carpet.x, 1);
        EXPECT_NEAR(At(hero->Movie.get()).y, carpet.y, 1);

        // The ship's way back: it has faded him out there, so he comes back transparent.
        hero->Movie->alpha = 0;
        FlowScheduler::InitTasks(FlowScheduler::FindFriend(Find("DELAY_CUARTO_BOTELLA"), "DELAY_CUARTO_BOTELLA_REGRESA"));
        bool midway = false;
        for (int k = 0; k < 200 && Engine::S().curFlowFriend; ++k) {
            midway = midway || (hero->Movie->alpha > 0.05 && hero->Movie->alpha < 0.95);
            runner->step();
        }
        EXPECT_TRUE(midway) << "he fades in, he does not pop up";
        EXPECT_EQ(More("idle\nexpect flag ACTIVA_CHECKZONE_ALFOMBRA\n"), "");
        EXPECT_NEAR(hero->Movie->alpha, 1.0, 0.01);
        const Point start = At(Main::Root()->getChildByName("mcCuartoBotella")->getChildByName("mcGuiaInicio"));
        EXPECT_NEAR(At(hero->Movie.get()).x, start.x, 1);
        EXPECT_NEAR(At(hero->Movie.get()).y, start.y, 1);
    }
}

// Up to the ante-room by a change of scene; right, the laboratory's entry flow, which changes the
// scene itself (with the doctor beaten it does nothing more). Either way the carpet's check zone
// is marked off.
TEST_F(BotellaScriptTest, TheExitsLeadUpToTheAnteRoomAndRightToTheLaboratory) {
    ASSERT_EQ(Play("click FLECHA_ARRIBA_CUARTO_BOTELLA\nidle\n"
                   "expect scene CUARTO_PREVIO_JINETE\n"
                   "expect flag DESACTIVA_CHECKZONE_ALFOMBRA\n"),
              "");
    ASSERT_EQ(NewGame(), "");
    Engine::AddActions("DERROTO_HYDE");
    EXPECT_EQ(More("click FLECHA_DERECHA_CUARTO_BOTELLA\nidle\n"
                   "expect scene CUARTO_HYDE\nexpect character mcLanko\nexpect flag DESACTIVA_CHECKZONE_ALFOMBRA\n"),
              "");
    EXPECT_FALSE(Engine::S().GameOver);
}


// The balloon's icon stays inside its inventory box in each of its looks: changed while it is
// carried, and drawn anew in a continued game.
TEST_F(BotellaScriptTest, TheBalloonIconStaysInsideItsBoxInEveryLook) {
    auto inside = [](const char* when) -> std::string {
        Item* balloon = Find("GLOBO_PIRATA");
        Clip* shown = balloon->InvMovie.get();
        Clip* box = balloon->BoxIndex ? Inventario::Box(*balloon->BoxIndex) : nullptr;
        Clip* back = box ? box->getChildByName("mcFondo") : nullptr;
        Clip* graph = shown ? shown->getChildByName("mcGraph") : nullptr;
        if (!graph || !back) return std::string(when) + ": no icon in a box";
        const Rect icon = graph->getBounds(nullptr), frame = back->getBounds(nullptr);
        const bool fits = icon.x >= frame.x && icon.y >= frame.y && icon.x + icon.width <= frame.x + frame.width &&
                          icon.y + icon.height <= frame.y + frame.height;
        if (fits) return "";
        return std::string(when) + ": icon " + std::to_string(icon.x) + "," + std::to_string(icon.y) + " " +
               std::to_string(icon.width) + "x" + std::to_string(icon.height) + " outside box " +
               std::to_string(frame.x) + "," + std::to_string(frame.y) + " " + std::to_string(frame.width) + "x" +
               std::to_string(frame.height);
    };
    ASSERT_EQ(Play("click GLOBO_PIRATA\nidle\n"), "");
    EXPECT_EQ(inside("deflated"), "");
    // Each look in turn: what lets it happen, the flow that brings it, and its name here.
    const struct {
        const char* flag;
        const char* flow;
        const char* look;
        std::string when;
    } looks[] = {{"DERROTO_MOMIA", "HELIO", "Inflado", "inflated"}, {"MAIZ_SOMNIFERO", "MAIZ", "Maiz", "baited"}};
    for (const auto& l : looks) {
        Engine::AddActions(l.flag);
        ASSERT_EQ(RunFlow("GLOBO_PIRATA", l.flow), "");
        const std::string expectLook = std::string("expect label GLOBO_PIRATA ") + l.look + "\n";
        ASSERT_EQ(More("idle\n" + expectLook), "");
        EXPECT_EQ(inside(l.when.c_str()), "");
        ASSERT_EQ(More("save\nload\n" + expectLook), "");
        EXPECT_EQ(inside((l.when + ", continued").c_str()), "");
    }
}

}  // namespace
}  // namespace wag::test
