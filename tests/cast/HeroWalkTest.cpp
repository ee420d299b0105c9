// The companion walking the house front's floor in the program: a click walks him along the
// path search's path, his walk cycles loop in the views the walk takes, and he stands in the
// last one when he arrives.
#include <gtest/gtest.h>

#include <set>

#include "CastGameFixture.h"
#include "engine/ClipFields.h"
#include "engine/RoomScripts.h"
#include "tasks/MovieCharacter.h"
#include "world/CharacterRegistry.h"

namespace wag::test {
namespace {

// In place of the house front's script, whose cut-scene would walk the companion itself: its
// holders, its floor, whose click walks the controlled character there, and the companion's
// clip placed on it.
struct CompanionOnTheFloor {
    static void InitTasks() {
        const std::string id = "CUARTO_FACHADA";
        Main::curScene() = Main::FindScene(id);
        Main::AddItem(nullptr, "INIT", "S");
        Main::AddItem(nullptr, "DELAY_" + id, "D");
        Main::AddItem(nullptr, "InventoryCuartoFachada", "I");
        Main::AddItem(nullptr, "MouseCuartoFachada", "M");
        Item* floor = Main::AddItem("mcWalkRange", "TerrenoCuartoFachada", "T");
        floor->AddFriend("MOUSE")->AddTask("CAMINAR", "WALK", "MOUSE", Value(), "START");
        Clip* room = Main::Root()->getChildByName("mcCuartoFachada");
        Clip* lanko = room->getChildByName("mcLanko");
        ASSERT_NE(lanko, nullptr);
        lanko->x = 120;
        lanko->y = 330;
        Main::AddItem("mcLanko", "LANKO_CUARTO_FACHADA", "W");
    }
};

class HeroWalkTest : public CastGameTest {
protected:
    void BeforeNewGame() override { RoomScripts::Register("SF_CuartoFachadaTasks", &CompanionOnTheFloor::InitTasks); }
    // Clicks the floor, then follows the walk frame by frame: the frames the clip showed.
    std::vector<int> WalkTo(double x, double y, const std::string& picture = "") {
        stage().queueMouseDown(x, y);
        stage().queueMouseUp(x, y);
        std::vector<int> frames;
        MovieCharacter* c = Main::FindMovieCharacter("mcLanko");
        Frames(2);
        for (int n = 0; n < 400 && c->swWalking; ++n) {
            Frames();
            frames.push_back(Lanko()->currentFrame());
            if (!picture.empty() && n == 12) std::cout << "walking: " << Snapshot(picture) << '\n';
        }
        EXPECT_FALSE(c->swWalking) << "the walk ends";
        return frames;
    }
    static Clip* Lanko() { return Main::Root()->getChildByName("mcCuartoFachada")->getChildByName("mcLanko"); }
    static int LabelFrame(const std::string& label) { return Lanko()->symbol()->findLabel(label)->frame; }
};

TEST_F(HeroWalkTest, ACrossTheFloorWalkLoopsTheSideCycleAndUpTheFloorTheBackOne) {
    ASSERT_EQ(Engine::S().curScene, Main::FindScene("CUARTO_FACHADA"));
    ASSERT_NE(Lanko(), nullptr);
    struct Case {
        const char* name;
        double x, y;
        int first, last;  // the cycle's frames
        const char* stand;
        bool mirrored;
    } cases[] = {
        {"to the right", 520, 335, LabelFrame("Walk_Lateral"), 48, "Stand_Lateral", false},
        {"back to the left", 140, 335, LabelFrame("Walk_Lateral"), 48, "Stand_Lateral", true},
        {"up the floor", 150, 262, LabelFrame("Walk_Back"), 72, "Stand_Back", false},
        {"down the floor", 150, 345, LabelFrame("Walk_Front"), 24, "Stand_Front", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double x0 = Lanko()->x, y0 = Lanko()->y;
        const std::vector<int> frames = WalkTo(c.x, c.y, std::string("walk_") + (c.mirrored ? "left" : c.stand));
        ASSERT_GT(frames.size(), 10u);
        std::set<int> cycle;
        for (size_t i = 2; i + 2 < frames.size(); ++i) {
            EXPECT_GE(frames[i], c.first) << "frame " << frames[i] << " at step " << i;
            EXPECT_LE(frames[i], c.last) << "frame " << frames[i] << " at step " << i;
            cycle.insert(frames[i]);
        }
        EXPECT_GT(cycle.size(), 6u) << "the cycle steps through its frames";
        EXPECT_EQ(Lanko()->currentFrame(), LabelFrame(c.stand));
        EXPECT_FALSE(Lanko()->isPlaying());
        EXPECT_EQ(Lanko()->scaleX < 0, c.mirrored) << "a walk to the left mirrors the right-facing art";
        EXPECT_NE(std::make_pair(Lanko()->x.get(), Lanko()->y.get()), std::make_pair(x0, y0));
    }
}

}  // namespace
}  // namespace wag::test
