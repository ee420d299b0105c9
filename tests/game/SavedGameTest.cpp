// The assembled game keeps its saved game and settings in the storage folder of the run and
// finds them again in the next run, once storage is switched on (the start-up sequence that
// switches it on is not part of the assembly yet).
#include "GameFixture.h"

#include <filesystem>

#include "persistence/SavedGame.h"
#include "platform/Symbol.h"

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

// The mute button of the shell, placed on the root at the top right, its first frame run.
Clip* PlaceMuteButton(HeadlessRunner& runner) {
    const SymbolDef* def = runner.session().library.find("movBotonAudio_1208");
    if (!def) return nullptr;
    Clip* button = Main::Root()->addChild(Clip::fromSymbol(*def, "mcAudio"));
    button->x = 600;
    button->y = 4;
    button->runFirstFrame();
    return button;
}

// What the start-up does once storage is switched on: lay out the folders, read the settings.
void SwitchStorageOn() {
    Engine::S().LocalStorageEnabled = true;
    Engine::S().Life.Hooks.InitStoragePaths();
}

TEST_F(GameTest, TheMuteChoiceComesBackInTheNextRun) {
    SwitchStorageOn();
    for (const bool muted : {true, false}) {
        SCOPED_TRACE(muted ? "muted" : "sound on");
        Clip* button = PlaceMuteButton(*runner);
        ASSERT_TRUE(button);
        Tap({616, 20});
        EXPECT_EQ(button->currentFrame(), muted ? 2 : 1);
        EXPECT_DOUBLE_EQ(runner->services().mixer.masterVolume(), muted ? 0 : 1);

        Start();  // the next run of the program
        SwitchStorageOn();
        EXPECT_DOUBLE_EQ(runner->services().mixer.masterVolume(), muted ? 0 : 1) << "music and effects alike";
        EXPECT_EQ(PlaceMuteButton(*runner)->currentFrame(), muted ? 2 : 1);
    }
}

}  // namespace
}  // namespace wag::test
