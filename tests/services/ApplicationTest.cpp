/*
 * Checks how a language code is derived, first from one locale string and then from the process
 * environment. The first test is a plain table. The second rewrites four locale variables for each
 * row, asks both the static function and a DesktopApplication, and puts the old values back at the
 * end. Those variables belong to the whole process, so nothing else may depend on them while it
 * runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/services/Application.h"

namespace wag {
namespace {

TEST(Application, LanguageFromLocale) {
    struct Case {
        const char *locale, *code;
    };
    const Case cases[] = {
        {"es_AR.UTF-8", "es"}, {"en_US", "en"},     {"ru_RU.KOI8-R", "ru"}, {"de_DE@euro", "de"},
        {"pt-BR", "pt"},       {"fr", "fr"},        {"IT_it", "it"},        {"ast_ES.UTF-8", "ast"},
        {"C", ""},             {"C.UTF-8", ""},     {"POSIX", ""},          {"", ""},
        {"e", ""},             {"english", ""},     {"12_AR", ""},          {"es1_AR", ""},
        {"/usr/share/x", ""},
    };
    // The part before the country, charset or variant counts if it is two or three letters, and
    // comes back in lower case: "IT_it" gives "it", while "english" is too long and "es1" holds a
    // digit.
    for (const auto& c : cases) EXPECT_EQ(Application::languageFromLocale(c.locale), c.code) << c.locale;
}

TEST(Application, DeviceLanguageUsesTheFirstSetLocaleVariable) {
    struct Case {
        // A null column leaves its variable unset; an empty text sets it to nothing, which is
        // passed over in the same way.
        const char *language, *all, *messages, *lang, *code;
    };
    const Case cases[] = {
        {nullptr, "es_AR.UTF-8", "fr_FR", "de_DE", "es"},
        {nullptr, nullptr, "fr_FR", "de_DE", "fr"},
        {nullptr, "", "", "de_DE.UTF-8", "de"},
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {nullptr, "C", "fr_FR", "de_DE", "en"},  // the first set one decides, even when it names no language
        {nullptr, nullptr, nullptr, "POSIX", "en"},
        // The preference list goes first, its first language that is one; not over a "C" locale.
        {"ru:en", nullptr, nullptr, "de_DE", "ru"},
        {"x1:pt_BR", nullptr, nullptr, "de_DE", "pt"},
        {"it", nullptr, nullptr, nullptr, "it"},
        {"ru", "C", nullptr, nullptr, "en"},
        {"", nullptr, nullptr, "fr_FR", "fr"},
    };
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // An optional keeps "was unset" apart from "was empty", so the restore can tell whether to set
    // or unset.
    std::optional<std::string> saved[4];
    for (int i = 0; i < 4; ++i)
        if (const char* v = std::getenv(names[i])) saved[i] = v;
    for (const auto& c : cases) {
        const char* values[] = {c.language, c.all, c.messages, c.lang};
        for (int i = 0; i < 4; ++i) {
            if (values[i]) ::setenv(names[i], values[i], 1);
            else ::unsetenv(names[i]);
        }
        EXPECT_EQ(Application::languageFromEnvironment(), c.code) << (c.language ? c.language : "-");
        // Built anew for each row, after the variables are in place, so no answer from an earlier
        // row can be reused.
        EXPECT_EQ(DesktopApplication().deviceLanguage(), c.code);
    }
    // Reached even when a row fails, because EXPECT does not leave the test.
    for (int i = 0; i < 4; ++i) {
        if (saved[i]) ::setenv(names[i], saved[i]->c_str(), 1);
        else ::unsetenv(names[i]);
    }
}

}  // namespace
}  // namespace wag
