#pragma once
// The compact form of a content document: what reading each of its JSON files gave (header,
// symbols, texts), made at build time and read instead of the JSON only when it provably stands
// for the very files at hand. The proof is the stamp of each file's bytes (its size and a 64-bit
// hash), kept in the pack beside the file's name and compared with the files read at run time;
// the pack's own bytes carry a stamp too, so a damaged pack is refused as a whole. A pack that is
// missing, stale, damaged or of another layout is simply not used: the JSON is read as ever.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Symbol.h"
#include "platform/TextTable.h"

namespace wag {

// A 64-bit hash of bytes, the stamp that ties a pack to a file's content.
uint64_t contentStamp(std::string_view bytes);

// What one file of a document sets of its header.
struct FileHeader {
    std::optional<std::string> root;
    bool hasStage = false;
    double width = 800, height = 600, frameRate = 24;
    uint32_t background = 0xFFFFFF;
};

// One file as its JSON was read, with the stamp of the bytes it was read from.
struct PackedFile {
    std::string name;  // the file's own name, without its folder
    uint64_t size = 0;
    uint64_t stamp = 0;
    FileHeader header;
    std::vector<SymbolDef> symbols;
    TextTable texts;
};

std::string encodeContentPack(const std::vector<PackedFile>& files);
// The files of a pack, or nothing when the bytes are not a whole, undamaged pack of this build's
// layout.
std::optional<std::vector<PackedFile>> decodeContentPack(std::string_view bytes);
// The body alone (what follows the pack's header), checked for its bounds only: for the fuzzer.
std::optional<std::vector<PackedFile>> decodeContentPackBody(std::string_view body);

}  // namespace wag
