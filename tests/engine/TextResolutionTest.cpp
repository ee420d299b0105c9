// Dynamic variables, text resolution, flag lists and name lists.
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "tasks/Friend.h"
#include "world/Item.h"

namespace wag {
namespace {

using test::EngineTest;

class TextResolution : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        panel = Child(*root, "mcPanel");
        panel->setProp("Label", Value("hola"));
        Engine::SetDynamicVar(Value("SELECTED_CHARACTER"), Value("mcLanko"));
        Engine::SetDynamicVar(Value("FAMILIA"), Value("CUARTO"));
        Engine::SetDynamicVar(Value("A"), Value("B"));
        Engine::SetDynamicVar(Value("BX"), Value("nested"));
        Engine::SetDynamicVar(Value("PANEL_PATH"), Value("Main.Root.mcPanel"));
        ClearLog();
    }
    Clip* panel = nullptr;
};

// What a resolution gives: a text, a clip (by instance name) or nothing.
enum class Gives { Text, Clip, Nothing };

struct ResolveRow {
    const char* text;
    Gives gives;
    const char* expected;  // the text, or the clip's instance name
    const char* logged;    // the one line it logs, or "" for none
};

class ResolveTextCases : public TextResolution, public ::testing::WithParamInterface<ResolveRow> {};

TEST_P(ResolveTextCases, GivesTheValueOrTheClipANameStandsFor) {
    const ResolveRow& r = GetParam();
    const Thing got = Engine::ResolveText(Value(r.text));
    switch (r.gives) {
        case Gives::Text:
            ASSERT_TRUE(got.value.has_value()) << r.text;
            EXPECT_EQ(got.value->toString(), r.expected);
            break;
        case Gives::Clip:
            ASSERT_NE(got.clip, nullptr) << r.text;
            EXPECT_EQ(got.clip->name, r.expected);
            break;
        case Gives::Nothing:
            EXPECT_TRUE(got.isNothing()) << r.text << " gave " << got.text();
            break;
    }
    const auto lines = Logged();
    if (*r.logged) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], r.logged);
    } else {
        EXPECT_TRUE(lines.empty()) << lines.front();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ResolveTextCases,
    ::testing::Values(
        // A whole-text reference: its value, or nothing (and no warning) when it is missing.
        ResolveRow{"<SELECTED_CHARACTER>", Gives::Text, "mcLanko", ""},
        ResolveRow{"<MISSING>", Gives::Nothing, "", ""},
        // A value that is a root path gives what the path names.
        ResolveRow{"<PANEL_PATH>", Gives::Clip, "mcPanel", ""},
        // References inside a text, several, nested, and a ">" with no "<" before it.
        ResolveRow{"pre<FAMILIA>_X", Gives::Text, "preCUARTO_X", ""},
        ResolveRow{"<A><A>", Gives::Text, "BB", ""},
        ResolveRow{"<<A>X>", Gives::Text, "nested", ""},
        ResolveRow{"x>y<A>", Gives::Text, "x>yB", ""},
        ResolveRow{"a<MISSING>b", Gives::Text, "ab", ""},
        ResolveRow{"Main.Root.<A>", Gives::Nothing, "", ""},
        // Only one of the two brackets: unchanged, even when it looks like a root path.
        ResolveRow{"a>b", Gives::Text, "a>b", ""},
        ResolveRow{"a<b", Gives::Text, "a<b", ""},
        ResolveRow{"<Main.Root.mcPanel", Gives::Text, "<Main.Root.mcPanel", ""},
        // "*NAME": the value, or nothing with a warning.
        ResolveRow{"*SELECTED_CHARACTER", Gives::Text, "mcLanko", ""},
        ResolveRow{"*PANEL_PATH", Gives::Clip, "mcPanel", ""},
        ResolveRow{"*MISSING", Gives::Nothing, "", "WARNING!!!!!!!!!! La variable dinamica: MISSING no existe"},
        // Root paths: a clip, a clip's field, or nothing.
        ResolveRow{"Main.Root.mcPanel", Gives::Clip, "mcPanel", ""},
        ResolveRow{"Main.Root.mcPanel.Label", Gives::Text, "hola", ""},
        ResolveRow{"Main.Root.mcNowhere", Gives::Nothing, "", ""},
        // Everything else comes back as it is.
        ResolveRow{"CUARTO_HALL", Gives::Text, "CUARTO_HALL", ""},
        ResolveRow{"", Gives::Text, "", ""}));

TEST_F(TextResolution, NonTextValuesComeBackUnchanged) {
    const Thing n = Engine::ResolveText(Value(3.5));
    ASSERT_TRUE(n.value);
    EXPECT_TRUE(n.value->isNumber());
    EXPECT_EQ(n.value->toNumber(), 3.5);
    const Thing b = Engine::ResolveText(Value(true));
    ASSERT_TRUE(b.value);
    EXPECT_TRUE(b.value->isBool());
}

// A root path is a look-up only: texts that read like calls or assignments name nothing and
// change nothing.
TEST_F(TextResolution, RootPathsNeverRunAnything) {
    SymbolDef twoFrames;
    twoFrames.name = "TwoFrames";
    twoFrames.totalFrames = 2;
    ClipPtr door = Clip::fromSymbol(twoFrames, "mcDoor");
    root->addChild(door);
    for (const char* text : {"Main.Root.mcDoor.gotoAndStop(2)", "Main.Root.mcDoor.play()",
                             "Main.Root.mcPanel.visible=false", "Main.Root.mcPanel.Label=adios"}) {
        EXPECT_TRUE(Engine::ResolveText(Value(text)).isNothing()) << text;
        Engine::SetDynamicVar(Value("CODE"), Value(text));
        EXPECT_TRUE(Engine::ResolveText(Value("<CODE>")).isNothing()) << text;
    }
    EXPECT_EQ(door->currentFrame(), 1);
    EXPECT_TRUE(panel->visible);
    EXPECT_EQ(panel->getProp("Label").toString(), "hola");
}

TEST_F(TextResolution, TargetAndDraggedItemComeFromTheAskingTasksFlow) {
    Item owner(ClipRef(), "PUERTA", "W");
    Item key(ClipRef(), "LLAVE", "W");
    Friend flow("LLAVE");
    flow.TargetItem = &owner;
    Task task("T1", "ACTION", "", Value(""), &flow, "START");

    // Without a task both read as the empty text, with no log line.
    EXPECT_EQ(Engine::GetDynamicVar("TARGET"), "");
    EXPECT_EQ(Engine::GetDynamicVar("DRAGGED_ITEM"), "");
    EXPECT_TRUE(Logged().empty());

    EXPECT_EQ(Engine::GetDynamicVar("DRAGGED_ITEM", &task), "");  // no dragged item yet
    flow.DragItem = &key;
    EXPECT_EQ(Engine::GetDynamicVar("DRAGGED_ITEM", &task), "LLAVE");
    EXPECT_EQ(Engine::GetDynamicVar("TARGET", &task), "PUERTA");
    EXPECT_EQ(Logged(), std::vector<std::string>{"entra a target!!!"});
}

TEST_F(TextResolution, MissingVariablesWarnOnlyWhenAsked) {
    EXPECT_FALSE(Engine::GetDynamicVar("NOPE", nullptr, false));
    EXPECT_TRUE(Logged().empty());
    EXPECT_FALSE(Engine::GetDynamicVar("NOPE"));
    EXPECT_EQ(Logged(), std::vector<std::string>{"WARNING!!!!!!!!!! La variable dinamica: NOPE no existe"});
}

TEST_F(TextResolution, VariablesStoreTextOverwriteInPlaceAndResolveTheirName) {
    const int before = E().nDynamicVars;
    Engine::SetDynamicVar(Value("COUNT"), Value(5));
    EXPECT_EQ(Engine::GetDynamicVar("COUNT"), "5");
    Engine::SetDynamicVar(Value("COUNT"), Value(Engine::GetDynamicVar("COUNT")->empty() ? 0 : 6.25));
    EXPECT_EQ(Engine::GetDynamicVar("COUNT"), "6.25");
    EXPECT_EQ(E().nDynamicVars, before + 1);

    // A name written as a reference sets the variable that the reference names.
    Engine::SetDynamicVar(Value("WHICH"), Value("PICKED"));
    Engine::SetDynamicVar(Value("<WHICH>"), Value("mcWagbert"));
    EXPECT_EQ(Engine::GetDynamicVar("PICKED"), "mcWagbert");
    // Names compare exactly.
    EXPECT_FALSE(Engine::GetDynamicVar("picked", nullptr, false));
    EXPECT_EQ(Engine::FindDynamicVar("COUNT"), before + 1);
    EXPECT_EQ(Engine::FindDynamicVar("nothing"), 0);
}

TEST(DotsToSlashes, ReplacesEveryDot) {
    EXPECT_EQ(Engine::DotsToSlashes("mcGraph.mcPuerta.mcManija"), "mcGraph/mcPuerta/mcManija");
    EXPECT_EQ(Engine::DotsToSlashes("mcLanko"), "mcLanko");
}

struct IsMetRow {
    const char* list;
    bool holds;
};

class IsMetCases : public EngineTest, public ::testing::WithParamInterface<IsMetRow> {};

TEST_P(IsMetCases, EveryEntryMustHold) {
    Engine::AddAction("PUSO_MASCARA_MOMIA");
    Engine::AddAction("PUSO_TUBO_HYDE");
    EXPECT_EQ(Engine::IsMet(GetParam().list), GetParam().holds) << GetParam().list;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, IsMetCases,
    ::testing::Values(IsMetRow{"", true}, IsMetRow{"PUSO_MASCARA_MOMIA", true},
                      IsMetRow{"puso_mascara_momia", true},  // the flag is upper-cased
                      IsMetRow{"JUNTO_EMBUDO", false},
                      IsMetRow{"DONTHAVE@JUNTO_EMBUDO;HAVE@PUSO_TUBO_HYDE", true},
                      IsMetRow{"DONTHAVE@PUSO_TUBO_HYDE", false},
                      IsMetRow{"HAVE@PUSO_TUBO_HYDE;JUNTO_EMBUDO", false},
                      IsMetRow{"PUSO_TUBO_HYDE;", false},        // the empty last entry is never set
                      IsMetRow{"have@JUNTO_EMBUDO", true},        // operators compare exactly
                      IsMetRow{"SOMETHING@JUNTO_EMBUDO", true}));  // unknown operators hold

TEST(InList, MatchesWholeElementsExactly) {
    EXPECT_TRUE(Engine::InList("LLAVE;CUERDA;PALA", "CUERDA"));
    EXPECT_TRUE(Engine::InList("LLAVE", "LLAVE"));
    EXPECT_FALSE(Engine::InList("LLAVE;CUERDA", "CUERD"));
    EXPECT_FALSE(Engine::InList("LLAVE;CUERDA", "cuerda"));
    EXPECT_FALSE(Engine::InList("LLAVE;CUERDA", "LLAVE;CUERDA"));
}

}  // namespace
}  // namespace wag
