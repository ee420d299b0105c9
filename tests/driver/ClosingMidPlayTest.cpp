// Closing the window at any moment of play, through the program: the game saves and quits, and
// the next program continues the saved game to the same place that an unbroken game reaches.
#include "RoomGameFixture.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "fixtures/LogLines.h"
#include "platform/Event.h"
#include "platform/Stage.h"

namespace wag::test {
namespace {

struct Moment {
    const char* name;
    const char* hero;
    const char* scene;
    const char* setUp;  // played at rest before the press
    const char* press;  // the action the window is closed in
    int stepsAfter;     // steps from the press to the close
    const char* during; // what Where() tells at the close (the walk is the click's main flow)
    const char* after;  // played on the continued game and on the unbroken one
};
const Moment kMoments[] = {
    {"mid-walk", "mcWagbert", "CUARTO_BAÑO", "", "click OBJETO_BANO\n", 3, "a main flow", "idle\n"},
    {"mid-scene-change", "mcWagbert", "CUARTO_BAÑO", "", "click FLECHA_IZQUIERDA_CUARTO_BAÑO\n", 1, "a change of scene",
     "idle\n"},
    {"mid-conversation", "mcLanko", "CUARTO_NEGOCIOS", "", "verb NEGOCIOS mouth\n", 40, "a conversation", "idle\n"},
    {"on the lose page", "mcWagbert", "CUARTO_BAÑO", "click OBJETO_BANO\nidle\nexpect lose bano1\n", "wait 1\n", 1,
     "screen mcPerdiste", "expect lose bano1\nclose\nidle\n"},
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

class ClosingMidPlayTest : public RoomGameTest, public ::testing::WithParamInterface<Moment> {
protected:
    // Where the game stands, as the player would tell it.
    static std::string Where() {
        EngineState& e = Engine::S();
        std::string out = "scene " + (e.curScene ? e.curScene->Name : std::string("none"));
        if (e.curScene && e.curScene->CurCharacterItem && e.curScene->CurCharacterItem->Movie)
            out += ", character " + e.curScene->CurCharacterItem->Movie->name;
        if (e.ScreenTask && e.curMovieScreen && e.curMovieScreen->visible)
            out += ", screen " + e.curMovieScreen->name + " at " + e.curMovieScreen->currentLabel();
        if (e.SceneChangeTask) out += ", a change of scene";
        else if (e.curFlowFriend) out += ", a main flow";
        if (e.DialogTask) out += ", a conversation";
        std::vector<std::string> flags(e.Actions.begin(), e.Actions.end());
        std::sort(flags.begin(), flags.end());
        out += ", flags:";
        for (const std::string& f : flags) out += " " + f;
        std::vector<std::string> carried = Carried();
        std::sort(carried.begin(), carried.end());
        out += ", carried:";
        for (const std::string& c : carried) out += " " + c;
        return out;
    }
};

TEST_P(ClosingMidPlayTest, TheClosedGameContinuesWhereAnUnbrokenGameGoes) {
    const Moment m = GetParam();
    StartIn(m.hero, m.scene);
    ASSERT_EQ(Play(std::string(m.setUp) + m.press + "wait " + std::to_string(m.stepsAfter) + "\n" + m.after), "");
    const std::string unbroken = Where();

    ASSERT_EQ(Play(std::string(m.setUp) + m.press + "wait " + std::to_string(m.stepsAfter) + "\n"), "");
    const std::string closedAt = Where();
    ASSERT_NE(closedAt.find(m.during), std::string::npos) << closedAt;
    EXPECT_TRUE(runner->stage().lifecycle(EventType::Exiting)) << "the game takes the close to save first";
    int steps = 0;
    while (!runner->quit() && steps < 100) {
        runner->step();
        ++steps;
    }
    ASSERT_TRUE(runner->quit()) << "the closed game never quit; at " << closedAt;
    EXPECT_EQ(CountLoggedLines("onApplicationExiting"), 1);
    // A quit program plays no more lines: the player starts the game again.
    ASSERT_EQ(runner->restart(), "");
    EXPECT_EQ(More("load\n" + std::string(m.after)), "") << "closed at " << closedAt;
    EXPECT_EQ(Where(), unbroken) << "closed at " << closedAt;
}

INSTANTIATE_TEST_SUITE_P(Moments, ClosingMidPlayTest, ::testing::ValuesIn(kMoments), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

}  // namespace
}  // namespace wag::test
