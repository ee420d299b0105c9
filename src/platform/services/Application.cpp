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
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) {
            std::string code = languageFromLocale(v);
            return code.empty() ? "en" : code;
        }
    }
    return "en";
}

std::optional<std::string> HeadlessApplication::parameter(const std::string& name) const {
    auto it = parameters.find(name);
    if (it == parameters.end()) return std::nullopt;
    return it->second;
}

}  // namespace wag
