// A saved game of 200 KB of text through the file codec and the storage folder: encode and
// write (the keyed shift, UTF-8, zlib, a write aside and rename with its flush), and read and
// decode. The text is records of tagged lines with Spanish and Cyrillic labels, as the object
// sections write them. Targets: save <= 5 ms, load <= 10 ms. Then a whole house of rooms saved
// and loaded, and the game itself, as a new game of its own content saves and continues.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "BuildPaths.h"
#include "core/NewGameRun.h"
#include "dialogue/Conversation.h"
#include "dialogue/DialogManager.h"
#include "dialogue/Voice.h"
#include "engine/Engine.h"
#include "persistence/FileCodec.h"
#include "persistence/Persistence.h"
#include "persistence/SavedGame.h"
#include "persistence/SlotContainer.h"
#include "persistence/StorageFolders.h"
#include "platform/Clip.h"
#include "platform/services/Storage.h"
#include "shell/Main.h"
#include "tasks/Friend.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

using namespace wag;

constexpr size_t kTextBytes = 200 * 1024;

std::string SavedText() {
    const char* lines[] = {"N%300", "S%CUARTO_HALL", "B%t", "E%3", "A%U&#I&4#I&9", "X%La llave del ba~C3~BAl",
                           "S%Где ключ от сундука", "M%mcCuartoHall.mcCofre", "U%", "N%0.5"};
    std::string text = "_$#|_Engine.txt_$|#_";
    for (size_t i = 0; text.size() < kTextBytes; ++i) {
        text += lines[i % 10];
        text += std::to_string(i % 97);
        text += "\r\n";
        if (i % 40 == 39) text += "#@&";
    }
    return text + "_$#|_";
}

struct Folder {
    std::string path;
    std::unique_ptr<FolderStorage> storage;
    Folder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "wag-bench-save-XXXXXX").string();
        path = ::mkdtemp(tmpl.data());
        storage = std::make_unique<FolderStorage>(path);
        Engine::Reset();
        Engine::S().Life.Platform.storage = storage.get();
        Engine::S().LocalStorageEnabled = true;
    }
    ~Folder() {
        Engine::Reset();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void BM_EncodeAndWrite(benchmark::State& state) {
    Folder folder;
    const std::string text = SavedText();
    for (auto _ : state)
        if (!StorageFolders::SaveFile2("", "slot1.txt", text)) state.SkipWithError("write failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_EncodeAndWrite)->Unit(benchmark::kMillisecond);

void BM_ReadAndDecode(benchmark::State& state) {
    Folder folder;
    const std::string text = SavedText();
    StorageFolders::SaveFile2("", "slot1.txt", text);
    for (auto _ : state) {
        std::string back = StorageFolders::LoadFile2("", "slot1.txt");
        if (back.size() != text.size()) state.SkipWithError("read back another text");
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadAndDecode)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// The codec alone, without the storage folder: what the save costs before its flush to disk.
void BM_EncodeOnly(benchmark::State& state) {
    const std::string text = SavedText();
    for (auto _ : state) benchmark::DoNotOptimize(wag::FileCodec::EncodeFile(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_EncodeOnly)->Unit(benchmark::kMillisecond);
void BM_DecodeOnly(benchmark::State& state) {
    const std::string file = wag::FileCodec::EncodeFile(SavedText());
    for (auto _ : state) benchmark::DoNotOptimize(wag::FileCodec::DecodeFile(file));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond);
}  // namespace

namespace {
// A whole game through SaveGame and LoadGame: a house of 21 rooms of 30 props each (every prop
// a clip with three parts), a flow with its tasks on every prop, all registered as the room
// scripts would, with talking heads and a conversation; each save writes every section into
// the slot, each load checks the whole saved game and then reads it back.
struct House {
    Folder folder;
    ClipPtr root = Clip::create("root");
    House() {
        Main::Reset();
        Persistence::Reset();
        Main::S().Root = root->ref();
        root->setProp("SaveFolderName", Value("wagbert_haunted_house"));
        root->setProp("GameVersion", Value(10));
        Persistence::Install(Engine::Services());
        for (int s = 1; s <= 21; ++s) {
            Clip* room = root->addChild(Clip::create("mcCuarto" + std::to_string(s)));
            Scene* scene = Engine::AddScene("CUARTO_" + std::to_string(s), room, "");
            Engine::S().curScene = scene;
            for (int i = 1; i <= 30; ++i) {
                const std::string id = "PROP_" + std::to_string(s) + "_" + std::to_string(i);
                Clip* prop = room->addChild(Clip::create("mcProp" + std::to_string(i)));
                for (const char* part : {"mcGraph", "mcTarget", "mcDrag"}) prop->addChild(Clip::create(part));
                prop->x = i * 10;
                Item* item = Engine::AddItem(prop, id, "W");
                if (Friend* flow = item->AddFriend("ANY"))
                    for (int t = 1; t <= 3; ++t) flow->AddTask(id + "_T" + std::to_string(t), "ACTION", "", Value(""), "START");
            }
        }
        // The talking heads of three characters and a conversation of 60 blocks.
        Conversation::Reset();
        for (int v = 1; v <= 3; ++v)
            Voices::Add(std::make_unique<Voice>())->AddDialog("LINEA_" + std::to_string(v), {0, 400, 900});
        for (int b = 1; b <= 60; ++b)
            DialogManager::Get().AddBlock(std::make_unique<DialogBlock>("BLOQUE_" + std::to_string(b), "FANTASMA", ""));
        Engine::S().curScene = Engine::S().Scenes[1];
        StorageFolders::InitStoragePaths();
    }
    ~House() {
        Persistence::Reset();
        Main::Reset();
    }
};

// Each benchmark saves (or loads) once before it times: the first save of a run also makes the
// buffers that the codec keeps, and the figure is that of every save after it.
void BM_SaveGame(benchmark::State& state) {
    House house;
    if (SavedGame::SaveGame("Player1") != 0) state.SkipWithError("save refused");
    for (auto _ : state)
        if (SavedGame::SaveGame("Player1") != 0) state.SkipWithError("save refused");
    state.counters["slot_bytes"] = static_cast<double>(SlotContainer::S().SlotText.size());
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
    House house;
    if (SavedGame::SaveGame("Player1") != 0 || SavedGame::LoadGame("Player1") != 0) state.SkipWithError("save refused");
    for (auto _ : state)
        if (SavedGame::LoadGame("Player1") != 0) state.SkipWithError("load refused");
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);
}  // namespace

namespace {
// The game itself: a new game of the game's own content, begun through the one game assembly
// as the headless runner begins it, then saved and continued as the pause menu and the main
// menu do.
struct NewGame {
    NewGameRun run{std::string(WAG_SOURCE_DIR) + "/content/game"};
    bool ok = run.ok();
};

void BM_SaveTheGame(benchmark::State& state) {
    NewGame game;
    const std::string slot = Engine::S().DEFAULT_PLAYER;
    if (!game.ok || Engine::Services().SaveGame(slot) != 0) state.SkipWithError("the game was not saved");
    for (auto _ : state)
        if (Engine::Services().SaveGame(slot) != 0) state.SkipWithError("save refused");
    state.counters["slot_bytes"] = static_cast<double>(SlotContainer::S().SlotText.size());
}
BENCHMARK(BM_SaveTheGame)->Unit(benchmark::kMillisecond);

void BM_LoadTheGame(benchmark::State& state) {
    NewGame game;
    const std::string slot = Engine::S().DEFAULT_PLAYER;
    if (!game.ok || Engine::Services().SaveGame(slot) != 0 || Engine::Services().LoadGame(slot) != 0)
        state.SkipWithError("the game was not saved and continued");
    for (auto _ : state)
        if (Engine::Services().LoadGame(slot) != 0) state.SkipWithError("load refused");
}
BENCHMARK(BM_LoadTheGame)->Unit(benchmark::kMillisecond);
}  // namespace
