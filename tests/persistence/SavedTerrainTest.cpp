// terrain.txt: each room's walk map as the cells where it turns walkable or blocked. A save
// writes every room's map and most have not changed since the last save, so what a save writes
// must follow every change of a map, and only the changes.
#include <gtest/gtest.h>

#include <string>

#include "PersistFixture.h"
#include "persistence/ClipSections.h"
#include "world/Scene.h"

namespace wag {
namespace {

class SavedTerrain : public test::PersistTest {
protected:
    // The fixture's room on a 3 by 4 map with its second row walkable.
    void SetUp() override {
        PersistTest::SetUp();
        scene->WalkMap = WalkGrid(3, 4);
        for (int c = 0; c < 4; ++c) scene->WalkMap.Set(1, c, true);
    }
};

TEST_F(SavedTerrain, FollowsEveryChangeOfEveryMap) {
    EXPECT_EQ(ClipSections::SaveTerrain(), "5,9,-1");
    EXPECT_EQ(ClipSections::SaveTerrain(), "5,9,-1") << "saved again unchanged";

    scene->WalkMap.Set(0, 0, true);
    EXPECT_EQ(ClipSections::SaveTerrain(), "1,2,5,9,-1") << "a cell set";
    scene->WalkMap.Set(1, 3, false);
    EXPECT_EQ(ClipSections::SaveTerrain(), "1,2,5,8,-1") << "a cell emptied";
    scene->WalkMap.SetRun(8, 12);
    EXPECT_EQ(ClipSections::SaveTerrain(), "1,2,5,8,9,-1") << "a run set";

    WalkGrid other(2, 2);
    other.Set(1, 1, true);
    scene->WalkMap = other;
    EXPECT_EQ(ClipSections::SaveTerrain(), "4,-1") << "a map put in its place";

    Clip* secondClip = root->addChild(Clip::create("mcCuartoSegundo"));
    Scene* second = Engine::AddScene("CUARTO_SEGUNDO", secondClip, "");
    second->WalkMap = WalkGrid(1, 3);
    second->WalkMap.Set(0, 2, true);
    EXPECT_EQ(ClipSections::SaveTerrain(), "4,-1\r\n3,-1") << "a room added";
    second->WalkMap.Set(0, 0, true);
    EXPECT_EQ(ClipSections::SaveTerrain(), "4,-1\r\n1,2,3,-1") << "the second room's map changed alone";
}

// A fresh game has fresh rooms in the same places of the list: what the last game saved of
// its rooms says nothing of them.
TEST_F(SavedTerrain, AFreshGamesRoomsAreTheirOwn) {
    EXPECT_EQ(ClipSections::SaveTerrain(), "5,9,-1");
    Engine::Reset();
    Clip* clip = root->addChild(Clip::create("mcCuartoNuevo"));
    Scene* fresh = Engine::AddScene("CUARTO_NUEVO", clip, "");
    fresh->WalkMap = WalkGrid(3, 4);
    fresh->WalkMap.Set(2, 0, true);
    EXPECT_EQ(ClipSections::SaveTerrain(), "9,10,-1");
}

}  // namespace
}  // namespace wag
