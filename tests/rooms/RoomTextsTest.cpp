// The room scripts' text lookup: a key of the table gives its seven texts; a language the entry
// lacks shows the Spanish text, logged; a missing key, or one without a Spanish text, shows its
// name in brackets in every language and is logged.
#include <gtest/gtest.h>

#include "dialogue/DialogBlock.h"
#include "dialogue/DialogManager.h"
#include "engine/Engine.h"
#include "fixtures/LogLines.h"
#include "rooms/RoomFrame.h"
#include "shell/Main.h"

namespace wag::test {
namespace {

const std::vector<std::string> kSeven = {"es", "en", "pt", "fr", "de", "it", "ru"};

TEST(RoomTexts, AKeyGivesItsSevenTextsALackingLanguageSpanishAndAMissingKeyItsName) {
    Main::S().LogEnabled = true;
    Main::S().TestVersion = true;
    std::vector<std::string> noEnglish = kSeven;
    noEnglish[1].clear();
    std::vector<std::string> noSpanish = kSeven;
    noSpanish[0].clear();
    rooms::SetTexts({{"CUARTO_A",
                      {{"K", kSeven},
                       {"CORTO", {"es", "en"}},
                       {"SEIS", {"es", "en", "pt", "fr", "de", "it"}},
                       {"SIN_INGLES", noEnglish},
                       {"SIN_ESPANOL", noSpanish}}}});
    const char* const kMissing = "Sin texto: ";
    const char* const kLacking = "Texto sin todos los idiomas: ";
    struct Case {
        const char* room;
        const char* key;
        std::vector<std::string> shown;
        const char* logged;  // the start of its log line, or null
    } cases[] = {
        {"CUARTO_A", "K", kSeven, nullptr},
        {"CUARTO_A", "NADA", std::vector<std::string>(7, "[CUARTO_A.NADA]"), kMissing},
        {"CUARTO_B", "K", std::vector<std::string>(7, "[CUARTO_B.K]"), kMissing},
        {"CUARTO_A", "CORTO", {"es", "en", "es", "es", "es", "es", "es"}, kLacking},
        {"CUARTO_A", "SEIS", {"es", "en", "pt", "fr", "de", "it", "es"}, kLacking},
        {"CUARTO_A", "SIN_INGLES", {"es", "es", "pt", "fr", "de", "it", "ru"}, kLacking},
        {"CUARTO_A", "SIN_ESPANOL", std::vector<std::string>(7, "[CUARTO_A.SIN_ESPANOL]"), kMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + "." + c.key);
        const std::string where = std::string(c.room) + "." + c.key;
        const int missing = CountLoggedLines(kMissing + where), lacking = CountLoggedLines(kLacking + where);
        EXPECT_EQ(rooms::Texts(c.room, c.key), c.shown);
        EXPECT_EQ(CountLoggedLines(kMissing + where) - missing, c.logged == kMissing ? 1 : 0);
        EXPECT_EQ(CountLoggedLines(kLacking + where) - lacking, c.logged == kLacking ? 1 : 0);
        // Asked again, the same texts and no second line.
        EXPECT_EQ(rooms::Texts(c.room, c.key), c.shown);
        EXPECT_EQ(CountLoggedLines(kLacking + where) - lacking, c.logged == kLacking ? 1 : 0);
    }
    rooms::ClearTexts();
}

// A conversation line built in Russian from an entry of six languages says the Spanish text; one
// of seven says the Russian one.
TEST(RoomTexts, ALineBuiltInALanguageItsEntryLacksSaysTheSpanishText) {
    rooms::SetTexts({{"CUARTO_A", {{"SEIS", {"es", "en", "pt", "fr", "de", "it"}}, {"SIETE", kSeven}}}});
    const int before = Engine::S().LanguageIndex;
    Engine::S().LanguageIndex = 7;
    EXPECT_EQ(rooms::AddLine("CUARTO_A", "SEIS", "CHARACTER", "", "", "")->Text, "es");
    EXPECT_EQ(rooms::AddLine("CUARTO_A", "SIETE", "CHARACTER", "", "", "")->Text, "ru");
    Engine::S().LanguageIndex = before;
    DialogManager::Reset();
    rooms::ClearTexts();
}

}  // namespace
}  // namespace wag::test
