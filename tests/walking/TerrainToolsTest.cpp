// The developer tools of the walk grids: the rows of the content tables written from a room's
// maps and footprint caches, the savers that write them to the storage folder, and the overlay.
#include "WalkFixture.h"

#include "platform/services/Storage.h"
#include "shell/DebugFlags.h"
#include "world/TerrainTools.h"

namespace wag::test {
namespace {

class Tools : public WalkTest {
protected:
    void SetUp() override {
        WalkTest::SetUp();
        WalkTableFile::storage = &storage;
    }
    void TearDown() override {
        WalkTableFile::storage = nullptr;
        WalkTest::TearDown();
    }
    // A room of 2 rows and 3 columns whose cells 2, 3 and 5 are walkable (all of them floor).
    Scene* SmallRoom(const std::string& id) {
        Clip* clip = root->addChild(Clip::create(Engine::SceneMovieName(id)));
        Box(*clip, "mcWalkRange", 0, 0, 20, 9);
        Scene* s = Engine::AddScene(id, clip, "");
        s->CellWidth = 7;
        s->CellHeight = 5;
        InitMap(*s);
        for (int n : {2, 3, 5}) s->WalkMap.Set((n - 1) / 3, (n - 1) % 3, true);
        for (int n = 1; n <= 6; ++n) s->TerrainMap.Set((n - 1) / 3, (n - 1) % 3, true);
        return s;
    }
    MemoryStorage storage;
};

TEST_F(Tools, TerrainRowHoldsBothToggleLists) {
    Scene* s = SmallRoom("CUARTO_CHICO");
    EXPECT_EQ(TerrainMapRow(*s), "AddTerrainMap('CUARTO_CHICO',[2,4,5,6,-1],[1,-1]);");
    s->WalkMap = WalkGrid(2, 3);
    EXPECT_EQ(TerrainMapRow(*s), "AddTerrainMap('CUARTO_CHICO',[-1],[1,-1]);") << "no walkable cell";
}

TEST_F(Tools, BaseRowsOnlyForValidCachesOfProps) {
    Scene* s = MakeRoom("CUARTO_TEST");
    Item* box = Prop("CAJA", 14, 10, 14, 10);
    Item* chair = Prop("SILLA", 42, 10, 7, 5);
    BlockItemBase(*s, *box, true, true);
    chair->PerformBaseCache = false;
    BlockItemBase(*s, *chair, true, true);
    EXPECT_EQ(ItemBaseRows(*s), "AddItemBaseCache('CAJA','2;2;2|3;2;2');\r\n");
}

TEST_F(Tools, SaversWriteEveryRoomThenFinishLoading) {
    Scene* a = SmallRoom("CUARTO_UNO");
    SmallRoom("CUARTO_DOS");
    E().curScene = a;
    Item* box = Prop("CAJA", 0, 0, 7, 5);
    BlockItemBase(*a, *box, true, true);
    bool finished = false;
    Engine::Services().LoadingFinished = [&] { finished = true; };
    E().TerrainSaveState = 1;
    SaveTerrainData(1);
    EXPECT_EQ(E().TerrainSaveState, 2);
    EXPECT_EQ(E().ItemBaseSaveState, 1);
    SaveItemBase(1);
    EXPECT_EQ(E().ItemBaseSaveState, 2);
    EXPECT_TRUE(finished);
    EXPECT_EQ(storage.read(WalkTableFile::name).value_or(""),
              "AddTerrainMap('CUARTO_UNO',[2,4,5,6,-1],[1,-1]);\r\n"
              "AddTerrainMap('CUARTO_DOS',[2,4,5,6,-1],[1,-1]);\r\n"
              "AddItemBaseCache('CAJA','0;0;1');\r\n");
}

TEST_F(Tools, FailedWriteEndsTheSaverAndLoadingStillFinishes) {
    SmallRoom("CUARTO_UNO");
    SmallRoom("CUARTO_DOS");
    WalkTableFile::storage = nullptr;
    bool finished = false;
    Engine::Services().LoadingFinished = [&] { finished = true; };
    SaveTerrainData(1);
    EXPECT_TRUE(LoggedPart("No se pudo grabar el terreno"));
    EXPECT_EQ(E().TerrainSaveScene, 3);
    SaveItemBase(1);  // no cached base anywhere: nothing to write, nothing fails
    EXPECT_TRUE(finished);
    EXPECT_TRUE(LoggedPart("Terminoooooo de grabar los terrenos de cache!!!!"));
}

TEST_F(Tools, OverlayDrawsEveryCellOnlyWhenAskedTo) {
    Scene* s = MakeRoom("CUARTO_TEST");
    Clip* range = s->Movie->getChildByName("mcWalkRange");
    ShowMap(false);
    Clip* overlay = s->WalkMapOverlay.get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->graphics.empty());
    EXPECT_DOUBLE_EQ(range->alpha, 0.7);
    EXPECT_TRUE(LoggedPart("Para mostrar el mapa debe usar el parámetro Force en true"));
    s->WalkMap.Set(0, 0, false);
    ShowMap(true);
    ASSERT_EQ(s->WalkMapOverlay.get(), overlay) << "made once per room";
    EXPECT_EQ(s->Movie->getChildAt(s->Movie->numChildren() - 1), overlay);
    EXPECT_FALSE(overlay->mouseEnabled);
    int red = 0, green = 0;
    for (const DrawCommand& d : overlay->graphics.commands())
        if (d.kind == DrawCommand::BeginFill) (d.rgb == 0xCC0000 ? red : green) += 1;
    EXPECT_EQ(red, 1);
    EXPECT_EQ(green, 99);
    HideMap();
    EXPECT_DOUBLE_EQ(range->alpha, 0);
    EXPECT_EQ(s->Movie->getChildByName("WalkMapOverlay"), nullptr);
}

}  // namespace
}  // namespace wag::test
