#pragma once
// Loads the authoring document (JSON; the format is described in content/README.md) into a
// SymbolLibrary. A document may span several files: a list of files and folders (a folder
// contributes its *.json files in name order). Either every file loads and the library receives
// all their symbols, or nothing is added and error() holds one line naming the file, the symbol
// and the field that is wrong.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Symbol.h"
#include "platform/TextTable.h"

namespace wag {

class ContentDocument {
public:
    // One file or folder, or several forming one document.
    bool load(const std::filesystem::path& path, SymbolLibrary& library);
    bool load(const std::vector<std::filesystem::path>& paths, SymbolLibrary& library);
    // Document text given directly; `fileName` only names it in messages.
    struct Source {
        std::string fileName;
        std::string text;
    };
    bool loadSources(const std::vector<Source>& sources, SymbolLibrary& library);

    const std::string& error() const { return error_; }

    // Set by the file that declares them (exactly one file of a document names the root).
    std::string rootSymbol;
    double stageWidth = 800, stageHeight = 600;
    double frameRate = 24;
    uint32_t background = 0xFFFFFF;
    // The shown texts of the document's "texts" sections, merged over its files (a room's key
    // stands in one file only). The loader checks their form; the content checker their languages.
    TextTable texts;

private:
    std::string error_;
};

}  // namespace wag
