// What a box of the bar shows for each thing of the game that can be carried: its picture and
// none of the clip's helper parts (front zones, footprints, the point where a hero stands, the
// speech anchor) that the room hides and the player never sees. A helper on the box's frame is
// drawn in the box unless something hides it, and hidden or not it counts in the size the copy
// is scaled to, so the picture shrinks and moves off the middle.
#include "RoomGameFixture.h"

namespace wag::test {
namespace {

class InventoryBoxPictureTest : public RoomGameTest {};

TEST_F(InventoryBoxPictureTest, EveryCarriedThingShowsItsPictureWithoutHelperParts) {
    ASSERT_EQ(NewGame(), "");
    Clip* show = Inventario::S().ShowBoxes.empty() ? nullptr : Inventario::S().ShowBoxes[0].get();
    ASSERT_TRUE(show) << "no first box";
    int looked = 0;
    for (Item* item : Engine::S().Items) {
        Clip* clip = item->Movie.get();
        if (!clip || !clip->symbol() || !clip->symbol()->findLabel("Inventory")) continue;
        SCOPED_TRACE(item->ID);
        Inventario::AddItem(item);
        Inventario::ShowItemInBox(0, 0);
        Clip* shown = Inventario::S().ShowBoxMovies[0].get();
        ASSERT_TRUE(shown) << "the box shows nothing";
        ++looked;
        for (const char* helper : {"mcFront", "mcBase", "mcYBase", "mcTarget", "mcPanel", "mcSincro", "mcRoll"})
            EXPECT_FALSE(shown->getChildByName(helper)) << helper << " is in the box";
    }
    EXPECT_GT(looked, 40) << "the game's carried things";
}

}  // namespace
}  // namespace wag::test
