// The language codes and the addresses of the game's pages on the maker's site.
#include <array>
#include <utility>

#include "shell/Main.h"

namespace wag {

namespace {

// The maker's site and its two folders of game pages; the page names are the game's title.
constexpr const char* kSiteHost = "www.wagbert-games.example/";
constexpr const char* kSpanishFolder = "juegos/";
constexpr const char* kIntlFolder = "games/";
constexpr const char* kGamePageEs = "wagbert-y-lanko-la-casa-embrujada";
constexpr const char* kGamePageIntl = "wagbert-and-lanko-the-haunted-house";

constexpr std::array<std::pair<const char*, const char*>, 9> kCodes = {{
    {"Spanish", "es"},
    {"English", "en"},
    {"Portugues", "pt"},
    {"Frances", "fr"},
    {"Aleman", "de"},
    {"Italiano", "it"},
    {"Ruso", "ru"},
    {"Chino", "zh"},
    {"Japones", "ja"},
}};

}  // namespace

std::string Main::LanguageCode(const std::string& language) {
    for (const auto& [name, code] : kCodes)
        if (language == name) return code;
    return "en";
}

std::string Main::GamePageUrl(const std::string& language, bool secure) {
    const std::string site = std::string(secure ? "https://" : "http://") + kSiteHost;
    if (language == "Spanish") return site + kSpanishFolder + kGamePageEs + "_es.html";
    return site + kIntlFolder + kGamePageIntl + "_" + LanguageCode(language) + ".html";
}

}  // namespace wag
