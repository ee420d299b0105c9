// A room's walk grid: its size from the walk range, the lists and footprint caches it is built
// from, footprints blocked and freed (with the bases that touch them), the cross opened around a
// blocked target, walkability of stage points and the grid's text picture.
#include "WalkFixture.h"

#include "world/TerrainTables.h"

namespace wag::test {
namespace {

// The walk map as rows of '1' (walkable) and '0'.
std::vector<std::string> Picture(const WalkGrid& g) {
    std::vector<std::string> rows;
    for (int r = 0; r < g.Rows(); ++r) {
        std::string row;
        for (int c = 0; c < g.Cols(); ++c) row += g.IsWalkable(r, c) ? '1' : '0';
        rows.push_back(row);
    }
    return rows;
}

TEST_F(WalkTest, WalkRangeOf700UnitsMakes100Columns) {
    Clip* clip = root->addChild(Clip::create("mcCuartoAncho"));
    Box(*clip, "mcWalkRange", 10, 20, 700, 40);
    Scene* s = Engine::AddScene("CUARTO_ANCHO", clip, "");
    s->CellWidth = 7;
    s->CellHeight = 5;
    InitMap(*s);
    EXPECT_TRUE(s->Mapped);
    EXPECT_EQ(s->nCols, 100);
    EXPECT_EQ(s->nRows, 8);
    EXPECT_EQ(PointToCell(9, 25).Col, -1) << "left of the walk range";
    EXPECT_FALSE(IsCellWalkable(s->WalkMap, 0, -1));
}

TEST_F(WalkTest, RoomWithoutWalkRangeStaysUnmapped) {
    Clip* clip = root->addChild(Clip::create("mcCuartoVacio"));
    Scene* s = Engine::AddScene("CUARTO_VACIO", clip, "");
    InitMap(*s);
    EXPECT_FALSE(s->Mapped);
    EXPECT_TRUE(LoggedPart("BoundsTerreno=undefined"));
}

TEST_F(WalkTest, TablesGiveTheRoomItsMapsAndAnItemItsRememberedCells) {
    Clip* clip = root->addChild(Clip::create("mcCuartoAncho"));
    Box(*clip, "mcWalkRange", 0, 0, 700, 10);
    Scene* s = Engine::AddScene("CUARTO_ANCHO", clip, "");
    s->CellWidth = 7;
    s->CellHeight = 5;
    InitMap(*s);
    Engine::AddTerrainMap("CUARTO_ANCHO", {1, -1}, {1, -1});
    Engine::AddTerrainMap("CUARTO_NINGUNO", {5, -1}, {5, -1});  // no such room: ignored
    ApplyToggleList(s->WalkMap, s->WalkRuns);
    ApplyTerrainRuns(*s);
    EXPECT_TRUE(s->TerrainMap.IsWalkable(1, 99)) << "an odd list runs to the end of the grid";

    Clip* table = clip->addChild(Clip::create("mcMesa"));
    Box(*table, "mcBase", 600, 5, 5, 5);  // far from the cells its cache names
    Item* item = Engine::AddItem(table, "MESA", "W");
    item->PerformBaseCache = true;
    Engine::BuildItemIndex();
    Engine::AddItemBaseCache("MESA", "0;41;29");
    Engine::AddItemBaseCache("MESA", "");  // changes nothing
    ASSERT_EQ(item->BaseCacheCols.size(), 29u);
    item->BaseCached = true;
    BlockItemBase(*s, *item, true, true);
    EXPECT_TRUE(item->BaseBlocked);
    for (int c = 0; c < 100; ++c) EXPECT_EQ(s->WalkMap.IsWalkable(0, c), c < 41 || c > 69) << c;
    EXPECT_TRUE(s->WalkMap.IsWalkable(1, 85)) << "the cache is used instead of a scan";
}

class Bases : public WalkTest {
protected:
    void SetUp() override {
        WalkTest::SetUp();
        scene = MakeRoom("CUARTO_TEST");
    }
    Scene* scene = nullptr;
};

TEST_F(Bases, ScanBlocksTheCellsUnderTheFootprintAndFreesOnlyFloor) {
    Item* box = Prop("CAJA", 14, 10, 14, 10);  // cells (2..3, 2..3)
    scene->TerrainMap.Set(2, 2, false);         // not floor
    BlockItemBase(*scene, *box, true, true);
    EXPECT_EQ(Picture(scene->WalkMap)[2], "1100111111");
    EXPECT_EQ(Picture(scene->WalkMap)[3], "1100111111");
    EXPECT_TRUE(box->BaseCached) << "a scan remembers the cells";
    BlockItemBase(*scene, *box, false, true);
    EXPECT_EQ(Picture(scene->WalkMap)[2], "1101111111") << "freeing never opens a cell that is not floor";
    EXPECT_FALSE(box->BaseBlocked);
}

TEST_F(Bases, BlockingTwiceDoesNothingUnlessTheItemMoved) {
    Item* box = Prop("CAJA", 14, 10, 14, 10);
    BlockItemBase(*scene, *box, true, true);
    scene->WalkMap.Set(2, 2, true);  // someone opened a cell since
    BlockItemBase(*scene, *box, true, true);
    EXPECT_TRUE(scene->WalkMap.IsWalkable(2, 2));
    box->Movie->x = 42;  // moved: cells (2..3, 6..7)
    box->ReScanBase = true;
    BlockItemBase(*scene, *box, true, true);
    EXPECT_FALSE(scene->WalkMap.IsWalkable(2, 6));
    EXPECT_FALSE(box->ReScanBase);
    EXPECT_EQ(box->BaseCacheCols, (std::vector<int>{6, 7, 6, 7})) << "the cache is rebuilt, not added to";
}

TEST_F(Bases, BlockIsRefusedWhileTheClipMovesOrAnimates) {
    for (bool moving : {true, false}) {
        Item* box = Prop(moving ? "CAJA" : "BAUL", moving ? 14 : 42, 10, 14, 10);
        (moving ? ClipFieldsOf(*box->Movie.get()).Moving : ClipFieldsOf(*box->Movie.get()).Animating) = true;
        BlockItemBase(*scene, *box, true, true);
        EXPECT_FALSE(box->BaseBlocked);
        EXPECT_TRUE(scene->WalkMap.IsWalkable(2, moving ? 2 : 6));
    }
    EXPECT_TRUE(LoggedPart("Se quiso bloquear la base de un item en MOVE"));
}

TEST_F(Bases, MissingReblockArgumentStopsTheEngine) {
    Item* box = Prop("CAJA", 14, 10, 14, 10);
    BlockItemBase(*scene, *box, true, std::nullopt);
    EXPECT_TRUE(E().GameOver);
    EXPECT_FALSE(box->BaseBlocked);
}

TEST_F(Bases, FreeingReleasesTouchingBasesAndBlocksThemAgain) {
    // A and B overlap; C stands apart. Freeing A frees B with it.
    Item* a = Prop("A", 14, 10, 14, 10);   // cols 2..3
    Item* b = Prop("B", 21, 10, 14, 10);   // cols 3..4
    Item* c = Prop("C", 56, 10, 7, 5);     // col 8
    for (Item* i : {a, b, c}) BlockItemBase(*scene, *i, true, true);

    // Left free until someone re-blocks them.
    BlockItemBase(*scene, *a, false, false);
    EXPECT_EQ(Picture(scene->WalkMap)[2], "1111111101");
    EXPECT_EQ(a->WalkItemBases, (ItemRefs{b}));
    EXPECT_FALSE(b->BaseBlocked);
    EXPECT_TRUE(c->BaseBlocked);
    ReblockNearBases();
    EXPECT_EQ(Picture(scene->WalkMap)[2], "1110011101") << "B blocked again, A stays free";
    EXPECT_TRUE(b->BaseBlocked);
    EXPECT_FALSE(a->CheckingWalkItemBases);

    // Re-blocked at once.
    BlockItemBase(*scene, *a, true, true);
    BlockItemBase(*scene, *a, false, true);
    EXPECT_EQ(Picture(scene->WalkMap)[2], "1110011101");
    EXPECT_TRUE(a->WalkItemBases.empty());
}

TEST_F(Bases, WalkerStandingOnABaseFreesItBeforeItsSearch) {
    Item* rug = Prop("ALFOMBRA", 0, 10, 21, 10);  // cells (2..3, 0..2)
    BlockItemBase(*scene, *rug, true, true);
    Item* hero = Character("LANKO", 10.5, 12.5);  // on the rug
    Task* walk = WalkFlow("OFF_THE_RUG", "MOUSE");
    walk->ReleaseNearBases = true;  // the rug stays free until the search is done
    Click(66.5, 12.5);
    Start(walk);
    EXPECT_TRUE(Record(hero).swWalking);
    EXPECT_TRUE(hero->ReScanBase);
}

TEST_F(Bases, CrossOpensBlockedFloorInTheTargetsRowAndColumn) {
    Item* wall = Prop("PARED", 0, 20, 70, 5);   // row 4
    Item* post = Prop("POSTE", 35, 0, 7, 50);   // col 5
    for (Item* i : {wall, post}) BlockItemBase(*scene, *i, true, true);
    scene->TerrainMap.Set(4, 0, false);
    EXPECT_FALSE(OpenWalkCross(*scene, 10.5, 2.5)) << "a walkable target opens nothing";
    ASSERT_TRUE(OpenWalkCross(*scene, 38.5, 22.5));
    const auto p = Picture(scene->WalkMap);
    EXPECT_EQ(p[4], "0111111111") << "the whole row, floor only";
    for (int r = 0; r < 10; ++r) EXPECT_EQ(p[r][5], '1') << r;
    EXPECT_EQ(scene->OpenedRows.size(), 18u);
    CloseOpenedCells(*scene);
    EXPECT_EQ(Picture(scene->WalkMap)[4], "0000000000");
    EXPECT_FALSE(OpenWalkCross(*scene, 80, 22.5)) << "outside the grid";
}

TEST_F(Bases, CrossOpensPastWalkableCellsToTheGridsEdges) {
    Item* wall = Prop("PARED", 0, 20, 70, 5);  // row 4
    Item* post = Prop("POSTE", 35, 0, 7, 50);  // col 5
    for (Item* i : {wall, post}) BlockItemBase(*scene, *i, true, true);
    // Walkable gaps on both sides of the target (4, 5), in its row and in its column.
    for (const Cell& gap : {Cell{4, 2}, Cell{4, 8}, Cell{1, 5}, Cell{7, 5}}) scene->WalkMap.Set(gap.Row, gap.Col, true);
    ASSERT_TRUE(OpenWalkCross(*scene, 38.5, 22.5));
    const auto p = Picture(scene->WalkMap);
    EXPECT_EQ(p[4], "1111111111");
    for (int r = 0; r < 10; ++r) EXPECT_EQ(p[r][5], '1') << r;
    EXPECT_EQ(scene->OpenedRows.size(), 15u) << "the gaps were open already";
    CloseOpenedCells(*scene);
    EXPECT_EQ(Picture(scene->WalkMap)[4], "0010000010");
}

// Exit arrows of one frame (by their ID or their clip's name) never block; an arrow clip of more
// frames goes into the inventory and blocks like any prop.
TEST_F(Bases, ExitArrowsOfOneFrameAreAlwaysWalkable) {
    struct Case {
        const char* id;
        const char* clip;
        int frames;
        bool walkable;
        bool logged;
    } cases[] = {
        {"FLECHA_DERECHA", "mcSalida", 1, true, false},
        {"SALIDA_NORTE", "mcFlechaNorte", 1, true, false},
        {"FLECHA_SUR", "mcFlechaSur", 2, false, true},
        {"FLECHA_ESTE", "mcEste", 2, false, false},
        {"PUERTA", "mcPuerta", 1, false, false},
    };
    int col = 0;
    for (const Case& k : cases) {
        SymbolDef sym;
        sym.name = std::string("Sym") + k.clip;
        sym.totalFrames = k.frames;
        Clip* c = scene->Movie->addChild(Clip::fromSymbol(sym, k.clip));
        c->x = 7.0 * col;
        c->y = 10;
        Box(*c, "mcGraph", 0, 0, 7, 5);
        Box(*c, "mcBase", 0, 0, 7, 5);
        Item* item = Engine::AddItem(c, k.id, "W");
        EXPECT_EQ(item->AlwaysWalkable, k.walkable) << k.id;
        BlockItemBase(*scene, *item, true, true);
        EXPECT_EQ(scene->WalkMap.IsWalkable(2, col), k.walkable) << k.id;
        EXPECT_EQ(PointIsWalkable(*scene, c->x + 3.5, 12.5, true, false), k.walkable) << k.id;
        EXPECT_EQ(CountLoggedLines(std::string("La flecha: ") + k.id + " tiene base bloqueable"), k.logged ? 1 : 0);
        col += 2;
    }
}

// Taking control of a character frees the cells under its base (unless told not to); the
// character controlled before blocks its cells again while it shows and frees them when hidden.
TEST_F(Bases, TakingControlFreesTheNewBaseAndReblocksThePreviousOne) {
    Item* lanko = Character("LANKO", 10.5, 12.5);     // controlled, on cell (2, 1)
    Item* ghost = Character("FANTASMA", 38.5, 12.5);  // on cell (2, 5)
    BlockItemBase(*scene, *ghost, true, true);
    ASSERT_FALSE(scene->WalkMap.IsWalkable(2, 5));
    ASSERT_TRUE(scene->WalkMap.IsWalkable(2, 1));

    scene->ChangeCharacter("FANTASMA", true);
    EXPECT_TRUE(scene->WalkMap.IsWalkable(2, 5)) << "the new character's own base is freed";
    EXPECT_FALSE(ghost->BaseBlocked);
    EXPECT_FALSE(scene->WalkMap.IsWalkable(2, 1)) << "the previous one shows: it blocks";
    EXPECT_TRUE(lanko->BaseBlocked);

    scene->ChangeCharacter("LANKO", true, false);
    EXPECT_FALSE(scene->WalkMap.IsWalkable(2, 1)) << "told not to release it";
    EXPECT_FALSE(scene->WalkMap.IsWalkable(2, 5));

    lanko->Movie->visible = false;
    scene->ChangeCharacter("FANTASMA", true);
    EXPECT_TRUE(scene->WalkMap.IsWalkable(2, 5));
    EXPECT_TRUE(scene->WalkMap.IsWalkable(2, 1)) << "a hidden previous character frees its cells";
    EXPECT_FALSE(lanko->BaseBlocked);
}

// A press on the floor goes on to the floor's click flow only on a walkable point; otherwise the
// reason is logged and nothing starts.
TEST_F(Bases, APressOnTheFloorLogsWhyItsPointIsNotWalkable) {
    Engine::AddItem(nullptr, "MOUSE_TEST", "M");
    Friend* walk = floor->AddFriend("MOUSE");
    walk->AddTask("CAMINA", "ACTION", "ADD", Value(), "START")->ActionNames = "CAMINA";
    Item* box = Prop("CAJA", 42, 10, 14, 10);
    BlockItemBase(*scene, *box, true, true);
    Box(*scene->Movie.get(), "mcBlockWalk", 0, 40, 70, 10);
    scene->WalkMap.Set(6, 6, false);
    Engine::BuildItemIndex();
    floor->LinkFriends();
    ASSERT_EQ(floor->MouseFriend, walk);
    walk->PrepareTasks();
    scene->Movie->visible = true;  // presses on a hidden room are ignored
    const auto press = [&](double x, double y) {
        Event ev{EventType::MouseDown};
        ev.stageX = x;
        ev.stageY = y;
        floor->OnTerrainMouseDown(ev);
    };
    struct Case {
        double x, y;
        const char* reason;
    } cases[] = {
        {10, 45, "El BlockWalk contiene el punto deseado, no es caminable"},
        {45, 12, "El item =CAJA tiene su base en el punto deseado, no es caminable"},
        {45.5, 32.5, "El punto no es caminable según el arreglo de terreno"},
    };
    for (const Case& k : cases) {
        press(k.x, k.y);
        EXPECT_EQ(CountLoggedLines(k.reason), 1) << k.reason;
        EXPECT_FALSE(Engine::HaveAction("CAMINA")) << k.reason;
    }
    press(10.5, 12.5);
    Step();
    EXPECT_TRUE(Engine::HaveAction("CAMINA"));
}

TEST_F(Bases, StagePointsHonourFootprintsBlockClipsAndTheGrid) {
    // Footprints marked blocked whose cells the grid leaves open: only the marks decide.
    Character("LANKO", 10.5, 12.5)->BaseBlocked = true;
    Character("FANTASMA", 24.5, 12.5)->BaseBlocked = true;
    Item* box = Prop("CAJA", 42, 10, 14, 10);
    BlockItemBase(*scene, *box, true, true);
    Box(*scene->Movie.get(), "mcBlockWalk", 0, 40, 70, 10);
    scene->WalkMap.Set(6, 6, false);
    struct Case {
        double x, y;
        bool useBlockClips, walkable;
        const char* why;
    } cases[] = {
        {10.5, 12.5, true, true, "the controlled character's own base is no obstacle"},
        {24.5, 12.5, true, false, "another character's base is"},
        {45, 12, true, false, "inside a blocking footprint"},
        {10, 45, true, false, "inside a block clip"},
        {10, 45, false, true, "block clips left out"},
        {45.5, 32.5, true, false, "a blocked cell"},
        {75, 12, true, false, "off the grid"},
    };
    for (const Case& k : cases) EXPECT_EQ(PointIsWalkable(*scene, k.x, k.y, k.useBlockClips), k.walkable) << k.why;
    EXPECT_FALSE(PointIsWalkable(*scene, 10, 10, std::nullopt)) << "the caller must say";
}

TEST_F(WalkTest, PictureOfTheGridMarksThePoint) {
    Clip* clip = root->addChild(Clip::create("mcCuartoChico"));
    Box(*clip, "mcWalkRange", 0, 0, 20, 9);
    Scene* s = Engine::AddScene("CUARTO_CHICO", clip, "");
    s->CellWidth = 7;
    s->CellHeight = 5;
    InitMap(*s);
    ASSERT_EQ(s->nCols, 3);
    ASSERT_EQ(s->nRows, 2);
    for (int r = 0; r < 2; ++r) s->WalkMap.Set(r, 1, true);
    EXPECT_EQ(DumpWalkMap(*s), "X1X\rX1X\r");
    EXPECT_EQ(DumpWalkMap(*s, Point{10, 2}), "XO1X\rX1X\r");
    EXPECT_EQ(DumpWalkMap(*s, Point{17, 7}), "X1X\rX1ØX\r");
}

// A character or a block clip that is hidden no longer keeps the pointer from walking there.
TEST_F(Bases, HiddenFootprintsAndBlockClipsNoLongerBlock) {
    Character("LANKO", 10.5, 12.5);  // the controlled one
    Item* ghost = Character("FANTASMA", 24.5, 12.5);
    ghost->BaseBlocked = true;
    Clip* wall = Box(*scene->Movie.get(), "mcBlockWalk", 0, 40, 70, 10);
    Clip* numbered = Box(*scene->Movie.get(), "mcBlockWalk1", 20, 20, 8, 8);
    struct Case {
        double x, y;
        Clip* hide;
        const char* why;
    } cases[] = {
        {24.5, 12.5, ghost->Movie.get(), "a hidden character's base"},
        {10, 45, wall, "a hidden block clip"},
        {24, 24, numbered, "a hidden numbered block clip"},
    };
    for (const Case& k : cases) {
        EXPECT_FALSE(PointIsWalkable(*scene, k.x, k.y, true)) << k.why << " while shown";
        k.hide->visible = false;
        EXPECT_TRUE(PointIsWalkable(*scene, k.x, k.y, true)) << k.why;
    }
}

}  // namespace
}  // namespace wag::test
