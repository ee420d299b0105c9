// Writes the compact form of a content document at build time:
//   wagbert-content-pack OUT DOCUMENT...
// A document that does not load gets a pack that stands for no files (the game then reads the
// JSON and tells what is wrong with it); the build goes on, with the reason on the error stream.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/ContentDocument.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT DOCUMENT...\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> paths(argv + 2, argv + argc);
    wag::ContentDocument doc;
    if (doc.writeCompactForm(paths, argv[1])) return 0;
    std::fprintf(stderr, "%s: no compact form: %s\n", argv[1], doc.error().c_str());
    return std::filesystem::exists(argv[1]) ? 0 : 1;
}
