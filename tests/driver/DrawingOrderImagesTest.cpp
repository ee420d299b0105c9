// The drawing order a player sees, as images against the golden ones in tests/golden/: the dog
// in front of the knight room's chest, the dog on the monk room's open trapdoor by the danger
// line, the heroes on the exit arrows of the corridor and of the bottle room, and the clown
// room's pole below the inventory bar.
#include "RoomGameFixture.h"

#include "fixtures/GoldenImage.h"

namespace wag::test {
namespace {

class DrawingOrderImagesTest : public RoomGameTest {};

TEST_F(DrawingOrderImagesTest, TheHeroesStandInFrontOfWhatTheyStandInFrontOf) {
    struct Case {
        const char* hero;
        const char* scene;
        double x, y;  // where the hero's feet are put; the game's own step orders the room
        const char* golden;
    };
    const Case cases[] = {
        {"mcWagbert", "CUARTO_CABALLERO", 300, 276, "depth_knight_chest"},
        {"mcWagbert", "CUARTO_MONJE", 480, 290, "depth_monk_trapdoor"},
        {"mcWagbert", "CUARTO_DUMMY", 566, 326, "depth_corridor_arrow"},
        {"mcLanko", "CUARTO_BOTELLA", 584, 262, "depth_bottle_arrow"},
        {"mcWagbert", "CUARTO_PAYASO", 470, 320, "depth_clown_pole"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        StartIn(c.hero, c.scene);
        ASSERT_EQ(NewGame(), "");
        ASSERT_EQ(More("idle\n"), "");
        Clip* hero = Engine::S().curScene->CurCharacterItem->Movie.get();
        hero->x = c.x;
        hero->y = c.y;
        Engine::S().CheckVisibilityEnterFrame = true;
        runner->step(2);
        const std::filesystem::path png = folder.path() / (std::string(c.golden) + ".png");
        ASSERT_EQ(runner->writePng(png.string()), "");
        // The fixed faults are small parts of the picture: one pixel in a thousand may differ.
        EXPECT_EQ(CompareWithGolden(png, c.golden, 0.001), "") << "see " << png;
    }
}

}  // namespace
}  // namespace wag::test
