// A lose flow saved from the pause menu at its steps and continued in a fresh program: the lose
// screen still shows, and closing it plays the room again from its start.
#include "ContinuePoints.h"
#include "RoomGameFixture.h"

#include <cstdio>

namespace wag::test {
namespace {

struct LoseCase {
    const char* name;
    const char* hero;
    const char* scene;
    const char* act;    // what loses
    const char* after;  // the lose screen, closed, and the room as it starts
};
const LoseCase kLoses[] = {
    {"bathroom ghost pulls the dog in", "mcWagbert", "CUARTO_BAÑO", "click OBJETO_BANO\n",
     "idle\nexpect lose bano1\nclose\nidle\nexpect no-flag AGARRO_OBJETO_BANO\nexpect no-inventory LENTES_JINETE\n"
     "expect visible OBJETO_BANO\nexpect label TINA_BANO Normal\n"},
    {"kitchen fridge freezes the companion", "mcLanko", "CUARTO_COCINA", "click FRIGIDER\n",
     "idle\nexpect lose Congelado\nclose\nidle\nexpect visible LANKO_CUARTO_COCINA\nexpect label FRIGIDER Normal\n"
     "expect hidden MUNECO\n"},
};

// Each run saves at every `kStride`-th step of the flow from its own offset, the continued game
// taking the later points on the way: Release plays every step in `kStride` runs, the sanitizer
// build every eighth step in one run.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kStride = 8, kRuns = 1;
#else
constexpr int kStride = 4, kRuns = kStride;
#endif
constexpr int kFlowSteps = 300;
struct LoseShare {
    const LoseCase* lose;
    int offset;
};
std::vector<LoseShare> Shares() {
    std::vector<LoseShare> out;
    for (const LoseCase& c : kLoses)
        for (int k = 0; k < kRuns; ++k) out.push_back({&c, k});
    return out;
}

class LoseContinuesTest : public RoomGameTest, public ::testing::WithParamInterface<LoseShare> {
protected:
    ContinuePoints at;
};

TEST_P(LoseContinuesTest, TheContinuedLoseFlowShowsItsScreenAndTheRoomStartsAgain) {
    const LoseShare share = GetParam();
    StartIn(share.lose->hero, share.lose->scene);
    ASSERT_EQ(NewGame(), "");
    // The points end well after the screen would show, so that a game that never ends its flow
    // fails at the driver's bound without a save at each of its steps.
    at.Install(*runner, [](int steps) { return steps <= kFlowSteps; },
               [share](int point) { return point % kStride == share.offset; });
    const std::string e = More(std::string(share.lose->act) + share.lose->after);
    EXPECT_EQ(at.failure, "");
    EXPECT_EQ(e, "") << "after the save at " << at.where;
    EXPECT_GT(at.taken, 0);
    std::printf("%d of %d points saved and continued\n", at.taken, at.points);
}

INSTANTIATE_TEST_SUITE_P(Loses, LoseContinuesTest, ::testing::ValuesIn(Shares()), [](const auto& info) {
    std::string n = info.param.lose->scene;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n + "_" + std::to_string(info.param.offset);
});

}  // namespace
}  // namespace wag::test
