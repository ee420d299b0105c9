#pragma once
// The lose cases of the game's rooms with the hint that the lose screen shows for each, in the
// seven languages the game offers (Spanish, English, Portuguese, French, German, Italian,
// Russian, in that order).
#include <array>
#include <string>
#include <vector>

namespace wag {

struct LoseCase {
    std::string room;   // scene ID
    std::string label;  // the lose screen's page
    std::string picture;  // what the page's picture shows
    std::array<std::string, 7> hint;
};

const std::vector<LoseCase>& LoseCases();
// The language names that label the frames of a localised clip, in the order of the hints.
const std::array<std::string, 7>& OfferedLanguageNames();

}  // namespace wag
