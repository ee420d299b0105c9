// The committed walk tables are the ones the rooms' content gives: made again from the content,
// they must come out the same, and a room loaded from them has the grid that scanning gives.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameContentFixture.h"
#include "core/ToolsCommand.h"
#include "core/WalkTablesGenerator.h"
#include "render/TempFolder.h"
#include "world/Scene.h"
#include "world/TerrainTables.h"

namespace wag::test {
namespace {

// These tests hold the committed walk tables against the room content from three sides: the
// generator's text, the command that rewrites the file, and the grids of rooms loaded by the
// running game. Files are read in binary, so the comparisons are byte for byte and include the
// line ends.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(WalkTables, CommittedTablesAreTheOnesTheContentGives) {
    std::string error;
    const auto made = GenerateWalkTables(GameContentFolder(), error);
    ASSERT_TRUE(made) << error;
    EXPECT_EQ(ReadAll(GameTablesFolder() / kWalkTablesFile), *made)
        << "the rooms' content changed: run `wagbert tools grids` and commit content/game/tables";
    ContentTables t;
    // The loader's result converts to false when the tables load.
    ASSERT_FALSE(LoadContentTables(GameTablesFolder(), t));
    ASSERT_EQ(t.Terrains.size(), 21u) << "every room has its two lists";
    // Rows are matched by index, so the terrain rows must stand in the same order as the scenes,
    // not merely name the same rooms.
    for (size_t n = 0; n < t.Terrains.size(); ++n) EXPECT_EQ(t.Terrains[n].SceneID, t.Scenes[n].ID);
}

// Works on a copy of the content in a temporary folder, so the rewrite never touches the committed
// tables. The statuses expected are 1 for a check that finds stale tables, 0 for success and 2 for
// a folder that cannot be used.
TEST(WalkTables, TheToolRewritesTablesThatNoLongerFitTheRooms) {
    TempFolder folder;
    for (const auto& entry : std::filesystem::directory_iterator(GameContentFolder()))
        if (entry.path().extension() == ".json")
            folder.write(entry.path().filename().string(), ReadAll(entry.path()));
    folder.write("tables/tables.json", ReadAll(GameTablesFolder() / "tables.json"));
    // A table made for other rooms.
    const std::string stale = "AddTerrainMap('CUARTO_HALL',[1,-1],[1,-1]);\r\n";
    folder.write("tables/walk_tables.txt", stale);
    const std::string dir = folder.path().string();
    // The arguments are taken by value because argv needs writable character pointers; they stay
    // valid since args is not changed before the call ends. The first entry is the subcommand
    // itself, not a program name.
    auto run = [&](std::vector<std::string> args) {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        std::ostringstream out, err;
        const int status = runToolsCommand(static_cast<int>(argv.size()), argv.data(), out, err);
        return std::make_pair(status, out.str() + err.str());
    };
    EXPECT_EQ(run({"grids", "--check", dir}).first, 1);
    EXPECT_EQ(ReadAll(folder.path() / "tables" / kWalkTablesFile), stale) << "a check writes nothing";
    EXPECT_EQ(run({"grids", dir}).first, 0);
    EXPECT_EQ(ReadAll(folder.path() / "tables" / kWalkTablesFile), ReadAll(GameTablesFolder() / kWalkTablesFile));
    EXPECT_EQ(run({"grids", "--check", dir}).first, 0);
    const auto broken = run({"grids", (folder.path() / "missing").string()});
    EXPECT_EQ(broken.first, 2);
    EXPECT_NE(broken.second.find("wagbert tools grids: "), std::string::npos) << broken.second;
}

using WalkTablesLoad = GameContentTest;

TEST_F(WalkTablesLoad, RoomsLoadedFromTheTablesHaveTheirListedGrids) {
    ContentTables t;
    ASSERT_FALSE(LoadContentTables(GameTablesFolder(), t));
    // Start takes the tables over by move, so the expected rows are copied first.
    const ContentTables copy = t;
    Start(std::move(t));
    ASSERT_TRUE(LoadToPlay());
    for (const TerrainRow& row : copy.Terrains) {
        Scene* s = Engine::FindScene(row.SceneID);
        ASSERT_NE(s, nullptr) << row.SceneID;
        // The loaded grid is turned back into its run list, which lets it be compared directly
        // with the row in the table.
        EXPECT_EQ(MakeToggleList(s->WalkMap), row.WalkRuns) << row.SceneID;
        EXPECT_EQ(MakeToggleList(s->TerrainMap), row.TerrainRuns) << row.SceneID;
        // Without this, two empty lists would also compare equal.
        EXPECT_GT(row.WalkRuns.size(), 1u) << row.SceneID << " has floor";
    }
}

}  // namespace
}  // namespace wag::test
