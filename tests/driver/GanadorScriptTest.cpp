// The contest-winner room played by item name through the program, in a game begun in the room
// itself: the boy who joins the dog, the vacuum cleaner, the keypad and the drawn code that opens
// the right-hand door, the exits and the way through the door that hands play to the companion.
#include "RoomGameFixture.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "clips/CodeClips.h"
#include "engine/Engine.h"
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

struct Language {
    const char* name;
    const char* vacuum;
    const char* wrongCode;  // part of the remark on a code that does not open the door
    const char* opened;     // part of the cheer when it does
};
const Language kLanguages[] = {
    {"English", "A vacuum cleaner", "that wasn't the code", "The door is open"},
    {"Aleman", "Ein Staubsauger", "nicht der Code", "Die Tür ist offen"},
};

// The room as a game begun here finds it, and as every failed try leaves it.
const char* const kDoorShut =
    "expect label PUERTA_GANADOR_DERECHA Cerrada\n"
    "expect hidden FLECHA_DERECHA_CUARTO_GANADOR\n"
    "expect visible TECLADO_GANADOR\n";
const char* const kDoorOpen =
    "expect label PUERTA_GANADOR_DERECHA Abierta\n"
    "expect visible FLECHA_DERECHA_CUARTO_GANADOR\n";
const char* const kOpenDoor =
    "click TECLADO_GANADOR\n"
    "keypad-code Main.Root.mcCuartoGanador.mcSolucionGanador2\n"
    "idle\n";

class GanadorScriptTest : public RoomGameTest {
protected:
    void SetUp() override {
        StartIn("mcWagbert", "CUARTO_GANADOR");
    }
    static Clip* RoomClip() { return Main::Root()->getChildByName("mcCuartoGanador"); }
    static std::string Code() { return clips::DrawnCode(*RoomClip()); }
    // Another code than the drawn one, of its length.
    static std::string WrongCode() { return Code() == "1111" ? "2222" : "1111"; }
};

TEST_F(GanadorScriptTest, AGameBegunHereFindsTheRoomUnchangedAndTheArrowsTargetsOnTheFloor) {
    EXPECT_EQ(Play(std::string("expect scene CUARTO_GANADOR\n"
                               "expect character mcWagbert\n"
                               "expect visible GANADOR_CUARTO_GANADOR\n"
                               "expect visible ASPIRADORA_INV\n"
                               "expect visible FLECHA_IZQUIERDA_CUARTO_GANADOR\n"
                               "expect visible FLECHA_ABAJO_CUARTO_GANADOR\n") +
                   kDoorShut),
              "");
    EXPECT_TRUE(Engine::S().Actions.empty());
    // The code is one of the room's four, and the paper's index matches it.
    const int index = clips::DrawnIndex(*RoomClip());
    ASSERT_GE(index, 1);
    ASSERT_LE(index, 4);
    EXPECT_EQ(Code().size(), 4u);
    // The rooms around put the dog at these arrows' targets when he comes in: on the floor.
    ExpectOnTheFloor("mcCuartoGanador", {},
                     {"FLECHA_IZQUIERDA_CUARTO_GANADOR", "FLECHA_ABAJO_CUARTO_GANADOR", "FLECHA_DERECHA_CUARTO_GANADOR",
                      "TECLADO_GANADOR", "ASPIRADORA_INV"});
    EXPECT_EQ(CountLoggedLines("NO EXISTE EL MOVIE"), 0);
    EXPECT_EQ(CountLoggedLines("Sin texto"), 0);
}

TEST_F(GanadorScriptTest, TheWinnerTalksJoinsTheDogOnceAndOpensTheWayBack) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play("click GANADOR_CUARTO_GANADOR\n", l.name), "");
        // His name is the same in every language.
        EXPECT_EQ(Find("GANADOR_CUARTO_GANADOR")->InfoText(), "Telmo Ardiel Vancura");
        EXPECT_EQ(UntilPopUp("Telmo Ardiel Vancura"), "") << "he gives his full name";
        EXPECT_EQ(More("idle\n"
                       "expect hidden GANADOR_CUARTO_GANADOR\n"
                       "expect flag GANO_GANADOR\n"
                       "expect visible FLECHA_IZQUIERDA_CUARTO_GANADOR\n"),
                  "");
        EXPECT_FALSE(Engine::S().DialogTask) << "the talk ended after the dog's last line";
        // The winner is carried on as the monk room's item.
        EXPECT_EQ(More("expect inventory GANADOR_INV\n"), "");
        EXPECT_EQ(CountLoggedLines("No se encontró el item: GANADOR_INV"), 0);
        const std::string again = More("click GANADOR_CUARTO_GANADOR\n");
        EXPECT_NE(again.find("failed: the item GANADOR_CUARTO_GANADOR is hidden"), std::string::npos) << again;
    }
}

TEST_F(GanadorScriptTest, TheVacuumCleanerIsTakenWithACrouchAndLabelledOnlyOnceCarried) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play("idle\n", l.name), "");
        EXPECT_EQ(Find("ASPIRADORA_INV")->InfoText(), "");
        ASSERT_EQ(More("click ASPIRADORA_INV\n"), "");
        Clip* dog = Engine::S().curScene->CurCharacterItem->Movie.get();
        bool crouched = false;
        for (int k = 0; k < 300 && Engine::S().curFlowFriend; ++k) {
            crouched = crouched || dog->currentLabel() == "AgachaPerfil";
            runner->step();
        }
        EXPECT_TRUE(crouched);
        EXPECT_EQ(More("idle\nexpect inventory ASPIRADORA_INV\nexpect hidden ASPIRADORA_INV\n"), "");
        EXPECT_EQ(Find("ASPIRADORA_INV")->InfoText(), l.vacuum);
        EXPECT_EQ(dog->currentLabel().rfind("Stand_Lateral", 0), 0u) << dog->currentLabel();
    }
}

// Every entry that is not the drawn code, and closing the keypad, leave the door shut and the
// keypad usable; the field takes no more than four digits.
TEST_F(GanadorScriptTest, AnyOtherEntryLeavesTheDoorShutAndTheKeypadUsable) {
    struct Case {
        const char* what;
        std::string (*entry)();
    } cases[] = {
        {"a wrong code", [] { return "keypad " + WrongCode() + "\n"; }},
        {"three digits of the code", [] { return "keypad " + Code().substr(0, 3) + "\n"; }},
        {"the keypad closed", [] { return std::string("close\n"); }},
        {"a wrong first digit and then the code", [] { return "keypad " + WrongCode().substr(0, 1) + Code() + "\n"; }},
    };
    for (const Language& l : kLanguages)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(l.name) + ": " + c.what);
            ASSERT_EQ(Play("click TECLADO_GANADOR\n", l.name), "");
            ASSERT_EQ(More(c.entry()), "");
            EXPECT_EQ(UntilPopUp(l.wrongCode), "");
            EXPECT_EQ(More(std::string("idle\n") + kDoorShut), "");
            // Still usable: the drawn code opens it now.
            EXPECT_EQ(More(std::string(kOpenDoor) + kDoorOpen), "");
        }
}

TEST_F(GanadorScriptTest, TheDrawnCodeOpensTheDoorForGoodAndUsesUpThePaper) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play("idle\nexpect inventory PAPEL_PAYASO\n", l.name), "");
        ASSERT_EQ(More("click TECLADO_GANADOR\nkeypad-code Main.Root.mcCuartoGanador.mcSolucionGanador2\n"), "");
        EXPECT_EQ(UntilPopUp(l.opened), "");
        EXPECT_EQ(More(std::string("idle\n") + kDoorOpen), "");
        // The clown room's paper, which showed the code, is used up.
        EXPECT_EQ(More("expect no-inventory PAPEL_PAYASO\n"), "");
        // The keypad no longer answers.
        const std::string again = More("click TECLADO_GANADOR\nidle\n");
        EXPECT_EQ(More("expect visible FLECHA_DERECHA_CUARTO_GANADOR\n"), "");
        EXPECT_NE(Engine::S().curScene, nullptr);
        EXPECT_FALSE(Main::Root()->getChildByName("mcIngresoCodigo")->visible) << again;
    }
}

// A fifth digit is not taken: the code followed by one more digit still opens the door.
TEST_F(GanadorScriptTest, TheFieldHoldsFourDigits) {
    ASSERT_EQ(Play("click TECLADO_GANADOR\n"), "");
    EXPECT_EQ(More("keypad " + Code() + WrongCode().substr(0, 1) + "\nidle\n" + kDoorOpen), "");
}

// A continued game has the code saved with it and the door as it was left.
TEST_F(GanadorScriptTest, AContinuedGameKeepsTheDrawnCodeAndTheOpenDoor) {
    ASSERT_EQ(Play("click GANADOR_CUARTO_GANADOR\nidle\nclick ASPIRADORA_INV\nidle\n"), "");
    // Another of the four codes than the one this run drew, so that a fresh program that drew
    // anew (with the same seed) could not pass for one that read the saved game.
    const std::vector<std::string>& codes = clips::CodeClipClasses()[1].codes;
    ASSERT_EQ(clips::CodeClipClasses()[1].hookName, "CLAVE_GANADOR");
    const int drawn = clips::DrawnIndex(*RoomClip());
    const int other = drawn % 4 + 1;
    RoomClip()->setProp("SolucionGanadorIndex", Value(other));
    RoomClip()->setProp("mcSolucionGanador2", Value(codes[static_cast<size_t>(other - 1)]));
    const std::string code = Code();
    ASSERT_EQ(code, codes[static_cast<size_t>(other - 1)]);
    ASSERT_EQ(More("save\nload\nexpect scene CUARTO_GANADOR\nexpect hidden GANADOR_CUARTO_GANADOR\n"
                   "expect flag GANO_GANADOR\nexpect inventory ASPIRADORA_INV\n" +
                   std::string(kDoorShut)),
              "");
    EXPECT_EQ(Code(), code);
    EXPECT_EQ(clips::DrawnIndex(*RoomClip()), other) << "the paper shows the saved code too";
    EXPECT_EQ(Find("ASPIRADORA_INV")->InfoText(), "A vacuum cleaner");
    ASSERT_EQ(More("click TECLADO_GANADOR\nkeypad " + code + "\nidle\n" + kDoorOpen + "save\nload\n" + kDoorOpen),
              "");
}

TEST_F(GanadorScriptTest, TheLeftAndTheDownArrowLeadToTheKnightArmourAndTheClownRoom) {
    struct Case {
        const char* arrow;
        const char* scene;
    } cases[] = {
        {"FLECHA_IZQUIERDA_CUARTO_GANADOR", "CUARTO_CABALLERO"},
        {"FLECHA_ABAJO_CUARTO_GANADOR", "CUARTO_PAYASO"},
    };
    for (const Language& l : kLanguages)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(l.name) + " " + c.arrow);
            // No walk: the dog is at the arrow at once, and through it a few steps later.
            ASSERT_EQ(Play(std::string("click ") + c.arrow + "\nwait 3\nexpect scene " + c.scene + "\nidle\n", l.name), "");
        }
}

// Through the open door the dog walks (no jump to the arrow), passes the pumpkin room and the
// painting room, and play goes over to the companion in his wing. On the way the pumpkin room's
// door shuts behind him, the painting room's wall turns and its door opens, and the way on from
// it and from the room behind the laboratory is open for the companion.
class HandOverTest : public GanadorScriptTest {
protected:
    void SetUp() override {
        editTables = [](ContentTables& t) {
            for (CharacterRow& c : t.Characters) {
                c.StartCharacter = c.Clip == "mcWagbert";
                if (c.StartCharacter) c.StartScene = "CUARTO_GANADOR";
                // Where the turning wall of the hall has carried him by now.
                if (c.Clip == "mcLanko") c.StartScene = "CUARTO_BOTELLA";
            }
        };
    }
};

TEST_F(HandOverTest, TheWayThroughTheDoorPassesTwoRoomsAndHandsPlayToTheCompanion) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play(std::string(kOpenDoor) + "click FLECHA_DERECHA_CUARTO_GANADOR\n", l.name), "");
        Clip* dog = Engine::S().curScene->CurCharacterItem->Movie.get();
        const Point from = dog->localToGlobal({0, 0});
        runner->step();
        runner->step();
        EXPECT_EQ(Engine::S().curScene->Name, "CUARTO_GANADOR") << "he walks to the arrow first";
        const Point after = dog->localToGlobal({0, 0});
        Clip* target = Find("FLECHA_DERECHA_CUARTO_GANADOR")->Movie->getChildByName("mcTarget");
        const Point at = target->localToGlobal({0, 0});
        EXPECT_LT(std::abs(after.x - from.x), std::abs(at.x - from.x)) << "not put at the arrow at once";
        std::vector<std::string> scenes;
        for (int k = 0; k < 3000 && (Engine::S().curFlowFriend || scenes.empty() || scenes.back() != "CUARTO_BOTELLA"); ++k) {
            const std::string id = Engine::S().curScene ? Engine::S().curScene->Name : std::string();
            if (scenes.empty() || scenes.back() != id) scenes.push_back(id);
            runner->step();
        }
        EXPECT_EQ(More("idle\nexpect scene CUARTO_BOTELLA\nexpect character mcLanko\nexpect no-inventory LANKO_INV\n"
                       "expect no-inventory WAGBERT_INV\n"),
                  "");
        EXPECT_EQ(scenes, (std::vector<std::string>{"CUARTO_GANADOR", "CUARTO_CALABAZA", "CUARTO_CUADRO", "CUARTO_BOTELLA"}));
        EXPECT_EQ(Engine::GetDynamicVar("FAMILIA_ESCENA").value_or(""), "LANKO");
        // What the two rooms on the way are left showing: the pumpkin room's door shut, the
        // painting room's wall turned and its door open, the ways on shown.
        const std::pair<const char*, const char*> doors[] = {{"PUERTA_CALABAZA", "Cierra"},
                                                             {"PARED_GIRA_CUADRO2", "Aparece"},
                                                             {"PUERTA_CUADRO", "Abierta"},
                                                             {"PUERTA_POSTERIOR_HYDE", "Abierta"}};
        for (const auto& [id, label] : doors) {
            Clip* graph = Find(id)->Movie->getChildByName("mcGraph");
            ASSERT_NE(graph, nullptr) << id;
            EXPECT_EQ(graph->currentLabel(), label) << id;
        }
        for (const char* id : {"AUX_CUADRO", "FLECHA_DERECHA_CUARTO_CUADRO", "FLECHA_DERECHA_CUARTO_POSTERIOR_HYDE"})
            EXPECT_TRUE(Find(id)->Movie->visible) << id;
        EXPECT_EQ(CountLoggedLines("No se encontró el item"), 0);
        EXPECT_EQ(CountLoggedLines("NO EXISTE EL MOVIE"), 0);
        EXPECT_FALSE(Engine::S().GameOver);
    }
}

}  // namespace
}  // namespace wag::test
