// Fuzzes the slot loader: each input is taken once as the bytes of "slot1.txt" and once as the
// decoded text of a container (so the container, record and value readers are reached past the
// codec), and the start-up scan and the load run over it. Nothing may crash, hang or leak, and
// a damaged slot must never be left in place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "dialogue/DialogManager.h"
#include "dialogue/Voice.h"
#include "engine/Engine.h"
#include "persistence/FileCodec.h"
#include "persistence/Persistence.h"
#include "persistence/SavedGame.h"
#include "persistence/StorageFolders.h"
#include "platform/Clip.h"
#include "platform/Diagnostics.h"
#include "platform/services/Storage.h"
#include "shell/Main.h"

namespace {

using namespace wag;

struct Game {
    ClipPtr root = Clip::create("root");
    Game() {
        setPlatformWarningHandler([](const std::string&) {});  // the bare root has no labels
        Main::S().Root = root->ref();
        root->setProp("SaveFolderName", Value("wagbert_haunted_house"));
        root->setProp("GameVersion", Value(10));
        Clip* room = root->addChild(Clip::create("mcCuartoPrueba"));
        Engine::S().curScene = Engine::AddScene("CUARTO_PRUEBA", room, "");
        Engine::AddScene("CUARTO_HALL", root->addChild(Clip::create("mcCuartoHall")), "");
        Engine::AddItem(room->addChild(Clip::create("mcCofre")), "COFRE", "W");
        // A talking head with one line and a conversation of two blocks, so that the voice and
        // dialogue sections have records to read.
        Voice* voice = Voices::Add(std::make_unique<Voice>());
        voice->AddDialog("HOLA", {0, 500});
        DialogManager::Get().AddBlock(std::make_unique<DialogBlock>("SALUDO", "FANTASMA", "ADIOS"));
        DialogManager::Get().AddBlock(std::make_unique<DialogBlock>("ADIOS", "FANTASMA", ""));
        Persistence::Install(Engine::Services());
    }
};

void Run(const std::string& slotBytes) {
    static Game game;
    MemoryStorage storage;  // fresh each run: files set aside do not pile up
    EngineState& e = Engine::S();
    e.Life.Platform.storage = &storage;
    e.LocalStorageEnabled = true;
    e.LoadingGame = false;
    Persistence::Reset();
    StorageFolders::InitStoragePaths();
    const std::string slot = "wagbert_haunted_house/Player1/slot1.txt";
    storage.write(slot, slotBytes);
    SavedGame::ScanSavedGames();
    if (SavedGame::S().nPlayers == 0 && storage.exists(slot) && !storage.read(slot)->empty() &&
        FileCodec::DecodeFile(*storage.read(slot)).value_or("x") != "")
        std::abort();  // a damaged slot was left in place
    if (SavedGame::LoadGame("Player1") == SAVE_REFUSED) SavedGame::AbortLoadAndExit();
    e.Life.Platform.storage = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    Run(input);
    Run(FileCodec::EncodeFile(input));
    return 0;
}
