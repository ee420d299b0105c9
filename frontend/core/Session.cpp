#include "core/Session.h"

#include "core/Paths.h"
#include "core/WarningRoute.h"
#include "persistence/ProblemLog.h"
#include "persistence/StorageFolders.h"
#include "platform/Diagnostics.h"
#include "platform/services/Storage.h"
#include "shell/GameAssembly.h"

namespace wag {

namespace {

// A document that cannot start leaves its reason in log.txt in the storage folder, as the
// game's own warnings and errors do; the caller prints it.
std::string Recorded(const Options& options, std::string error) {
    const std::filesystem::path folder = dataFolder(options);
    if (error.empty() || folder.empty()) return error;
    FolderStorage storage(folder.string());
    const std::string name = std::string(DEFAULT_SAVE_FOLDER) + "/log.txt";
    if (storage.createFolder(DEFAULT_SAVE_FOLDER))
        storage.write(name, ProblemLog::Appended(storage.read(name).value_or(""), "ERROR: " + error));
    return error;
}

std::string StartSession(const Options& options, Session& s);

}  // namespace

std::string startSession(const Options& options, Session& s) { return Recorded(options, StartSession(options, s)); }

namespace {

std::string StartSession(const Options& options, Session& s) {
    std::vector<std::filesystem::path> paths = contentPaths(options);
    // Clip classes get their frame scripts as the document's clips are built.
    GameAssembly::BindClipScripts();
    if (paths.empty()) return "no content document: the game's document content/game was not found; use --content PATH";
    s.document.compactForm = compactContentForm();
    if (!s.document.load(paths, s.library)) return s.document.error();
    // A document folder with a tables folder is the game: its rooms come from the tables.
    std::error_code ec;
    const std::filesystem::path tables = paths.front() / "tables";
    if (paths.size() == 1 && std::filesystem::is_directory(tables, ec)) {
        ContentTables t;
        if (auto error = LoadContentTables(tables, t)) return *error;
        t.Texts = s.document.texts;
        s.tables = std::move(t);
    }
    const SymbolDef* rootDef = s.library.find(s.document.rootSymbol);
    if (!rootDef) return "the root symbol \"" + s.document.rootSymbol + "\" is missing";
    s.stage = std::make_unique<Stage>(s.document.stageWidth, s.document.stageHeight);
    s.stage->setFrameRate(s.document.frameRate);
    s.background = s.document.background;
    ClipPtr root = Clip::fromSymbol(*rootDef, "root");
    s.stage->setRoot(root);
    // The game's own root timeline starts once the game is assembled (its first frame is the
    // game's configuration); any other document shows its first frame now.
    if (!PlaysRootTimeline(s)) root->runFirstFrame();
    return "";
}

}  // namespace

bool PlaysRootTimeline(const Session& s) {
    const Clip* root = s.stage ? s.stage->root() : nullptr;
    return s.tables && root && root->symbol() && root->symbol()->className == "Main";
}

GameRun::GameRun(Session& session, const Services& platform) {
    GameAssembly::Assemble(platform);
    WarningRoute::GameAssembled();
    Clip* root = session.stage ? session.stage->root() : nullptr;
    if (root && PlaysRootTimeline(session))
        GameAssembly::StartTimeline(*root, platform, *session.tables);
    else if (root && session.tables)
        GameAssembly::Start(*root, platform, *session.tables);
    else if (root)
        GameAssembly::Start(*root, platform);
}

GameRun::~GameRun() {
    WarningRoute::GameGone();
    GameAssembly::Shutdown();
}

SoundLibrary loadSounds(const std::filesystem::path& folder) {
    std::string error;
    std::filesystem::path file = folder / "sounds.json";
    if (auto lib = SoundLibrary::load(file.string(), &error)) return std::move(*lib);
    platformWarning("no sound library: " + error);
    return {};
}

}  // namespace wag
