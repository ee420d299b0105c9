// The root's facade where it does more than forward: the language codes, the game's page
// addresses, character codes, the embedding page's SaveTime, the version text and the exit.
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "platform/services/Application.h"
#include "platform/services/HostPage.h"
#include "shell/Main.h"

namespace wag::test {
namespace {

TEST(Facade, LanguageCodesOfTheNineNamesAndEnglishForAnyOther) {
    // Names match exactly, case included: "spanish" gets English like an unknown name.
    const std::pair<const char*, const char*> cases[] = {
        {"Spanish", "es"}, {"English", "en"}, {"Portugues", "pt"}, {"Frances", "fr"}, {"Aleman", "de"},
        {"Italiano", "it"}, {"Ruso", "ru"},   {"Chino", "zh"},     {"Japones", "ja"}, {"Klingon", "en"},
        {"", "en"},         {"spanish", "en"},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(Main::LanguageCode(name), code) << name;
}

TEST(Facade, GamePagesOfSpanishAndOfTheOtherLanguagesLieInTheirFolders) {
    const std::string spanish = Main::GamePageUrl("Spanish");
    const std::string german = Main::GamePageUrl("Aleman");
    EXPECT_EQ(spanish.rfind("http://", 0), 0u) << spanish;
    EXPECT_TRUE(spanish.ends_with("_es.html")) << spanish;
    EXPECT_TRUE(german.ends_with("_de.html")) << german;
    // The two languages' pages sit in different folders of one site.
    const auto folder = [](const std::string& url) { return url.substr(0, url.rfind('/')); };
    EXPECT_NE(folder(spanish), folder(german));
    EXPECT_EQ(folder(german), folder(Main::GamePageUrl("Ruso")));
    // The last 8 characters, "_de.html", are swapped for "_ru.html": beyond the code, the two
    // addresses are the same.
    EXPECT_EQ(Main::GamePageUrl("Ruso"), german.substr(0, german.size() - 8) + "_ru.html");
    EXPECT_EQ(Main::GamePageUrl("Aleman", true), "https://" + german.substr(7));
    EXPECT_TRUE(Main::GamePageUrl("Klingon").ends_with("_en.html"));
}

TEST(Facade, CharacterCodesGiveTheirUtf8TextAndNoCharacterGivesNothing) {
    // Covers the last code of each longer UTF-8 length: 0x7FF takes two bytes, 0xFFFF three and
    // 0x10FFFF four. Negative numbers, the surrogates 0xD800 to 0xDFFF and anything above 0x10FFFF
    // are no characters and give empty text.
    const std::pair<int, const char*> cases[] = {
        {65, "A"},     {241, "ñ"},     {0x7FF, "\xDF\xBF"}, {0x20AC, "€"}, {0xFFFF, "\xEF\xBF\xBF"},
        {0x1F383, "🎃"}, {0x10FFFF, "\xF4\x8F\xBF\xBF"}, {-1, ""},  {0xD800, ""},  {0xDFFF, ""},
        {0x110000, ""},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(Main::chr(code), text) << code;
}

class RecordingPage : public HostPage {
public:
    bool available() const override { return true; }
    std::optional<Value> call(const std::string& function, const std::vector<Value>& = {}) override {
        // Recorded before the failure is decided, so a call that fails is counted too.
        calls.push_back(function);
        if (fails) return std::nullopt;
        // An empty Value is still an answer; only nullopt means that the page did not respond.
        return Value();
    }
    bool openWindow(const std::string&, const std::string&, const std::string&) override { return false; }
    std::vector<std::string> calls;
    bool fails = false;
};

class FacadeRoot : public EngineTest {};

TEST_F(FacadeRoot, SaveTimeCallsThePageOnlyWhenItOffersItsScripts) {
    RecordingPage page;
    E().Life.Platform.hostPage = &page;
    Main::SaveTime();
    EXPECT_TRUE(page.calls.empty()) << "the page did not answer GetLanguage";
    root->setProp("BrowserScripts", Value(true));
    Main::SaveTime();
    EXPECT_EQ(page.calls, std::vector<std::string>{"SaveTime"});
    page.fails = true;
    Main::SaveTime();
    EXPECT_TRUE(LoggedLine("SaveTime: la pagina no respondio"));
    E().Life.Platform.hostPage = nullptr;
    Main::SaveTime();
    // One answered call and one failed call; the call without a page added none.
    EXPECT_EQ(page.calls.size(), 2u);
}

TEST_F(FacadeRoot, ShowVersionMakesTheVersionTextDeafAndShowsTheMajorNumber) {
    HeadlessApplication app;
    app.versionText = "3.1.4";
    E().Life.Platform.application = &app;
    Clip* version = root->addChild(Clip::createText("txtVersion"));
    // Makes sure the text reacts to the mouse beforehand, so that the change can only come from
    // ShowVersion.
    ASSERT_TRUE(version->mouseEnabled);
    Main::ShowVersion();
    EXPECT_FALSE(version->mouseEnabled);
    EXPECT_EQ(version->textField()->text, "3");
}

TEST_F(FacadeRoot, TheExitButtonEndsTheApplicationAndSaysSoWithoutOne) {
    Event click{EventType::Click};
    // The first click finds no application and must only log; the same handler then works once one
    // is set.
    Main::mcExit_Click(click);
    EXPECT_TRUE(LoggedLine("FATAL ERROR: no hay aplicacion de la cual salir"));
    HeadlessApplication app;
    E().Life.Platform.application = &app;
    Main::mcExit_Click(click);
    EXPECT_TRUE(app.exitRequested());
}

}  // namespace
}  // namespace wag::test
