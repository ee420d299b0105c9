// The laboratory played by item name through the program. The encounter is watched frame by
// frame as a player meets it, from the ship-in-a-bottle room's right arrow: with the antidote in
// the flask the doctor becomes a boy and runs off, without it the brute knocks the companion down
// and he wakes up in the ship-in-a-bottle room. A game begun in the laboratory counts the antidote
// as poured: the five things the doctor leaves behind, the glue on the dome, the way out and back.
#include "RoomGameFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "fixtures/LogLines.h"
#include "platform/Clip.h"
#include "shell/Main.h"
#include "world/Inventory.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

const char* const kThings[] = {"YUNQUE", "HOLOGRAMA_INV", "CUPULA", "CUERDA_ZOMBIE", "SOMNIFERO"};

struct Language {
    const char* name;
    const char* boast;  // a part of the doctor's line
    const char* beaten; // a part of the companion's line when the boy has run off
    std::vector<std::string> labels;  // the five things, as kThings
    const char* glued;
};
const Language kLanguages[] = {
    {"English", "how my potion works", "The antidote worked",
     {"An anvil", "A Wagbert hologram", "A glass dome", "Rope", "Somniferous"}, "A glass dome with glue"},
    {"Aleman", "wie mein Trank wirkt", "Das Gegengift hat gewirkt",
     {"Ein Amboss", "Ein Hologramm von Wagbert", "Eine Glaskuppel", "Ein Seil", "Schlafmittel"},
     "Eine Glaskuppel mit Klebstoff"},
};

// What one encounter showed, frame by frame.
struct Seen {
    std::vector<std::string> doctor;  // the doctor's animations, each once, in the order first seen
    std::string balloons;
    bool masked = false;        // the doctor drawn through the mask at some point
    bool smokeInFront = false;  // the smoke kept in front while it rose
    bool flushed = false;       // the companion's face locked to "Arrochado2"
    bool atEntryGuide = false;
    bool heroHiddenInLab = false;
    bool loseScreen = false;
};

class LaboratoryScriptTest : public RoomGameTest {
protected:
    void SetUp() override { StartIn("mcLanko", "CUARTO_HYDE"); }

    static Clip* Lab() { return Main::Root()->getChildByName("mcCuartoHyde"); }
    static Clip* Head(const char* hero) { return Find(hero)->Movie->getChildByName("mcCabeza"); }
    static bool Near(Clip* a, Clip* b) {
        const Point p = At(a), q = At(b);
        return std::abs(p.x - q.x) < 1.5 && std::abs(p.y - q.y) < 1.5;
    }

    // In the ship-in-a-bottle room, the right arrow clicked; steps until the encounter is over
    // (the flow ended, or the lose screen is up) and answers what it showed.
    Seen EnterFromTheBottleRoom() {
        Seen s;
        if (!More("click FLECHA_DERECHA_CUARTO_BOTELLA\n").empty()) return s;
        Item* doctor = Find("HYDE_CUARTO_HYDE");
        Item* hero = Find("LANKO_CUARTO_HYDE");
        Clip* entry = Lab()->getChildByName("mcGuiaEntra");
        bool started = false;
        for (int k = 0; k < 3000; ++k) {
            runner->step();
            EngineState& e = Engine::S();
            const bool inLab = e.curScene && e.curScene->Name == "CUARTO_HYDE";
            started = started || inLab;
            if (inLab) {
                const std::string label = doctor->Movie->currentLabel();
                if (doctor->Movie->visible && !label.empty() && label.rfind("Stand_", 0) != 0 &&
                    std::find(s.doctor.begin(), s.doctor.end(), label) == s.doctor.end())
                    s.doctor.push_back(label);
                s.masked = s.masked || doctor->Movie->mask;
                s.smokeInFront = s.smokeInFront || Find("HUMO_HYDE")->AlwaysForward;
                s.flushed = s.flushed || (hero->LockedExpresion == "Arrochado2" && Head("LANKO_CUARTO_HYDE")->currentLabel() == "Arrochado2");
                s.atEntryGuide = s.atEntryGuide || Near(hero->Movie.get(), entry);
                s.heroHiddenInLab = s.heroHiddenInLab || !hero->Movie->visible;
            }
            const std::string text = PopUpText();
            if (!text.empty() && s.balloons.find(text) == std::string::npos) s.balloons += text + "|";
            Clip* lose = Main::Root()->getChildByName("mcPerdiste");
            if (lose && lose->visible && lose->currentLabel() == "Hyde1") {
                s.loseScreen = true;
                break;
            }
            if (started && !e.curFlowFriend && !e.FriendToLunch && !e.SceneChangeTask) break;
        }
        return s;
    }
};

// The way a player meets him: from the ship-in-a-bottle room with the antidote poured into the
// flask (as the room behind the laboratory does), the boy ending plays to the end.
TEST_F(LaboratoryScriptTest, WithTheAntidoteInTheFlaskTheDoctorTurnsIntoABoyAndRunsOff) {
    StartIn("mcLanko", "CUARTO_BOTELLA");
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play("expect scene CUARTO_BOTELLA\n", l.name), "");
        Engine::AddActions("ECHO_ANTIDOTO");
        const Seen s = EnterFromTheBottleRoom();
        EXPECT_EQ(s.doctor, (std::vector<std::string>{"AgarraAntidoto", "TomaPocima2", "ConvierteNino", "NinoMira",
                                                      "NinoCorre"}));
        EXPECT_NE(s.balloons.find(l.boast), std::string::npos) << s.balloons;
        EXPECT_NE(s.balloons.find(l.beaten), std::string::npos) << s.balloons;
        EXPECT_TRUE(s.atEntryGuide);
        EXPECT_TRUE(s.flushed);
        EXPECT_TRUE(s.smokeInFront);
        EXPECT_TRUE(s.masked) << "the boy runs off behind the mask";
        EXPECT_FALSE(s.heroHiddenInLab);
        EXPECT_FALSE(s.loseScreen);

        EXPECT_EQ(More("idle\nexpect scene CUARTO_HYDE\nexpect flag DERROTO_HYDE\nexpect no-flag PERDIO_HYDE_1\n"
                       "expect hidden HYDE_CUARTO_HYDE\nexpect hidden FRASCO_HYDE\nexpect hidden HUMO_HYDE\n"
                       "expect visible FLECHA_IZQUIERDA_CUARTO_HYDE\nexpect visible LANKO_CUARTO_HYDE\n"),
                  "");
        EXPECT_FALSE(Find("HYDE_CUARTO_HYDE")->Movie->mask) << "the mask is taken off again";
        EXPECT_FALSE(Find("HUMO_HYDE")->AlwaysForward);
        EXPECT_FALSE(Find("TUBO_HYDE")->HasMouseEvents);
        EXPECT_EQ(Find("LANKO_CUARTO_HYDE")->LockedExpresion, "");
        EXPECT_EQ(Head("LANKO_CUARTO_HYDE")->currentLabel(), "Alegre");
    }
}

// Without the antidote every entry is lost to the brute, the reset leaving the companion in the
// ship-in-a-bottle room and the laboratory as it was; once the antidote is poured the next entry
// beats the doctor.
TEST_F(LaboratoryScriptTest, WithoutTheAntidoteTheBruteKnocksTheCompanionDownOnEveryEntry) {
    StartIn("mcLanko", "CUARTO_BOTELLA");
    ASSERT_EQ(Play("expect scene CUARTO_BOTELLA\n"), "");
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const Seen s = EnterFromTheBottleRoom();
        ASSERT_TRUE(s.loseScreen);
        EXPECT_EQ(s.doctor, (std::vector<std::string>{"AgarraPocima", "AgarraPocima2", "TomaPocima", "ConvierteTrok",
                                                      "Golpea1", "Golpea2"}));
        EXPECT_TRUE(s.heroHiddenInLab) << "knocked down";
        EXPECT_TRUE(s.atEntryGuide);
        // The reset has run beside the lose screen.
        EXPECT_EQ(More("expect scene CUARTO_BOTELLA\nexpect no-flag PERDIO_HYDE_1\nexpect no-flag DERROTO_HYDE\n"
                       "expect flag ACTIVA_CHECKZONE_ALFOMBRA\n"),
                  "");
        EXPECT_TRUE(Find("FRASCO_HYDE")->Movie->visible);
        Clip* smoke = Find("HUMO_HYDE")->Movie.get();
        EXPECT_FALSE(smoke->visible);
        EXPECT_EQ(smoke->getChildByName("mcGraph")->currentLabel(), "Normal");
        EXPECT_FALSE(Find("FLECHA_IZQUIERDA_CUARTO_HYDE")->Movie->visible);
        EXPECT_EQ(More("close\nidle\nexpect scene CUARTO_BOTELLA\nexpect character mcLanko\n"), "");
        Item* hero = Engine::S().curScene->CurCharacterItem;
        EXPECT_EQ(hero->ID, "LANKO_CUARTO_BOTELLA");
        EXPECT_TRUE(Near(hero->Movie.get(), Main::Root()->getChildByName("mcCuartoBotella")->getChildByName("mcGuiaInicioPosteriorHyde")));
        EXPECT_EQ(hero->LockedExpresion, "");
        EXPECT_EQ(Head("LANKO_CUARTO_BOTELLA")->currentLabel(), "Normal");
    }
    Engine::AddActions("ECHO_ANTIDOTO");
    const Seen won = EnterFromTheBottleRoom();
    EXPECT_FALSE(won.loseScreen);
    EXPECT_EQ(won.doctor.back(), "NinoCorre");
    EXPECT_EQ(More("idle\nexpect flag DERROTO_HYDE\nexpect visible LANKO_CUARTO_HYDE\n"), "");
    EXPECT_FALSE(Engine::S().GameOver);
}

// A game begun here has beaten the doctor; the five things lie unlabelled until taken, in any
// order, each named once carried.
TEST_F(LaboratoryScriptTest, AGameBegunHereBeatsTheDoctorAndTheFiveThingsAreNamedWhenTaken) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(Play("expect scene CUARTO_HYDE\nexpect character mcLanko\nexpect flag ECHO_ANTIDOTO\n"
                       "expect flag DERROTO_HYDE\nexpect visible FLECHA_IZQUIERDA_CUARTO_HYDE\n",
                       l.name),
                  "");
        EXPECT_TRUE(Carried().empty());
        for (const char* id : kThings) EXPECT_EQ(Find(id)->InfoText(), "") << id;
        EXPECT_EQ(Find("TUBO_HYDE")->InfoText(), l.name == std::string("English") ? "A pipe" : "Ein Rohr");
        // Taken in the reverse of their order in the room.
        for (int k = 4; k >= 0; --k) {
            EXPECT_EQ(More(std::string("click ") + kThings[k] + "\nidle\nexpect inventory " + kThings[k] +
                           "\nexpect hidden " + kThings[k] + "\n"),
                      "");
            EXPECT_EQ(Find(kThings[k])->InfoText(), l.labels[static_cast<size_t>(k)]) << kThings[k];
        }
        EXPECT_EQ(Carried().size(), 5u);
    }
    EXPECT_EQ(CountLoggedLines("NO EXISTE EL MOVIE"), 0);
    EXPECT_EQ(CountLoggedLines("Sin texto"), 0);
}

// Each thing is reached with its pose, and the companion ends turned the way he walked.
TEST_F(LaboratoryScriptTest, TheCompanionCrouchesOrReachesForEachThing) {
    struct Case {
        const char* item;
        const char* pose;
        double side;  // the sign of the companion's horizontal scale at the end: +1 right, -1 left
    } cases[] = {
        {"YUNQUE", "AgachaPerfil", 1},       {"HOLOGRAMA_INV", "AgachaPerfil", 1}, {"CUPULA", "EstiraManoPerfil", -1},
        {"CUERDA_ZOMBIE", "AgachaPerfil", 1}, {"SOMNIFERO", "AgachaPerfil", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_EQ(Play(std::string("click ") + c.item + "\n"), "");
        Clip* hero = Find("LANKO_CUARTO_HYDE")->Movie.get();
        bool posed = false;
        for (int k = 0; k < 600 && Engine::S().curFlowFriend; ++k) {
            posed = posed || hero->currentLabel() == c.pose;
            runner->step();
        }
        EXPECT_TRUE(posed);
        EXPECT_EQ(More("idle\n"), "");
        EXPECT_EQ(hero->currentLabel().rfind("Stand_Lateral", 0), 0u) << hero->currentLabel();
        EXPECT_GT(hero->scaleX * c.side, 0) << "turned the way he walked";
    }
}

// The glue (the zombie garden's) sticks to the carried dome only once the zombie is beaten;
// dropped on the dome still lying in the room it does nothing.
TEST_F(LaboratoryScriptTest, TheGlueSticksToTheCarriedDomeOnlyOnceTheZombieIsBeaten) {
    struct Case {
        const char* what;
        bool zombieBeaten;
        bool domeCarried;
        bool sticks;
    } cases[] = {
        {"zombie about", false, true, false},
        {"zombie beaten", true, true, true},
        {"dome in the room", true, false, false},
    };
    for (const Language& l : kLanguages)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(l.name) + ", " + c.what);
            ASSERT_EQ(Play(c.domeCarried ? "click CUPULA\nidle\n" : "idle\n", l.name), "");
            if (c.zombieBeaten) Engine::AddActions("DERROTO_ZOMBIE");
            Inventario::AddItem(Find("PEGAMENTO"));
            ASSERT_EQ(More(std::string(c.domeCarried ? "combine" : "drop") + " PEGAMENTO on CUPULA\nidle\n"), "");
            EXPECT_EQ(Engine::HaveAction("PUSO_PEGAMENTO_CUPULA"), c.sticks);
            EXPECT_EQ(More(c.sticks ? "expect no-inventory PEGAMENTO\nexpect label CUPULA Pegamento\n"
                                    : "expect inventory PEGAMENTO\nexpect label CUPULA Normal\n"),
                      "");
            if (c.domeCarried)
                EXPECT_EQ(Find("CUPULA")->InfoText(), c.sticks ? l.glued : l.labels[2]);
            else
                EXPECT_EQ(Find("CUPULA")->InfoText(), "");
            if (c.sticks) {
                // The carried dome's box shows the glue too.
                const int box = Inventario::FindBox(Find("CUPULA"));
                ASSERT_GE(box, 0);
                Clip* shown = Inventario::Box(box);
                Clip* graph = nullptr;
                std::vector<Clip*> todo{shown};
                while (!todo.empty() && !graph) {
                    Clip* c2 = todo.back();
                    todo.pop_back();
                    for (int i = 0; i < c2->numChildren(); ++i) {
                        Clip* k2 = c2->getChildAt(i);
                        if (k2->name == "mcGraph") graph = k2;
                        todo.push_back(k2);
                    }
                }
                ASSERT_NE(graph, nullptr);
                EXPECT_EQ(graph->currentLabel(), "Pegamento");
            }
        }
}

// A continued game finds the doctor gone, the way out open and the glued dome still glued.
TEST_F(LaboratoryScriptTest, AContinuedGameKeepsTheBeatenDoctorAndTheGluedDome) {
    ASSERT_EQ(Play("click CUPULA\nidle\n"), "");
    Engine::AddActions("DERROTO_ZOMBIE");
    Inventario::AddItem(Find("PEGAMENTO"));
    ASSERT_EQ(More("combine PEGAMENTO on CUPULA\nidle\nsave\nload\n"
                   "expect scene CUARTO_HYDE\nexpect character mcLanko\nexpect flag DERROTO_HYDE\n"
                   "expect flag PUSO_PEGAMENTO_CUPULA\nexpect hidden HYDE_CUARTO_HYDE\nexpect hidden FRASCO_HYDE\n"
                   "expect visible FLECHA_IZQUIERDA_CUARTO_HYDE\nexpect inventory CUPULA\nexpect no-inventory PEGAMENTO\n"
                   "expect label CUPULA Pegamento\n"),
              "");
    EXPECT_EQ(Find("CUPULA")->InfoText(), "A glass dome with glue");
    EXPECT_FALSE(Find("TUBO_HYDE")->HasMouseEvents);
}

// Out by the left arrow into the ship-in-a-bottle room, whose empty entry flow follows; back by
// its right arrow the beaten doctor's laboratory only changes the scene.
TEST_F(LaboratoryScriptTest, TheWayOutLeadsToTheBottleRoomAndBackInNothingPlaysAgain) {
    ASSERT_EQ(Play("click FLECHA_IZQUIERDA_CUARTO_HYDE\nidle\nexpect scene CUARTO_BOTELLA\nexpect character mcLanko\n"),
              "");
    EXPECT_EQ(CountLoggedLines("No se encontró el Flujo"), 0);
    EXPECT_EQ(CountLoggedLines("No se encontró el item"), 0);
    Clip* heroInLab = Find("LANKO_CUARTO_HYDE")->Movie.get();
    const Point left = At(heroInLab);
    const Seen s = EnterFromTheBottleRoom();
    EXPECT_TRUE(s.doctor.empty());
    EXPECT_EQ(s.balloons, "");
    EXPECT_FALSE(s.atEntryGuide);
    EXPECT_EQ(More("idle\nexpect scene CUARTO_HYDE\nexpect visible LANKO_CUARTO_HYDE\n"), "");
    EXPECT_NEAR(At(heroInLab).x, left.x, 1) << "he keeps his place in the laboratory";
}

}  // namespace
}  // namespace wag::test
