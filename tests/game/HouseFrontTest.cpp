// The house front played through the program from a new game: the cut-scene's steps in their
// order and in the player's language, and the skip button that cuts it short at any moment.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "RoomIntroFixture.h"
#include "platform/services/HeadlessMixer.h"
#include "world/Inventory.h"
#include "world/Item.h"

namespace wag::test {
namespace {

class HouseFrontTest : public RoomIntroTest {
protected:
    static Clip* InRoom(const std::string& name) {
        Clip* room = RootChild("mcCuartoFachada");
        return room ? room->getChildByName(name) : nullptr;
    }
    static Clip* HouseGraph() { return InRoom("mcCasaWagbert")->getChildByName("mcGraph"); }
    static bool At(const Clip* c, const std::string& guide) {
        const Clip* g = InRoom(guide);
        return c && g && c->x == g->x && c->y == g->y;
    }
};

TEST_F(HouseFrontTest, ANewGameOpensOnTheCutSceneWithTheSkipButtonAndNoInventoryBar) {
    NewGame();
    ASSERT_EQ(Engine::S().curScene, Main::FindScene("CUARTO_FACHADA"));
    EXPECT_EQ(Engine::S().curScene->ProximityPercent, 60);
    EXPECT_EQ(FlowName(), "DELAY_CUARTO_FACHADA_INTRO");
    EXPECT_TRUE(Shown(RootChild("mcSkipIntroText")));
    EXPECT_FALSE(Inventario::S().Visible);
    EXPECT_FALSE(InRoom("mcLanko")->visible) << "the companion shows as the phone clip";
    EXPECT_TRUE(InRoom("mcLankoCelular")->visible);
    EXPECT_EQ(CountLoggedLines("Sin texto"), 0);
}

TEST_F(HouseFrontTest, TheCutScenePlaysInOrderInThePlayersLanguageAndLeavesTheCompanionInCharge) {
    struct Case {
        const char* lang;
        const char* firstLine;  // CASA_1 as shown
        const char* doorLine;   // CASA2_2
    } cases[] = {
        {"", "We're in luck!", "the door is locked"},
        {"Spanish", "¡Qué suerte!", "la puerta está cerrada"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        NewGame(c.lang);
        Clip* phone = InRoom("mcLankoCelular");
        Clip* hand = InRoom("mcMano")->getChildByName("mcGraph");
        // A click on the floor during the cut-scene walks nobody.
        runner->stage().queueMouseDown(100, 340);
        runner->stage().queueMouseUp(100, 340);
        ASSERT_TRUE(Until([&] { return hand->currentFrameLabel() == "ConCelular"; }, 300)) << "no close-up";
        EXPECT_TRUE(At(phone, "mcGuiaParada1Lanko")) << phone->x << "," << phone->y;
        EXPECT_TRUE(At(InRoom("mcWagbert"), "mcGuiaParada1Wagbert"));
        if (!*c.lang) std::cout << "close-up: " << Snapshot("house_front_close_up") << '\n';
        int held = 0;
        while (InRoom("mcMano")->visible && held < 300) {
            Frames();
            ++held;
        }
        EXPECT_GE(held, 100) << "the close-up stays its hundred frames";
        EXPECT_LE(held, 103);
        EXPECT_TRUE(Until([] { return !PopUpText().empty(); }, 20));
        EXPECT_NE(PopUpText().find(c.firstLine), std::string::npos) << PopUpText();
        EXPECT_EQ(phone->currentFrameLabel(), "ParadaDiagonal");
        EXPECT_EQ(HouseGraph()->currentFrameLabel(), "Cerrada") << "the door waits for the second talk";
        ASSERT_TRUE(Until([&] { return PopUpText().find(c.doorLine) != std::string::npos; }, 1500)) << PopUpText();
        if (!*c.lang) std::cout << "the locked door: " << Snapshot("house_front") << '\n';
        EXPECT_EQ(HouseGraph()->currentFrame(), 1);
        ASSERT_TRUE(Until([] { return HouseGraph()->currentFrame() == 16; }, 600)) << "the door does not open";
        ASSERT_TRUE(Until([&] { return !phone->visible; }, 1500)) << "the phone is never put away";
        EXPECT_TRUE(InRoom("mcLanko")->visible);
        EXPECT_EQ(Engine::S().curScene->CurCharacter, "LANKO_CUARTO_FACHADA");
        // Both walk up to the door and the flow hands over to the hall's entry.
        ASSERT_TRUE(Until([] { return FlowName().empty(); }, 600));
        EXPECT_TRUE(At(InRoom("mcLanko"), "mcGuiaParada3Lanko"));
        EXPECT_TRUE(At(InRoom("mcWagbert"), "mcGuiaParada3Wagbert"));
        EXPECT_EQ(CountLoggedLines("Sin texto"), 0);
        if (!*c.lang) std::cout << "at the door: " << Snapshot("house_front_door") << '\n';
    }
}

TEST_F(HouseFrontTest, TheSkipButtonAtAnyMomentEndsInTheHallWithTheInventoryBarAndNoLineLeft) {
    const int moments[] = {2, 150, 700};  // before, during and after the first conversation
    for (int frames : moments) {
        SCOPED_TRACE(frames);
        NewGame();
        Frames(frames);
        ASSERT_EQ(Engine::S().curScene, Main::FindScene("CUARTO_FACHADA"));
        Press(RootChild("mcSkipIntroText"));
        ASSERT_TRUE(Until([] { return Engine::S().curScene == Main::FindScene("CUARTO_HALL"); }, 20));
        Frames(3);
        EXPECT_FALSE(Shown(RootChild("mcSkipIntroText")));
        EXPECT_TRUE(Inventario::S().Visible);
        EXPECT_NE(FlowName(), "DELAY_CUARTO_FACHADA_INTRO");
        EXPECT_TRUE(PopUpText().empty()) << "no line of the cut-scene stays up: " << PopUpText();
    }
}


// The sounds started in a run, by name, and how many play at the end.
struct Heard {
    std::multiset<std::string> started;
    int playing = 0;
    bool operator==(const Heard&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Heard& h) {
        for (const std::string& name : h.started) out << name << ' ';
        return out << "(" << h.playing << " playing)";
    }
};
std::multiset<std::string> Sounds(const HeadlessMixer& mixer) {
    std::multiset<std::string> names;
    for (const ChannelRecord& r : mixer.channelLog()) names.insert(r.sound);
    return names;
}

// Where the intro hands over to a part of it queued to follow (the new game's start to the
// cut-scene, the cut-scene to the entry into the hall), ending the running part would start the
// queued one. A press there must still skip all of the intro, as a press at any other moment
// does, and sound the same.
TEST_F(HouseFrontTest, TheSkipButtonWhileAPartOfTheIntroWaitsToFollowSkipsAllOfIt) {
    // One run counts the frames from the menu's continue button to each hand-over.
    auto toPlay = [&] {
        ToMenu();
        Press(MenuChild("btnMainJugar"));
        Press(MenuChild("btnMainContinuar"));
    };
    toPlay();
    int firstShown = -1, hallQueued = -1;
    for (int frame = 0; frame < 5000 && hallQueued < 0; ++frame) {
        if (firstShown < 0 && Shown(RootChild("mcSkipIntroText"))) firstShown = frame;
        if (Friend* queued = Engine::S().FriendToLunch; queued && queued->Name == "DELAY_CUARTO_HALL_INTRO")
            hallQueued = frame;
        Frames();
    }
    ASSERT_GE(firstShown, 0) << "the button never showed";
    ASSERT_GE(hallQueued, 0) << "the cut-scene never queued the entry into the hall";

    struct Moment {
        const char* what;
        int frame;
    };
    const Moment moments[] = {
        {"the first conversation (nothing queued)", firstShown + 150},
        {"the button's first frame (the cut-scene queued)", firstShown},
        {"the button's second frame", firstShown + 1},
        {"the cut-scene's end (the hall's entry queued)", hallQueued},
        {"the frame after it", hallQueued + 1},
    };
    std::optional<Heard> reference;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        toPlay();
        Frames(m.frame);
        ASSERT_TRUE(Shown(RootChild("mcSkipIntroText")));
        Press(RootChild("mcSkipIntroText"));
        EXPECT_TRUE(Until([] { return !Engine::S().curFlowFriend && !Engine::S().FriendToLunch; }, 60))
            << "still running: " << FlowName();
        Frames(3);
        EXPECT_TRUE(FlowName().empty()) << FlowName() << " started after the skip";
        if (Engine::S().curScene != Main::FindScene("CUARTO_HALL")) {
            ADD_FAILURE() << "the skip left the game in " << Engine::S().curScene->Name;
            continue;
        }
        EXPECT_FALSE(Shown(RootChild("mcSkipIntroText")));
        EXPECT_TRUE(Inventario::S().Visible);
        Clip* hall = RootChild("mcCuartoHall");
        Clip* dog = hall->getChildByName("mcWagbert");
        Clip* guide = hall->getChildByName("mcGuiaCaminaWagbert");
        EXPECT_TRUE(dog->x == guide->x && dog->y == guide->y) << "the dog stands where the skip puts him";
        // The skip stops no sound: the music plays on, not started again.
        const Heard heard{Sounds(runner->services().mixer), runner->services().mixer.playingCount()};
        if (!reference)
            reference = heard;
        else
            EXPECT_EQ(heard, *reference) << "the sounds of a skip at another moment";
    }
}

}  // namespace
}  // namespace wag::test
