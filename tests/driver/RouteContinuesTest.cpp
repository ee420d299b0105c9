// The whole-game route saved from the pause menu in the middle of its actions and continued in a
// fresh program, each continued game playing the rest of the route to the win.
#include "ContinuePoints.h"
#include "DriverFixture.h"
#include "WholeGameRoute.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace wag::test {
namespace {

using route::kStages;
using route::RouteStage;

// Saves from the pause menu in the middle of the route and continues each save in a fresh
// program, which must then play the rest of the route to the win. The points are the 3rd, 8th
// and 20th step after each of the route's presses (the middle of the walks, animations, scene
// changes and hero switches they start), or with WAG_ROUTE_EVERY_STEP set every step of the
// route; one run takes every `stride`-th point from its own offset, so that the runs share the
// points out and play in parallel. Each continued game goes on to the win and takes its later
// points on the way.
struct ContinueShare {
    int offset;
    int stride;
};

class RouteContinuesTest : public DriverTest, public ::testing::WithParamInterface<ContinueShare> {
protected:
    static bool EveryStep() { return std::getenv("WAG_ROUTE_EVERY_STEP") != nullptr; }
    static bool SavePoint(int stepsAfterPress) {
        return EveryStep() || stepsAfterPress == 3 || stepsAfterPress == 8 || stepsAfterPress == 20;
    }
    ContinuePoints at;
};

TEST_P(RouteContinuesTest, EachSaveContinuesToTheWin) {
    ASSERT_EQ(Run("lang English\n", "game").code, 0);
    const ContinueShare share = GetParam();
    at.Install(*runner, SavePoint, [share](int point) { return point % share.stride == share.offset; });
    std::string e;
    for (const RouteStage& st : kStages) {
        e = More(st.script);
        if (!e.empty() || !at.failure.empty()) {
            e = std::string(st.name) + ": " + (at.failure.empty() ? e + "\n  after the save at " + at.where : at.failure);
            break;
        }
    }
    std::printf("%d of %d points saved and continued\n", at.taken, at.points);
    ASSERT_EQ(e, "");
    EXPECT_GT(at.taken, 0);
}

// Release plays every point, shared out over eight runs; the sanitizer build every tenth point,
// in two runs.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kShares = 2, kStride = 20;
#else
constexpr int kShares = 8, kStride = 8;
#endif
std::vector<ContinueShare> Shares() {
    const int runs = std::getenv("WAG_ROUTE_SHARES") ? std::atoi(std::getenv("WAG_ROUTE_SHARES")) : kShares;
    const int stride = std::getenv("WAG_ROUTE_SHARES") ? runs : kStride;
    std::vector<ContinueShare> out;
    for (int i = 0; i < runs; ++i) out.push_back({i, stride});
    return out;
}
INSTANTIATE_TEST_SUITE_P(Shares, RouteContinuesTest, ::testing::ValuesIn(Shares()),
                         [](const auto& info) { return "share" + std::to_string(info.param.offset); });

}  // namespace
}  // namespace wag::test
