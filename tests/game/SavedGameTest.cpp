// The assembled game keeps its saved game and settings in the storage folder of the run and
// finds them again in the next run, once storage is switched on (the start-up sequence that
// switches it on is not part of the assembly yet).
#include "GameFixture.h"

#include <filesystem>

#include "persistence/SavedGame.h"

namespace wag::test {
namespace {

TEST_F(GameTest, AGameSavedInOneRunLoadsInTheNext) {
    const std::string note = "50% & #1 | línea\r\nnueva";
    Engine::SetDynamicVar(Value("NOTA"), Value(note));
    Engine::S().LocalStorageEnabled = true;
    ASSERT_EQ(Engine::Services().SaveGame(Engine::S().DEFAULT_PLAYER), 0);
    Engine::Services().SaveSettings();
    const std::filesystem::path game = data.path() / "wagbert_haunted_house";
    EXPECT_TRUE(std::filesystem::exists(game / "Player1" / "slot1.txt"));
    EXPECT_TRUE(std::filesystem::exists(game / "game_version.txt"));
    EXPECT_TRUE(std::filesystem::exists(game / "settings.txt"));

    Start();  // the next run of the program
    Engine::S().LocalStorageEnabled = true;
    SavedGame::ScanSavedGames();
    EXPECT_EQ(SavedGame::S().nPlayers, 1);
    EXPECT_FALSE(Engine::GetDynamicVar("NOTA").has_value());
    ASSERT_EQ(Engine::Services().LoadGame(Engine::S().DEFAULT_PLAYER), 0);
    EXPECT_EQ(Engine::GetDynamicVar("NOTA"), note);
}

}  // namespace
}  // namespace wag::test
