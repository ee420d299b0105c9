// The entrance hall's entry played through the program from a new game: the two heroes come in
// through the doorway, the door slams behind the dog, the companion pulls at it in vain, they
// talk it over and the skip button goes; and the skip button's short cut into the same hall.
#include <gtest/gtest.h>

#include "RoomIntroFixture.h"
#include "world/Inventory.h"
#include "world/Item.h"

namespace wag::test {
namespace {

// Plays the way into the hall frame by frame and checks its stages in the order they appear: the
// masked walk in, the slam, the pulling, the talk and the state left at the end. Each wait picks
// up where the one before stopped, so the order of the checks is part of the test. The helpers
// look clips up by name inside mcCuartoHall, which can only be found once the hall is on the
// stage, so both tests wait for the scene first. The second test takes the skip button instead and
// expects the same closing position of heroes and door.
class EntranceHallTest : public RoomIntroTest {
protected:
    static Clip* InHall(const std::string& name) {
        Clip* room = RootChild("mcCuartoHall");
        return room ? room->getChildByName(name) : nullptr;
    }
    // Does not check for null, so it may be called only once the hall is there.
    static Clip* DoorGraph() { return InHall("mcPuertaPrincipal")->getChildByName("mcGraph"); }
    // Compares exactly, without tolerance: a hero who has arrived stands on the very coordinates
    // of the guide clip. A missing clip or guide counts as not there.
    static bool At(const Clip* c, const std::string& guide) {
        const Clip* g = InHall(guide);
        return c && g && c->x == g->x && c->y == g->y;
    }
    static std::string Face(const std::string& clip) {
        // A missing clip or head gives a text that matches no expression, so the check fails with
        // a readable message instead of crashing.
        Clip* head = InHall(clip) ? InHall(clip)->getChildByName("mcCabeza") : nullptr;
        return head ? head->currentFrameLabel() : std::string("no head");
    }
    // Tells only that the hall is the current scene; its entry flow may still be running.
    bool InHallNow(int frames) {
        return Until([] { return Engine::S().curScene == Main::FindScene("CUARTO_HALL"); }, frames);
    }
};

TEST_F(EntranceHallTest, TheIntroEndsInTheHallWithTheDoorSlammedPulledAndTalkedOver) {
    struct Case {
        const char* lang;
        const char* badNews;  // PUERTA_1 as shown
        const char* question; // PUERTA_2
    } cases[] = {
        {"", "the door won't open", "what do we do now"},
        {"Spanish", "la puerta no se abre", "qué vamos a hacer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        NewGame(c.lang);
        ASSERT_TRUE(InHallNow(3000)) << "the front's intro does not lead into the hall";
        Clip* lanko = InHall("mcLanko");
        Clip* dog = InHall("mcWagbert");
        EXPECT_EQ(FlowName(), "DELAY_CUARTO_HALL_INTRO");
        EXPECT_TRUE(Inventario::S().Visible);
        EXPECT_EQ(DoorGraph()->currentFrame(), 1) << "the door stands open while they come in";
        // Each hero has a mask clip of his own while he comes in, so one can lose his while the
        // other keeps it.
        EXPECT_EQ(lanko->mask.get(), InHall("mcMaskHall"));
        EXPECT_EQ(dog->mask.get(), InHall("mcMaskHall2"));
        Frames(8);
        // Pictures are taken in the first case only, the one with an empty language.
        if (!*c.lang) std::cout << "coming in: " << Snapshot("hall_coming_in") << '\n';

        // The slam waits for the dog to be in, unmasked.
        ASSERT_TRUE(Until([] { return DoorGraph()->currentFrame() > 1; }, 400)) << "the door never slams";
        EXPECT_TRUE(At(dog, "mcGuiaCaminaWagbert")) << dog->x << "," << dog->y;
        EXPECT_EQ(dog->mask.get(), nullptr);
        EXPECT_EQ(lanko->mask.get(), InHall("mcMaskHall")) << "the slam does not wait for the companion";
        // The companion pulls at it: the door clip shows him, his own clip is hidden.
        ASSERT_TRUE(Until([] { return DoorGraph()->currentFrameLabel() == "Jala"; }, 200)) << "no pulling";
        EXPECT_FALSE(lanko->visible);
        // He is hidden but already placed at the door, since the door clip stands in for him
        // there.
        EXPECT_TRUE(At(lanko, "mcGuiaPuertaJala"));
        EXPECT_EQ(Face("mcWagbert"), "Asustado");
        Frames(10);
        if (!*c.lang) std::cout << "pulling: " << Snapshot("hall_pulling") << '\n';

        // Looks for a part of the shown text, so the rest of the line may change freely.
        ASSERT_TRUE(Until([&] { return PopUpText().find(c.badNews) != std::string::npos; }, 200)) << PopUpText();
        EXPECT_EQ(DoorGraph()->currentFrameLabel(), "Cerrada");
        EXPECT_TRUE(lanko->visible);
        EXPECT_GT(lanko->scaleX, 0) << "he has turned from the door to the dog";
        ASSERT_TRUE(Until([&] { return PopUpText().find(c.question) != std::string::npos; }, 400)) << PopUpText();
        EXPECT_EQ(Face("mcWagbert"), "Asustado");
        // An empty flow name means that no flow is running any more, so what follows is the
        // lasting state of the room.
        ASSERT_TRUE(Until([] { return FlowName().empty(); }, 600)) << "the entry never ends";
        EXPECT_FALSE(Shown(RootChild("mcSkipIntroText"))) << "the skip button stays after the entry";
        EXPECT_EQ(Face("mcWagbert"), "Serio");
        EXPECT_EQ(Face("mcLanko"), "Normal");
        EXPECT_EQ(Engine::S().curScene->CurCharacter, "LANKO_CUARTO_HALL");
        EXPECT_EQ(CountLoggedLines("Sin texto"), 0);
        EXPECT_EQ(CountLoggedLines("FATAL"), 0);
    }
}

TEST_F(EntranceHallTest, TheSkipButtonLeavesBothHeroesInTheHallBehindTheShutDoor) {
    NewGame();
    // Far enough into the front's intro for it to be running, and well before it leads into the
    // hall by itself.
    Frames(150);
    Press(RootChild("mcSkipIntroText"));
    // Twenty frames, against up to 3000 for the played intro: the hall has to come from the
    // button.
    ASSERT_TRUE(InHallNow(20));
    ASSERT_TRUE(Until([] { return FlowName().empty(); }, 50));
    // The guide clips mark where the walk in ends, so the short cut has to place the heroes there
    // without the walk.
    EXPECT_TRUE(At(InHall("mcLanko"), "mcGuiaCaminaLanko"));
    EXPECT_TRUE(At(InHall("mcWagbert"), "mcGuiaCaminaWagbert"));
    EXPECT_TRUE(InHall("mcLanko")->visible);
    EXPECT_TRUE(InHall("mcWagbert")->visible);
    EXPECT_EQ(DoorGraph()->currentFrameLabel(), "Cerrada");
    EXPECT_EQ(Engine::S().curScene->CurCharacter, "LANKO_CUARTO_HALL");
    EXPECT_EQ(CountLoggedLines("FATAL"), 0);
    EXPECT_EQ(CountLoggedLines("NO EXISTE"), 0);
}

}  // namespace
}  // namespace wag::test
