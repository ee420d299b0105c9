// The program on the game's own document: the headless runner starts it through the one game
// assembly, and the loader finds the 21 rooms of the tables, each with its walk grid, and the
// heroes' two scene groups.
#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "core/HeadlessRunner.h"
#include "engine/Engine.h"
#include "render/TempFolder.h"
#include "shell/Main.h"
#include "shell/RootTables.h"
#include "world/Groups.h"
#include "world/Scene.h"
#include "world/TerrainTables.h"

namespace wag::test {
namespace {

TEST(GameTables, TheProgramLoadsTheTablesRoomsAndGroups) {
    TempFolder data;
    Options o;
    o.headless = true;
    o.data = data.path().string();
    o.content = {(std::filesystem::path(WAG_SOURCE_DIR) / "content" / "game").string()};
    HeadlessRunner runner(o);
    ASSERT_EQ(runner.start(), "");
    // The root timeline goes to its game frame (the main menu's choice) and the loader runs.
    for (int n = 0; n < 20 && Main::Root()->currentFrame() != 5; ++n) runner.step(1);
    ASSERT_EQ(Main::Root()->currentFrameLabel(), "BeginGame2");
    Main::Root()->gotoAndStop("BeginGame");
    for (int n = 0; n < 300 && Engine::S().GameState != GAME_STATE_PLAYING; ++n) runner.step(1);
    ASSERT_EQ(Engine::S().GameState, GAME_STATE_PLAYING) << "the loader did not finish";

    const ContentTables& tables = RootTables::Tables();
    ASSERT_EQ(Engine::S().nScenes(), 21);
    ASSERT_EQ(tables.Terrains.size(), 21u);
    for (int n = 1; n <= 21; ++n) {
        Scene* s = Engine::S().Scenes[n];
        SCOPED_TRACE(s->Name);
        EXPECT_EQ(s->Name, tables.Scenes[n - 1].ID);
        EXPECT_EQ(MakeToggleList(s->WalkMap), tables.Terrains[n - 1].WalkRuns);
    }
    EXPECT_EQ(Engine::S().SceneGroups.count(), 2);
    ASSERT_NE(Groups::FindSceneGroup("WAGBERT"), nullptr);
    EXPECT_EQ(Groups::FindSceneGroup("WAGBERT")->nScenes, 11);
    ASSERT_NE(Groups::FindSceneGroup("LANKO"), nullptr);
    EXPECT_EQ(Groups::FindSceneGroup("LANKO")->nScenes, 10);
    EXPECT_FALSE(Engine::S().GameOver);
}

}  // namespace
}  // namespace wag::test
