// Perspective scaling: the factor by the room's two proximity lines, the authored scale it
// multiplies, mirroring kept, and the switches that leave a clip's scale alone.
#include "WalkFixture.h"

#include "world/Perspective.h"

namespace wag::test {
namespace {

// Front line at y 40, bottom line at y 10, 20 percent across the band.
struct FactorCase {
    const char* Name;
    // Chooses which line means full size. True gives 1 at the front line, falling to 0.8 at the
    // bottom line; false gives 1 at the bottom line, rising to 1.2 at the front line.
    bool AuthoredInFront;
    double Y;
    // Outside the band on the side where the scale would stay as it is, forcing applies the factor
    // of the nearer line instead.
    bool Force;
    std::optional<double> Factor;  // nothing: the scale stays
};
void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.Name; }

// At y 25 the character is halfway, (40 - 25) / (40 - 10) = 0.5, so 20 percent counts for 0.1: 1 -
// 0.1 = 0.9 from the front line, 1 + 0.1 = 1.1 from the bottom line.
const FactorCase kFactorCases[] = {
    {"FrontCharacterFullSizeOnTheFrontLine", true, 40, false, 1},
    {"FrontCharacterFullSizeBelowIt", true, 48, false, 1},
    {"FrontCharacterShrinksAcrossTheBand", true, 25, false, 0.9},
    {"FrontCharacterAtTheBottomLine", true, 10.0001, false, 0.8},
    {"FrontCharacterAboveTheBandKeepsItsScale", true, 5, false, std::nullopt},
    {"FrontCharacterAboveTheBandForced", true, 5, true, 0.8},
    {"BackCharacterFarSizeAtTheBottomLine", false, 10, false, 1},
    {"BackCharacterGrowsAcrossTheBand", false, 25, false, 1.1},
    {"BackCharacterBelowTheBandKeepsItsScale", false, 45, false, std::nullopt},
    {"BackCharacterBelowTheBandForced", false, 45, true, 1.2},
};

class ProximityFactors : public testing::TestWithParam<FactorCase> {};

TEST_P(ProximityFactors, FollowTheBand) {
    const FactorCase& k = GetParam();
    double factor = -1;
    // The braces hold the front line, the bottom line and the percentage. The factor is compared
    // only in rows where the function reports that it applies.
    const bool applies = ProximityFactor({40, 10, 20}, k.AuthoredInFront, k.Y, k.Force, factor);
    ASSERT_EQ(applies, k.Factor.has_value());
    if (k.Factor) { EXPECT_NEAR(factor, *k.Factor, 1e-4); }
}

INSTANTIATE_TEST_SUITE_P(Band, ProximityFactors, testing::ValuesIn(kFactorCases),
                         [](const auto& info) { return std::string(info.param.Name); });

class Perspective : public WalkTest {
protected:
    void SetUp() override {
        WalkTest::SetUp();
        Clip* clip = root->addChild(Clip::create("mcCuartoLineas"));
        Box(*clip, "mcWalkRange", 0, 0, 70, 50);
        Box(*clip, "mcProximityLineFront", 0, 0, 70, 1)->y = 40;
        Box(*clip, "mcProximityLineBottom", 0, 0, 70, 1)->y = 10;
        scene = Engine::AddScene("CUARTO_LINEAS", clip, "");
        scene->ProximityPercent = 20;
        InitMap(*scene);
        // Standing on the bottom line makes this a back character, which grows as it comes
        // forward.
        hero = Character("LANKO", 35, 10);  // authored on the bottom line, at half size
        hero->Movie->scaleX = hero->Movie->scaleY = 0.5;
        hero->Movie->setProp("BaseScaleX", 0.5);
        hero->Movie->setProp("BaseScaleY", 0.5);
    }
    Scene* scene = nullptr;
    Item* hero = nullptr;
};

TEST_F(Perspective, ScalesTheAuthoredSizeAndKeepsTheMirror) {
    EXPECT_TRUE(scene->HasProximityLines);
    EXPECT_FALSE(scene->ProximityLineFront->visible) << "the lines are hidden when the room is made";
    Clip* c = hero->Movie.get();
    // Halfway across the band the factor is 1.1, so 0.5 becomes 0.55. The negative scaleX set next
    // must keep its sign while its size changes.
    c->y = 25;
    c->scaleX = -0.5;
    ProcessProximity(c);
    EXPECT_NEAR(c->scaleY, 0.55, 1e-9);
    EXPECT_NEAR(c->scaleX, -0.55, 1e-9);
}

TEST_F(Perspective, SwitchesLeaveTheScaleAlone) {
    Clip* c = hero->Movie.get();
    c->y = 25;
    E().CheckProximity = false;
    // Forced, so that nothing but the switch can be what holds the scale at 0.5.
    ProcessProximity(c, true);
    EXPECT_DOUBLE_EQ(c->scaleY, 0.5);
    E().CheckProximity = true;
    Record(hero).ProcessProximity = false;
    ProcessProximity(c, true);
    EXPECT_DOUBLE_EQ(c->scaleY, 0.5);
    Record(hero).ProcessProximity = true;
    ProcessProximity(nullptr);  // the controlled character
    EXPECT_NEAR(c->scaleY, 0.55, 1e-9);
}

TEST_F(Perspective, MirrorClipsComeBeforeTheLines) {
    Clip* room = scene->Movie.get();
    Clip* nearMirror = Box(*room, "mcProximity1", 0, 0, 1, 1);
    Clip* farMirror = Box(*room, "mcProximity2", 0, 0, 1, 1);
    nearMirror->y = 40;
    nearMirror->scaleX = nearMirror->scaleY = 2;
    farMirror->y = 20;
    farMirror->scaleX = farMirror->scaleY = 1;
    hero->ProximityMovies = {nearMirror->ref(), farMirror->ref()};
    hero->HasProximity = true;
    // Between the two clips the scale is interpolated: y 30 is halfway from 20 to 40, giving 1.5
    // between 1 and 2. Past either end the nearer clip's scale holds. At y 10 the lines would give
    // 0.5, so the result 1 shows that the clips take precedence.
    const struct {
        double y, scale;
    } cases[] = {{45, 2}, {30, 1.5}, {10, 1}};
    for (const auto& k : cases) {
        hero->Movie->y = k.y;
        ProcessProximity(hero->Movie.get());
        EXPECT_DOUBLE_EQ(hero->Movie->scaleY, k.scale) << k.y;
    }
}

}  // namespace
}  // namespace wag::test
