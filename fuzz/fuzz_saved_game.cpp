// Fuzzes the slot loader of the game itself: the game's own content is begun once as a new game
// through the one game assembly, as the headless runner begins it, so that every section reader
// has the game's flows, tasks, sort rules, scene groups, characters and minigames to read into.
// Each input is then taken once as the bytes of "slot1.txt" and once as the decoded text of a
// container (so the container, record and value readers are reached past the codec), and the
// start-up scan and the load run over it. Nothing may crash, hang or leak, and a damaged slot
// must never be left in place.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BuildPaths.h"
#include "core/NewGameRun.h"
#include "engine/Engine.h"
#include "persistence/FileCodec.h"
#include "persistence/Persistence.h"
#include "persistence/SavedGame.h"
#include "persistence/SlotContainer.h"
#include "persistence/StorageFolders.h"
#include "platform/Diagnostics.h"
#include "platform/services/Storage.h"
#include "shell/Main.h"

namespace {

using namespace wag;

struct Game {
    NewGameRun run{std::string(WAG_SOURCE_DIR) + "/content/game"};
    Game() {
        setPlatformWarningHandler([](const std::string&) {});
        if (!run.ok()) {
            std::fprintf(stderr, "the game did not begin: %s\n", run.error().c_str());
            std::abort();
        }
        Main::S().LogEnabled = false;  // the log's file writes would only slow every run
    }
};

void Run(const std::string& slotBytes) {
    static Game game;
    MemoryStorage storage;  // fresh each run: files set aside do not pile up
    EngineState& e = Engine::S();
    Storage* const gameStorage = e.Life.Platform.storage;
    e.Life.Platform.storage = &storage;
    e.LocalStorageEnabled = true;
    e.LoadingGame = false;
    Persistence::Reset();
    StorageFolders::InitStoragePaths();
    const std::string slot = StorageFolders::Join(StorageFolders::S().GamePath, SLOT_FILE);
    storage.write(slot, slotBytes);
    SavedGame::ScanSavedGames();
    if (SavedGame::S().nPlayers == 0 && storage.exists(slot) && !storage.read(slot)->empty() &&
        FileCodec::DecodeFile(*storage.read(slot)).value_or("x") != "")
        std::abort();  // a damaged slot was left in place
    if (SavedGame::LoadGame(e.DEFAULT_PLAYER) == SAVE_REFUSED) SavedGame::AbortLoadAndExit();
    e.Life.Platform.storage = gameStorage;
}

}  // namespace

// The font configuration library keeps its caches for the life of the process (as in
// scripts/lsan.supp); the game's text layout reaches it when the game begins.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    Run(input);
    Run(FileCodec::EncodeFile(input));
    return 0;
}
