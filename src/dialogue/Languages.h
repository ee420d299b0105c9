#pragma once
// The language table: nine languages in a fixed order; a language's Counter is the position of
// its text in every list of translations.
#include <string>

namespace wag {

class Clip;

struct LanguageInfo {
    std::string Name;  // also the frame label of every localised clip
    std::string Letter;
    int Counter = 0;
    std::string IsoCode;
};

// Operations on the engine's table (Engine::S().Languages).
namespace Languages {
void AddLanguage(const std::string& name, const std::string& letter, int counter, const std::string& iso);
// The nine records, in table order.
void InitLanguages();
// Exact match of the name; null when none.
const LanguageInfo* FindLanguage(const std::string& name);
// Copies the Counter and Letter of the root's current language into the engine. A name that is
// not in the table leaves both unchanged.
void SetLanguage();
// Reads a 1-based list of translations at the current language, else its Spanish entry.
// A count larger than the list (a restored count, say) reads only what the list holds.
template <class List>
std::string TextAt(const List& messages, int nMessages, int languageIndex) {
    const auto has = [&](int i) { return i >= 1 && i <= nMessages && static_cast<size_t>(i) < messages.size(); };
    if (has(languageIndex)) return messages[static_cast<size_t>(languageIndex)];
    return has(1) ? messages[1] : std::string();
}
}  // namespace Languages

}  // namespace wag
