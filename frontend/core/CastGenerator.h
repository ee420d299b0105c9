#pragma once
// Makes the cast's clips (the heroes and the other characters) and the screen clips (lose
// screen, code keypad, close-up) of the game document from compact descriptions: shared body
// parts, walk cycles stepped frame by frame, one segment per animation ending on its cue frame.
// The documents are committed; `wagbert tools cast --check` tells whether they are current.
#include <string>

namespace wag {

inline constexpr const char* kCastFile = "characters.json";
inline constexpr const char* kScreensFile = "screens.json";

std::string GenerateCastDocument();
std::string GenerateScreensDocument();

}  // namespace wag
