#pragma once
// Case mapping of UTF-8 text for IDs and names: ASCII, Latin-1 Supplement, Latin Extended-A,
// Greek and Cyrillic letters ("CUARTO_BAÑO" <-> "cuarto_baño"). Other characters pass through.
#include <string>

namespace wag {

std::string ToUpper(const std::string& text);
std::string ToLower(const std::string& text);
// First character upper-cased, the rest lower-cased.
std::string Capitalize(const std::string& text);
// Split at "_", each piece capitalised, joined with nothing between ("CUARTO_BAÑO" -> "CuartoBaño").
std::string ToCamelCase(const std::string& text);

}  // namespace wag
