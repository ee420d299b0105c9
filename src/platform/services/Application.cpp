#include "platform/services/Application.h"

#include <cstdlib>

namespace wag {

std::string Application::languageFromLocale(const std::string& locale) {
    // language[_territory][.codeset][@modifier]; "-" as the territory mark also occurs.
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return "";
        code += static_cast<char>(c | 0x20);
    }
    if (code.size() < 2 || code.size() > 3) return "";  // drops "C" and "POSIX"
    return code;
}

std::string Application::languageFromEnvironment() {
    std::string locale;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) {
            locale = v;
            break;
        }
    }
    const std::string fromLocale = languageFromLocale(locale);
    // LANGUAGE, a list of languages by preference, goes before the locale unless the locale is
    // the plain "C" one (which names no language and switches the list off).
    if (const char* list = std::getenv("LANGUAGE"); list && *list && (locale.empty() || !fromLocale.empty())) {
        const std::string all = list;
        for (size_t begin = 0; begin <= all.size();) {
            size_t end = all.find(':', begin);
            if (end == std::string::npos) end = all.size();
            if (std::string code = languageFromLocale(all.substr(begin, end - begin)); !code.empty()) return code;
            begin = end + 1;
        }
    }
    return fromLocale.empty() ? "en" : fromLocale;
}

std::optional<std::string> HeadlessApplication::parameter(const std::string& name) const {
    auto it = parameters.find(name);
    if (it == parameters.end()) return std::nullopt;
    return it->second;
}

}  // namespace wag
