// The kitchen played by item name through the program, in a game begun in the kitchen itself:
// the game's tables make the companion the start character there, so a new game runs the
// kitchen's own start. The preparations of the hot trap, the snowman's panic that melts him,
// every way he wins instead and the room put back, the frozen companion, the honey, the filled
// bucket and the way out.
#include "RoomGameFixture.h"

#include <string>
#include <utility>

#include "engine/Engine.h"
#include "fixtures/LogLines.h"
#include "platform/Clip.h"
#include "platform/Graphics.h"
#include "platform/Symbol.h"
#include "shell/Main.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

class KitchenScriptTest : public RoomGameTest {
protected:
    void SetUp() override {
        // The log from the start, so that the start's own lines are kept.
        StartIn("mcLanko", "CUARTO_COCINA", true);
    }
    static Clip* RoomClip(const char* name) { return ChildOfRoom("mcCuartoCocina", name); }
    static bool HandleShown() {
        Clip* fridge = RoomClip("mcFrigider");
        Clip* graph = fridge ? fridge->getChildByName("mcGraph") : nullptr;
        Clip* door = graph ? graph->getChildByName("mcPuerta") : nullptr;
        Clip* handle = door ? door->getChildByName("mcManija") : nullptr;
        return handle && handle->visible;
    }
};

const char* const kFillBucket =
    "drop BALDE on AUX_CANO\n"
    "idle\n"
    "expect flag LLENO_BALDE\n"
    "expect label BALDE Agua\n";
const char* const kWaterOff =
    "drop LLAVE_TUERCAS on AUX_CANERIA\n"
    "idle\n"
    "expect flag CERRO_CANERIA\n"
    "expect inventory LLAVE_TUERCAS\n";
const char* const kHandleOff =
    "drop DESTORNILLADOR on AUX_CERRADURA\n"
    "idle\n"
    "expect flag QUITO_MANIJA\n"
    "expect hidden AUX_CERRADURA\n";
const char* const kLayWood =
    "drop LENA on AUX_FOGATA\n"
    "idle\n"
    "expect flag PUSO_LENA\n"
    "expect no-inventory LENA\n"
    "expect visible FOGATA\n"
    "expect hidden AUX_FOGATA\n";
const char* const kLightFire =
    "drop FOSFORO on FOGATA\n"
    "idle\n"
    "expect flag PRENDIO_FOGATA\n"
    "expect label FOGATA Encendida\n"
    "expect inventory FOSFORO\n";
// The pantry opened: the snowman is out and, with the fire burning, the panic runs.
const char* const kOpenPantry =
    "click PUERTA_ALACENA\n"
    "until-flag FREE_FLOW_MUNECO 3000\n"
    "expect visible MUNECO\n"
    "expect hidden FLECHA_IZQUIERDA_CUARTO_COCINA\n"
    "expect visible AUX_PUERTA_FRIGIDER\n";
const char* const kSlamDoor =
    "drop GANCHO on AUX_PUERTA_FRIGIDER\n"
    "until-flag CERRO_PUERTA_FRIGIDER 3000\n";
// What every win of the snowman leaves: the lose screen, then the kitchen as before the pantry.
const char* const kHeadThrown =
    "wait 1500\n"
    "idle\n"
    "expect lose MunecoNieve\n"
    "close\n"
    "idle\n"
    "expect no-flag FREE_FLOW_MUNECO\n"
    "expect no-flag CERRO_PUERTA_FRIGIDER\n"
    "expect no-flag DERROTO_MUNECO\n"
    "expect hidden MUNECO\n"
    "expect visible FLECHA_IZQUIERDA_CUARTO_COCINA\n"
    "expect label PUERTA_ALACENA Normal\n"
    "expect label FRIGIDER Normal\n"
    "expect visible LANKO_CUARTO_COCINA\n";

TEST_F(KitchenScriptTest, AGameBegunHereCarriesTheToolsAndFindsTheKitchenAtRest) {
    EXPECT_EQ(Play("expect scene CUARTO_COCINA\n"
                   "expect character mcLanko\n"
                   "expect inventory BALDE\n"
                   "expect inventory LLAVE_TUERCAS\n"
                   "expect inventory DESTORNILLADOR\n"
                   "expect inventory FOSFORO\n"
                   "expect inventory GANCHO\n"
                   "expect inventory LENA\n"
                   "expect inventory CAJA_FOSFORO\n"
                   "expect hidden MUNECO\n"
                   "expect hidden FOGATA\n"
                   "expect hidden AUX_ALACENA\n"
                   "expect hidden AUX_PUERTA_FRIGIDER\n"
                   "expect visible AUX_CERRADURA\n"
                   "expect visible FLECHA_IZQUIERDA_CUARTO_COCINA\n"),
              "");
    EXPECT_TRUE(HandleShown());
    // The hook, the firewood and the matchbox are the bottle room's and the basement's own items,
    // carried with the clips those rooms made for them.
    const std::pair<const char*, const char*> made[] = {
        {"GANCHO", "mcGancho"}, {"LENA", "mcLena"}, {"CAJA_FOSFORO", "mcCajaFosforo"}};
    for (const auto& [id, clip] : made) EXPECT_EQ(Find(id)->Movie->name, clip) << id;
    EXPECT_EQ(CountLoggedLines("No se encontró el item"), 0);
    ExpectOnTheFloor("mcCuartoCocina",
                     {"mcStart", "mcGuiaCano", "mcGuiaCaneriaMano", "mcGuiaCaneria", "mcGuiaDestornillador",
                      "mcGuiaComentaManija", "mcGuiaFrigider", "mcGuiaAlacena"},
                     {"FOSFORO", "FOGATA", "FLECHA_IZQUIERDA_CUARTO_COCINA"});
}

TEST_F(KitchenScriptTest, TheHotTrapMeltsTheSnowmanAndThePantryGivesTheHoney) {
    for (const char* lang : {"English", "Spanish"}) {
        SCOPED_TRACE(lang);
        ASSERT_EQ(Play(std::string(kFillBucket) + kWaterOff + kHandleOff + kLayWood, lang), "");
        EXPECT_FALSE(HandleShown());
        Engine::AddAction("PRENDIO_FOSFORO");
        ASSERT_EQ(More(std::string(kLightFire) + kOpenPantry + kSlamDoor +
                       "until-flag DERROTO_MUNECO 5000\n"
                       "idle\n"
                       "expect no-flag FREE_FLOW_MUNECO\n"
                       "expect visible FLECHA_IZQUIERDA_CUARTO_COCINA\n"
                       "expect visible AUX_ALACENA\n"
                       "expect label FOGATA Normal\n"
                       "click AUX_ALACENA\n"
                       "idle\n"
                       "expect inventory MIEL_INV_CALABAZA\n"
                       "expect hidden AUX_ALACENA\n"
                       "expect label PUERTA_ALACENA Solo\n"
                       // The beaten fridge and the emptied pantry answer no more.
                       "click 500 190\n"
                       "idle\n"
                       "click 230 190\n"
                       "idle\n"
                       "expect label PUERTA_ALACENA Solo\n"
                       "expect visible LANKO_CUARTO_COCINA\n"),
                  "");
    }
}

TEST_F(KitchenScriptTest, EveryHalfBuiltTrapEndsInTheThrownHeadAndTheKitchenIsPutBack) {
    struct Case {
        const char* name;
        std::string before;
        std::string during;
    } cases[] = {
        {"no campfire", "", ""},
        {"wood laid but unlit", kLayWood, ""},
        {"water still running", std::string(kLayWood) + "FIRE", ""},
        {"door left open", std::string(kWaterOff) + kLayWood + "FIRE", ""},
        {"door shut with the handle on", std::string(kWaterOff) + kLayWood + "FIRE", kSlamDoor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string before = c.before;
        const size_t fire = before.find("FIRE");
        if (fire != std::string::npos) before.erase(fire);
        ASSERT_EQ(Play(before), "");
        if (fire != std::string::npos) {
            Engine::AddAction("PRENDIO_FOSFORO");
            ASSERT_EQ(More(kLightFire), "");
        }
        const bool burning = fire != std::string::npos;
        ASSERT_EQ(More(burning ? std::string(kOpenPantry) + c.during : "click PUERTA_ALACENA\n"), "");
        EXPECT_EQ(More(kHeadThrown), "");
        // The preparations and the carried things outlast the attempt.
        if (burning) { EXPECT_EQ(More("expect flag PUSO_LENA\nexpect flag PRENDIO_FOGATA\nexpect label FOGATA Encendida\n"), ""); }
        EXPECT_EQ(More("expect inventory GANCHO\nexpect inventory LLAVE_TUERCAS\n"), "");
    }
}

// After every lost panic the pantry door answers again: the snowman comes out of the fridge and,
// the fire still burning, panics once more.
TEST_F(KitchenScriptTest, ThePantryDoorOpensAgainAfterEachLostPanic) {
    struct Case {
        const char* name;
        std::string before, during;
    } cases[] = {
        {"water still running", kLayWood, ""},
        {"door left open", std::string(kWaterOff) + kLayWood, ""},
        {"door shut with the handle on", std::string(kWaterOff) + kLayWood, kSlamDoor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Play(c.before), "");
        Engine::AddAction("PRENDIO_FOSFORO");
        ASSERT_EQ(More(std::string(kLightFire) + kOpenPantry + c.during), "");
        ASSERT_EQ(More(kHeadThrown), "");
        EXPECT_EQ(More(kOpenPantry), "");
    }
}

// The hook must slam the fridge door while the bar is still open: through the snowman's run to
// the faucet, his 40 steps there and 10 more. Let go 150 steps after the panic began it shuts
// him out to melt; one step later the bar has closed and the hook is not taken.
TEST_F(KitchenScriptTest, TheHookSlamsTheDoorUntilTheBarClosesAfterTheFaucet) {
    auto panicking = [&] {
        if (std::string e = Play(std::string(kWaterOff) + kHandleOff + kLayWood); !e.empty()) return e;
        Engine::AddAction("PRENDIO_FOSFORO");
        return More(std::string(kLightFire) + kOpenPantry);
    };
    EXPECT_EQ(WindowEndsAfter(panicking, 150, "drop GANCHO on AUX_PUERTA_FRIGIDER\nuntil-flag DERROTO_MUNECO 5000\n"), "");
    EXPECT_EQ(More(kHeadThrown), "");
}

TEST_F(KitchenScriptTest, TheCampfireBurnsOnlyFromLitWoodOrAStruckMatch) {
    struct Case {
        const char* name;
        bool woodLitFirst;    // the wood lit before it is laid, as the basement's lit wood is
        bool matchStruck;     // the match struck on the matchbox, as the bottle room does it
        const char* after;
    } cases[] = {
        {"unlit wood, unstruck match", false, false, "expect no-flag PRENDIO_FOGATA\nexpect label FOGATA Normal\n"},
        {"unlit wood, struck match", false, true, "expect flag PRENDIO_FOGATA\nexpect label FOGATA Encendida\n"},
        {"lit wood", true, false, "expect flag PRENDIO_FOGATA\nexpect label FOGATA Encendida\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Play(""), "");
        if (c.woodLitFirst) Engine::AddAction("PRENDIO_FOGATA");
        if (c.matchStruck) Engine::AddAction("PRENDIO_FOSFORO");
        ASSERT_EQ(More(std::string(kLayWood) + (c.woodLitFirst ? "expect label FOGATA Encendida\n" : "expect label FOGATA Normal\n") +
                       "drop FOSFORO on FOGATA\nidle\nexpect inventory FOSFORO\n" + c.after),
                  "");
    }
}

TEST_F(KitchenScriptTest, DuringThePanicTheWrenchIsRefusedButTheScrewdriverOnTheSlammedDoorStillCounts) {
    ASSERT_EQ(Play(std::string(kWaterOff) + kLayWood), "");
    Engine::AddAction("PRENDIO_FOSFORO");
    ASSERT_EQ(More(std::string(kLightFire) + kOpenPantry +
                   "drop LLAVE_TUERCAS on AUX_CANERIA\n"
                   "wait 5\n"
                   "expect flag CERRO_CANERIA\n" +
                   kSlamDoor +
                   "wait 20\n"
                   "expect visible AUX_CERRADURA\n"
                   "drop DESTORNILLADOR on AUX_CERRADURA\n"
                   "until-flag QUITO_MANIJA 3000\n"
                   "until-flag DERROTO_MUNECO 5000\n"
                   "idle\n"
                   "expect visible AUX_ALACENA\n"),
              "");
}

// The snowman's shouts leave his look alone: the frightened and the dry-faucet poses stay on while
// his balloon shows, instead of his graph falling back to its first frame.
TEST_F(KitchenScriptTest, TheSnowmanShoutsInThePoseHeStrikes) {
    ASSERT_EQ(Play(std::string(kWaterOff) + kLayWood), "");
    Engine::AddAction("PRENDIO_FOSFORO");
    ASSERT_EQ(More(std::string(kLightFire) + kOpenPantry), "");
    Clip* snowman = RoomClip("mcMuneco");
    ASSERT_NE(snowman, nullptr);
    Clip* graph = snowman->getChildByName("mcGraph");
    ASSERT_NE(graph, nullptr);
    const auto freeBalloon = [] {
        Clip* p = Main::Root()->getChildByName("mcPopUp2");
        Clip* t = p && p->visible ? p->getChildByName("txtPopUp") : nullptr;
        return t && t->textField() ? t->textField()->text : std::string();
    };
    const std::pair<const char*, const char*> shouts[] = {{"FIRE!!!", "Asustado"}, {"No water?!", "NoAgua"}};
    for (const auto& [text, pose] : shouts) {
        SCOPED_TRACE(text);
        int n = 0;
        while (freeBalloon().find(text) == std::string::npos && n++ < 3000) runner->step();
        ASSERT_NE(freeBalloon().find(text), std::string::npos) << "last: " << freeBalloon();
        // A few steps into the line, and again near its end.
        for (int k = 0; k < 3; ++k) runner->step();
        EXPECT_EQ(graph->currentFrameLabel(), pose);
        while (freeBalloon().find(text) != std::string::npos && n++ < 3000) {
            EXPECT_EQ(graph->currentFrameLabel(), pose);
            if (graph->currentFrameLabel() != pose) break;
            runner->step();
        }
    }
    // With the door left open he gets back in, and the panic ends in the thrown head as before.
    EXPECT_EQ(More(kHeadThrown), "");
}

TEST_F(KitchenScriptTest, AfterTheWaterPutsOutTheFireTheOpenDoorCanBeSlammedBeforeTheNextTry) {
    ASSERT_EQ(Play(kLayWood), "");
    Engine::AddAction("PRENDIO_FOSFORO");
    ASSERT_EQ(More(std::string(kLightFire) + kOpenPantry + kHeadThrown + "expect visible AUX_PUERTA_FRIGIDER\n" + kSlamDoor +
                   "idle\n"
                   "expect flag CERRO_PUERTA_FRIGIDER\n"
                   "expect hidden AUX_PUERTA_FRIGIDER\n"
                   "expect visible AUX_CERRADURA\n"),
              "");
}

TEST_F(KitchenScriptTest, OpeningTheFridgeFreezesTheCompanionUntilItsHandleIsOff) {
    ASSERT_EQ(Play("click FRIGIDER\n"
                   "idle\n"
                   "expect lose Congelado\n"
                   "close\n"
                   "idle\n"
                   "expect visible LANKO_CUARTO_COCINA\n"
                   "expect label FRIGIDER Normal\n"
                   "expect hidden MUNECO\n"),
              "");
    Clip* start = RoomClip("mcStart");
    Clip* hero = Find("LANKO_CUARTO_COCINA")->Movie.get();
    EXPECT_EQ(hero->x, start->x);
    EXPECT_EQ(hero->y, start->y);
    ASSERT_EQ(More(std::string(kHandleOff) + "click FRIGIDER\nidle\nexpect label FRIGIDER Normal\n"), "");
    EXPECT_EQ(More("expect lose Congelado\n").empty(), false) << "no second lose screen";
}

TEST_F(KitchenScriptTest, TheValveTogglesTheWaterThatFillsTheBucket) {
    EXPECT_EQ(Play(std::string(kWaterOff) +
                   "drop BALDE on AUX_CANO\n"
                   "idle\n"
                   "expect no-flag LLENO_BALDE\n"
                   "drop LLAVE_TUERCAS on AUX_CANERIA\n"
                   "idle\n"
                   "expect no-flag CERRO_CANERIA\n" +
                   kFillBucket +
                   "drop BALDE on AUX_CANO\n"
                   "idle\n"
                   "expect flag LLENO_BALDE\n"),
              "");
}

TEST_F(KitchenScriptTest, TheLeftArrowLeadsToTheMummyRoom) {
    EXPECT_EQ(Play("click FLECHA_IZQUIERDA_CUARTO_COCINA\n"
                   "idle\n"
                   "expect scene CUARTO_MOMIA\n"),
              "");
}

}  // namespace
}  // namespace wag::test
