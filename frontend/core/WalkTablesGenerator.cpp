#include "core/WalkTablesGenerator.h"

#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/EngineServices.h"
#include "platform/ContentDocument.h"
#include "platform/Event.h"
#include "platform/services/Storage.h"
#include "shell/ContentTables.h"
#include "shell/Main.h"
#include "shell/RootTables.h"
#include "world/TerrainTools.h"
#include "world/WalkServices.h"

namespace wag {

namespace {

// More displayed frames than scanning every room of the game takes.
constexpr int kFrameLimit = 200000;

void Frame(Clip& loop) {
    Event enter{EventType::EnterFrame};
    loop.dispatchLocal(enter);
    Event exit{EventType::ExitFrame};
    loop.dispatchLocal(exit);
}

std::optional<std::string> Scan(const std::filesystem::path& contentFolder, const SymbolDef& rootDef,
                                ContentTables tables, std::string& error) {
    ClipPtr root = Clip::fromSymbol(rootDef, "root");
    Main::S().Root = root->ref();
    Clip* loop = root->getChildByName("mcMain");
    if (!loop) {
        error = contentFolder.string() + ": the root has no mcMain clip to run the engine on";
        return std::nullopt;
    }
    MemoryStorage storage;
    WalkTableFile::storage = &storage;
    EngineServices& svc = Engine::Services();
    InstallWalking(svc);
    RootTables::Install(svc, std::move(tables));
    RootTables::AddSceneGroups();
    EngineState& e = Engine::S();
    e.UseTerrainMaps = false;  // the grids come from scanning the rooms
    Engine::InitEngine();
    for (int n = 0; n < kFrameLimit && e.ItemBaseSaveState != 2 && !e.GameOver; ++n) Frame(*loop);
    WalkTableFile::storage = nullptr;
    if (e.ItemBaseSaveState != 2) {
        error = contentFolder.string() + (e.GameOver ? ": the engine stopped while loading the rooms"
                                                     : ": the rooms' scan did not finish");
        return std::nullopt;
    }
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
    Engine::Reset();
    std::optional<std::string> out = Scan(contentFolder, *rootDef, std::move(tables), error);
    Engine::Reset();
    return out;
}

}  // namespace wag
