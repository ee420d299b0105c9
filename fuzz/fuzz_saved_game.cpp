// Fuzzes the slot loader of the game itself: the game's own content is begun once as a new game
// through the one game assembly, as the headless runner begins it, so that every section reader
// has the game's flows, tasks, sort rules, scene groups, characters and minigames to read into.
// Each input is then taken once as the bytes of "slot1.txt" and once as the decoded text of a
// container (so the container, record and value readers are reached past the codec), and the
// start-up scan and the load run over it. Nothing may crash, hang or leak, and a damaged slot
// must never be left in place.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "BuildPaths.h"
#include "core/HeadlessRunner.h"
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
    std::string folder;
    std::unique_ptr<HeadlessRunner> runner;
    Game() {
        setPlatformWarningHandler([](const std::string&) {});
        std::string tmpl = (std::filesystem::temp_directory_path() / "wag-fuzz-game-XXXXXX").string();
        folder = ::mkdtemp(tmpl.data());
        const std::string script = folder + "/play.txt";
        std::ofstream(script) << "lang English\nnew-game\n";
        Options o;
        o.headless = true;
        o.data = folder + "/data";
        o.content = {std::string(WAG_SOURCE_DIR) + "/content/game"};
        o.script = script;
        runner = std::make_unique<HeadlessRunner>(o);
        std::ostringstream err;
        if (runner->run(err) != 0) {
            std::fprintf(stderr, "the game did not begin: %s\n", err.str().c_str());
            std::abort();
        }
        Main::S().LogEnabled = false;  // the log's file writes would only slow every run
    }
    ~Game() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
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
