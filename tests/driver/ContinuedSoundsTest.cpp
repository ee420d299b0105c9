// What a continued game plays: the saved room's music comes back, and a sound effect that was
// playing when the game was saved is not played again, whether the save came from the pause
// menu or from closing the window.
#include "RoomGameFixture.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Stage.h"

namespace wag::test {
namespace {

class ContinuedSoundsTest : public RoomGameTest {
protected:
    void SetUp() override { StartIn("mcWagbert", "CUARTO_BAÑO"); }
    bool Playing(const std::string& sound) const {
        const std::vector<std::string> now = runner->services().mixer.playingSounds();
        return std::find(now.begin(), now.end(), sound) != now.end();
    }
    std::set<std::string> Played() const {
        std::set<std::string> out;
        for (const ChannelRecord& r : runner->services().mixer.channelLog()) out.insert(r.sound);
        return out;
    }
};

TEST_F(ContinuedSoundsTest, TheRoomsMusicComesBackAndTheEffectPlayingAtTheSaveDoesNot) {
    for (const bool byClosing : {false, true}) {
        SCOPED_TRACE(byClosing ? "saved by closing the window" : "saved from the pause menu");
        // The flush's effect is still playing when the flow comes to rest.
        ASSERT_EQ(Play("drop PESCERA on TINA_BANO\nidle\nclick OBJETO_BANO\nidle\nclick INODORO\nidle\n"), "");
        ASSERT_TRUE(Playing("cartoon_sube"));
        ASSERT_TRUE(Playing("fondo_halloween"));
        if (byClosing) {
            runner->stage().lifecycle(EventType::Exiting);
            runner->step(100);
            ASSERT_TRUE(runner->quit());
            ASSERT_EQ(runner->restart(), "");
            ASSERT_EQ(More("load\n"), "");
        } else {
            ASSERT_EQ(More("save\nload\n"), "");
        }
        ASSERT_EQ(More("wait 30\n"), "");
        EXPECT_TRUE(Playing("fondo_halloween"));
        EXPECT_EQ(Played().count("cartoon_sube"), 0u) << "the continued game played the flush again";
        EXPECT_EQ(runner->services().mixer.masterVolume(), 1);
    }
}

}  // namespace
}  // namespace wag::test
