// After the game assembly every slot between subsystems holds its subsystem's operation, or a
// stand-in named on the waiting list; none is left at an empty behaviour that no one chose.
#include "GameFixture.h"

#include <set>

#include "shell/SlotTable.h"
#include "shell/WaitingSlots.h"

namespace wag::test {
namespace {

TEST_F(GameTest, EverySlotIsInstalledOrWaitsForANamedSubsystem) {
    std::set<std::string> waiting;
    for (const WaitingSlots::Row& r : WaitingSlots::Rows()) waiting.insert(r.slot);
    std::set<std::string> known;
    for (const SlotState& s : ReadSlots()) {
        SCOPED_TRACE(s.name);
        known.insert(s.name);
        if (waiting.count(s.name)) {
            EXPECT_EQ(s.holding, SlotState::StandIn) << "installed now: take it off the waiting list";
        } else if (!s.builtInServes) {
            EXPECT_EQ(s.holding, SlotState::Installed) << "left at its empty behaviour by the game assembly";
        }
    }
    for (const std::string& w : waiting) EXPECT_TRUE(known.count(w)) << w << " names no slot";
}

}  // namespace
}  // namespace wag::test
