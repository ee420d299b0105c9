// The zombie garden played by item name through the program, in a game begun in the garden: the
// game's tables make the dog the start character there, so a new game runs the garden's own
// start, which hands out what the other rooms give. The trap built and sprung, the two ways the
// zombie catches the dog and what its reset keeps, the refusals of things used too early, and
// the way out and back in.
#include "RoomGameFixture.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/FlowScheduler.h"
#include "platform/Clip.h"
#include "platform/TextField.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

struct Language {
    const char* name;
    const char* emptyBucket;
    const char* blowgun;
    const char* glue;
};
const Language kLanguages[] = {
    {"English", "An empty bucket", "A blowgun", "Glue"},
    {"Aleman", "Ein leerer Eimer", "Ein Blasrohr", "Klebstoff"},
};

// From the garden's start, the trap built up to the loaded blowgun: planted, watered, the bench
// set, the rope thrown, the anvil tied from the bench and the dog back on the ground.
const char* const kTrapBuilt =
    "drop SEMILLA on AUX_SEMILLA\n"
    "idle\n"
    "expect flag SEMBRO_SEMILLA\n"
    "drop BALDE on AUX_SEMILLA\n"
    "idle\n"
    "expect flag REGO_SEMILLA\n"
    "expect label ARBOL Crece\n"
    "expect visible AUX_RAMA\n"
    "expect no-flag LLENO_BALDE\n"
    "expect label BALDE Normal\n"
    "drop BANCO on AUX_BANCA\n"
    "idle\n"
    "expect visible BANCA_ZOMBIE\n"
    "expect hidden AUX_BANCA\n"
    "expect no-inventory BANCO\n"
    "drop CUERDA_ZOMBIE on AUX_RAMA\n"
    "idle\n"
    "expect flag LANZO_SOGA_ZOMBIE\n"
    "expect visible SOGA_ARBOL\n"
    "expect no-inventory CUERDA_ZOMBIE\n"
    "click FLECHA_SUBE_BANCA_ZOMBIE\n"
    "idle\n"
    "expect flag SUBIO_BANCA_ZOMBIE\n"
    "expect visible FLECHA_BAJA_BANCA_ZOMBIE\n"
    "drop YUNQUE on AUX_RAMA\n"
    "idle\n"
    "expect flag PUSO_YUNQUE\n"
    "expect label SOGA_ARBOL Yunque\n"
    "click FLECHA_BAJA_BANCA_ZOMBIE\n"
    "idle\n"
    "expect no-flag SUBIO_BANCA_ZOMBIE\n"
    "expect hidden FLECHA_SUBE_BANCA_ZOMBIE\n"
    "combine PIEDRA on CERBATANA\n"
    "idle\n"
    "expect flag CARGO_CERBATANA\n";

// A point inside the strip before the grave.
const char* const kIntoTheZone = "click 540 290\n";

class ZombieScriptTest : public RoomGameTest {
protected:
    void SetUp() override {
        StartIn("mcWagbert", "CUARTO_ZOMBIE");
        afterNewGame = "idle\n";
        popUpSteps = 1500;
    }
    // The garden's start counts the zombie as beaten; a dog who has not beaten it yet comes in
    // by the entry flow, as the bathroom's way down starts it.
    std::string Arrive(const std::string& script, const std::string& lang = "English") {
        if (std::string e = Play("", lang); !e.empty()) return e;
        Engine::RemoveAction("DERROTO_ZOMBIE");
        FlowScheduler::InitTasks(FlowScheduler::FindFriend(Find("DELAY_CUARTO_ZOMBIE"), "DELAY_CUARTO_ZOMBIE_INTRO"));
        return More("idle\n" + script);
    }
    static bool ZoneArmed() {
        Friend* f = FlowScheduler::FindFriend(Find("DELAY_CUARTO_ZOMBIE"), "CHECKZONE_ZOMBIE");
        Task* t = f ? f->FindTask("CHECK_TASK") : nullptr;
        return t && t->Waiting;
    }
    static Point At(Item* item) { return item->Movie->localToGlobal({0, 0}); }
    static Point Guide(const char* name) {
        return Main::Root()->getChildByName("mcCuartoZombie")->getChildByName(name)->localToGlobal({0, 0});
    }
};

TEST_F(ZombieScriptTest, TheStartGivesWhatTheOtherRoomsGiveAndLeavesTheZoneUnarmed) {
    ASSERT_EQ(Play("expect scene CUARTO_ZOMBIE\n"
                   "expect character mcWagbert\n"
                   "expect flag LLENO_BALDE\n"
                   "expect flag DERROTO_ZOMBIE\n"
                   "expect label BALDE Agua\n"
                   "expect visible OBJETO_ZOMBIE\n"
                   "expect visible TUMBA_ZOMBIE\n"
                   "expect hidden ZOMBIE_CUARTO_ZOMBIE\n"
                   "expect hidden ARBOL\n"
                   "expect hidden SOGA_ARBOL\n"
                   "expect hidden BANCA_ZOMBIE\n"
                   "expect hidden AUX_RAMA\n"
                   "expect hidden FLECHA_SUBE_BANCA_ZOMBIE\n"
                   "expect hidden FLECHA_BAJA_BANCA_ZOMBIE\n"),
              "");
    for (const char* item : {"SEMILLA", "BANCO", "CUERDA_ZOMBIE", "BALDE", "CERBATANA", "PIEDRA", "YUNQUE"})
        EXPECT_EQ(More(std::string("expect inventory ") + item + "\n"), "");
    EXPECT_EQ(Find("BALDE")->InfoText(), "A bucket with water");
    // The stool is the businessman's, the rope and the anvil the laboratory's: each keeps the clip
    // its room made for it.
    for (auto [id, room] : {std::pair{"BANCO", "mcCuartoNegocios"}, {"CUERDA_ZOMBIE", "mcCuartoHyde"}, {"YUNQUE", "mcCuartoHyde"}}) {
        ASSERT_NE(Find(id), nullptr) << id;
        EXPECT_EQ(Find(id)->Movie->parent(), Main::Root()->getChildByName(room)) << id;
    }
    EXPECT_FALSE(Engine::HaveAction("CARGO_CERBATANA")) << "the stone is handed out beside the blowgun, not in it";
    // Every item of the garden stands on its clip.
    for (const char* id : {"WAGBERT_CUARTO_ZOMBIE", "ZOMBIE_CUARTO_ZOMBIE", "SOGA_ARBOL", "TUMBA_ZOMBIE", "BANCA_ZOMBIE",
                           "ARBOL", "AUX_SEMILLA", "AUX_RAMA", "AUX_BANCA", "FLECHA_SUBE_BANCA_ZOMBIE",
                           "FLECHA_BAJA_BANCA_ZOMBIE", "OBJETO_ZOMBIE", "BOLICHE", "BALDE", "PEGAMENTO",
                           "FLECHA_IZQUIERDA_CUARTO_ZOMBIE"}) {
        Item* item = Find(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_NE(item->Movie.get(), nullptr) << id;
    }
    // The dog comes in at the hedge gap; with the zombie counted as beaten the strip is harmless.
    EXPECT_NEAR(At(Find("WAGBERT_CUARTO_ZOMBIE")).x, Guide("mcGuiaFlecha").x, 1);
    EXPECT_FALSE(ZoneArmed());
    EXPECT_EQ(More(std::string(kIntoTheZone) + "idle\nexpect no-flag CRUZO_LINEA_ZOMBIE\nexpect hidden ZOMBIE_CUARTO_ZOMBIE\n"), "");
    // The climb arrow answers that it is no longer needed.
    EXPECT_EQ(More("drop BANCO on AUX_BANCA\nidle\nclick FLECHA_SUBE_BANCA_ZOMBIE\n"), "");
    EXPECT_EQ(UntilPopUp("There's no need for that any more."), "");
    EXPECT_EQ(More("idle\nexpect no-flag SUBIO_BANCA_ZOMBIE\n"), "");
}

TEST_F(ZombieScriptTest, TheTrapSprungInTimeHangsTheZombieAndLeavesTheGlue) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Arrive(std::string(kTrapBuilt) + "expect no-flag DERROTO_ZOMBIE\n", l.name), "");
        EXPECT_TRUE(ZoneArmed());
        EXPECT_EQ(Find("BALDE")->InfoText(), l.emptyBucket);
        // The bench carries the anvil now: it can no longer be taken back.
        EXPECT_FALSE(Find("BANCA_ZOMBIE")->HasMouseEvents);
        // The glue wakes the zombie; while it walks only the blowgun can be used.
        ASSERT_EQ(More("click OBJETO_ZOMBIE\n"
                       "until-flag ZOMBIE_CAMINANDO 600\n"
                       "expect inventory PEGAMENTO\n"
                       "expect hidden OBJETO_ZOMBIE\n"
                       "expect visible ZOMBIE_CUARTO_ZOMBIE\n"
                       "drop CERBATANA on AUX_RAMA\n"
                       "until-flag DISPARO_CERBATANA 600\n"
                       "until-flag DERROTO_ZOMBIE 3000\n"
                       "wait 30\n"
                       "expect label ARBOL Derroto\n"
                       "expect hidden SOGA_ARBOL\n"
                       "expect hidden AUX_RAMA\n"
                       "expect hidden ZOMBIE_CUARTO_ZOMBIE\n"
                       "expect visible WAGBERT_CUARTO_ZOMBIE\n"
                       "expect inventory PEGAMENTO\n"
                       "expect label CERBATANA Normal\n"
                       "expect flag ZOMBIE_CAMINANDO\n"
                       "expect no-flag CRUZO_LINEA_ZOMBIE\n"),
                  "");
        EXPECT_EQ(Find("CERBATANA")->InfoText(), l.blowgun);
        EXPECT_EQ(Find("PEGAMENTO")->InfoText(), l.glue);
        EXPECT_FALSE(ZoneArmed());
        EXPECT_FALSE(Engine::S().WalkBlocked || Engine::S().InventoryBlocked || Engine::S().MenuSceneBlocked);
        // A saved game keeps the garden as the defeat left it.
        EXPECT_EQ(More("save\nload\n"
                       "expect scene CUARTO_ZOMBIE\n"
                       "expect label ARBOL Derroto\n"
                       "expect hidden SOGA_ARBOL\n"
                       "expect hidden AUX_RAMA\n"
                       "expect flag DERROTO_ZOMBIE\n"
                       "expect inventory PEGAMENTO\n"),
                  "");
        EXPECT_FALSE(ZoneArmed());
        // The strip is harmless now and the dog walks where he likes.
        EXPECT_EQ(More(std::string(kIntoTheZone) + "idle\nexpect no-flag CRUZO_LINEA_ZOMBIE\n"), "");
        EXPECT_GT(At(Find("WAGBERT_CUARTO_ZOMBIE")).x, 470);
    }
}

// Caught either way, the garden is played again: the trap stays built, the zombie goes back into
// its grave, the dog to the planting spot, and the glue back to the ground only when the zombie
// was woken by taking it.
TEST_F(ZombieScriptTest, TheZombieCatchesTheDogAndTheGardenResetsAllButTheTrap) {
    struct Case {
        const char* name;
        const char* how;
        bool toTrap;  // the zombie walked to the trap before it came for the dog
        const char* lang;
    } cases[] = {
        {"into the strip before the grave", kIntoTheZone, false, "English"},
        {"the glue taken and the blowgun never aimed", "click OBJETO_ZOMBIE\n", true, "Aleman"},
        {"aimed only after the zombie reached the trap",
         "click OBJETO_ZOMBIE\nuntil-flag ZOMBIE_CAMINANDO 600\n", true, "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Arrive(std::string(kTrapBuilt) + c.how, c.lang), "");
        if (std::string(c.name).rfind("aimed only", 0) == 0) {
            // Once the zombie has stood at the trap unaimed at and turned for the dog, aiming is too late.
            Task* turned = FlowScheduler::FindFriend(Find("DELAY_CUARTO_ZOMBIE"), "DELAY_CAMINA_ZOMBIE")->FindTask("CAMINA_WAGBERT");
            for (int k = 0; k < 3000 && turned->State == 0; ++k) runner->step();
            ASSERT_NE(turned->State, 0);
            EXPECT_NEAR(At(Find("ZOMBIE_CUARTO_ZOMBIE")).x, Guide("mcGuiaTrampa").x, 1);
            More("drop CERBATANA on AUX_RAMA\n");
        }
        // The zombie's flow runs beside the player's: step until it has caught him.
        for (int k = 0; k < 3000 && !Engine::S().ScreenTask; ++k) runner->step();
        ASSERT_EQ(More("expect lose ZombiePiso\n"), "");
        EXPECT_FALSE(Engine::HaveAction("DERROTO_ZOMBIE"));
        ASSERT_EQ(More("close\nidle\n"
                       "expect scene CUARTO_ZOMBIE\n"
                       "expect no-flag ZOMBIE_CAMINANDO\n"
                       "expect no-flag CRUZO_LINEA_ZOMBIE\n"
                       "expect no-flag DISPARO_CERBATANA\n"
                       "expect hidden ZOMBIE_CUARTO_ZOMBIE\n"
                       "expect visible WAGBERT_CUARTO_ZOMBIE\n"
                       "expect label TUMBA_ZOMBIE Normal\n"
                       "expect flag PUSO_YUNQUE\n"
                       "expect flag CARGO_CERBATANA\n"
                       "expect visible BANCA_ZOMBIE\n"
                       "expect visible SOGA_ARBOL\n"
                       "expect visible OBJETO_ZOMBIE\n"
                       "expect no-inventory PEGAMENTO\n"),
                  "");
        EXPECT_TRUE(ZoneArmed());
        EXPECT_FALSE(Engine::S().WalkBlocked || Engine::S().InventoryBlocked || Engine::S().MenuSceneBlocked);
        EXPECT_NEAR(At(Find("WAGBERT_CUARTO_ZOMBIE")).x, Guide("mcGuiaSemilla").x, 1);
        EXPECT_NEAR(At(Find("WAGBERT_CUARTO_ZOMBIE")).y, Guide("mcGuiaSemilla").y, 1);
        Task* toTrap = FlowScheduler::FindFriend(Find("DELAY_CUARTO_ZOMBIE"), "DELAY_CAMINA_ZOMBIE")->FindTask("CAMINA_ZOMBIE_TRAMPA");
        EXPECT_EQ(toTrap->State != 0, c.toTrap);
    }
}

// Things used too early or twice are refused with a comment and change nothing.
TEST_F(ZombieScriptTest, UsesInTheWrongOrderAreRefusedWithAComment) {
    struct Case {
        const char* before;  // played from the dog's arrival
        const char* use;
        const char* says;
    } cases[] = {
        {"", "drop BALDE on AUX_SEMILLA", "There's no point watering bare earth."},
        {"drop SEMILLA on AUX_SEMILLA\nidle\ndrop BALDE on AUX_SEMILLA\nidle\n", "drop BALDE on AUX_SEMILLA",
         "There's no need for that any more."},
        {"drop SEMILLA on AUX_SEMILLA\nidle\ndrop BALDE on AUX_SEMILLA\nidle\n", "drop YUNQUE on AUX_RAMA",
         "There's still something I need to do first."},
        {"drop SEMILLA on AUX_SEMILLA\nidle\ndrop BALDE on AUX_SEMILLA\nidle\ndrop CUERDA_ZOMBIE on AUX_RAMA\nidle\n",
         "drop YUNQUE on AUX_RAMA", "It's too high, I can't reach it."},
        {"drop SEMILLA on AUX_SEMILLA\nidle\ndrop BALDE on AUX_SEMILLA\nidle\n", "drop CERBATANA on AUX_RAMA",
         "There's nothing to shoot at."},
        {"drop SEMILLA on AUX_SEMILLA\nidle\ndrop BALDE on AUX_SEMILLA\nidle\ndrop BANCO on AUX_BANCA\nidle\n"
         "click FLECHA_SUBE_BANCA_ZOMBIE\nidle\n",
         "drop CUERDA_ZOMBIE on AUX_RAMA", "I have to get down from the bench first."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use + std::string(" after ") + c.before);
        ASSERT_EQ(Arrive(c.before), "");
        std::vector<std::string> flags = Engine::S().Actions;
        ASSERT_EQ(More(std::string(c.use) + "\n"), "");
        EXPECT_EQ(UntilPopUp(c.says), "");
        ASSERT_EQ(More("idle\n"), "");
        EXPECT_EQ(Engine::S().Actions, flags);
    }
    // The blowgun: not loaded, then loaded but too early, with the trap built.
    ASSERT_EQ(Arrive(std::string(kTrapBuilt)), "");
    Engine::RemoveAction("CARGO_CERBATANA");
    ASSERT_EQ(More("drop CERBATANA on AUX_RAMA\n"), "");
    EXPECT_EQ(UntilPopUp("The blowgun isn't loaded."), "");
    Engine::AddAction("CARGO_CERBATANA");
    ASSERT_EQ(More("idle\ndrop CERBATANA on AUX_RAMA\n"), "");
    EXPECT_EQ(UntilPopUp("It's not the right time yet."), "");
    EXPECT_EQ(More("idle\nexpect no-flag DISPARO_CERBATANA\n"), "");
}

// On the bench the dog can only use carried things or climb down; while the zombie walks after
// the glue he can only use the blowgun.
TEST_F(ZombieScriptTest, OnTheBenchAndWhileTheZombieWalksPlayIsNarrowed) {
    ASSERT_EQ(Arrive("drop BANCO on AUX_BANCA\nidle\nclick FLECHA_SUBE_BANCA_ZOMBIE\nidle\n"
                     "expect flag SUBIO_BANCA_ZOMBIE\n"),
              "");
    const Point onBench = At(Find("WAGBERT_CUARTO_ZOMBIE"));
    More("click 150 320\nidle\n");
    More("click FLECHA_IZQUIERDA_CUARTO_ZOMBIE\nidle\n");
    EXPECT_EQ(More("expect scene CUARTO_ZOMBIE\nexpect flag SUBIO_BANCA_ZOMBIE\n"), "");
    EXPECT_NEAR(At(Find("WAGBERT_CUARTO_ZOMBIE")).x, onBench.x, 1) << "he stays on the bench";
    // A carried thing still works from up there (here with its answer), and the down arrow does.
    EXPECT_EQ(More("drop SEMILLA on AUX_SEMILLA\n"), "");
    EXPECT_EQ(UntilPopUp("I have to get down from the bench first."), "");
    EXPECT_EQ(More("idle\nclick FLECHA_BAJA_BANCA_ZOMBIE\nidle\nexpect no-flag SUBIO_BANCA_ZOMBIE\n"), "");

    ASSERT_EQ(More("click OBJETO_ZOMBIE\nuntil-flag ZOMBIE_CAMINANDO 600\n"), "");
    const Point woke = At(Find("WAGBERT_CUARTO_ZOMBIE"));
    More("click 150 320\nwait 20\n");
    EXPECT_NEAR(At(Find("WAGBERT_CUARTO_ZOMBIE")).x, woke.x, 1) << "walking is blocked";
    More("bar SEMILLA\n");
    EXPECT_NE(Inventario::S().ItemDragged, Find("SEMILLA")) << "only the blowgun can be taken up";
    More("bar CERBATANA\n");
    EXPECT_EQ(Inventario::S().ItemDragged, Find("CERBATANA"));
}

TEST_F(ZombieScriptTest, TheBenchIsTakenBackUntilTheAnvilHangsFromIt) {
    ASSERT_EQ(Arrive("drop BANCO on AUX_BANCA\nidle\n"
                     "click BANCA_ZOMBIE\nidle\n"
                     "expect inventory BANCO\n"
                     "expect hidden BANCA_ZOMBIE\n"
                     "expect hidden FLECHA_SUBE_BANCA_ZOMBIE\n"
                     "expect visible AUX_BANCA\n"),
              "");
}

// Leaving disarms the strip; coming back by the entry flow arms it again until the zombie is beaten.
TEST_F(ZombieScriptTest, TheWayOutDisarmsTheZoneAndTheWayBackArmsItAgain) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Arrive("", l.name), "");
        EXPECT_TRUE(ZoneArmed());
        ASSERT_EQ(More("click FLECHA_IZQUIERDA_CUARTO_ZOMBIE\nidle\nexpect scene CUARTO_BAÑO\n"), "");
        EXPECT_FALSE(ZoneArmed());
        FlowScheduler::InitTasks(FlowScheduler::FindFriend(Find("DELAY_CUARTO_ZOMBIE"), "DELAY_CUARTO_ZOMBIE_INTRO"));
        ASSERT_EQ(More("idle\nexpect scene CUARTO_ZOMBIE\n"), "");
        EXPECT_TRUE(ZoneArmed());
        EXPECT_NEAR(At(Find("WAGBERT_CUARTO_ZOMBIE")).x, Guide("mcGuiaFlecha").x, 1);
    }
}

}  // namespace
}  // namespace wag::test
