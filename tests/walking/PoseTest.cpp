// Standing poses, the start placement of character clips and the room's order of characters.
#include "WalkFixture.h"

#include "world/Pose.h"
#include "world/SortRules.h"

namespace wag::test {
namespace {

// Checks how characters stand, where they are placed at the start and how a room orders them in
// depth. StandCharacter turns a direction into a label, a sign of scaleX and a facing kept with
// the clip, and the case table covers these together. InitMovieCharacters reads start fields that
// must already be in the record and the engine. For the ordering, front zones are scanned and
// characters collected before SortCharacters places them around the props of the default rule.
// Depth is read as the child index in the room's clip, where a higher index is drawn in front.
struct StandCase {
    const char* Name;
    bool TwoSideViews;
    std::string Design;
    double ScaleBefore;
    std::string Direction;
    std::string Alias;
    std::string Label;
    std::string Facing;
    double ScaleAfter;
};
void PrintTo(const StandCase& c, std::ostream* os) { *os << c.Name; }

// RIGHT with art facing left needs a mirror, so 1 becomes -1; with art facing right, -1 is turned
// back to 1. LATERAL works the other way round and reads the facing from the sign: art facing left
// at -1 faces right and takes the _D label, at 1 it faces left and takes _I. A label of the clip's
// own and an empty direction leave both scale and facing as they were.
const StandCase kStandCases[] = {
    {"AnyCaseOfFront", false, "LEFT", -1, "front", "", "Stand_Front", "FRONT", 1},
    {"BackUnmirrors", false, "LEFT", -1, "BACK", "", "Stand_Back", "BACK", 1},
    {"LeftWithArtFacingLeft", false, "LEFT", -1, "LEFT", "", "Stand_Lateral", "LEFT", 1},
    {"RightWithArtFacingLeftMirrors", false, "LEFT", 1, "RIGHT", "", "Stand_Lateral", "RIGHT", -1},
    {"RightWithArtFacingRight", true, "RIGHT", -1, "RIGHT", "", "Stand_Lateral_D", "RIGHT", 1},
    {"LateralOfAMirroredClipFacesRight", true, "LEFT", -1, "LATERAL", "", "Stand_Lateral_D", "RIGHT", -1},
    {"LateralKeepsTheScale", true, "LEFT", 1, "LATERAL", "", "Stand_Lateral_I", "LEFT", 1},
    {"OwnLabelAsGiven", false, "LEFT", -1, "Sentado", "", "Sentado", "", -1},
    {"EmptyIsTheSideView", false, "LEFT", -1, "", "", "Stand_Lateral", "", -1},
    {"AliasIsAppended", false, "LEFT", 1, "FRONT", "Capa", "Stand_Front@Capa", "FRONT", 1},
};

class StandPoses : public WalkTest, public testing::WithParamInterface<StandCase> {};

TEST_P(StandPoses, LabelScaleAndFacing) {
    const StandCase& k = GetParam();
    Scene* scene = MakeRoom("CUARTO_TEST");
    Item* hero = Character("LANKO", 20, 20, k.TwoSideViews);
    MovieCharacter& record = Record(hero);
    record.DesignOrientation = k.Design;
    record.WalkAlias = k.Alias;
    Clip* c = hero->Movie.get();
    c->scaleX = k.ScaleBefore;
    // Facing starts empty and Animating true, so that a facing found afterwards, or a cleared
    // flag, must come from the call.
    ClipFieldsOf(*c).Facing = "";
    ClipFieldsOf(*c).Animating = true;
    // No item is passed, so the pose goes to the hero's clip.
    StandCharacter(*scene, k.Direction);
    if (k.Alias.empty()) { EXPECT_EQ(c->currentLabel(), k.Label); }
    // An alias leads to a label the clip lacks, and the logged line then proves which label was
    // asked for. In rows without an alias the same check demands that no such line appears.
    EXPECT_EQ(LoggedPart("No se encontró el label : " + k.Label), !k.Alias.empty()) << "the test symbol has no alias art";
    EXPECT_EQ(ClipFieldsOf(*c).Facing, k.Facing);
    EXPECT_DOUBLE_EQ(c->scaleX, k.ScaleAfter);
    EXPECT_FALSE(ClipFieldsOf(*c).Animating);
    if (k.Direction.empty()) { EXPECT_EQ(record.LastWalkMode, "LATERAL"); }
}

INSTANTIATE_TEST_SUITE_P(Directions, StandPoses, testing::ValuesIn(kStandCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WalkTest, FrozenCharacterStandsOnlyWhenForced) {
    Scene* scene = MakeRoom("CUARTO_TEST");
    Item* hero = Character("LANKO", 20, 20);
    hero->Frozen = true;
    Clip* c = hero->Movie.get();
    // Neither this label nor the mirrored scale is what FRONT would give, so both show whether the
    // call was ignored.
    c->gotoAndStop("Sentado");
    c->scaleX = -1;
    StandCharacter(*scene, "FRONT", hero);
    EXPECT_EQ(c->currentLabel(), "Sentado");
    EXPECT_DOUBLE_EQ(c->scaleX, -1);
    StandCharacter(*scene, "FRONT", hero, true);
    EXPECT_EQ(c->currentLabel(), "Stand_Front");
}

TEST_F(WalkTest, PlacementShowsTheStartClipAndHidesTheOthers) {
    Scene* hall = MakeRoom("CUARTO_HALL");
    Item* inHall = Character("LANKO", 20, 20);
    Clip* marker = Box(*hall->Movie.get(), "mcInicio", 0, 0, 1, 1);
    marker->x = 50;
    marker->y = 30;
    MakeRoom("CUARTO_COCINA");
    Item* inKitchen = Character("LANKO", 20, 20);
    ASSERT_EQ(Engine::FindMovieCharacterOf(inHall), Engine::FindMovieCharacterOf(inKitchen)) << "one record per clip name";
    MovieCharacter& record = Record(inHall);
    // Both clips share this record, so the start scene decides which of them is shown. These
    // fields have to be set before InitMovieCharacters runs.
    record.StartScene = "CUARTO_HALL";
    record.StartCharacter = true;
    record.StartMovieName = "mcInicio";
    record.Position = "RIGHT";
    // RIGHT would mirror art that faces left and leave scaleX negative; the positive sign has the
    // last word.
    record.StartScaleSign = "POSITIVE";
    E().StartSceneName = "CUARTO_HALL";
    InitMovieCharacters();
    EXPECT_EQ(record.CurrentScene, hall);
    EXPECT_EQ(record.CurItem, inHall);
    EXPECT_TRUE(inHall->StartCharacter);
    EXPECT_FALSE(inHall->BlocksWalk) << "the start character's base is not taken into the grid";
    EXPECT_EQ(E().StartCharacterMovie, "mcLANKO");
    EXPECT_DOUBLE_EQ(inHall->Movie->x, 50);
    EXPECT_EQ(inHall->Movie->currentLabel(), "Stand_Lateral");
    EXPECT_GT(inHall->Movie->scaleX, 0) << "the start sign wins over the stance's mirror";
    EXPECT_FALSE(inHall->Movie->getChildByName("mcGraph")->visible);
    EXPECT_FALSE(inKitchen->Movie->visible);
    EXPECT_DOUBLE_EQ(inKitchen->Movie->x, 20) << "a hidden copy is not moved";
}

TEST_F(WalkTest, CharactersStandBeforeThePropsTheyAreInFrontOf) {
    Scene* scene = MakeRoom("CUARTO_TEST");
    Item* table = Prop("MESA", 0, 20, 30, 10);     // bottom edge at 30
    Item* lamp = Prop("LAMPARA", 40, 0, 10, 45);   // bottom edge at 45
    for (Item* i : {table, lamp}) {
        // Has to come first, because the zone below is sized from the GraphRect filled in here.
        SceneLinks::UpdateGraphRect(*i);
        // One front zone from the bottom edge down: a character is in front below that edge.
        const Rect g = *i->GraphRect;
        // Placed at the graphic's height inside the prop: for the table that is 10 below its top
        // at 20, so the zone begins at 30 in the room. It must exist before the scan that follows.
        Box(*i->Movie->addChild(Clip::create("mcFront")), "mcZona", 0, g.height, g.width, 2);
        i->ScanFrontBlocks();
    }
    Item* front = Character("LANKO", 10, 40);  // below the table's bottom edge
    Item* back = Character("FANTASMA", 10, 25);
    // Gathers the characters that SortCharacters will place, so both must already be in the room.
    CollectSortCharacters(*scene);
    ASSERT_EQ(scene->SceneSortCharacters.count(), 2);
    SortRule* rule = scene->AddSortRule("DEFAULT");
    rule->Items.Add(lamp);
    rule->Items.Add(table);
    scene->DefaultSortRule = rule;
    SortCharacters(*scene);
    const Clip* room = scene->Movie.get();
    const auto depth = [&](const Item* i) { return room->getChildIndex(i->Movie.get()); };
    EXPECT_EQ(depth(lamp), room->numChildren() - 1) << "the lamp reaches lower than either character";
    // The table's edge is at 30: the character at 40 is past it and drawn in front, the one at 25
    // is drawn behind.
    EXPECT_GT(depth(front), depth(table));
    EXPECT_LT(depth(back), depth(table)) << "behind the table it stands behind";
    // The lamp's edge at 45 had kept it above both characters. With the flag set, even the one at
    // 25 comes before it, and the characters need no new collecting.
    lamp->AlwaysBackward = true;
    SortCharacters(*scene);
    EXPECT_GT(depth(back), depth(lamp)) << "an always-backward prop lets every character before it";
}

// A prop that sorts like a character but has no block of its own is measured by its graphic.
TEST_F(WalkTest, APropSortedAsACharacterWithoutABlockUsesItsGraphic) {
    Scene* scene = MakeRoom("CUARTO_TEST");
    Item* table = Prop("MESA", 0, 20, 30, 10);  // bottom edge at 30
    SceneLinks::UpdateGraphRect(*table);
    Box(*table->Movie->addChild(Clip::create("mcFront")), "mcZona", 0, 10, 30, 2);
    table->ScanFrontBlocks();
    // Its bottom edge is 38 + 4 = 42, past the table's 30, while the stool's is 20 + 5 = 25 and
    // falls short of it.
    Item* chair = Prop("SILLA", 5, 38, 10, 4);  // drawn below the table's edge
    Item* stool = Prop("BANCO", 5, 20, 10, 5);  // drawn above it
    // Must be set before collecting, which then counts these two props as the room's characters
    // and leaves the table out.
    for (Item* i : {chair, stool}) i->SortAsCharacter = true;
    CollectSortCharacters(*scene);
    ASSERT_EQ(scene->SceneSortCharacters.count(), 2);
    // With no block of its own, the prop answers with its mcGraph child, and that is what gets
    // measured against the table's zone.
    EXPECT_EQ(chair->Block(), chair->Movie->getChildByName("mcGraph"));
    EXPECT_EQ(table->Block(), nullptr) << "a prop that does not sort as a character has none";

    SortRule* rule = scene->AddSortRule("DEFAULT");
    rule->Items.Add(table);
    scene->DefaultSortRule = rule;
    SortCharacters(*scene);
    const Clip* room = scene->Movie.get();
    const auto depth = [&](const Item* i) { return room->getChildIndex(i->Movie.get()); };
    EXPECT_GT(depth(chair), depth(table)) << "in front of the table by its graphic";
    EXPECT_LT(depth(stool), depth(table));
}

}  // namespace
}  // namespace wag::test
