/*
 * Loads the content document and its room tables, runs the engine headless frame by frame until
 * ItemBaseSaveState reaches 2, and answers what the run left in an in-memory storage under the
 * walk table's name. GenerateWalkTables reads and checks the input and owns the symbol library;
 * Scan builds the root clip from it and drives the game. Each failure sets error before nullopt is
 * returned.
 */
#include "core/WalkTablesGenerator.h"

#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "platform/ContentDocument.h"
#include "platform/Event.h"
#include "platform/services/HeadlessServices.h"
#include "platform/services/Storage.h"
#include "shell/ContentTables.h"
#include "shell/GameAssembly.h"
#include "world/TerrainTools.h"

namespace wag {

namespace {

// More displayed frames than scanning every room of the game takes.
constexpr int kFrameLimit = 200000;

// Scan has no window loop to drive the clip, so the two events of a frame are sent by hand, enter
// before exit.
void Frame(Clip& loop) {
    Event enter{EventType::EnterFrame};
    loop.dispatchLocal(enter);
    Event exit{EventType::ExitFrame};
    loop.dispatchLocal(exit);
}

std::optional<std::string> Scan(const std::filesystem::path& contentFolder, const SymbolDef& rootDef,
                                ContentTables tables, std::string& error) {
    GameAssembly::BindClipScripts();
    ClipPtr root = Clip::fromSymbol(rootDef, "root");
    Clip* loop = root->getChildByName("mcMain");
    if (!loop) {
        error = contentFolder.string() + ": the root has no mcMain clip to run the engine on";
        return std::nullopt;
    }
    HeadlessServices headless;
    const Services platform = headless.services();
    GameAssembly::Assemble(platform);
    MemoryStorage storage;
    // The static pointer refers to a local of this function, so it is cleared after the loop,
    // before either return below could leave it dangling.
    WalkTableFile::storage = &storage;
    GameAssembly::Start(*root, platform, std::move(tables));
    EngineState& e = Engine::S();
    e.UseTerrainMaps = false;  // the grids come from scanning the rooms
    for (int n = 0; n < kFrameLimit && e.ItemBaseSaveState != 2 && !e.GameOver; ++n) Frame(*loop);
    WalkTableFile::storage = nullptr;
    // Both results are copied out while the engine state behind e is still in place, since
    // Shutdown comes before they are used.
    const bool done = e.ItemBaseSaveState == 2;
    const bool stopped = e.GameOver;
    // The game goes before the services and clips it refers to.
    GameAssembly::Shutdown();
    if (!done) {
        error = contentFolder.string() + (stopped ? ": the engine stopped while loading the rooms"
                                                  : ": the rooms' scan did not finish");
        return std::nullopt;
    }
    // A finished scan that stored nothing under this name gives an empty string, not nullopt.
    return storage.read(WalkTableFile::name).value_or("");
}

}  // namespace

std::optional<std::string> GenerateWalkTables(const std::filesystem::path& contentFolder, std::string& error) {
    SymbolLibrary library;  // outlives the engine's clips: the engine is reset before it goes
    ContentDocument doc;
    if (!doc.load(contentFolder, library)) {
        error = doc.error();
        return std::nullopt;
    }
    const std::filesystem::path tablesFile = contentFolder / "tables" / kRoomTablesFile;
    std::ifstream in(tablesFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the file stream, not text: a file that cannot be opened stops here, while an empty one
    // fails only text and goes on to ReadRoomTables.
    if (!in) {
        error = tablesFile.string() + ": cannot read the file";
        return std::nullopt;
    }
    ContentTables tables;
    if (auto refused = ReadRoomTables(tablesFile.string(), text.str(), tables)) {
        error = *refused;
        return std::nullopt;
    }
    const SymbolDef* rootDef = library.find(doc.rootSymbol);
    return Scan(contentFolder, *rootDef, std::move(tables), error);
}

}  // namespace wag
