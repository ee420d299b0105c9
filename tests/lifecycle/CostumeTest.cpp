// Costume parts: the sub-clip of an item or a character shows exactly while its condition holds.
#include "LifecycleFixture.h"
#include "tasks/MovieCharacter.h"
#include "world/Costume.h"

namespace wag::test {
namespace {

// Checks costume conditions on their own through Disguise::IsMet, then the refreshes that turn
// them into visible or hidden sub-clips. A part is registered on an item or a character with a
// clip path and a condition. After that, story flags set through Engine::AddAction and
// RemoveAction refresh the parts by themselves, while a change of mirror or a flag written
// straight into the list needs a refresh call or a game step. Hidden owners and still props are
// passed over by some of these refreshes.
struct ConditionCase {
    const char* condition;
    std::vector<std::string> flags;
    std::optional<double> clipScaleX;  // none: asked for an item
    bool holds;
};

class DisguiseConditionTest : public LifecycleTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(DisguiseConditionTest, HoldsAsItsOperatorsSay) {
    const ConditionCase& c = GetParam();
    // Flags go in before the question, since IsMet reads the story state at the moment it is
    // called.
    for (const auto& f : c.flags) Engine::AddAction(f);
    const Disguise part("mcCabeza/mcLentes", c.condition);
    Clip* clip = Child(*sceneClip, "mcFigura");
    if (c.clipScaleX) clip->scaleX = *c.clipScaleX;
    // The clip exists in both kinds of case but is handed over only when a scale is given; null
    // stands for an item.
    EXPECT_EQ(part.IsMet(c.clipScaleX ? clip : nullptr), c.holds) << "\"" << c.condition << "\"";
}

// Terms split by a semicolon must hold together, in whatever order their flags were set:
// PUSO_CUPULA alone fails the pair, both flags meet it. A scale of 0 meets FLIP@NEGATIVE and
// FLIP@POSITIVE alike, while -0.5 fails POSITIVE and 1 fails NEGATIVE. An unknown FLIP argument
// holds for a clip but not for an item.
INSTANTIATE_TEST_SUITE_P(
    Conditions, DisguiseConditionTest,
    ::testing::Values(ConditionCase{"HAVE@PUSO_LENTES", {"PUSO_LENTES"}, {}, true},
                      ConditionCase{"HAVE@PUSO_LENTES", {}, {}, false},
                      ConditionCase{"DONTHAVE@SACO_MECHA", {"SACO_MECHA"}, {}, false},
                      ConditionCase{"DONTHAVE@SACO_MECHA", {}, {}, true},
                      ConditionCase{"PUSO_LENTES_JINETE", {"PUSO_LENTES_JINETE"}, {}, true},  // bare name: HAVE
                      ConditionCase{"HAVE@PUSO_PEGAMENTO;HAVE@PUSO_CUPULA", {"PUSO_CUPULA"}, {}, false},
                      ConditionCase{"HAVE@PUSO_PEGAMENTO;HAVE@PUSO_CUPULA", {"PUSO_CUPULA", "PUSO_PEGAMENTO"}, {}, true},
                      ConditionCase{"HAVE@puso_lentes", {"PUSO_LENTES"}, {}, true},  // argument upper-cased
                      ConditionCase{"have@NUNCA", {}, {}, true},                     // small-letter operator: holds
                      ConditionCase{"HAVE@PUSO_LENTES@EXTRA", {"PUSO_LENTES"}, {}, true},
                      ConditionCase{"", {}, {}, false},  // the empty flag is never set
                      ConditionCase{"FLIP@NEGATIVE", {}, {}, false},  // an item has no mirror
                      ConditionCase{"FLIP@NEGATIVE", {}, -1.0, true},
                      ConditionCase{"FLIP@NEGATIVE", {}, 0.0, true},
                      ConditionCase{"FLIP@NEGATIVE", {}, 1.0, false},
                      ConditionCase{"FLIP@POSITIVE", {}, 0.0, true},
                      ConditionCase{"FLIP@POSITIVE", {}, -0.5, false},
                      ConditionCase{"FLIP@OTRO", {}, 1.0, true},
                      ConditionCase{"FLIP@OTRO", {}, {}, false}));

class CostumeTest : public LifecycleTest {
protected:
    // A clip with the costume part "mcCabeza/<part>".
    Clip* WithPart(Clip& clip, const std::string& part) {
        // The head is shared: a second part goes under the mcCabeza made for the first, because a
        // path is looked up by name and a second head of that name would make it ambiguous.
        Clip* head = clip.getChildByName("mcCabeza");
        if (!head) head = Child(clip, "mcCabeza");
        return Child(*head, part);
    }
};

TEST_F(CostumeTest, AnItemsPartsFollowTheStoryFlags) {
    Clip* glasses = WithPart(*prop->Movie.get(), "mcLentes");
    Clip* fuse = WithPart(*prop->Movie.get(), "mcMecha");
    Costume::AddDisfraz(*prop, "mcCabeza.mcLentes", "HAVE@PUSO_LENTES");
    Costume::AddDisfraz(*prop, "mcCabeza.mcMecha", "DONTHAVE@SACO_MECHA");
    Costume::AddDisfraz(*prop, "mcCabeza.mcNoHay", "HAVE@PUSO_LENTES");  // finds no clip: skipped
    // Applies the conditions once before any flag is set, so the HAVE part starts hidden and the
    // DONTHAVE part starts shown.
    Costume::StartDisguises();
    EXPECT_FALSE(glasses->visible);
    EXPECT_TRUE(fuse->visible);

    // No refresh call follows here or below: changing a flag is enough to update the parts.
    Engine::AddAction("PUSO_LENTES");
    EXPECT_TRUE(glasses->visible);
    Engine::AddAction("SACO_MECHA");
    EXPECT_FALSE(fuse->visible);
    Engine::RemoveAction("PUSO_LENTES");
    EXPECT_FALSE(glasses->visible);
    // The part whose clip was not found still counts, so three calls give 3, while the item itself
    // enters the lists once.
    EXPECT_EQ(prop->nDisfraces, 3);
    EXPECT_EQ(E().nDisguisedItems(), 1) << "an item is registered once";
    EXPECT_EQ(scene->DisguisedItems.count(), 1);
}

TEST_F(CostumeTest, AHiddenItemOutsideTheInventoryKeepsItsParts) {
    Clip* glasses = WithPart(*prop->Movie.get(), "mcLentes");
    Costume::AddDisfraz(*prop, "mcCabeza/mcLentes", "HAVE@PUSO_LENTES");
    prop->Movie->visible = false;
    Engine::AddAction("PUSO_LENTES");
    Costume::RefreshDisguises("TEST", true);
    EXPECT_TRUE(glasses->visible) << "left as it was";
    Engine::RemoveAction("PUSO_LENTES");
    // Shown by hand while the flag is already gone, so that only a refresh that really reaches the
    // item can hide it again.
    glasses->visible = true;
    prop->Movie->visible = true;
    Costume::RefreshDisguises("TEST", true);
    EXPECT_FALSE(glasses->visible);
}

TEST_F(CostumeTest, AnItemWithoutAClipTakesNoParts) {
    // The item has a null clip, so there is nothing to look a part up in: the call logs the error
    // and neither counts the part nor registers the item.
    Item* ghost = Engine::AddItem(nullptr, "FANTASMA", "W");
    Costume::AddDisfraz(*ghost, "mcCabeza", "HAVE@X");
    EXPECT_EQ(ghost->nDisfraces, 0);
    EXPECT_EQ(E().nDisguisedItems(), 0);
    EXPECT_EQ(CountLogged("FATAL ERROR: objItem.AddDisfraz El item: FANTASMA de la escena: CUARTO_PRUEBA no tiene un "
                          "movie asociado"),
              1);
}

TEST_F(CostumeTest, ACharactersPartFollowsItsMirrorAndTheFlags) {
    Clip* clip = Child(*sceneClip, "mcWagbert");
    Engine::AddItem(clip, "WAGBERT", "W");
    auto* hero = E().MovieCharacters.Add(std::make_unique<MovieCharacter>("mcWagbert"));
    // CurMovie has to point at the clip, as the parts and the mirror are read from the clip the
    // character wears now.
    hero->CurMovie = clip->ref();
    Clip* shadow = WithPart(*clip, "mcSombra");
    Clip* mask = WithPart(*clip, "mcMascara");
    Costume::AddDisfraz(*hero, "mcCabeza.mcSombra", "FLIP@NEGATIVE");
    Costume::AddDisfraz(*hero, "mcCabeza.mcMascara", "PUSO_MASCARA");
    // Adding the same part a second time must not register the character twice.
    Costume::AddDisfraz(*hero, "mcCabeza.mcMascara", "PUSO_MASCARA");
    EXPECT_EQ(E().nDisguisedCharacters(), 1);

    // Passing the character limits the refresh to it. The clip is not mirrored and the flag is not
    // set, so both parts go dark.
    Costume::RefreshDisguises("TEST", false, hero);
    EXPECT_FALSE(shadow->visible);
    EXPECT_FALSE(mask->visible);
    // A mirror change is not a flag change, so it shows only after the refresh below.
    clip->scaleX = -1;
    Costume::RefreshDisguises("TEST", false, hero);
    EXPECT_TRUE(shadow->visible);
    Engine::AddAction("PUSO_MASCARA");  // a flag refreshes the characters standing in the room
    EXPECT_TRUE(mask->visible);
    clip->visible = false;
    Engine::RemoveAction("PUSO_MASCARA");
    // The flag is gone and the condition no longer holds, yet the mask keeps its last state
    // because the clip was hidden at the time.
    EXPECT_TRUE(mask->visible) << "a hidden character is not refreshed by a flag";
}

TEST_F(CostumeTest, EachGameStepRefreshesOnlyWhatAnimates) {
    Clip* glasses = WithPart(*prop->Movie.get(), "mcLentes");
    Costume::AddDisfraz(*prop, "mcCabeza.mcLentes", "HAVE@PUSO_LENTES");
    Costume::RefreshDisguises("TEST", true);
    ASSERT_FALSE(glasses->visible);
    E().Actions.push_back("PUSO_LENTES");  // set behind the refreshes' back
    Step();
    EXPECT_FALSE(glasses->visible) << "a still prop waits for a forced refresh";
    // Marks the prop as animating, which is what lets the refresh of the next step reach it
    // without force.
    ClipFieldsOf(*prop->Movie.get()).Animating = true;
    Step();
    EXPECT_TRUE(glasses->visible);
}

// A character leaving a room leaves a copy of its clip there, shown until the room goes: the
// copy wears the same parts as the character.
TEST_F(CostumeTest, ACharactersCopyInTheRoomItLeftWearsTheSameParts) {
    Clip* clip = Child(*sceneClip, "mcLanko");
    Item* lanko = Engine::AddItem(clip, "LANKO", "W");
    E().MovieCharacters.Add(std::make_unique<MovieCharacter>("mcLanko"));
    Clip* glasses = WithPart(*clip, "mcLentes");
    Clip* hallClip = Child(*root, "mcCuartoHall");
    Scene* hall = Engine::AddScene("CUARTO_HALL", hallClip, "");
    // The copy has the same clip name and inner path as the original, which is how one registered
    // part can be found in both rooms.
    Clip* copyGlasses = WithPart(*Child(*hallClip, "mcLanko"), "mcLentes");
    E().curScene = scene;
    // The room that was left is the previous scene, and that is where the copy stands while the
    // character is in the current one.
    E().PrevScene = hall;
    Costume::AddDisfraz(*lanko, "mcCabeza.mcLentes", "HAVE@PUSO_LENTES");

    Costume::RefreshDisguises("TEST", true);
    EXPECT_FALSE(glasses->visible);
    EXPECT_FALSE(copyGlasses->visible);
    Engine::AddAction("PUSO_LENTES");
    EXPECT_TRUE(glasses->visible);
    EXPECT_TRUE(copyGlasses->visible);
}

}  // namespace
}  // namespace wag::test
