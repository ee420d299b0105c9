// The room's own operations (pointer marks, look-ups, the controlled character and its input
// settings, the ambient sound) and an item's front zones and front line.
#include "RoomFixture.h"
#include "fixtures/LogLines.h"
#include "tasks/MovieCharacter.h"
#include "world/CharacterRegistry.h"

namespace wag::test {
namespace {

// Drives one prepared test room through its operations and reads the results back from item
// fields, clip flags and the log. The first fixture adds characters to the room, the second builds
// a table with front zones at known coordinates and asks IsInFront about rectangles around it, and
// the last checks footprint text and proximity mirrors. Engine::S() is shared state, so tests set
// the flags they depend on before the call they check. Clips are drawn before Engine::AddItem,
// because registration already counts their front zones.
class SceneRoomTest : public RoomTest {
protected:
    // A character clip of the test room: a drawing with a block, registered as an item.
    Item* Character(const std::string& id, double x) {
        // The clip's origin is at the feet: the drawing ends at local y 0 and the block covers the
        // last 10 units. At x 100 the block therefore spans x 90 to 110 and y 410 to 420.
        Clip* c = scene->Movie->addChild(Clip::create("mc" + id));
        c->x = x;
        c->y = 420;
        Clip* graph = c->addChild(Clip::create("mcGraph"));
        graph->graphics.beginFill(0x3060a0);
        graph->graphics.drawRect(-15, -60, 30, 60);
        graph->graphics.endFill();
        Clip* block = c->addChild(Clip::create("mcBlock"));
        block->graphics.beginFill(0);
        block->graphics.drawRect(-10, -10, 20, 10);
        block->graphics.endFill();
        Item* item = Engine::AddItem(c, id, "W");
        LinkMovieCharacter(*item);
        // Handlers are attached up front so that ChangeCharacter has something to take away.
        // Otherwise a character that lost them would look like one that never had any.
        item->AddMouseEvents();
        return item;
    }
};

// The two library symbols play the part of timeline clips. Disabling takes both mouseEnabled and
// mouseChildren from the one without a mark.
TEST_F(SceneRoomTest, OnlyMarkedTimelineChildrenTakeThePointerAgainAfterTheRoomScript) {
    Clip* sceneClip = scene->Movie.get();
    Clip* marked = sceneClip->addChild(Clip::fromSymbol(*library.find("CofreGraph"), "mcMarcado"));
    Clip* unmarked = sceneClip->addChild(Clip::fromSymbol(*library.find("CofreGraph"), "mcSinMarca"));
    Clip* byCode = sceneClip->addChild(Clip::create("mcPorCodigo"));
    marked->setProp("MouseMark", true);
    scene->DisableUnmarkedClips();
    EXPECT_TRUE(marked->mouseEnabled);
    EXPECT_FALSE(unmarked->mouseEnabled);
    EXPECT_FALSE(unmarked->mouseChildren);
    EXPECT_TRUE(byCode->mouseEnabled) << "only clips of the document's timelines are looked at";
    // Switched off by hand, so the check after EnableMarkedClips passes only if that call turns
    // the clip on again.
    marked->mouseEnabled = false;
    unmarked->setProp("MouseMark", false);
    scene->EnableMarkedClips();
    EXPECT_TRUE(marked->mouseEnabled);
    EXPECT_FALSE(unmarked->mouseEnabled) << "a mark that is false keeps what the clip had";
}

// FindItemByMovie takes a clip's own name, while FindClip walks a path with "/" between parent and
// child. Both answer a miss with nullptr, and the path look-up logs the whole path it was given.
TEST_F(SceneRoomTest, LookUpsByClipNameAndPath) {
    EXPECT_EQ(scene->FindItemByMovie("mcCofre"), cofre);
    EXPECT_EQ(scene->FindItemByMovie("mcNada"), nullptr);
    EXPECT_EQ(scene->FindClip("mcPuerta/mcGraph"), Graph(puerta));
    EXPECT_EQ(scene->FindClip("mcPuerta/mcNada"), nullptr);
    EXPECT_TRUE(LoggedLine("WARNING!!: El nombre: mcPuerta/mcNada no es un clip de la escena mcCuartoPrueba"));
    // Only items with a clip count as taken.
    EXPECT_FALSE(scene->ItemAlreadyAdded(Clip::create("mcOtro").get(), "INIT"));
    // The clip passed in is new and belongs to no item, so the match is on the ID alone. The
    // temporary lives until the end of the statement, so its raw pointer must not be used later.
    EXPECT_TRUE(scene->ItemAlreadyAdded(Clip::create("mcOtro").get(), "COFRE"));
}

// The count is taken before and after the miss, which shows that a hit logs nothing.
TEST_F(SceneRoomTest, LookingUpAnItemByIdLogsAMissOnce) {
    EXPECT_EQ(scene->FindItem("COFRE"), cofre);
    EXPECT_EQ(CountLoggedLines("NO SE ENCONTRO EL ITEM"), 0);
    EXPECT_EQ(scene->FindItem("cofre"), nullptr) << "IDs compare exactly";
    EXPECT_EQ(CountLoggedLines("FATAL ERROR ... NO SE ENCONTRO EL ITEM: cofre EN LA ESCENA: CUARTO_PRUEBA"), 1);
}

TEST_F(SceneRoomTest, TheGraphItemsAreThePropsWithAGraphicAndNotTheFloor) {
    std::vector<std::string> ids;
    for (Item* i : scene->GraphItems) ids.push_back(i->ID);
    // The comparison includes the order, so adding or moving a prop with a graphic in the shared
    // room changes this list.
    EXPECT_EQ(ids, (std::vector<std::string>{"COFRE", "BAUL", "PUERTA", "RELOJ", "LLAVE", "VELA"}));
    EXPECT_EQ(scene->RefreshGraphItems(), 0);
    ASSERT_TRUE(cofre->GraphRect.has_value());
    EXPECT_NEAR(cofre->GraphRect->x, 200 - 50 - 1.5, 1e-6);
}

// Control passes from one character to the other: the new one loses its pointer handlers and the
// previous one gets them back. CurCharacter, CurCharacterItem, Personaje and the ActiveCharacter
// flags have to change together.
TEST_F(SceneRoomTest, ChangingTheControlledCharacterMovesThePointerHandlers) {
    Item* wagbert = Character("WAGBERT", 100);
    Item* lanko = Character("LANKO", 900);
    scene->ChangeCharacter("WAGBERT", true, false);
    EXPECT_EQ(scene->CurCharacterItem, wagbert);
    EXPECT_TRUE(wagbert->ActiveCharacter);
    EXPECT_FALSE(wagbert->HasMouseEvents) << "the controlled character cannot be clicked";
    EXPECT_TRUE(lanko->HasMouseEvents);

    scene->ChangeCharacter("LANKO", true, false);
    EXPECT_EQ(scene->CurCharacter, "LANKO");
    EXPECT_EQ(scene->Personaje.get(), lanko->Movie.get());
    EXPECT_FALSE(wagbert->ActiveCharacter);
    EXPECT_TRUE(wagbert->HasMouseEvents);
    EXPECT_FALSE(lanko->HasMouseEvents);

    // An unknown ID is logged and leaves the current character in control, rather than leaving the
    // room without one.
    scene->ChangeCharacter("NADIE", true, false);
    EXPECT_TRUE(LoggedLine("CHANGECHARACTER .... NO EXISTE EL ITEM : NADIE"));
    EXPECT_EQ(scene->CurCharacterItem, lanko);

    scene->DeactivateCharacter();
    EXPECT_EQ(scene->CurCharacterItem, nullptr);
    EXPECT_TRUE(scene->CurCharacter.empty());
    EXPECT_FALSE(lanko->ActiveCharacter);
}

// The settings live in the character's MovieCharacter record. The first change of character runs
// with the mode off and must leave the engine's values alone, although the record is already
// filled.
TEST_F(SceneRoomTest, TheCharactersInputSettingsReachTheEngineOnlyInPerCharacterMode) {
    Item* wagbert = Character("WAGBERT", 100);
    MovieCharacter* record = Engine::FindMovieCharacterOf(wagbert);
    ASSERT_NE(record, nullptr);
    record->WalkBlocked = true;
    record->EnabledInventoryItems = "LLAVE";
    record->DisabledInventoryDragItems = "COFRE";
    scene->ChangeCharacter("WAGBERT", true, false);
    EXPECT_FALSE(Engine::S().WalkBlocked);
    EXPECT_EQ(Engine::S().DraggableItems, "");

    // With the mode on, the record's EnabledInventoryItems arrives as the engine's DraggableItems.
    // Naming the character already in control must still copy the settings, and must not give it
    // back its handlers.
    Engine::S().MouseStateCharacterMode = true;
    scene->ChangeCharacter("WAGBERT", true, false);  // the same character: settings only
    EXPECT_TRUE(Engine::S().WalkBlocked);
    EXPECT_EQ(Engine::S().DraggableItems, "LLAVE");
    EXPECT_EQ(Engine::S().DisabledInventoryDragItems, "COFRE");
    EXPECT_FALSE(wagbert->HasMouseEvents);
}

TEST_F(SceneRoomTest, OnlyTheCurrentRoomStopsItsAmbientSound) {
    Clip* other = root->addChild(Clip::create("mcCuartoOtro"));
    Scene* otro = Engine::AddScene("CUARTO_OTRO", other, "viento");
    Engine::S().curScene = scene;
    // The flag is set by hand and serves as the witness: the other room's call must leave it true,
    // and the current room's call must clear it.
    Engine::S().PlayingSceneMusic = true;
    otro->StopAmbientSound();
    EXPECT_TRUE(LoggedLine("La escena :CUARTO_OTRO no es la actual, no puede detener su sonido ambiental"));
    EXPECT_TRUE(Engine::S().PlayingSceneMusic);
    scene->StopAmbientSound();
    EXPECT_FALSE(Engine::S().PlayingSceneMusic);
    // Storing a new sound name works for a room that is not the current one; only stopping is
    // refused.
    otro->SetAmbientSound("lluvia");
    EXPECT_EQ(otro->AmbientalSound, "lluvia");
}

// Front zones as children of a prop's "mcFront" (rectangles given by their corners).
class FrontLineTest : public RoomTest {
protected:
    // The prop's clip stays at the origin, so zone and drawing coordinates are also room
    // coordinates. The drawing spans x 100 to 300 and y 150 to 350, and zones are named from
    // mcFront1 upwards.
    Item* PropWithZones(const std::vector<Rect>& zones) {
        Clip* c = scene->Movie->addChild(Clip::create("mcMesa"));
        Clip* graph = c->addChild(Clip::create("mcGraph"));
        graph->graphics.beginFill(0x806040);
        graph->graphics.drawRect(100, 150, 200, 200);
        graph->graphics.endFill();
        Clip* front = c->addChild(Clip::create("mcFront"));
        for (size_t n = 0; n < zones.size(); ++n) {
            Clip* z = front->addChild(Clip::create("mcFront" + std::to_string(n + 1)));
            z->graphics.beginFill(0);
            z->graphics.drawRect(zones[n].x, zones[n].y, zones[n].width, zones[n].height);
            z->graphics.endFill();
        }
        Item* item = Engine::AddItem(c, "MESA", "W");
        item->UpdateGraphRect();
        return item;
    }
    // A character clip standing at (x, y) with a block ending at its feet.
    Clip* Standing(double x, double y) {
        // No item is registered for this clip. The block is returned because IsInFront takes it,
        // and its bounds run from x-2 to x+2 and from y-4 to y.
        Clip* c = scene->Movie->addChild(Clip::create("mcQuieto"));
        c->x = x;
        c->y = y;
        Clip* block = c->addChild(Clip::create("mcBlock"));
        block->graphics.beginFill(0);
        block->graphics.drawRect(-2, -4, 4, 4);
        block->graphics.endFill();
        return block;
    }
};

// The line is fitted through the zones' lower right corners (100,300), (200,250) and (300,200),
// giving y = 350 - 0.5x. The limits come from other edges: the leftmost zone's left and top (60,
// 280), the largest right edge (300) and the smallest top (180).
TEST_F(FrontLineTest, ThreeZonesGiveALeastSquaresLineThatDecidesOutsideTheZones) {
    Item* mesa = PropWithZones({{60, 280, 40, 20}, {160, 230, 40, 20}, {260, 180, 40, 20}});
    EXPECT_EQ(mesa->nFrontBlocks, 3);
    EXPECT_TRUE(mesa->HasFrontCompuesto);
    EXPECT_NEAR(mesa->Front_m, -0.5, 1e-12);
    EXPECT_NEAR(mesa->Front_b, 350, 1e-9);
    EXPECT_EQ(mesa->ComplexFront_Type, "SLASH");
    EXPECT_DOUBLE_EQ(mesa->Front_xMin, 60);
    EXPECT_DOUBLE_EQ(mesa->Front_yxMin, 280);
    EXPECT_DOUBLE_EQ(mesa->Front_xMax, 300);
    EXPECT_DOUBLE_EQ(mesa->Front_yMin, 180);

    struct Case {
        double x, y;
        bool inFront;
    };
    // All three points lie between zones and above the drawing's bottom, so the line decides. At x
    // 230 it is at 235, so feet at 260 are in front and at 225 behind; at x 120 it is at 290, so
    // 320 is in front.
    for (const Case& c : {Case{230, 260, true}, Case{230, 225, false}, Case{120, 320, true}}) {
        Clip* block = Standing(c.x, c.y);
        const Rect r = block->getBounds(scene->Movie.get());
        EXPECT_EQ(mesa->IsInFront(block, r), c.inFront) << c.x << "," << c.y;
        block->parent()->parent()->removeChild(block->parent());
    }
}

// The rectangles end at 399 and 400 against a zone top of 400, so reaching the edge is enough.
// They lie left of the zone, so x plays no part, and 399 stays behind although the drawing ends at
// 350.
TEST_F(FrontLineTest, OneZoneDecidesByItsTopEdge) {
    Item* mesa = PropWithZones({{100, 400, 50, 20}});
    EXPECT_EQ(mesa->nFrontBlocks, 1);
    EXPECT_FALSE(mesa->IsInFront(nullptr, Rect{0, 389, 10, 10}));
    EXPECT_TRUE(mesa->IsInFront(nullptr, Rect{0, 390, 10, 10}));
}

TEST_F(FrontLineTest, AZoneDrawnStraightIntoTheFrontClipIsItsOneZone) {
    Item* mesa = PropWithZones({});
    Clip* front = mesa->Movie->getChildByName("mcFront");
    front->graphics.beginFill(0);
    front->graphics.drawRect(100, 400, 50, 20);
    front->graphics.endFill();
    // Registration ran while the front clip was still empty, so the new shape counts only after
    // another scan. The same holds for clearing it below, where the scan must bring the count back
    // to 0.
    mesa->ScanFrontBlocks();
    EXPECT_EQ(mesa->nFrontBlocks, 1);
    EXPECT_FALSE(mesa->IsInFront(nullptr, Rect{0, 389, 10, 10}));
    EXPECT_TRUE(mesa->IsInFront(nullptr, Rect{0, 390, 10, 10}));
    // An empty front clip still has no zone.
    front->graphics.clear();
    mesa->ScanFrontBlocks();
    EXPECT_EQ(mesa->nFrontBlocks, 0);
}

// Both zones end at x 150, so the fitted points have no spread in x and the slope is not finite.
// Feet at 320 are above the drawing's bottom at 350, so nothing else puts the character in front.
TEST_F(FrontLineTest, ZonesSharingOneRightEdgeGiveNoLineThatDecides) {
    Item* mesa = PropWithZones({{100, 200, 50, 20}, {120, 250, 30, 20}});
    EXPECT_FALSE(std::isfinite(mesa->Front_m));
    Clip* block = Standing(400, 320);
    EXPECT_FALSE(mesa->IsInFront(block, block->getBounds(scene->Movie.get())));
}

// Below the bottom of the prop's drawing a character is in front, whatever the zones and the
// line say; at that bottom the zones and the line decide.
TEST_F(FrontLineTest, ACharacterWhoseBlockEndsBelowTheDrawingIsInFront) {
    Item* mesa = PropWithZones({{60, 280, 40, 20}, {160, 230, 40, 20}, {260, 180, 40, 20}});
    ASSERT_TRUE(mesa->GraphRect.has_value());
    ASSERT_DOUBLE_EQ(mesa->GraphRect->bottom(), 350);
    struct Case {
        double bottom;
        bool inFront;
    };
    // Left of the zones and, with the line left out, only the drawing's bottom decides.
    for (const Case& c : {Case{351, true}, Case{350, false}}) {
        // The rectangle ends at 351 or 350 and the drawing at 350, so only going past the bottom
        // counts. The third argument leaves out the line, which would run at 348 to 350 over these
        // x values.
        const Rect r{0, c.bottom - 4, 4, 4};
        EXPECT_EQ(mesa->IsInFront(nullptr, r, true), c.inFront) << c.bottom;
    }
}

// An item that names another in its ItemTable answers with that item's zones and line (and the
// no-line flag is not handed on).
TEST_F(FrontLineTest, AnItemTableItemDecidesForTheItemThatNamesIt) {
    Item* mesa = PropWithZones({{60, 280, 40, 20}, {160, 230, 40, 20}, {260, 180, 40, 20}});
    Clip* c = scene->Movie->addChild(Clip::create("mcMantel"));
    Clip* zone = c->addChild(Clip::create("mcFront"))->addChild(Clip::create("mcFront1"));
    zone->graphics.beginFill(0);
    zone->graphics.drawRect(0, 100, 10, 10);  // one zone: in front from y 100 down
    zone->graphics.endFill();
    Item* mantel = Engine::AddItem(c, "MANTEL", "W");
    ASSERT_EQ(mantel->nFrontBlocks, 1);

    // At x 230 the table's line is at 235, so feet at 260 are in front by the line and behind
    // without it. That difference shows below whether the no-line flag was passed on.
    Clip* block = Standing(230, 260);  // above the table's drawing bottom, below its line
    const Rect r = block->getBounds(scene->Movie.get());
    ASSERT_TRUE(mesa->IsInFront(block, r));
    ASSERT_FALSE(mesa->IsInFront(block, r, true));
    const Rect high{0, 50, 4, 4};
    ASSERT_FALSE(mesa->IsInFront(nullptr, high));
    ASSERT_FALSE(mantel->IsInFront(nullptr, high)) << "its own zone starts lower";

    mantel->ItemTable = "MESA";
    mantel->ItemTableObject = mesa;
    EXPECT_TRUE(mantel->IsInFront(block, r, true)) << "the table's line decides";
    // This rectangle ends at 154, past the cloth's own zone top at 100 but above everything that
    // puts a character in front of the table. The two items would answer differently, so false can
    // only be the table's answer.
    const Rect low{0, 150, 4, 4};
    EXPECT_FALSE(mantel->IsInFront(nullptr, low)) << "its own zone would say in front";
}

// PropWithZones attaches no handlers, unlike the character helper, so the removal has nothing to
// detach and must still set MouseEventsRemoved.
TEST_F(FrontLineTest, RemovingHandlersThatWereNeverAttachedStillMarksTheItem) {
    Item* mesa = PropWithZones({});
    EXPECT_FALSE(mesa->HasMouseEvents);
    mesa->RemoveMouseEvents();
    EXPECT_TRUE(mesa->MouseEventsRemoved);
    EXPECT_EQ(mesa->nFrontBlocks, 0);
}

}  // namespace
}  // namespace wag::test

namespace wag::test {
namespace {

class ItemRecordTest : public RoomTest {};

// Each run is written as row;first column;length, with "|" between runs. Cells (5,10) and (5,11)
// become 5;10;2, and the single cell (6,12) becomes 6;12;1. Unzipping into another item shows that
// the text alone carries the cells.
TEST_F(ItemRecordTest, TheFootprintCacheZipsToRunsAndBack) {
    cofre->BaseCacheRows = {5, 5, 6};
    cofre->BaseCacheCols = {10, 11, 12};
    EXPECT_EQ(cofre->ZipBaseCache(), "") << "only a filled cache has a text";
    cofre->BaseCached = true;
    EXPECT_EQ(cofre->ZipBaseCache(), "5;10;2|6;12;1");
    baul->UnzipBaseCache("5;10;2|6;12;1");
    EXPECT_EQ(baul->BaseCacheRows, (std::vector<int>{5, 5, 6}));
    EXPECT_EQ(baul->BaseCacheCols, (std::vector<int>{10, 11, 12}));
}

// A valid mirror is counted and hidden at once. The second clip exists too, so its refusal comes
// from the missing name prefix alone.
TEST_F(ItemRecordTest, MirrorClipsMustExistBesideTheItemAndBeNamedAsMirrors) {
    Clip* sceneClip = scene->Movie.get();
    Clip* near = sceneClip->addChild(Clip::create("mcProximityCerca"));
    sceneClip->addChild(Clip::create("mcEspejo"));
    cofre->SetProximity("mcProximityCerca");
    EXPECT_TRUE(cofre->HasProximity);
    EXPECT_EQ(cofre->nProximity, 1);
    EXPECT_FALSE(near->visible);

    baul->SetProximity("mcEspejo");
    EXPECT_FALSE(baul->HasProximity);
    EXPECT_TRUE(LoggedLine("Los movies espejos para proximidad deben empezar con 'mcProximity'"));
    EXPECT_TRUE(Engine::S().GameOver) << "a bad mirror stops the engine";
}

// The prefix is right here and only the clip is missing, which is the other way to reach the fatal
// stop.
TEST_F(ItemRecordTest, AMissingMirrorStopsTheEngine) {
    cofre->SetProximity("mcProximityNada");
    EXPECT_TRUE(LoggedLine("FATAL ERROR!!!!!!!.....El Movie Proximity:mcProximityNada del item: COFRE no existe"));
    EXPECT_TRUE(Engine::S().GameOver);
}

}  // namespace
}  // namespace wag::test
