// The inventory's list and boxes in the test room: newest first after the priority places,
// stacks up to 99 with their counter, dropping (also of an item no box shows), re-adding,
// inserting and the owner filter.
#include "RoomFixture.h"
#include "world/ClipUtil.h"
#include "world/Costume.h"

namespace wag::test {
namespace {

class InventoryTest : public RoomTest {
protected:
    std::vector<std::string> Shown() const {
        std::vector<std::string> ids;
        for (int n = 0; n < Inventario::S().nBoxes; ++n)
            if (Item* i = InBox(n)) ids.push_back(i->ID);
        return ids;
    }
    static std::string Counter(int box) {
        Clip* c = Inventario::Box(box)->getChildByName("txtCounter");
        return c->visible ? c->textField()->text : std::string();
    }
    // A character clip of the room controls it (the owner filter reads its name).
    void ControlledBy(const std::string& movieName) {
        Clip* c = scene->Movie->addChild(Clip::create(movieName));
        scene->Personaje = c->ref();
    }
};

TEST_F(InventoryTest, TheBoxesRegisterFromTheRootAndAnItemGoesInWithItsPicture) {
    EXPECT_EQ(Inventario::S().nBoxes, 13);
    Inventario::AddItem(llave);
    EXPECT_TRUE(llave->InInventory);
    EXPECT_FALSE(llave->Movie->visible);
    EXPECT_EQ(llave->BoxIndex, 0);
    Clip* shown = llave->InvMovie.get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name, "mcLlave_x");
    EXPECT_EQ(shown->currentLabel(), "Inventory");
    // The picture fills the show box.
    const Rect box = Inventario::S().ShowBoxes[0]->getBounds(nullptr);
    const Rect pic = shown->getBounds(nullptr);
    EXPECT_NEAR(pic.x, box.x, 1e-6);
    EXPECT_NEAR(pic.width, box.width, 1e-6);
    EXPECT_EQ(Inventario::S().DragBoxMovies[0]->name, "mcLlave_y");
    EXPECT_TRUE(Inventario::Box(0)->getChildByName("mcFondo")->visible);
    EXPECT_FALSE(Inventario::Box(1)->getChildByName("mcFondo")->visible);
}

// Every box's picture and carried copy are scaled to the show box exactly as setWidth and then
// setHeight scale a copy made the same way, and so fill it both ways.
TEST_F(InventoryTest, EachBoxsCopiesAreScaledToTheShowBoxAsSetWidthAndSetHeightScaleThem) {
    for (Item* item : {cofre, baul, puerta, llave, vela}) Inventario::AddItem(item);
    const InventarioState& inv = Inventario::S();
    ASSERT_GE(inv.nBoxesVisible, 3);
    for (int n = 0; n < inv.nBoxesVisible; ++n) {
        SCOPED_TRACE("box " + std::to_string(n));
        Item* item = InBox(n);
        ASSERT_NE(item, nullptr);
        Clip* show = inv.ShowBoxes[n].get();
        Clip* shown = inv.ShowBoxMovies[n].get();
        Clip* carried = inv.DragBoxMovies[n].get();
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(carried, nullptr);
        // What the copies are fitted to: the show box before its picture went in.
        const ClipPtr picture = show->removeChild(shown);
        const Rect size = show->getBounds(show);
        show->addChild(picture);

        ClipPtr ref = Clip::fromSymbol(*item->Movie->symbol(), "reference");
        ref->runFirstFrame();
        if (HasLabel(*ref, "Inventory")) ref->gotoAndStop("Inventory");
        ref->stop();
        if (size.width > 0 && ref->width() > 0) ref->setWidth(size.width);
        if (size.height > 0 && ref->height() > 0) ref->setHeight(size.height);
        for (Clip* copy : {shown, carried}) {
            EXPECT_EQ(copy->scaleX, ref->scaleX);
            EXPECT_EQ(copy->scaleY, ref->scaleY);
        }
        const Rect pic = shown->getBounds(show);
        EXPECT_NEAR(pic.width, size.width, 1e-6);
        EXPECT_NEAR(pic.height, size.height, 1e-6);
    }
}

// Art with no width (an upright stroke) keeps its width scale and is fitted to the box's height.
TEST_F(InventoryTest, ArtWithNoWidthIsFittedInHeightOnly) {
    SymbolDef graph;
    graph.name = "TestUprightGraph";
    graph.shapes.push_back({1, 1, {}});
    graph.shapes.back().graphics.beginFill(0x404040);
    graph.shapes.back().graphics.drawRect(10, 0, 0, 40);
    library.add(std::move(graph));
    SymbolDef art;
    art.name = "TestUprightItem";
    art.labels.push_back({"Inventory", 1});
    ChildPlacement p;
    p.name = "mcGraph";
    p.symbol = "TestUprightGraph";
    art.children.push_back(p);
    const SymbolDef& sym = library.add(std::move(art));
    Clip* clip = scene->Movie->addChild(Clip::fromSymbol(sym, "mcVara"));
    Item* vara = Engine::AddItem(clip, "VARA", "W");
    Inventario::AddItem(vara);
    ASSERT_TRUE(vara->InInventory);
    Clip* shown = vara->InvMovie.get();
    ASSERT_NE(shown, nullptr);
    Clip* show = Inventario::S().ShowBoxes[0].get();
    const ClipPtr picture = show->removeChild(shown);
    const Rect size = show->getBounds(show);
    show->addChild(picture);
    EXPECT_EQ(shown->scaleX, 1);
    EXPECT_EQ(shown->scaleY, size.height / 40);
}

TEST_F(InventoryTest, AnItemWithoutAnInventoryFrameIsRefused) {
    Clip* bare = scene->Movie->addChild(Clip::create("mcPiedra"));
    bare->graphics.beginFill(0x808080);
    bare->graphics.drawRect(0, 0, 10, 10);
    Item* piedra = Engine::AddItem(bare, "PIEDRA", "W");
    Inventario::AddItem(piedra);
    EXPECT_FALSE(piedra->InInventory);
    EXPECT_TRUE(LoggedLine("FATAL ERROR: El movie:mcPiedrano tiene el frame 'Inventory'"));
}

// Priority places first (first, second, third), then the others newest first.
struct OrderCase {
    std::vector<std::pair<std::string, int>> added;  // ID and priority place (0 none), in order
    std::vector<std::string> shown;
};

class OrderTest : public InventoryTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(OrderTest, BoxesShowPriorityPlacesThenNewestFirst) {
    for (const auto& [id, place] : GetParam().added) {
        Item* item = Engine::FindItem(id);
        ASSERT_NE(item, nullptr) << id;
        item->AlwaysFirstInInventory = place == 1;
        item->AlwaysSecondInInventory = place == 2;
        item->AlwaysThirdInInventory = place == 3;
        Inventario::AddItem(item);
    }
    EXPECT_EQ(Shown(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Places, OrderTest,
    ::testing::Values(OrderCase{{{"LLAVE", 0}, {"VELA", 0}, {"COFRE", 0}}, {"COFRE", "VELA", "LLAVE"}},
                      OrderCase{{{"LLAVE", 1}, {"VELA", 0}, {"COFRE", 0}}, {"LLAVE", "COFRE", "VELA"}},
                      OrderCase{{{"LLAVE", 3}, {"VELA", 2}, {"COFRE", 1}, {"BAUL", 0}},
                                {"COFRE", "VELA", "LLAVE", "BAUL"}},
                      OrderCase{{{"LLAVE", 2}, {"VELA", 0}, {"COFRE", 2}}, {"COFRE", "LLAVE", "VELA"}}));

TEST_F(InventoryTest, AStackGrowsInPlaceShowsItsCountFromTwoAndStopsAt99) {
    Inventario::AddItem(vela);
    Inventario::AddItem(llave);
    EXPECT_EQ(Counter(1), "");
    Inventario::AddItem(vela);
    EXPECT_EQ(vela->InvMultipleCount, 2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"LLAVE", "VELA"})) << "a stack does not move to the front";
    EXPECT_EQ(Counter(1), "2");
    for (int k = 0; k < 120; ++k) Inventario::AddItem(vela);
    EXPECT_EQ(vela->InvMultipleCount, Inventario::MAX_MULTIPLE_COUNT);
    EXPECT_EQ(Counter(1), "99");
    EXPECT_EQ(Inventario::S().nItems, 2);
}

TEST_F(InventoryTest, DroppingAStackOfThreeTakesThreeDropsAndThenWarns) {
    for (int k = 0; k < 3; ++k) Inventario::AddItem(vela);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(vela->InInventory) << k;
        Inventario::DropItem(vela);
    }
    EXPECT_TRUE(vela->Used);
    EXPECT_FALSE(vela->InInventory);
    EXPECT_EQ(Inventario::FindBox(vela), -1);
    Inventario::DropItem(vela);
    EXPECT_TRUE(LoggedLine("WARNING!!!!!! DROP TIEM : El item VELA no esta en el Inventario"));
}

TEST_F(InventoryTest, DroppingAStackThatTheOwnerFilterHidesCountsItDownToo) {
    ControlledBy("mcWagbert");
    Inventario::AddItem(vela, true, "mcLanko");
    Inventario::AddItem(vela);
    ASSERT_EQ(vela->InvMultipleCount, 2);
    vela->ForceOwner = true;
    Inventario::FillBoxes(0, 0);
    ASSERT_EQ(Inventario::FindBox(vela), -1);

    Inventario::DropItem(vela);
    EXPECT_EQ(vela->InvMultipleCount, 1);
    EXPECT_TRUE(vela->InInventory);
    EXPECT_FALSE(vela->Used) << "one candle is still carried";
    Inventario::DropItem(vela);
    EXPECT_EQ(vela->InvMultipleCount, 0);
    EXPECT_TRUE(vela->Used);
    EXPECT_FALSE(vela->InInventory);
}

TEST_F(InventoryTest, AUsedItemComesBackAtTheFrontOrAtItsOldPlace) {
    Inventario::AddItem(llave);
    Inventario::AddItem(cofre);
    Inventario::AddItem(baul);
    Inventario::DropItem(llave);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"BAUL", "COFRE"}));
    Inventario::AddItem(llave, false);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"BAUL", "COFRE", "LLAVE"}));
    Inventario::DropItem(llave);
    Inventario::AddItem(llave);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"LLAVE", "BAUL", "COFRE"}));
    EXPECT_EQ(Inventario::S().nItems, 3);
}

TEST_F(InventoryTest, InsertingBeforeAnItemShiftsItAndTheOnesAfter) {
    Inventario::AddItem(llave);
    Inventario::AddItem(cofre);  // COFRE, LLAVE
    Inventario::InsertItemAt(vela, "LLAVE");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"COFRE", "VELA", "LLAVE"}));
    EXPECT_EQ(Inventario::S().nItems, 3);
    EXPECT_TRUE(vela->Movie->visible) << "inserting leaves the scene clip alone";
    Inventario::InsertItemAt(baul, "NADA");
    EXPECT_EQ(Shown().front(), "BAUL");
}

TEST_F(InventoryTest, TheOwnerFilterShowsForcedItemsOnlyToTheirOwner) {
    ControlledBy("mcWagbert");
    Inventario::AddItem(llave);                    // owned by Wagbert
    Inventario::AddItem(cofre, true, "mcLanko");   // Lanko's, not forced
    Inventario::AddItem(vela, true, "mcLanko");    // Lanko's, forced below
    vela->ForceOwner = true;
    Inventario::FillBoxes(0, 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"COFRE", "LLAVE"}));
    Inventario::S().DisplayOwner = true;
    Inventario::FillBoxes(0, 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"LLAVE"}));
    EXPECT_TRUE(Inventario::IsOwnedBy("mcWagbert", llave));
    EXPECT_FALSE(Inventario::IsOwnedBy("mcWagbert", cofre));
}

TEST_F(InventoryTest, PurgingAUsedItemTakesItOutOfTheList) {
    Inventario::AddItem(llave);
    Inventario::AddItem(cofre);
    Inventario::DropItem(llave);
    Inventario::PurgeUsedItem(llave);
    EXPECT_EQ(Inventario::S().nItems, 1);
    EXPECT_FALSE(llave->Used);
    EXPECT_FALSE(llave->InInventory);
    EXPECT_EQ(Inventario::BoxFields(0)->ListIndex, 0);
    Inventario::PurgeUsedItem(cofre);  // not used: stays
    EXPECT_EQ(Inventario::S().nItems, 1);
}

// A costume part of an item in the inventory is kept on the copies its box shows (the picture and
// the carried copy), which the inventory names after the item's clip with suffixes of its own.
TEST_F(InventoryTest, ACostumePartFollowsItsFlagOnBothCopiesOfTheItemsBox) {
    Costume::Install(Engine::Services());
    Costume::AddDisfraz(*llave, "mcGraph", "DONTHAVE@LLAVE_OXIDADA");
    Inventario::AddItem(cofre);
    Engine::S().Actions.push_back("LLAVE_OXIDADA");
    Inventario::AddItem(llave);  // box 0; showing it in the box refreshes its parts
    ASSERT_EQ(llave->BoxIndex, 0);
    Clip* shown = Inventario::S().ShowBoxMovies[0].get();
    Clip* carried = Inventario::S().DragBoxMovies[0].get();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(carried, nullptr);
    Clip* own = Graph(llave);
    EXPECT_FALSE(shown->getChildByName("mcGraph")->visible);
    EXPECT_FALSE(carried->getChildByName("mcGraph")->visible);
    EXPECT_TRUE(own->visible) << "the hidden scene clip is left as it was";
    EXPECT_TRUE(Inventario::S().ShowBoxMovies[1]->getChildByName("mcGraph")->visible) << "the other box's item";

    Engine::S().Actions.clear();
    Costume::RefreshDisguises("TEST", true);
    EXPECT_TRUE(shown->getChildByName("mcGraph")->visible);
    EXPECT_TRUE(carried->getChildByName("mcGraph")->visible);
}

TEST_F(InventoryTest, HidingTheInventoryHidesBarAndBoxesAndCancelsASelection) {
    Inventario::AddItem(llave);
    Tap(BoxCentre(0));
    ASSERT_TRUE(Inventario::S().Dragging);
    Inventario::SetVisible(false);
    EXPECT_FALSE(root->getChildByName("mcFondoInventario")->visible);
    EXPECT_FALSE(Inventario::Box(0)->visible);
    EXPECT_FALSE(Inventario::S().Dragging);
    EXPECT_FALSE(Inventario::S().Visible);
}

// A used item's box shows another item afterwards: the used item's parts stay off that item's
// copies.
TEST_F(InventoryTest, AUsedItemsCostumePartLeavesTheBoxItUsedToFillAlone) {
    Costume::Install(Engine::Services());
    Costume::AddDisfraz(*llave, "mcGraph", "DONTHAVE@LLAVE_OXIDADA");
    Inventario::AddItem(cofre);
    Inventario::AddItem(llave);  // box 0
    ASSERT_EQ(llave->BoxIndex, 0);
    Inventario::DropItem(llave);
    ASSERT_EQ(InBox(0), cofre);
    Engine::S().Actions.push_back("LLAVE_OXIDADA");
    Costume::RefreshDisguises("TEST", true);
    EXPECT_TRUE(Inventario::S().ShowBoxMovies[0]->getChildByName("mcGraph")->visible);
    EXPECT_TRUE(Inventario::S().DragBoxMovies[0]->getChildByName("mcGraph")->visible);
}

// Adding again an item that is first in the list, carried or used, keeps exactly one entry of it.
TEST_F(InventoryTest, AddingAgainTheFirstItemKeepsItOnceAtTheFront) {
    Inventario::AddItem(cofre);
    Inventario::AddItem(llave);
    Inventario::AddItem(llave);  // carried and first
    EXPECT_EQ(Shown(), (std::vector<std::string>{"LLAVE", "COFRE"}));
    EXPECT_EQ(Inventario::S().nItems, 2);

    Inventario::AddItem(baul);
    Inventario::DropItem(baul);  // used, still first in the list
    Inventario::AddItem(baul);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"BAUL", "LLAVE", "COFRE"}));
    EXPECT_EQ(Inventario::S().nItems, 3);
    EXPECT_TRUE(baul->InInventory);
    EXPECT_FALSE(baul->Used);
}

// Putting back, before another item, an item that was used takes up its old entry as adding does:
// one entry, no longer used, shown by the bar and usable again.
TEST_F(InventoryTest, AUsedItemPutBackBeforeAnotherShowsOnceAndCanBeUsedAgain) {
    Inventario::AddItem(llave);
    Inventario::AddItem(cofre);  // COFRE, LLAVE
    Inventario::DropItem(llave);
    Inventario::InsertItemAt(llave, "COFRE");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"LLAVE", "COFRE"}));
    EXPECT_EQ(Inventario::S().nItems, 2);
    EXPECT_FALSE(llave->Used);
    Inventario::DropItem(llave);
    EXPECT_FALSE(llave->InInventory);
}

// A carried item put before another moves there, from before it or after it, and stays listed once.
TEST_F(InventoryTest, ACarriedItemPutBeforeAnotherMovesThereOnce) {
    Inventario::AddItem(llave);
    Inventario::AddItem(cofre);
    Inventario::AddItem(baul);  // BAUL, COFRE, LLAVE
    Inventario::InsertItemAt(baul, "LLAVE");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"COFRE", "BAUL", "LLAVE"}));
    Inventario::InsertItemAt(llave, "COFRE");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"LLAVE", "COFRE", "BAUL"}));
    EXPECT_EQ(Inventario::S().nItems, 3);
}

// A carried item that no box shows any more, because the owner filter hides it or the bar shows
// a later page, has left its box to another item: its costume parts stay off that item's copies,
// and a task that puts it in the hand picks up nothing rather than the other item. Shown again,
// it takes its parts into its new box.
enum class Leaves { OwnerFilter, LaterPage };
class ItemLeavesItsBoxTest : public InventoryTest, public ::testing::WithParamInterface<Leaves> {};

TEST_P(ItemLeavesItsBoxTest, TheBoxsNewItemKeepsItsOwnPictureAndCannotBeTakenForIt) {
    Costume::Install(Engine::Services());
    Costume::AddDisfraz(*llave, "mcGraph", "DONTHAVE@LLAVE_OXIDADA");
    Inventario::AddItem(cofre);
    Inventario::AddItem(llave);  // LLAVE in box 0, COFRE in box 1
    ASSERT_EQ(llave->BoxIndex, 0);
    Engine::S().Actions.push_back("LLAVE_OXIDADA");  // the key's part hides its picture
    if (GetParam() == Leaves::OwnerFilter) {
        ControlledBy("mcWagbert");
        llave->Owner = "mcLanko";
        llave->ForceOwner = true;
        Inventario::FillBoxes(0, 0);
    } else {
        Inventario::FillBoxes(0, 1);  // as the next-page arrow fills the bar
    }
    ASSERT_EQ(InBox(0), cofre);
    ASSERT_EQ(Inventario::FindBox(llave), -1);
    Costume::RefreshDisguises("TEST", true);
    EXPECT_TRUE(Inventario::S().ShowBoxMovies[0]->getChildByName("mcGraph")->visible) << "the chest's picture";
    EXPECT_TRUE(Inventario::S().DragBoxMovies[0]->getChildByName("mcGraph")->visible) << "the chest's carried copy";

    Friend* f = llave->AddFriend("TEST_DRAG");
    Task* drag = f->AddTask("T", "DRAG_ITEM", "ITEM", Value(), "START");
    drag->ItemName = "LLAVE";
    StartFlow(drag);
    Frames(2);
    EXPECT_NE(Inventario::S().ItemDragged, cofre) << "the chest was put in the hand for the key";

    llave->ForceOwner = false;
    Inventario::FillBoxes(0, 0);
    ASSERT_EQ(Inventario::FindBox(llave), 0);
    EXPECT_FALSE(Inventario::S().ShowBoxMovies[0]->getChildByName("mcGraph")->visible) << "the key's part, in its box";
    EXPECT_TRUE(Inventario::S().ShowBoxMovies[1]->getChildByName("mcGraph")->visible);
}

INSTANTIATE_TEST_SUITE_P(Ways, ItemLeavesItsBoxTest, ::testing::Values(Leaves::OwnerFilter, Leaves::LaterPage),
                         [](const auto& info) {
                             return info.param == Leaves::OwnerFilter ? std::string("OwnerFilter")
                                                                      : std::string("LaterPage");
                         });

}  // namespace
}  // namespace wag::test
