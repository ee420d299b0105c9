// The painting room played by item name through the program, in a game begun there with the
// companion in charge: the room shut at first, the painting straightened and the wall turned
// once the contest-winner room's scene has opened it (or after a lost pumpkin fight), the right
// arrow back to the room behind the laboratory, each in two languages.
#include "RoomGameFixture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/FlowHooks.h"
#include "fixtures/LogLines.h"
#include "platform/Clip.h"
#include "shell/Main.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

const char* const kLanguages[] = {"English", "Aleman"};

class CuadroScriptTest : public RoomGameTest {
protected:
    void SetUp() override {
        // The log from the start, so that the start's own lines are kept.
        StartIn("mcLanko", "CUARTO_CUADRO", true);
    }
    static Clip* Wall() { return Find("PARED_GIRA_CUADRO2")->Movie->getChildByName("mcGraph"); }
    static Clip* Guide(const char* name) { return Main::Root()->getChildByName("mcCuartoCuadro")->getChildByName(name); }
    // What the contest-winner room's scene (the wall's appearance played out) or the pumpkin
    // room's reset (the wall stopped crooked) leaves here: the painting's spot shown.
    void Open(const std::string& wallLabel) {
        if (wallLabel == "Aparece") {
            Wall()->gotoAndPlay(wallLabel);
            for (int k = 0; k < 60; ++k) runner->step();
        } else {
            Wall()->gotoAndStop(wallLabel);
        }
        Find("AUX_CUADRO")->Movie->visible = true;
        Find("FLECHA_DERECHA_CUARTO_CUADRO")->Movie->visible = true;
    }
};

TEST_F(CuadroScriptTest, AGameBegunHereFindsTheRoomShutAndTheCompanionWithThePumpkinFightsThings) {
    ASSERT_EQ(Play("idle\n"
                   "expect scene CUARTO_CUADRO\n"
                   "expect character mcLanko\n"
                   "expect hidden AUX_CUADRO\n"
                   "expect hidden FLECHA_DERECHA_CUARTO_CUADRO\n"
                   "expect visible PARED_GIRA_CUADRO2\n"
                   "expect visible PUERTA_CUADRO\n"
                   "expect no-flag MOVIO_CUADRO\n"),
              "");
    // The start hands out the three things of the pumpkin fight, each made by its own room: the
    // crow by the pumpkin room, the honey by the kitchen, the lifebuoy by the basement.
    for (auto [item, room] : {std::pair{"CUERVO_INV", "mcCuartoCalabaza"}, {"MIEL_INV_CALABAZA", "mcCuartoCocina"},
                              {"SALVAVIDAS_INV_CALABAZA", "mcCuartoSotano"}}) {
        EXPECT_EQ(More(std::string("expect inventory ") + item + "\n"), "") << item;
        ASSERT_NE(Find(item), nullptr) << item;
        EXPECT_EQ(Find(item)->Movie->parent(), Main::Root()->getChildByName(room)) << item;
    }
    EXPECT_EQ(CountLoggedLines("No se encontró el item"), 0);
    const Point hero = At(Engine::S().curScene->CurCharacterItem->Movie.get());
    const Point start = At(Guide("mcGuiaInicioCuadro"));
    EXPECT_NEAR(hero.x, start.x, 1);
    EXPECT_NEAR(hero.y, start.y, 1);
    // The painting cannot be reached while the room is shut.
    const std::string shut = More("click AUX_CUADRO\n");
    EXPECT_NE(shut.find("failed: the item AUX_CUADRO is hidden"), std::string::npos) << shut;
    // The guides and the arrow's target stand on the floor.
    for (Clip* c : {Guide("mcGuiaInicioCuadro"), Guide("mcGuiaMueveCuadro"),
                    Find("FLECHA_DERECHA_CUARTO_CUADRO")->Movie->getChildByName("mcTarget")}) {
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(FlowHooks::pointIsWalkable(At(c).x, At(c).y)) << c->name;
    }
    EXPECT_EQ(CountLoggedLines("NO EXISTE EL MOVIE"), 0);
    EXPECT_FALSE(Engine::S().GameOver);
}

// Opened by the winner room (the wall after its appearance) or sent back after a lost fight
// (the painting crooked): either way straightening it turns the wall and he is carried off.
TEST_F(CuadroScriptTest, StraighteningThePaintingTurnsTheWallAndQueuesThePumpkinRoomsEntry) {
    for (const char* lang : kLanguages)
        for (const char* from : {"Aparece", "Chueco"}) {
            SCOPED_TRACE(std::string(lang) + " from " + from);
            ASSERT_EQ(Play("idle\n", lang), "");
            Open(from);
            Item* dogIcon = Find("WAGBERT_INV");
            ASSERT_NE(dogIcon, nullptr);
            Inventario::AddItem(dogIcon);
            ASSERT_EQ(More("click AUX_CUADRO\n"), "");
            Clip* hero = Engine::S().curScene->CurCharacterItem->Movie.get();
            std::vector<std::string> wall;
            bool heroHiddenWhileStraightening = false;
            for (int k = 0; k < 2000 && Engine::S().curFlowFriend; ++k) {
                const std::string label = Wall()->currentLabel();
                if (wall.empty() || wall.back() != label) wall.push_back(label);
                if (label == "AcomodaCuadro") heroHiddenWhileStraightening = !hero->visible;
                runner->step();
            }
            EXPECT_EQ(wall.front(), from);
            EXPECT_EQ(wall.back(), "ParedNueva");
            EXPECT_NE(std::find(wall.begin(), wall.end(), "AcomodaCuadro"), wall.end());
            EXPECT_NE(std::find(wall.begin(), wall.end(), "Gira"), wall.end());
            EXPECT_TRUE(heroHiddenWhileStraightening);
            EXPECT_EQ(More("idle\nexpect flag MOVIO_CUADRO\nexpect no-inventory WAGBERT_INV\n"), "");
            EXPECT_EQ(Wall()->currentLabel(), "ParedNueva");
            EXPECT_FALSE(hero->visible) << "the pumpkin room's entry shows him there";
            // He walked to the painting first.
            const Point at = At(hero), guide = At(Guide("mcGuiaMueveCuadro"));
            EXPECT_NEAR(at.x, guide.x, 2);
            EXPECT_NEAR(at.y, guide.y, 2);
            // The pumpkin room's entry has carried him there.
            EXPECT_EQ(More("expect scene CUARTO_CALABAZA\nexpect character mcLanko\n"), "");
            EXPECT_TRUE(Find("LANKO_CUARTO_CALABAZA")->Movie->visible);
            EXPECT_FALSE(Engine::S().GameOver);
        }
}

// Without the dog's icon in the bar the turn still ends; the drop only leaves a warning.
TEST_F(CuadroScriptTest, TheTurnEndsAlsoWithoutTheDogsIconInTheBar) {
    ASSERT_EQ(Play("idle\n"), "");
    Open("Aparece");
    ASSERT_EQ(More("expect no-inventory WAGBERT_INV\nclick AUX_CUADRO\nidle\nexpect flag MOVIO_CUADRO\n"), "");
    EXPECT_EQ(Wall()->currentLabel(), "ParedNueva");
    EXPECT_FALSE(Engine::S().GameOver);
}

// A continued game finds the wall turned and the room open as the game left it.
TEST_F(CuadroScriptTest, AContinuedGameKeepsTheTurnedWallAndTheOpenRoom) {
    for (const char* lang : kLanguages) {
        SCOPED_TRACE(lang);
        ASSERT_EQ(Play("idle\n", lang), "");
        Open("Aparece");
        // The turn carries him on into the pumpkin room, where the game is saved.
        ASSERT_EQ(More("click AUX_CUADRO\nidle\nsave\nload\n"
                       "expect scene CUARTO_CALABAZA\n"
                       "expect flag MOVIO_CUADRO\n"),
                  "");
        EXPECT_EQ(Wall()->currentLabel(), "ParedNueva");
        EXPECT_TRUE(Find("FLECHA_DERECHA_CUARTO_CUADRO")->Movie->visible);
    }
}

TEST_F(CuadroScriptTest, TheRightArrowLeadsBackToTheRoomBehindTheLaboratory) {
    for (const char* lang : kLanguages) {
        SCOPED_TRACE(lang);
        ASSERT_EQ(Play("idle\n", lang), "");
        Open("Aparece");
        ASSERT_EQ(More("click FLECHA_DERECHA_CUARTO_CUADRO\nidle\nexpect scene CUARTO_POSTERIOR_HYDE\n"
                       "expect no-flag MOVIO_CUADRO\n"),
                  "");
    }
}

}  // namespace
}  // namespace wag::test
