#include "core/Session.h"

#include "core/Paths.h"

namespace wag {

std::string startSession(const Options& options, Session& s) {
    std::vector<std::filesystem::path> paths = contentPaths(options);
    if (paths.empty()) return "no content document: the test document content/test was not found; use --content PATH";
    if (!s.document.load(paths, s.library)) return s.document.error();
    const SymbolDef* rootDef = s.library.find(s.document.rootSymbol);
    if (!rootDef) return "the root symbol \"" + s.document.rootSymbol + "\" is missing";
    s.stage = std::make_unique<Stage>(s.document.stageWidth, s.document.stageHeight);
    s.stage->setFrameRate(s.document.frameRate);
    s.background = s.document.background;
    ClipPtr root = Clip::fromSymbol(*rootDef, "root");
    s.stage->setRoot(root);
    root->runFirstFrame();
    return "";
}

}  // namespace wag
