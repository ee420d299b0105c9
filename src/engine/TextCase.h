#pragma once
// Case mapping of UTF-8 text for IDs and names: ASCII, Latin-1 Supplement, Latin Extended-A,
// Greek and Cyrillic letters ("CUARTO_BAÑO" <-> "cuarto_baño"). Other characters pass through.
#include <string>
#include <string_view>
#include <vector>

namespace wag {

std::string ToUpper(const std::string& text);
std::string ToLower(const std::string& text);
// First character upper-cased, the rest lower-cased.
std::string Capitalize(const std::string& text);
// Split at "_", each piece capitalised, joined with nothing between ("CUARTO_BAÑO" -> "CuartoBaño").
std::string ToCamelCase(const std::string& text);
// Bytes of the UTF-8 character that starts at `at` (1 for a stray byte), so that texts are cut
// between characters.
size_t CharLength(const std::string& text, size_t at);
// The pieces between the separators; an empty text is one empty piece, and so is a text split
// at an empty separator the whole text.
std::vector<std::string> SplitText(const std::string& text, std::string_view sep);
std::vector<std::string> SplitText(const std::string& text, char sep);
// The same cut into views of `text`, for readers of large saved texts.
std::vector<std::string_view> SplitView(std::string_view text, std::string_view sep);

}  // namespace wag
