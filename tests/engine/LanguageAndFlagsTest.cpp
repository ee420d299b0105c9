// The language table and localised clips; story flags with the watchers they arm; the list of
// walking characters.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "dialogue/Languages.h"
#include "platform/Symbol.h"
#include "tasks/Friend.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag {
namespace {

using test::EngineTest;

// One language as InitLanguages must set it up. The names are compared exactly, so they stand here
// in the table's own spelling, without accents.
struct LanguageRow {
    const char* name;
    const char* letter;
    // Position in the language table, counted from 1; index 0 means that no language has been
    // chosen.
    int counter;
    const char* iso;
};

class LanguageTable : public EngineTest, public ::testing::WithParamInterface<LanguageRow> {};

// Each row starts from a fresh engine and checks one entry twice: by name and position in the
// table, then as the language SetLanguage picks from the root's "Language" property.
TEST_P(LanguageTable, HoldsNineLanguagesInTheirOrder) {
    Languages::InitLanguages();
    ASSERT_EQ(E().nLanguages(), 9);
    const LanguageRow& r = GetParam();
    const LanguageInfo* l = Languages::FindLanguage(r.name);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(E().Languages[r.counter].Name, r.name);
    EXPECT_EQ(l->Letter, r.letter);
    EXPECT_EQ(l->Counter, r.counter);
    EXPECT_EQ(l->IsoCode, r.iso);
    root->setProp("Language", Value(r.name));
    Languages::SetLanguage();
    EXPECT_EQ(E().LanguageIndex, r.counter);
    EXPECT_EQ(E().LanguageLetter, r.letter);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LanguageTable,
    ::testing::Values(LanguageRow{"Spanish", "S", 1, "es"}, LanguageRow{"English", "E", 2, "en"},
                      LanguageRow{"Portugues", "P", 3, "pt"}, LanguageRow{"Frances", "F", 4, "fr"},
                      LanguageRow{"Aleman", "A", 5, "de"}, LanguageRow{"Italiano", "I", 6, "it"},
                      LanguageRow{"Ruso", "R", 7, "ru"}, LanguageRow{"Chino", "C", 8, "zh"},
                      LanguageRow{"Japones", "J", 9, "ja"}));

TEST_F(EngineTest, LanguageNamesCompareExactlyAndAnUnknownOneChangesNothing) {
    Languages::InitLanguages();
    EXPECT_EQ(Languages::FindLanguage("english"), nullptr);
    EXPECT_EQ(Languages::FindLanguage("Klingon"), nullptr);
    root->setProp("Language", Value("Klingon"));
    Languages::SetLanguage();
    // Still the starting values: SetLanguage finds no entry and leaves them alone.
    EXPECT_EQ(E().LanguageIndex, 0);
    EXPECT_EQ(E().LanguageLetter, "");
    // No duplicate check: a second table is appended.
    Languages::AddLanguage("Spanish", "X", 10, "xx");
    // The search returns the first match, so the letter is the old entry's "S" and not "X" from
    // the added one.
    EXPECT_EQ(Languages::FindLanguage("Spanish")->Letter, "S");
}

// Sets up a three-frame clip with a label for each of three languages. It sits inside mcCartel
// under the root, so that the parent names in the log lines are known.
class LocalisedClips : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        symbol.name = "Sign";
        symbol.totalFrames = 3;
        symbol.labels = {{"Spanish", 1}, {"English", 2}, {"Frances", 3}};
        Clip* holder = Child(*root, "mcCartel");
        sign = holder->addChild(Clip::fromSymbol(symbol, "mcTexto"));
    }
    SymbolDef symbol;
    Clip* sign = nullptr;
};

TEST_F(LocalisedClips, ShowTheFrameOfTheLanguage) {
    root->setProp("Language", Value("Frances"));
    Main::GotoLanguageFrame(*sign, "test");
    EXPECT_EQ(sign->currentFrame(), 3);
    EXPECT_FALSE(sign->isPlaying());
    EXPECT_TRUE(Logged().empty());
}

TEST_F(LocalisedClips, FallBackToEnglishWithThreeLines) {
    // The symbol has no "Ruso" label, so the clip goes to frame 2, labelled "English", and the log
    // names the missing label, the clip, the caller's "MENU" and the two parents.
    root->setProp("Language", Value("Ruso"));
    Main::GotoLanguageFrame(*sign, "MENU");
    EXPECT_EQ(sign->currentFrame(), 2);
    EXPECT_EQ(Logged(), (std::vector<std::string>{
                            "FATAL ERROR: No se pudo encontrar la etiqueta: Ruso en el movie: mcTexto SOURCE: MENU "
                            "!!!!!!!!!!!!!!!!!!!!",
                            "Mov.parent.name=mcCartel", "Mov.parent.parent.name=root"}));
}

// A scene with two watchers that listen for the same enable action, and one that a flag disarms.
class StoryFlags : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scene* hall = MakeScene("CUARTO_HALL");
        Item* delays = Main::AddItem(nullptr, "DELAY_CUARTO_HALL", "D");
        Friend* watch = delays->AddFriend("VIGILA");
        first = watch->AddTask("E1", "EVENT", "", "", "START");
        second = watch->AddTask("E2", "EVENT", "", "", "START_INV");
        disarmed = watch->AddTask("E3", "EVENT", "", "", "");
        first->EnableAction = second->EnableAction = "ARMAR";
        disarmed->DisableAction = "DESARMAR";
        // Set by hand so that disarming has something to clear.
        disarmed->Waiting = true;
        // Has to come after the tasks are made, because it gathers the scenes that have watchers.
        Engine::CollectEventScenes();
        refreshes = 0;
        Engine::Services().RefreshDisguises = [this](Scene& s, const std::string& event) {
            ++refreshes;
            lastEvent = s.Name + " " + event;
        };
        Engine::Services().RefreshSceneDisguises = [this] { ++sceneRefreshes; };
        hall_ = hall;
    }
    Task *first = nullptr, *second = nullptr, *disarmed = nullptr;
    Scene* hall_ = nullptr;
    int refreshes = 0, sceneRefreshes = 0;
    std::string lastEvent;
};

// Adding "A" again neither moves nor repeats it, and nActions must keep step with the size of the
// list. Names are case-sensitive, and removing an unknown one leaves the list as it was.
TEST_F(StoryFlags, AreStoredOnceAndRemovedKeepingTheOrder) {
    Engine::AddAction("A");
    Engine::AddAction("B");
    Engine::AddAction("A");
    Engine::AddAction("C");
    EXPECT_EQ(E().Actions, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(E().nActions, 3);
    Engine::RemoveAction("B");
    EXPECT_EQ(E().Actions, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(E().nActions, 2);
    EXPECT_FALSE(Engine::HaveAction("B"));
    EXPECT_TRUE(Engine::HaveAction("C"));
    EXPECT_FALSE(Engine::HaveAction("c"));
    EXPECT_FALSE(Engine::HaveAction(""));
    Engine::RemoveAction("NUNCA");
    EXPECT_EQ(E().nActions, 2);
}

// A flag is had by its whole name only: names alike in length, first or last letter, or one
// inside the other are other flags.
TEST_F(StoryFlags, AreHadByTheirWholeNameOnly) {
    for (const char* f : {"PUSO_LENTES", "SACO_MECHA", "GANA_1"}) Engine::AddAction(f);
    // Near misses of the three stored flags. PUSE_LENTES has the same length, first and last
    // letter as PUSO_LENTES and differs in the fourth letter only, so a comparison of length and
    // ends would wrongly accept it.
    const std::pair<const char*, bool> asked[] = {
        {"PUSO_LENTES", true}, {"PUSE_LENTES", false}, {"PUSO_LENTEZ", false}, {"PUSO_LENTE", false},
        {"PUSO_LENTESS", false}, {"SACO_MECHA", true}, {"SECO_MECHA", false}, {"GANA_1", true},
        {"GANA_2", false}, {"GANA_", false}, {"ANA_1", false}, {"1", false},
    };
    for (const auto& [name, had] : asked) EXPECT_EQ(Engine::HaveAction(name), had) << name;
}

TEST_F(StoryFlags, EveryChangeRefreshesTheCostumesOfTheCurrentScene) {
    Engine::AddAction("A");
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(sceneRefreshes, 1);
    EXPECT_EQ(lastEvent, "CUARTO_HALL SCENE");
    Engine::RemoveAction("NO_ESTA");  // changes nothing, still refreshes
    EXPECT_EQ(refreshes, 2);
    Engine::AddAction("ARMAR");  // taken by a watcher, still refreshes
    EXPECT_EQ(refreshes, 3);
    // Without a current scene there is nothing to refresh: both counters stay at 3 although
    // AddAction is called.
    E().curScene = nullptr;
    Engine::AddAction("B");
    EXPECT_EQ(refreshes, 3);
    EXPECT_EQ(sceneRefreshes, 3);
}

// A name that a watcher listens for is used up by the first such watcher: second has the same
// EnableAction and stays unarmed, and nActions stays 0. ProcessEventTaskAction answers false when
// no watcher takes the name.
TEST_F(StoryFlags, AWatchersFlagArmsOrDisarmsTheFirstWatcherInsteadOfBeingStored) {
    Engine::AddAction("ARMAR");
    EXPECT_TRUE(first->HasEnableAction);
    EXPECT_FALSE(second->HasEnableAction);
    EXPECT_FALSE(Engine::HaveAction("ARMAR"));
    EXPECT_EQ(E().nActions, 0);
    Engine::AddAction("DESARMAR");
    EXPECT_TRUE(disarmed->HasDisableAction);
    EXPECT_FALSE(disarmed->Waiting);
    EXPECT_EQ(E().nActions, 0);
    EXPECT_FALSE(Engine::ProcessEventTaskAction("OTRA"));
}

TEST_F(StoryFlags, ListsSetOrDropEachNameInOrder) {
    Engine::AddActions("A;ARMAR;B");
    EXPECT_EQ(E().Actions, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(first->HasEnableAction);
    Engine::RemoveActions("B;A");
    EXPECT_TRUE(E().Actions.empty());
    // An empty list does nothing at all.
    const int before = refreshes;
    Engine::AddActions("");
    Engine::RemoveActions("");
    EXPECT_TRUE(E().Actions.empty());
    // An empty list must not be taken as a list of one empty name, which would show here as an
    // extra refresh.
    EXPECT_EQ(refreshes, before);
}

// Characters count as the same when their clip names match, not their addresses: copy is not added
// beside lanko, so four calls leave three entries, and removing copy takes lanko out. The list is
// counted from 1, and the entries behind the gap move down one place. Removing lanko again changes
// nothing.
TEST_F(EngineTest, WalkingCharactersAreListedOnceByClipNameAndLeaveWithoutGaps) {
    MovieCharacter lanko("mcLanko"), wagbert("mcWagbert"), copy("mcLanko"), ghost("mcFantasma");
    Engine::AddWalkingCharacter(&lanko);
    Engine::AddWalkingCharacter(&wagbert);
    Engine::AddWalkingCharacter(&copy);
    Engine::AddWalkingCharacter(&ghost);
    ASSERT_EQ(E().nWalkingMovieCharacters, 3);
    Engine::RemoveWalkingCharacter(&copy, "CheckWalking2");  // same clip name as lanko
    ASSERT_EQ(E().nWalkingMovieCharacters, 2);
    EXPECT_EQ(E().WalkingMovieCharacters[1], &wagbert);
    EXPECT_EQ(E().WalkingMovieCharacters[2], &ghost);
    Engine::RemoveWalkingCharacter(&lanko, "MOVIECHARACTER.STOPWALKING");
    EXPECT_EQ(E().nWalkingMovieCharacters, 2);
}

}  // namespace
}  // namespace wag
