/*
 * Fills the engine's language table and selects the current language from the root's setting.
 * InitLanguages must run before SetLanguage, which otherwise finds no match and changes nothing.
 */
#include "dialogue/Languages.h"

#include "engine/Engine.h"
#include "shell/Main.h"

namespace wag::Languages {

void AddLanguage(const std::string& name, const std::string& letter, int counter, const std::string& iso) {
    Engine::S().Languages.Add(LanguageInfo{name, letter, counter, iso});
}

void InitLanguages() {
    static const LanguageInfo kTable[] = {
        {"Spanish", "S", 1, "es"}, {"English", "E", 2, "en"},  {"Portugues", "P", 3, "pt"},
        {"Frances", "F", 4, "fr"}, {"Aleman", "A", 5, "de"},   {"Italiano", "I", 6, "it"},
        {"Ruso", "R", 7, "ru"},    {"Chino", "C", 8, "zh"},    {"Japones", "J", 9, "ja"},
    };
    for (const auto& l : kTable) AddLanguage(l.Name, l.Letter, l.Counter, l.IsoCode);
}

// The pointer leads into the engine's own table, so it is not a copy to keep across changes to
// that table.
const LanguageInfo* FindLanguage(const std::string& name) {
    const auto& table = Engine::S().Languages;
    for (const LanguageInfo& l : table)
        if (l.Name == name) return &l;
    return nullptr;
}

void SetLanguage() {
    const Value language = Main::RootSetting("Language");
    // A setting that is not a string is looked up as an empty name. For "Frances" the engine gets
    // index 4 and letter F.
    if (const LanguageInfo* l = FindLanguage(language.isString() ? language.toString() : std::string())) {
        Engine::S().LanguageIndex = l->Counter;
        Engine::S().LanguageLetter = l->Letter;
    }
}

}  // namespace wag::Languages
