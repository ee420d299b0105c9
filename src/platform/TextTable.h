#pragma once
// The game's shown texts as data: per room, per key, one text for each of the seven languages in
// the order Spanish, English, Portuguese, French, German, Italian, Russian.
#include <map>
#include <string>
#include <vector>

namespace wag {

inline constexpr int kTextLanguages = 7;

using RoomTexts = std::map<std::string, std::vector<std::string>>;
using TextTable = std::map<std::string, RoomTexts>;

}  // namespace wag
