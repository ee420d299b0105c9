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

    // The document's compact form made at build time (platform/ContentPack.h; empty: none). load()
    // reads it in place of the JSON when it stands for the very bytes of the files named, and
    // otherwise reads the JSON as ever.
    std::filesystem::path compactForm;
    // Whether the last load() took the compact form.
    bool readCompactForm() const { return readCompactForm_; }
    // Reads the document's JSON and writes its compact form to `out`. A document that does not
    // load gets a pack that stands for no files, so that no earlier pack outlives it; false then,
    // with error() as load() would give it.
    bool writeCompactForm(const std::vector<std::filesystem::path>& paths, const std::filesystem::path& out);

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
    bool readCompactForm_ = false;
};

}  // namespace wag
