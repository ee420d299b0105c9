// Hover labels and the stage clamps: the refresh after a flow, labels of boxes, the popup kept
// on the stage and menus kept on it by their background.
#include "RoomFixture.h"

namespace wag::test {
namespace {

// Each case places the pointer or a clip, calls one Hover function and reads the result from the
// popup, the Inventario and Engine state or the clip itself. The popup cases share one popup whose
// source word, given when it is shown, decides which later calls may hide it. ProcessRollOver
// works from the pointer's last position, so mouseMove has to come first. The geometry cases draw
// plain rectangles on the root, so the expected positions follow from the sizes by simple sums.
class HoverTest : public RoomTest {};

TEST_F(HoverTest, TheRefreshNamesTheTopmostPropUnderAStillPointer) {
    stage->mouseMove(kBaulOverCofre.x, kBaulOverCofre.y);
    // With the popup hidden first, the label checked below can only come from the refresh, not
    // from the mouse move.
    Inventario::HidePopUp();
    Hover::ProcessRollOver();
    EXPECT_EQ(Inventario::S().ItemRolled, baul);
    EXPECT_TRUE(PopUp()->visible);
    EXPECT_EQ(PopUpText(), "Mirar el baúl");
    EXPECT_EQ(PopUp()->getProp("Source").toString(), "USED_ITEM");

    // The pointer does not move again: hiding the top clip must be enough for the next refresh to
    // find the chest under it.
    baul->Movie->visible = false;
    Hover::ProcessRollOver();
    EXPECT_EQ(Inventario::S().ItemRolled, cofre);
    EXPECT_EQ(PopUpText(), "Abrir el cofre");
}

TEST_F(HoverTest, AnEmptySpotHidesTheNameButKeepsABoxLabelAndASpeechText) {
    stage->mouseMove(kEmptyWall.x, kEmptyWall.y);
    // The label is put up by hand while the pointer is over no prop, so the refresh meets a name
    // that no longer fits.
    Hover::ShowPopUp("Cofre", Graph(cofre), "USED_ITEM", "A");
    Hover::ProcessRollOver();
    EXPECT_FALSE(PopUp()->visible);
    EXPECT_EQ(Inventario::S().ItemRolled, nullptr);

    // Over the same empty spot these two sources must survive, unlike USED_ITEM above.
    for (const char* source : {"INV", "PANEL"}) {
        Hover::ShowPopUp("Texto", Graph(cofre), source, "A");
        Hover::ProcessRollOver();
        EXPECT_TRUE(PopUp()->visible) << source;
    }
}

TEST_F(HoverTest, TheSkipFlagAndARunningMainFlowLeaveEverythingAlone) {
    stage->mouseMove(kCofre.x, kCofre.y);
    Inventario::HidePopUp();
    // The chest is under the pointer, so only the skip flag keeps its name from showing.
    Hover::ProcessRollOver(true);
    EXPECT_FALSE(PopUp()->visible);
    // The waiting play holds the main flow open, so the refresh below runs in the middle of it.
    StartFlow(ItemTask(baul, "GOTOANDPLAY", "PUERTA", "Dispara2", "WAIT"));
    Hover::ProcessRollOver();
    EXPECT_FALSE(PopUp()->visible);
}

TEST_F(HoverTest, APointerOverAFilledBoxShowsItsNameAsABoxLabel) {
    // A single item goes into box 0, the box whose centre the pointer is moved to.
    Inventario::AddItem(llave);
    const Spot box = BoxCentre(0);
    stage->mouseMove(box.x, box.y);
    Hover::ProcessRollOver();
    EXPECT_EQ(PopUpText(), "Llave");
    EXPECT_EQ(Engine::S().LastPopUpSource, "INV");
    // A box label sits above its box.
    EXPECT_LT(PopUp()->y + PopUp()->height(), Inventario::Box(0)->y);
}

TEST_F(HoverTest, ALabelRequestNeverHidesASpeechText) {
    Hover::ShowPopUp("Hola", Graph(cofre), "PANEL", "A");
    // The answer is 0 when the request is refused and 1 when the popup was hidden. A roll-out
    // request does not match a PANEL text, so the text stays.
    EXPECT_EQ(Inventario::HidePopUp("ROLLOUT_ITEM"), 0);
    EXPECT_TRUE(PopUp()->visible);
    // Hiding the text under its own source moves curDelayTexto one past curDelay: 40 + 1 = 41.
    Engine::S().curDelay = 40;
    EXPECT_EQ(Inventario::HidePopUp("PANEL"), 1);
    EXPECT_FALSE(PopUp()->visible);
    EXPECT_EQ(Engine::S().curDelayTexto, 41) << "the text counts as read";
}

// A clip of the given size placed at (x, y) on the stage of 1000 x 600.
struct ClampCase {
    double x, y, w, h;
    double wantX, wantY;
};

class KeepOnStageTest : public RoomTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(KeepOnStageTest, PopupsStayTenPixelsInside) {
    const ClampCase& c = GetParam();
    Clip* box = root->addChild(Clip::create("mcCaja"));
    // The rectangle starts at the clip's own origin, so x and y are its left and top edges on the
    // stage.
    box->graphics.beginFill(0xffffff);
    box->graphics.drawRect(0, 0, c.w, c.h);
    box->graphics.endFill();
    box->x = c.x;
    box->y = c.y;
    Hover::KeepOnStage(*box);
    EXPECT_DOUBLE_EQ(box->x, c.wantX);
    EXPECT_DOUBLE_EQ(box->y, c.wantY);
}

// With a margin of 10 the right limit is 990 and the lower one 590: 990 - 300 = 690 and 590 - 40 =
// 550. A clip too big for the stage cannot satisfy both sides. At 1200 wide the right rule alone
// would give -210, but x ends at 10; at 700 high y ends at 590 - 700 = -110, with the top off the
// stage.
INSTANTIATE_TEST_SUITE_P(Edges, KeepOnStageTest,
                         ::testing::Values(ClampCase{900, 100, 300, 40, 690, 100},   // right edge
                                           ClampCase{3, 4, 300, 40, 10, 10},         // left and top
                                           ClampCase{100, 590, 300, 40, 100, 550},  // bottom
                                           ClampCase{50, 50, 1200, 40, 10, 50},     // wider: left wins
                                           ClampCase{50, 50, 300, 700, 50, -110},   // taller: bottom wins
                                           ClampCase{400, 300, 300, 40, 400, 300}));

TEST_F(HoverTest, MenusAreMeasuredByTheirBackgroundAndKeptFivePixelsInside) {
    Clip* menu = root->addChild(Clip::create("mcMenuScene"));
    Clip* fondo = menu->addChild(Clip::create("mcFondo"));
    fondo->graphics.beginFill(0xffffff);
    fondo->graphics.drawRect(0, 0, 100, 50);
    fondo->graphics.endFill();
    // The scale counts in the measure: the 100 x 50 background covers 120 x 60, so the limits are
    // 1000 - 120 - 5 = 875 and 600 - 60 - 5 = 535.
    menu->scaleX = menu->scaleY = 1.2;
    menu->x = 950;
    menu->y = 580;
    Hover::KeepMenuOnStage(*menu);
    EXPECT_DOUBLE_EQ(menu->x, 1000 - 120 - 5);
    EXPECT_DOUBLE_EQ(menu->y, 600 - 60 - 5);
    // Both coordinates now lie off the stage, but only x is brought back.
    menu->x = -20;
    menu->y = -20;
    Hover::KeepMenuOnStage(*menu);
    EXPECT_DOUBLE_EQ(menu->x, 5);
    EXPECT_DOUBLE_EQ(menu->y, -20) << "no rule for the top edge";
}

// A figure drawn with a white margin: its box is 100 x 50, its coloured part (20..60, 10..30).
struct VisibleBoundsCase {
    const char* name;
    bool measure;          // the root option
    bool colour;           // false: the figure is all white
    double x, scaleX, scaleY;
    // In stage coordinates, with x at the left edge even when the figure is mirrored.
    Rect want;
};

class VisibleBoundsTest : public RoomTest, public ::testing::WithParamInterface<VisibleBoundsCase> {};

TEST_P(VisibleBoundsTest, OnlyTheDrawnPartCountsAndTheGuidesShowIt) {
    const VisibleBoundsCase& c = GetParam();
    // The guides are children of the root and must exist before the call, which moves them to the
    // top left and bottom right corners of the measured box.
    Clip* guide1 = root->addChild(Clip::create("mcGuia1"));
    Clip* guide2 = root->addChild(Clip::create("mcGuia2"));
    Clip* figure = root->addChild(Clip::create("mcFigura"));
    figure->graphics.beginFill(0xffffff);
    figure->graphics.drawRect(0, 0, 100, 50);
    figure->graphics.endFill();
    if (c.colour) {
        Clip* ink = figure->addChild(Clip::create("mcTinta"));
        ink->graphics.beginFill(0x802010);
        ink->graphics.drawRect(20, 10, 40, 20);
        ink->graphics.endFill();
    }
    figure->x = c.x;
    figure->y = 100;
    figure->scaleX = c.scaleX;
    figure->scaleY = c.scaleY;
    Main::S().UseVisibleBounds = c.measure;
    const std::optional<Rect> got = Hover::GetVisibleBounds(*figure);
    // The option is shared state, so it is switched off before the ASSERT, which would leave the
    // test early and keep it on.
    Main::S().UseVisibleBounds = false;
    ASSERT_TRUE(got.has_value());
    EXPECT_DOUBLE_EQ(got->x, c.want.x);
    EXPECT_DOUBLE_EQ(got->y, c.want.y);
    EXPECT_DOUBLE_EQ(got->width, c.want.width);
    EXPECT_DOUBLE_EQ(got->height, c.want.height);
    if (c.measure) {
        EXPECT_DOUBLE_EQ(guide1->x, c.want.x);
        EXPECT_DOUBLE_EQ(guide1->y, c.want.y);
        EXPECT_DOUBLE_EQ(guide2->x, c.want.right());
        EXPECT_DOUBLE_EQ(guide2->y, c.want.bottom());
    } else {
        EXPECT_EQ(guide1->x, 0) << "the plain box moves no guide";
    }
}

// Scaled: 200 + 20 * 2 = 240 and 100 + 10 * 1.5 = 115, with a size of 40 * 2 by 20 * 1.5.
// Mirrored: the ink runs from 300 - 60 = 240 to 300 - 20 = 280, so x is 240. An all-white figure
// still gives a box, of no size, at the figure's corner.
INSTANTIATE_TEST_SUITE_P(
    Figures, VisibleBoundsTest,
    ::testing::Values(VisibleBoundsCase{"OptionOffGivesTheBox", false, true, 200, 1, 1, {200, 100, 100, 50}},
                      VisibleBoundsCase{"Plain", true, true, 200, 1, 1, {220, 110, 40, 20}},
                      VisibleBoundsCase{"Scaled", true, true, 200, 2, 1.5, {240, 115, 80, 30}},
                      VisibleBoundsCase{"Mirrored", true, true, 300, -1, 1, {240, 110, 40, 20}},
                      VisibleBoundsCase{"AllWhiteIsEmptyAtTheCorner", true, false, 200, 1, 1, {200, 100, 0, 0}}),
    [](const ::testing::TestParamInfo<VisibleBoundsCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace wag::test
