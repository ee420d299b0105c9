// Pointer input in the test room, through the stage's event queue: clicks on props, an
// inventory item used on a prop by tap-tap (touch play) and by press-drag-press (desktop play),
// the refusals of a click, and the hover label of the topmost prop.
#include "RoomFixture.h"

namespace wag::test {
namespace {

// Runs in touch mode, which RoomTest's SetUp picks; DesktopPointerTest below restarts the room
// without it. The pointer helpers only queue an event and step one frame, so a flow may still be
// running when they return. UntilIdle then steps until curFlowFriend is null, 30 frames at most,
// before flags are read.
class PointerFlowTest : public RoomTest {};

TEST_F(PointerFlowTest, ClickOnAPropRunsItsClickFlowAndTheFloorIsNotAProp) {
    Tap(kCofre);
    UntilIdle();
    EXPECT_TRUE(Has("CLICK_COFRE"));
    EXPECT_EQ(Inventario::S().LastItemTargeted, cofre);
    // A plain click is recorded like an item use, with the scene's MouseItem standing in for the
    // dragged item.
    EXPECT_EQ(Inventario::S().LastItemDragged, scene->MouseItem);
    EXPECT_FALSE(Has("CLICK_BAUL"));
    Tap(kEmptyWall);
    UntilIdle();
    // Flags stay raised for the whole room, so CLICK_COFRE from the first tap could not show
    // whether this one did anything.
    EXPECT_FALSE(Has("CLICK_BAUL"));
}

TEST_F(PointerFlowTest, TheClickOfTheTopmostOfTwoPropsRunsAndTheHoverNamesIt) {
    MoveTo(kBaulOverCofre);
    EXPECT_TRUE(PopUp()->visible);
    EXPECT_EQ(PopUpText(), "Mirar el baúl");
    Tap(kBaulOverCofre);
    UntilIdle();
    EXPECT_TRUE(Has("CLICK_BAUL"));
    EXPECT_FALSE(Has("CLICK_COFRE"));
}

TEST_F(PointerFlowTest, ABlockedPropIgnoresTheClickButStillShowsItsLabel) {
    // This is the prop's own block. Engine's MouseBlocked, by contrast, suppresses the label too.
    cofre->MouseBlocked = true;
    MoveTo(kCofre);
    EXPECT_EQ(PopUpText(), "Abrir el cofre");
    Tap(kCofre);
    UntilIdle();
    EXPECT_FALSE(Has("CLICK_COFRE"));
    // The missing flag alone could also mean that the tap missed; the log line shows that the
    // click reached the chest and was refused there.
    EXPECT_TRUE(LoggedLine("El item :COFRE tiene el mouse bloqueado no hacemos caso al click en escena"));
}

// With the scene menus blocked only the listed items take a click, and a listed item that is
// also disabled does not.
struct MenuBlockCase {
    // Item names separated by semicolons.
    std::string enabled, disabled;
    bool runs;
};

class MenuBlockTest : public RoomTest, public ::testing::WithParamInterface<MenuBlockCase> {};

TEST_P(MenuBlockTest, OnlyEnabledItemsTakeTheClick) {
    Engine::S().MenuSceneBlocked = true;
    Engine::S().EnabledMenuItems = GetParam().enabled;
    Engine::S().DisabledMenuItems = GetParam().disabled;
    Tap(kCofre);
    UntilIdle();
    EXPECT_EQ(Has("CLICK_COFRE"), GetParam().runs);
}

// Names match whole: COFREX contains COFRE but does not enable it. An empty enabled list lets
// nothing through, and a name in both lists is refused.
INSTANTIATE_TEST_SUITE_P(Lists, MenuBlockTest,
                         ::testing::Values(MenuBlockCase{"COFRE", "", true}, MenuBlockCase{"BAUL;COFRE", "", true},
                                           MenuBlockCase{"COFRE", "COFRE", false}, MenuBlockCase{"COFREX", "", false},
                                           MenuBlockCase{"", "", false}));

TEST_F(PointerFlowTest, AClickWhileAMainFlowRunsStartsNothing) {
    // WAIT is passed because ItemTask defaults to NO_WAIT, and this flow must still be running
    // when the tap arrives.
    Task* wait = ItemTask(baul, "GOTOANDPLAY", "PUERTA", "Dispara2", "WAIT");
    StartFlow(wait);
    Tap(kCofre);
    EXPECT_FALSE(Has("CLICK_COFRE"));
}

TEST_F(PointerFlowTest, TouchTapOnTheKeyThenOnTheChestRunsTheChestsFlowForTheKey) {
    Inventario::AddItem(llave);
    ASSERT_EQ(InBox(0), llave);
    Tap(BoxCentre(0));
    // The release of the same tap does not end the selection; it lasts until the next tap.
    EXPECT_TRUE(Inventario::S().Dragging);
    EXPECT_EQ(Inventario::S().ItemDragged, llave);
    EXPECT_TRUE(Inventario::Box(0)->getChildByName("mcBorde")->visible);

    Tap(kCofre);
    UntilIdle();
    EXPECT_TRUE(Has("LLAVE_EN_COFRE"));
    // The end of the same gesture on the chest is not also a click on it.
    EXPECT_FALSE(Has("CLICK_COFRE"));
    EXPECT_FALSE(Inventario::S().Dragging);
    EXPECT_EQ(Inventario::S().LastItemDragged, llave);
    EXPECT_EQ(Inventario::S().LastItemTargeted, cofre);
    EXPECT_FALSE(Inventario::Box(0)->getChildByName("mcBorde")->visible);
}

TEST_F(PointerFlowTest, TouchTapOnAPropWithoutAFlowForTheKeyOnlyEndsTheSelection) {
    Inventario::AddItem(llave);
    Tap(BoxCentre(0));
    // The trunk has only a MOUSE flow. The chest lies under this same spot and does have one for
    // the key, so the missing LLAVE_EN_COFRE also shows that a covered prop is not tried.
    Tap(kBaulOverCofre);
    UntilIdle();
    EXPECT_FALSE(Has("LLAVE_EN_COFRE"));
    EXPECT_FALSE(Has("CLICK_BAUL"));
    EXPECT_FALSE(Inventario::S().Dragging);
    EXPECT_TRUE(Inventario::S().AnulaBoxOnPress);
}

TEST_F(PointerFlowTest, TouchTapsOnBoxesSelectClearAndMoveTheSelection) {
    Inventario::AddItem(llave);
    Inventario::AddItem(vela);  // the candle goes first, the key second
    Tap(BoxCentre(1));
    EXPECT_EQ(Inventario::S().ItemDragged, llave);
    // Another box takes over the selection directly; only a second tap on the selected box, as
    // below, clears it.
    Tap(BoxCentre(0));
    EXPECT_TRUE(Inventario::S().Dragging);
    EXPECT_EQ(Inventario::S().ItemDragged, vela);
    EXPECT_EQ(Inventario::S().BoxDragged, 0);
    Tap(BoxCentre(0));
    EXPECT_FALSE(Inventario::S().Dragging);
    EXPECT_EQ(Inventario::S().ItemDragged, nullptr);
}

class DesktopPointerTest : public RoomTest {
protected:
    // Replaces the base SetUp rather than adding to it, so the room is started once.
    void SetUp() override { StartRoom(false); }
};

TEST_F(DesktopPointerTest, PressOnTheKeyCarriesItAndTheNextPressOverTheChestDropsIt) {
    Inventario::AddItem(llave);
    const Spot box = BoxCentre(0);
    MoveTo(box);
    PressAt(box);
    ReleaseAt(box);
    ASSERT_TRUE(Inventario::S().Dragging);
    EXPECT_EQ(stage->cursor, Cursor::Hidden);
    Clip* carried = Inventario::S().DragBoxes[0].get();
    EXPECT_DOUBLE_EQ(carried->alpha, 0.7);

    // The pointer goes from x 50 to x 200, so the carried box must sit 150 to the right of its
    // shown box, which stays in place as the reference.
    MoveTo(kCofre);
    // The carried box follows the pointer and the target's label shows.
    EXPECT_NEAR(carried->localToGlobal({0, 0}).x - Inventario::S().ShowBoxes[0]->localToGlobal({0, 0}).x,
                kCofre.x - box.x, 1e-6);
    EXPECT_EQ(Inventario::S().CurTargetItem, cofre);
    EXPECT_EQ(PopUpText(), "Abrir el cofre con la llave");

    // The press makes the drop; the release that follows must not count as a click on the chest.
    PressAt(kCofre);
    ReleaseAt(kCofre);
    UntilIdle();
    EXPECT_TRUE(Has("LLAVE_EN_COFRE"));
    EXPECT_FALSE(Has("CLICK_COFRE"));
    EXPECT_FALSE(Inventario::S().Dragging);
    EXPECT_EQ(stage->cursor, Cursor::Arrow);
    // The carried clip is kept after the drop: it turns fully transparent and returns to its box's
    // position.
    EXPECT_DOUBLE_EQ(carried->alpha, 0);
    EXPECT_DOUBLE_EQ(carried->x, Inventario::S().ShowBoxes[0]->x);
}

TEST_F(DesktopPointerTest, DroppingOverNothingEndsTheDragWithoutAFlow) {
    Inventario::AddItem(llave);
    MoveTo(BoxCentre(0));
    PressAt(BoxCentre(0));
    ReleaseAt(BoxCentre(0));
    MoveTo(kEmptyWall);
    EXPECT_EQ(Inventario::S().CurTargetItem, nullptr);
    PressAt(kEmptyWall);
    ReleaseAt(kEmptyWall);
    EXPECT_FALSE(Inventario::S().Dragging);
    // Checked without UntilIdle, which would let a wrongly started flow finish unseen.
    EXPECT_EQ(Engine::S().curFlowFriend, nullptr);
    EXPECT_TRUE(Inventario::S().AnulaBoxOnPress);
}

TEST_F(DesktopPointerTest, BlockingTheInventoryDropsACarriedItemThatMayNotBeDragged) {
    Inventario::AddItem(llave);
    Inventario::AddItem(vela);
    MoveTo(BoxCentre(1));
    PressAt(BoxCentre(1));
    // The button is still down here, so the drag has to end through CheckDraggable and not through
    // a second press.
    ASSERT_EQ(Inventario::S().ItemDragged, llave);
    Engine::S().InventoryBlocked = true;
    Engine::S().DraggableItems = "VELA";
    // The key is in hand but the list names only VELA, so the key is dropped.
    Inventario::CheckDraggable();
    EXPECT_FALSE(Inventario::S().Dragging);
    // Only the listed item can be picked up now.
    ReleaseAt(BoxCentre(1));
    PressAt(BoxCentre(1));
    EXPECT_FALSE(Inventario::S().Dragging);
    ReleaseAt(BoxCentre(1));
    MoveTo(BoxCentre(0));
    PressAt(BoxCentre(0));
    EXPECT_EQ(Inventario::S().ItemDragged, vela);
}

}  // namespace
}  // namespace wag::test
