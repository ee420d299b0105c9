#pragma once
// The random four-digit codes that two room clips draw for each run and keep with the saved
// game, and the close-up screen whose clue pictures show them.
#include <string>
#include <vector>

namespace wag {
class Clip;
}

namespace wag::clips {

struct CodeClipClass {
    std::string className;
    std::string tableName;   // the clip's field names: mcSolucion<X>, Solucion<X>Count/Index,
    std::string fieldStem;   //   mcSolucion<X>2 (the drawn code, read by the flows by path)
    std::string hookName;    // its save hook
    std::vector<std::string> codes;  // 1-based in the game's terms: codes[0] is index 1
};

const std::vector<CodeClipClass>& CodeClipClasses();

// The drawn index and code of a code clip (0 and "" before its first frame).
int DrawnIndex(const Clip& roomClip);
std::string DrawnCode(const Clip& roomClip);

// Registers the save hook of every code clip that has drawn, unless the engine holds one of that
// name already. The clips register theirs on their first frame; a fresh engine made after the
// document's clips were built gets them again through this.
void AddCodeSaveHooks();

void RegisterCodeClips();

}  // namespace wag::clips
