#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PersistFixture.h"
#include "persistence/FileCodec.h"
#include "persistence/SavedGame.h"
#include "persistence/SlotContainer.h"

namespace wag {
namespace {

using Step = FolderStorage::WriteStep;

class SavedGames : public test::PersistTest {
protected:
    // A game state with texts that hold every separator.
    void Play(const std::string& label, int frame) {
        EngineState& e = Engine::S();
        e.curScene = scene;
        e.Actions = {"GANA_SEMILLA", label};
        e.nActions = 2;
        e.DynamicVars.Clear();
        e.DynamicVars.Add("CLAVE");
        e.DynamicVarsValue.Clear();
        e.DynamicVarsValue.Add(label);
        e.mcPopUp_texto = Value(label + "\r\n50% & #1 | @ $ ° _$#|_ #@& %&%");
        e.NewVersion = frame;
        e.Puntaje = frame / 10;
    }
    void Forget() {
        EngineState& e = Engine::S();
        e.curScene = nullptr;
        e.Actions.clear();
        e.DynamicVarsValue.Clear();
        e.mcPopUp_texto = Value();
        e.Puntaje = -5;
    }
    void ExpectPlayed(const std::string& label, int frame) {
        EngineState& e = Engine::S();
        EXPECT_EQ(e.curScene, scene);
        EXPECT_EQ(e.Actions, (std::vector<std::string>{"GANA_SEMILLA", label}));
        EXPECT_EQ(e.DynamicVarsValue[1], label);
        EXPECT_EQ(e.mcPopUp_texto.toString(), label + "\r\n50% & #1 | @ $ ° _$#|_ #@& %&%");
        EXPECT_EQ(e.Puntaje, frame / 10);
    }
    std::string SlotText() { return *FileCodec::DecodeFile(*storage->read(kSlot)); }
    void Rescan() {
        DebugLog::Reset();
        StorageFolders::InitStoragePaths();
    }
};

TEST_F(SavedGames, AGameComesBackFromItsSlot) {
    Play("LLAVE|USADA", 1500);
    ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);
    EXPECT_EQ(Engine::S().NewVersionSaved, 1500);
    const std::string text = SlotText();
    EXPECT_EQ(text.rfind("_$#|_Engine.txt_$|#_", 0), 0u) << "opened by the first section";
    EXPECT_EQ(text.substr(text.size() - 5), "_$#|_");
    EXPECT_EQ(StorageFolders::LoadFile2(kGame, "game_version.txt"), "10");
    EXPECT_EQ(test::CountLoggedLines("Termina SaveGame"), 1);

    Forget();
    Rescan();
    EXPECT_EQ(SavedGame::S().nPlayers, 1);
    EXPECT_EQ(test::CountLoggedLines("Hay un juego grabado"), 1);
    ASSERT_EQ(SavedGame::LoadGame("Player1"), 0);
    ExpectPlayed("LLAVE|USADA", 1500);
    EXPECT_FALSE(Engine::S().LoadingGame);
}

TEST_F(SavedGames, ASlotWithoutItsFolderChangesNothing) {
    Play("A", 10);
    EXPECT_EQ(SavedGame::LoadGame("Player2"), 0);
    EXPECT_FALSE(Engine::S().LoadingGame);
    ExpectPlayed("A", 10);
}

TEST_F(SavedGames, EmptyingTheSlotKeepsTheVersionFile) {
    Play("A", 10);
    ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);
    SavedGame::DeleteSavedGame();
    EXPECT_EQ(SavedGame::S().nPlayers, 0);
    Rescan();
    EXPECT_EQ(SavedGame::S().nPlayers, 0);
    EXPECT_EQ(test::CountLoggedLines("No hay juegos grabados"), 1);
    EXPECT_EQ(Engine::S().SavedGameVersion, "10");
    EXPECT_TRUE(AsideSlots().empty()) << "an emptied slot is no damaged one";
}

// A save that fails at any step of any of its files is reported, leaves the auto-save due, and
// leaves the previous saved game whole and loadable.
TEST_F(SavedGames, AnInterruptedSaveKeepsThePreviousOne) {
    const Step steps[] = {Step::Open, Step::Write, Step::Sync, Step::Close, Step::Rename};
    for (int file = 0; file < 2; ++file) {  // the version file, then the container
        for (Step step : steps) {
            SCOPED_TRACE("file " + std::to_string(file) + " step " + std::to_string(static_cast<int>(step)));
            storage->setFaultHook(nullptr);
            Play("ANTES", 100);
            ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);
            const std::string before = *storage->read(kSlot);

            int writes = -1;
            storage->setFaultHook([&](Step s) {
                if (s == Step::Open) ++writes;
                return writes == file && s == step;
            });
            Play("DESPUES", 900);
            Engine::S().AutoSaveDue = true;
            EXPECT_EQ(SavedGame::SaveGame("Player1"), SAVE_REFUSED);
            EXPECT_TRUE(Engine::S().AutoSaveDue);
            EXPECT_EQ(Engine::S().NewVersionSaved, 100) << "not counted as saved";
            EXPECT_EQ(storage->read(kSlot), before);

            storage->setFaultHook(nullptr);
            Forget();
            Rescan();
            EXPECT_EQ(SavedGame::S().nPlayers, 1);
            ASSERT_EQ(SavedGame::LoadGame("Player1"), 0);
            ExpectPlayed("ANTES", 100);
        }
    }
}

// Damaged slot files read as no saved game: logged, kept aside byte for byte, and a new game
// can be saved over the empty slot.
TEST_F(SavedGames, ADamagedSlotIsSetAsideAndANewGameStarts) {
    Play("BUENO", 300);
    ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);
    const std::string good = *storage->read(kSlot);
    // The shift of another key: the right stream of the wrong text.
    auto otherKey = [&] {
        std::u16string units = FileCodec::ToUnits(SlotText());
        for (auto& u : units) u = static_cast<char16_t>(u + 3);
        return FileCodec::Compress(FileCodec::UnitsToBytes(units));
    };
    auto flipped = [&](size_t at) {
        std::string d = good;
        d[at % d.size()] ^= 0x21;
        return d;
    };
    std::string noEngine = FileCodec::EncodeFile("_$#|_Items.txt_$|#_U%\r\n_$#|_");
    struct Case {
        const char* what;
        std::string data;
    } cases[] = {
        {"no bytes", ""},
        {"cut to 1 byte", good.substr(0, 1)},
        {"cut to 7 bytes", good.substr(0, 7)},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"cut by one byte", good.substr(0, good.size() - 1)},
        {"flipped byte at 0", flipped(0)},
        {"flipped byte at 5", flipped(5)},
        {"flipped byte in the middle", flipped(good.size() / 2)},
        {"flipped last byte", flipped(good.size() - 1)},
        {"another key", otherKey()},
        {"zlib of garbage", FileCodec::Compress("garbage, not a saved game")},
        {"zlib of a text of the key", FileCodec::EncodeFile("no es un contenedor")},
        {"a container without the engine", noEngine},
        {"enormous", FileCodec::Compress(std::string(FileCodec::MAX_DECODED_BYTES + 100, '_'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& aside : AsideSlots()) storage->remove(aside);
        ASSERT_TRUE(storage->write(kSlot, c.data));
        Rescan();
        EXPECT_EQ(SavedGame::S().nPlayers, 0);
        EXPECT_EQ(test::CountLoggedLines("No hay juegos grabados"), 1);
        EXPECT_EQ(test::CountLoggedLines("juego grabado esta danado"), 1);
        EXPECT_FALSE(storage->exists(kSlot));
        const auto aside = AsideSlots();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(storage->read(aside[0]), c.data) << "kept as it was";
        EXPECT_EQ(SavedGame::LoadGame("Player1"), SAVE_REFUSED) << "nothing left to continue";

        Play("NUEVO", 50);
        ASSERT_EQ(SavedGame::SaveGame("Player1"), 0);
        Forget();
        Rescan();
        EXPECT_EQ(SavedGame::S().nPlayers, 1);
        ASSERT_EQ(SavedGame::LoadGame("Player1"), 0);
        ExpectPlayed("NUEVO", 50);
    }
}

// A container that decodes but whose engine record is short is a broken save: the load gives
// up, and the abandoned load keeps the slot aside instead of emptying it.
TEST_F(SavedGames, AShortRecordFailsTheLoadAndTheSlotIsKeptAside) {
    const std::string text = "_$#|_Engine.txt_$|#_N%1\r\nN%2\r\n_$#|_";
    ASSERT_TRUE(StorageFolders::SaveFile2("wagbert_haunted_house/Player1", "slot1.txt", text));
    Rescan();
    ASSERT_EQ(SavedGame::S().nPlayers, 1);
    EXPECT_EQ(SavedGame::LoadGame("Player1"), SAVE_REFUSED);
    EXPECT_TRUE(Engine::S().LoadingGame) << "a failed load leaves the flag for the loader";
    EXPECT_EQ(test::CountLoggedLines("FATAL ERROR: el juego grabado no se pudo leer"), 1);
    const std::string kept = *storage->read(kSlot);
    SavedGame::AbortLoadAndExit();
    EXPECT_EQ(test::CountLoggedLines("Entra a : AbortLoadAndExit!!!!!!"), 1);
    EXPECT_FALSE(storage->exists(kSlot));
    ASSERT_EQ(AsideSlots().size(), 1u);
    EXPECT_EQ(storage->read(AsideSlots()[0]), kept);
    EXPECT_EQ(root->getProp("AbortedLoad"), Value(true));
}

TEST_F(SavedGames, SlotNamesFromDataStayInsideTheGameFolder) {
    Play("A", 10);
    ASSERT_EQ(SavedGame::SaveGame("../../Otro"), 0);
    EXPECT_TRUE(storage->exists("wagbert_haunted_house/Otro/slot1.txt"));
    for (const auto& f : Files()) EXPECT_EQ(f.rfind("wagbert_haunted_house/", 0), 0u) << f;
}

}  // namespace
}  // namespace wag
