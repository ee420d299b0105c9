// Sort rules: building a rule from a room's props, joining and leaving it, and the order its
// Process leaves among the props.
#include "SceneFixture.h"
#include "world/SortRules.h"

namespace wag::test {
namespace {

class SortRuleTest : public SceneTest {};

TEST_F(SortRuleTest, AddItemSkipsMissingAndClipLessItemsAndGivesEachPropASlot) {
    Scene* room = MakeRoom("CUARTO_A");
    Prop("MESA", 0, 0, 20, 20);
    // Registered without a clip, so the room can find the name but has no movie to order; this is
    // what brings out the second of the two warnings below.
    Engine::AddItem(nullptr, "SIN_CLIP", "W");
    SortRule* rule = room->AddSortRule("RULE_MESA");

    rule->AddItem("MESA");
    rule->AddItem("NADA");
    rule->AddItem("SIN_CLIP");

    // Of the three calls one counts: a refused name adds no item, and the single accepted prop
    // goes with two layers.
    EXPECT_EQ(rule->nItems(), 1);
    EXPECT_EQ(rule->nLayers(), 2);
    EXPECT_TRUE(LoggedPart("SORTRULE WARNING!!!: EL ITEM: NADA NO PERTENECE A LA ESCENA:CUARTO_A"));
    EXPECT_TRUE(LoggedPart("SORTRULE WARNING!!!: EL ITEM: SIN_CLIP NO tiene un movie en la escena:CUARTO_A"));
    Item* mesa = room->FindItem("MESA");
    EXPECT_TRUE(mesa->HaveRule);
    EXPECT_EQ(mesa->RuleName, "RULE_MESA");
    EXPECT_EQ(mesa->SortRule, rule);
    // The room keeps its first rule as default; the engine registers every rule.
    SortRule* second = room->AddSortRule("RULE_MESA");
    EXPECT_EQ(room->DefaultSortRule, rule);
    EXPECT_EQ(room->FindSortRule("RULE_MESA"), rule);
    // Index counts from 1 across the engine, so the second rule gets 2 although its name repeats;
    // a lookup by that name still ends at the first rule.
    EXPECT_EQ(second->Index, 2);
    EXPECT_EQ(E().nSortRules, 2);
}

TEST_F(SortRuleTest, ADisabledRuleTakesItsPropsOnlyWhenAttached) {
    Scene* room = MakeRoom("CUARTO_A");
    Item* mesa = Prop("MESA", 0, 0, 20, 20);
    Prop("SILLA", 0, 0, 20, 20)->ItemTable = "MESA";
    SortRule* rule = room->AddSortRule("RULE");
    // Must be cleared before AddItem: an enabled rule marks a prop with HaveRule as soon as it is
    // added, as the previous test shows.
    rule->Enabled = false;
    rule->AddItem("MESA");
    rule->AddItem("SILLA");

    EXPECT_FALSE(mesa->HaveRule);
    // The table named in ItemTable has already been turned into a pointer, although the rule is
    // disabled and has not claimed either prop.
    EXPECT_EQ(room->FindItem("SILLA")->ItemTableObject, mesa);
    rule->Attach();
    EXPECT_TRUE(mesa->HaveRule);
    EXPECT_EQ(room->FindItem("SILLA")->SortRule, rule);
    rule->Detach();
    EXPECT_FALSE(mesa->HaveRule);
    EXPECT_EQ(mesa->RuleName, "");
    EXPECT_EQ(mesa->SortRule, nullptr);
}

struct ProcessCase {
    const char* name;
    std::vector<std::string> start;   // child order, bottom first (rule props A front, B, C)
    std::vector<std::string> sides;   // SortType of A, B, C
    // When set, a prop is ordered only among props with the same SortType; otherwise the sides are
    // ignored.
    bool strict;
    bool hideB;
    // Bottom first like start, and written without the "mc" prefix that clip names carry.
    std::vector<std::string> expected;
};

class SortRuleProcess : public SortRuleTest, public ::testing::WithParamInterface<ProcessCase> {};

TEST_P(SortRuleProcess, OrdersVisiblePropsInsideThePlacesTheyHold) {
    const ProcessCase& c = GetParam();
    Scene* room = MakeRoom("CUARTO_A");
    for (const std::string& n : c.start) Prop(n, 0, 0, 10, 10);
    SortRule* rule = room->AddSortRule("RULE");
    rule->Strict = c.strict;
    const char* ids[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        // The order of the AddItem calls is the wanted order, front to back, so A should end
        // highest and C lowest.
        rule->AddItem(ids[i]);
        room->FindItem(ids[i])->SortType = c.sides[i];
    }
    // Hiding B before Process takes it out of the sort: it stays at place 1 while A and C exchange
    // places 0 and 2.
    if (c.hideB) room->FindItem("B")->Movie->visible = false;

    // Process hands the places the props already hold back to them in rule order. With A, X, B, C
    // the rule owns places 0, 2 and 3, fills them with C, B, A, and X stays at 1.
    rule->Process();

    std::vector<std::string> want;
    for (const std::string& n : c.expected) want.push_back("mc" + n);
    EXPECT_EQ(Order(*room), want);
}

// The name of a case becomes part of its test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortRuleProcess,
    ::testing::Values(
        ProcessCase{"reversed", {"A", "B", "C"}, {"BACK", "BACK", "BACK"}, true, false, {"C", "B", "A"}},
        ProcessCase{"otherPropBetween", {"A", "X", "B", "C"}, {"FRONT", "FRONT", "FRONT"}, true, false,
                    {"C", "X", "B", "A"}},
        ProcessCase{"alreadyInOrder", {"C", "B", "A"}, {"NONE", "NONE", "NONE"}, true, false, {"C", "B", "A"}},
        // Strict: A stands on the other side of the character, so only B and C are ordered.
        ProcessCase{"strictSameSideOnly", {"A", "B", "C"}, {"FRONT", "BACK", "BACK"}, true, false, {"A", "C", "B"}},
        ProcessCase{"looseOrdersAll", {"A", "B", "C"}, {"FRONT", "BACK", "BACK"}, false, false, {"C", "B", "A"}},
        ProcessCase{"hiddenPropKeepsItsPlace", {"A", "B", "C"}, {"BACK", "BACK", "BACK"}, true, true,
                    {"C", "B", "A"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SortRuleTest, ASlotPutsTheCharacterLowestOnScreenOnTopAndKeepsAlwaysBackwardInPlace) {
    Scene* room = MakeRoom("CUARTO_A");
    Item* low = Character("LOW", 0, 90);
    Item* high = Character("HIGH", 0, 40);
    Item* back = Character("BACK", 0, 60);
    Prop("P", 0, 0, 10, 10);
    back->AlwaysBackward = true;
    SortLayer layer(nullptr);
    // The elements go in neither by rising nor by falling y, so the final order has to come from
    // Process and not from insertion.
    layer.AddElement(low);
    layer.AddElement(back);
    layer.AddElement(high);

    layer.Process(*room->Movie.get(), 0);

    // HIGH at y 40 lies under LOW at y 90. By y alone BACK at 60 would stand between them;
    // AlwaysBackward keeps it out of that sort and below the prop.
    EXPECT_EQ(Order(*room), (std::vector<std::string>{"mcBACK", "mcP", "mcHIGH", "mcLOW"}));
}

}  // namespace
}  // namespace wag::test

namespace wag::test {
namespace {

// The saved section of a rule is read back by position.
TEST(SortRuleSection, SavesItsFiveFlagsInOrder) {
    // Moving or inserting a field here would shift the values of sections already saved onto other
    // flags.
    EXPECT_EQ(SavedFieldNames(SortRule::Fields()),
              (std::vector<std::string_view>{"Activated", "Enabled", "HasFrontCompuesto", "Strict", "ProcessAllItems"}));
}

}  // namespace
}  // namespace wag::test
