// Depth refresh: which side of a character each prop is on, the swaps that follow, strict
// rules, walking characters passing props, and the layered sort of rooms with several
// characters.
#include "RoomsFixture.h"
#include "world/ClipUtil.h"
#include "world/Depth.h"
#include "world/SortRules.h"

namespace wag::test {
namespace {

class DepthTest : public RoomsTest {
protected:
    // A front zone along the prop's lower edge, reaching `below` under the graphic.
    static void FrontZone(Item* prop, double w, double h, double below) {
        Zone(prop, 0, h - 5, w, 5 + below);
    }
    // A prop whose one front zone starts at its bottom edge: a character is in front of it when
    // its feet are below that edge.
    Item* RuleProp(const std::string& id, double x, double y, double w, double h) {
        Item* p = Prop(id, x, y, w, h);
        Zone(p, 0, h, w, 2);
        return p;
    }
    std::vector<std::string> Names(std::initializer_list<const char*> ids) {
        std::vector<std::string> out;
        for (const char* id : ids) out.push_back(std::string("mc") + id);
        return out;
    }
};

struct SideCase {
    const char* name;
    bool frontZone;
    double kx, ky;         // the character's feet
    bool characterFirst;   // start order: character below the prop
    bool characterAlwaysForward;
    bool propAlwaysForward;
    const char* side;
    bool characterOnTop;   // the order afterwards
};

class Sides : public DepthTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(Sides, ThePropGoesToItsSideOfTheCharacter) {
    const SideCase& c = GetParam();
    Scene* room = MakeRoom("CUARTO_A");
    Item* k = nullptr;
    if (c.characterFirst) k = Character("K", c.kx, c.ky);
    Item* prop = Prop("MESA", 100, 100, 40, 40);
    if (!c.characterFirst) k = Character("K", c.kx, c.ky);
    if (c.frontZone) FrontZone(prop, 40, 40, 10);
    prop->AlwaysForward = c.propAlwaysForward;
    E().CharacterAlwaysForward = c.characterAlwaysForward;
    room->ChangeCharacter(k->ID, true, false);

    Engine::Services().CheckVisibility();

    EXPECT_EQ(prop->SortType, c.side);
    EXPECT_EQ(Order(*room), c.characterOnTop ? Names({"MESA", "K"}) : Names({"K", "MESA"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Sides,
    ::testing::Values(
        // Touching nothing changes nothing, whichever order the room had.
        SideCase{"apartBelow", false, 300, 300, true, false, false, "NONE", false},
        SideCase{"apartAbove", false, 300, 300, false, false, false, "NONE", true},
        // Without front zones a touched prop covers the character.
        SideCase{"touchedNoFront", false, 120, 120, false, false, false, "BACK", false},
        // The block in the front zone: the character covers the prop.
        SideCase{"inFrontZone", true, 120, 144, true, false, false, "FRONT", true},
        SideCase{"touchedBehindFrontZone", true, 120, 115, false, false, false, "BACK", false},
        SideCase{"characterAlwaysForward", false, 300, 300, true, true, false, "FRONT", true},
        SideCase{"propAlwaysForward", true, 120, 144, false, false, true, "BACK", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DepthTest, AHeroWalkingPastAPropSwapsDepthWithItFrameByFrame) {
    Scene* room = MakeRoom("CUARTO_A");
    Item* table = Prop("MESA", 100, 100, 40, 40);
    FrontZone(table, 40, 40, 10);
    Item* lamp = Prop("LAMPARA", 400, 0, 10, 10);
    Item* k = Character("Wagbert", 120, 90);
    room->ChangeCharacter(k->ID, true, false);
    hero->CurMovie = k->Movie;
    E().WalkingMovieCharacters.Add(hero);

    // Walking down past the table: behind it, then in its front zone, then below it and away.
    struct Frame {
        double y;
        bool heroAboveTable;
    };
    const Frame frames[] = {{90, true}, {115, false}, {130, false}, {144, true}, {160, true}};
    for (const Frame& f : frames) {
        k->Movie->y = f.y;
        E().CheckVisibilityEnterFrame = true;
        Engine::Services().CheckVisibility();
        const int heroAt = DepthOf(*k->Movie.get());
        EXPECT_EQ(heroAt > DepthOf(*table->Movie.get()), f.heroAboveTable) << "y " << f.y;
    }
    EXPECT_EQ(lamp->SortType, "NONE");
}

TEST_F(DepthTest, AStrictRuleDecidesItsOtherPropsAndKeepsEachSidesOrder) {
    for (bool strict : {true, false}) {
        SCOPED_TRACE(strict);
        SetUp();
        Scene* room = MakeRoom("CUARTO_A");
        // Rule order A (front), B, C. The hero touches only B and stands in front of it; he is
        // in front of A by its front test and behind C.
        RuleProp("A", 0, 60, 40, 40);   // bottom 100
        RuleProp("B", 140, 80, 20, 35); // bottom 115
        RuleProp("C", 300, 100, 40, 100); // bottom 200
        Item* k = Character("K", 150, 120);
        room->ChangeCharacter(k->ID, true, false);
        SortRule* rule = room->AddSortRule("RULE_ABC");
        rule->Strict = strict;
        for (const char* id : {"A", "B", "C"}) rule->AddItem(id);

        Engine::Services().CheckVisibility();

        // Strict: once B is decided the rule decides A and C by their front tests, and orders
        // only props of one side: A and B below the hero in rule order, C above him. A loose
        // rule leaves A and C undecided and orders all three, all below the hero.
        EXPECT_EQ(room->FindItem("A")->SortType, strict ? "FRONT" : "NONE");
        EXPECT_EQ(room->FindItem("B")->SortType, "FRONT");
        EXPECT_EQ(room->FindItem("C")->SortType, strict ? "BACK" : "NONE");
        EXPECT_EQ(Order(*room), strict ? Names({"B", "A", "K", "C"}) : Names({"C", "B", "A", "K"}));
        TearDown();
    }
}

TEST_F(DepthTest, ADisabledRefreshAndAMissingGraphicRectangleLeaveTheOrder) {
    Scene* room = MakeRoom("CUARTO_A");
    Item* k = Character("K", 120, 120);
    Item* prop = Prop("MESA", 100, 100, 40, 40);
    room->ChangeCharacter(k->ID, true, false);
    E().VisibilityDisabled = true;
    Engine::Services().CheckVisibility();
    EXPECT_EQ(Order(*room), Names({"K", "MESA"}));
    E().VisibilityDisabled = false;
    prop->GraphRect.reset();
    Engine::Services().CheckVisibility();
    EXPECT_EQ(Order(*room), Names({"K", "MESA"}));
    EXPECT_TRUE(LoggedPart("El item: MESA tiene RectMovieRef=undefined .... GETSORTTYPE"));
}

TEST_F(DepthTest, TheLayeredSortStacksSlotsBetweenTheRulesProps) {
    Scene* room = MakeRoom("CUARTO_A");
    room->MultiCharacterScene = true;
    room->SceneCharacterSort = false;
    room->nVisibleChars = 6;
    // Characters far right of the props, so that nobody touches anything: every prop is
    // examined, and each character goes in front of the first prop whose bottom is above its
    // feet.
    Item* behind = Character("DETRAS", 500, 50);
    Item* mid = Character("MEDIO", 600, 150);
    Item* front = Character("FRENTE", 700, 350);
    Item* front2 = Character("FRENTE2", 800, 380);
    Item* second = Character("SEGUNDO", 900, 250);
    Item* forward = Character("ADELANTE", 1000, 10);
    forward->AlwaysForward = true;
    Item* p1 = RuleProp("P1", 0, 260, 40, 40);  // bottom 300
    Item* p2 = RuleProp("P2", 0, 160, 40, 40);  // bottom 200
    Item* p3 = RuleProp("P3", 0, 60, 40, 40);   // bottom 100
    Item* ab = Prop("FONDO", 0, 0, 5, 5);
    Item* af = Prop("TECHO", 0, 0, 5, 5);
    Prop("SUELTO", 0, 0, 5, 5);
    ab->AlwaysBackward = true;
    af->AlwaysForward = true;
    ab->GraphRect.reset();
    af->GraphRect.reset();
    for (Item* s : {front2, forward, second, mid, behind, front}) room->SceneSortCharacters.Add(s);
    SortRule* rule = room->AddSortRule("RULE");
    for (const char* id : {"P1", "P2", "P3", "FONDO", "TECHO"}) rule->AddItem(id);
    // Start from an arbitrary order.
    Clip* rc = room->Movie.get();
    for (Item* i : {p1, af, front, p3, second, ab, mid, forward, p2, behind, front2})
        rc->setChildIndex(i->Movie.get(), 0);

    Engine::Services().CheckVisibility();

    EXPECT_TRUE(E().MultiCharacterMode);
    // Bottom up: what no rule holds, the always-backward prop, the last slot, P3, slot 2, P2,
    // slot 1, P1, slot 0 (lower on screen on top, the always-forward character last), the
    // always-forward prop.
    EXPECT_EQ(Order(*room), Names({"SUELTO", "FONDO", "DETRAS", "P3", "MEDIO", "P2", "SEGUNDO", "P1", "FRENTE",
                                   "FRENTE2", "ADELANTE", "TECHO"}));
}

TEST_F(DepthTest, ACharacterTouchingAPropIsOnlyWeighedAgainstTheTouchedProps) {
    Scene* room = MakeRoom("CUARTO_A");
    room->MultiCharacterScene = true;
    room->SceneCharacterSort = false;
    room->nVisibleChars = 2;
    RuleProp("P1", 0, 260, 40, 40); // bottom 300, untouched
    RuleProp("P2", 100, 100, 40, 100); // bottom 200, touched
    Item* k = Character("K", 120, 150);  // in front of P1 by the front test, behind P2
    Item* other = Character("OTRO", 900, 400);  // in front of everything
    room->SceneSortCharacters.Add(other);
    room->SceneSortCharacters.Add(k);
    SortRule* rule = room->AddSortRule("RULE");
    rule->AddItem("P1");
    rule->AddItem("P2");

    Engine::Services().CheckVisibility();

    EXPECT_TRUE(room->FindItem("P2")->HitCharacterSortRuleDirect);
    EXPECT_FALSE(room->FindItem("P1")->HitCharacterSortRule);
    // Behind the one touched prop: the last slot, under P2.
    EXPECT_EQ(rule->Layers[2].Elements[1], k);
    EXPECT_EQ(Order(*room), Names({"K", "P2", "P1", "OTRO"}));
}

TEST(DepthHelpers, ReplaceAllAndFrameLabels) {
    EXPECT_EQ(ReplaceAll("CUARTO_HALL", "CUARTO_", ""), "HALL");
    EXPECT_EQ(ReplaceAll("a.b.c", ".", "/"), "a/b/c");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("", "a", "b"), "");
    SymbolDef def;
    def.name = "S";
    def.totalFrames = 3;
    def.labels = {{"Inventory", 2}};
    ClipPtr c = Clip::fromSymbol(def);
    EXPECT_TRUE(HasFrameLabel(*c, "Inventory"));
    EXPECT_FALSE(HasFrameLabel(*c, "inventory"));
    EXPECT_FALSE(HasFrameLabel(*Clip::create(), "Inventory"));
}

}  // namespace
}  // namespace wag::test

namespace wag::test {
namespace {

TEST_F(DepthTest, TheTraceNamesEachMoveAndListsBothSides) {
    Scene* room = MakeRoom("CUARTO_A");
    Prop("LEJOS", 400, 400, 10, 10);
    Item* k = Character("K", 120, 144);
    Item* table = Prop("MESA", 100, 100, 40, 40);
    FrontZone(table, 40, 40, 10);
    Prop("LAMPARA", 110, 120, 10, 20);
    room->ChangeCharacter(k->ID, true, false);
    E().ShowVisibility2 = true;

    Engine::Services().CheckVisibility();

    EXPECT_TRUE(LoggedPart("El item 2 MESA se manda detras del personaje"));
    EXPECT_TRUE(LoggedPart("---------------LOG DE VISIBILIDAD-----------------"));
    EXPECT_TRUE(LoggedPart("DESPUES DE SWAPDEPTHS POR SORTYPE"));
    // The lamp has no front zone: the hero touching it is covered by it.
    EXPECT_EQ(Order(*room), Names({"LEJOS", "MESA", "K", "LAMPARA"}));
    const auto front = DepthSort::GetItemsBySortType("FRONT");
    ASSERT_EQ(front.size(), 1u);
    EXPECT_EQ(front[0], table);
}

}  // namespace
}  // namespace wag::test

namespace wag::test {
namespace {

// A room where several characters stand orders them once per refresh with its own character
// sort, whoever walks; the mode counts only while more than one character is there.
TEST_F(DepthTest, ARoomOfSeveralCharactersUsesItsOwnCharacterSort) {
    Scene* room = MakeRoom("CUARTO_A");
    room->MultiCharacterScene = true;
    Item* k = Character("K", 120, 120);
    room->ChangeCharacter(k->ID, true, false);
    hero->CurMovie = k->Movie;
    E().WalkingMovieCharacters.Add(hero);
    int sorts = 0;
    SceneLinks::sortCharacters = [&](Scene& s) {
        EXPECT_EQ(&s, room);
        ++sorts;
    };
    for (int visible : {1, 2}) {
        room->nVisibleChars = visible;
        Engine::Services().CheckVisibility();
        EXPECT_EQ(E().MultiCharacterMode, visible > 1);
    }
    EXPECT_EQ(sorts, 2);
}

}  // namespace
}  // namespace wag::test
