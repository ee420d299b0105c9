// The game's content tables: the committed tables reach the engine through the loader (rooms in
// their registration order, the heroes' scene groups, the characters' settings), and a broken
// table is refused whole with one line naming the file, the row and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameContentFixture.h"
#include "tasks/MovieCharacter.h"
#include "world/Groups.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace wag::test {
namespace {

// Reads the game's own tables from disk and checks what the engine makes of them, then feeds small
// faulty tables to the two readers and compares the refusals word for word. The engine tests begin
// with CommittedTables and either pass the result to Start and play on to LoadToPlay, or install
// it by hand and call one definition step. The refusal tests need no engine: each case starts from
// kGoodRooms or a single walk row. Rooms are read before walk rows throughout, because a walk row
// may only name a room already in the same ContentTables.
ContentTables CommittedTables() {
    ContentTables t;
    const auto error = LoadContentTables(GameTablesFolder(), t);
    // A function that returns a value can't use ASSERT, so a failed load is reported here and the
    // test goes on with whatever t holds. The streamed *error is evaluated only when the check
    // fails.
    EXPECT_FALSE(error) << *error;
    return t;
}

using ContentTablesLoad = GameContentTest;

TEST_F(ContentTablesLoad, TheLoaderRegistersTheTwentyOneRoomsInTableOrder) {
    Start(CommittedTables());
    ASSERT_TRUE(LoadToPlay());
    const EngineState& e = Engine::S();
    ASSERT_EQ(e.nScenes(), 21);
    // Scenes counts from 1, so the last of the 21 rooms is Scenes[21], not Scenes[20].
    EXPECT_EQ(e.Scenes[1]->Name, "CUARTO_FACHADA");
    EXPECT_EQ(e.Scenes[3]->Name, "CUARTO_BAÑO");
    EXPECT_EQ(e.Scenes[21]->Name, "CUARTO_DUMMY");
    for (Scene* s : e.Scenes) {
        SCOPED_TRACE(s->Name);
        // Compares pointers: the scene must hold the very clip that stands under the root, not
        // another one with the same name.
        EXPECT_EQ(s->Movie.get(), root->getChildByName(Engine::SceneMovieName(s->Name)));
        EXPECT_EQ(s->AmbientalSound, "fondo_halloween");
        // A placeholder room has its floor, so it can be walked once a character stands in it.
        ASSERT_GE(s->nItems(), 1);
        // Items counts from 1 as well, so the index nItems() is the last item, and the ASSERT
        // above keeps it from being read in a room without items.
        EXPECT_EQ(s->Items[s->nItems()]->Tipo, "T");
        EXPECT_GT(s->WalkMap.Rows(), 0);
    }
    EXPECT_FALSE(e.GameOver);
}

TEST_F(ContentTablesLoad, TheHeroesGroupsHoldTheirPairsInCallOrder) {
    Start(CommittedTables());
    ASSERT_TRUE(LoadToPlay());
    ASSERT_EQ(Engine::S().SceneGroups.count(), 2);
    SceneGroup* wagbert = Groups::FindSceneGroup("WAGBERT");
    SceneGroup* lanko = Groups::FindSceneGroup("LANKO");
    ASSERT_TRUE(wagbert && lanko);
    EXPECT_EQ(wagbert->Index, 1);
    // The two groups share out all the rows: 11 + 10 = 21, the size RoomClipsFollowTheSceneIds
    // expects of the sceneGroups table.
    EXPECT_EQ(wagbert->nScenes, 11);
    EXPECT_EQ(lanko->nScenes, 10);
    EXPECT_EQ(wagbert->CurrentScene, "CUARTO_HALL");
    EXPECT_EQ(lanko->CurrentScene, "CUARTO_BOTELLA");
    struct Case {
        const char *character, *scene, *group;
    };
    // A group is found by character and room together: mcLanko belongs to WAGBERT in CUARTO_HALL
    // but to LANKO in CUARTO_BOTELLA, so neither the character nor its name settles the group
    // alone.
    const Case cases[] = {
        {"mcLanko", "CUARTO_HALL", "WAGBERT"},    {"mcWagbert", "CUARTO_HALL", "WAGBERT"},
        {"mcLanko", "CUARTO_BOTELLA", "LANKO"},   {"mcLanko", "CUARTO_CALABAZA", "WAGBERT"},
        {"mcWagbert", "CUARTO_CALABAZA", "WAGBERT"}, {"mcLanko", "CUARTO_SOTANO", "LANKO"},
    };
    for (const Case& c : cases) {
        SceneGroup* g = Groups::FindGroupOfCharacterScene(c.character, c.scene);
        ASSERT_NE(g, nullptr) << c.character << " in " << c.scene;
        EXPECT_EQ(g->ID, c.group) << c.character << " in " << c.scene;
    }
    // Rooms may stay outside both groups; looking one up gives null rather than a default group.
    for (const char* outside : {"CUARTO_FACHADA", "CUARTO_CUADRO"})
        EXPECT_EQ(Groups::FindGroupWithScene(outside), nullptr) << outside;
}

TEST_F(ContentTablesLoad, CharactersGetTheirSettingsAndMissingOnesAreSkipped) {
    const ContentTables tables = CommittedTables();
    ASSERT_EQ(tables.Characters.size(), 13u);
    // DefineCharacters takes no arguments and works from the installed tables, so Install has to
    // come first. The engine is not started here, which lets the test choose which character
    // records exist.
    RootTables::Install(Engine::Services(), tables);
    // Records as the rooms would make them, for every character but the pirate.
    for (const CharacterRow& row : tables.Characters)
        if (row.Clip != "mcPirata") Engine::S().MovieCharacters.Add(std::make_unique<MovieCharacter>(row.Clip));
    // Thirteen rows meet twelve records. The row for mcPirata has to be passed over without a
    // failure and without making a record, which the last check of this test confirms.
    RootTables::DefineCharacters();

    MovieCharacter* lanko = Main::FindMovieCharacter("mcLanko");
    ASSERT_NE(lanko, nullptr);
    EXPECT_TRUE(lanko->StartCharacter);
    EXPECT_EQ(lanko->StartScene, "CUARTO_FACHADA");
    EXPECT_EQ(lanko->DesignOrientation, "RIGHT");
    ASSERT_EQ(lanko->Disfraces.size(), 2u);
    EXPECT_EQ(lanko->Disfraces[0].MoviePath, "mcCabeza/mcMascara");
    EXPECT_EQ(lanko->Disfraces[0].Condition, "PUSO_MASCARA_MOMIA");
    EXPECT_EQ(lanko->Disfraces[1].Condition, "PUSO_LENTES_JINETE");

    MovieCharacter* zombie = Main::FindMovieCharacter("mcZombie");
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(zombie->DesignOrientation, "LEFT") << "the record's default is kept";
    EXPECT_FALSE(zombie->StartCharacter);
    EXPECT_EQ(zombie->StartScene, "CUARTO_ZOMBIE");
    EXPECT_EQ(Main::FindMovieCharacter("mcJinete")->Disfraces[0].MoviePath, "mcLentes");

    // The reader demands exactly one start character in the table; this checks that the flag also
    // reaches exactly one record.
    int starters = 0;
    for (MovieCharacter* c : Engine::S().MovieCharacters) starters += c->StartCharacter ? 1 : 0;
    EXPECT_EQ(starters, 1);
    EXPECT_EQ(Main::FindMovieCharacter("mcPirata"), nullptr);
}

TEST(ContentTablesData, RoomClipsFollowTheSceneIds) {
    const ContentTables t = CommittedTables();
    ASSERT_EQ(t.Scenes.size(), 21u);
    ASSERT_EQ(t.SceneGroups.size(), 21u);
    // The table spells out a clip name that the engine also derives from the room's id. The two
    // must agree, since the engine tests look up a room's clip by the derived name.
    for (const SceneRow& s : t.Scenes) EXPECT_EQ(s.Clip, Engine::SceneMovieName(s.ID)) << s.ID;
}

// --- refusals ---

const char* kGoodRooms = R"({
  "scenes": [{"id": "CUARTO_A", "clip": "mcCuartoA", "sound": "fondo"}, {"id": "CUARTO_B", "clip": "mcCuartoB"}],
  "characters": [{"clip": "mcUno", "startScene": "CUARTO_A", "startCharacter": true, "designOrientation": "RIGHT",
                  "parts": [{"path": "mcCabeza.mcLentes", "flag": "LENTES"}]},
                 {"clip": "mcDos", "startScene": "CUARTO_B"}],
  "sceneGroups": [{"group": "G", "scene": "CUARTO_B", "character": "mcUno"}]
})";

// Changes only the first match, in its own copy of the text. A from that is not found fails the
// test, otherwise a case that no longer matches kGoodRooms would quietly try the good table.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(ContentTablesData, GoodTablesRead) {
    ContentTables t;
    ASSERT_FALSE(ReadRoomTables("tables.json", kGoodRooms, t));
    EXPECT_EQ(t.Scenes.size(), 2u);
    // The second room has no sound field: it is optional and reads as empty text.
    EXPECT_EQ(t.Scenes[1].Sound, "");
    EXPECT_EQ(t.Characters[0].Parts[0].Flag, "LENTES");
    // A missing orientation stays unset instead of becoming a default, so that the character's
    // record can keep its own.
    EXPECT_FALSE(t.Characters[1].DesignOrientation);
    // Reuses t because CUARTO_A must already be known. The sample also has Windows line ends and a
    // blank line between its rows, both of which are accepted.
    ASSERT_FALSE(ReadWalkTables("walk_tables.txt",
                                "AddTerrainMap('CUARTO_A',[2,4,-1],[1,-1]);\r\n\r\nAddItemBaseCache('MESA','0;1;2|1;1;2');\r\n", t));
    ASSERT_EQ(t.Terrains.size(), 1u);
    // The closing -1 is kept as part of the runs, not stripped by the reader.
    EXPECT_EQ(t.Terrains[0].WalkRuns, (std::vector<int>{2, 4, -1}));
    EXPECT_EQ(t.Blocks[0].Cells, "0;1;2|1;1;2");
}

TEST(ContentTablesData, ABrokenRoomTableIsRefusedWithOneLineNamingFileRowAndField) {
    struct Case {
        std::string from, to, message;
    };
    // Row numbers in messages count from 0. Some edits break more than one rule, and the expected
    // line fixes which is reported: renaming the second room to CUARTO_A also leaves
    // characters[1].startScene without its room, yet the duplicate id is named, so rooms are
    // checked before the references to them.
    const Case cases[] = {
        {R"("sound": "fondo")", R"("sound": 3)", "tables.json: scenes[0].sound: must be text"},
        {R"("clip": "mcCuartoB")", R"("clip": "mcCuartoB", "frames": 1)", "tables.json: scenes[1].frames: unknown field"},
        {R"("id": "CUARTO_B")", R"("id": "CUARTO_A")", "tables.json: scenes[1].id: a second room \"CUARTO_A\""},
        {R"("id": "CUARTO_B", )", "", "tables.json: scenes[1].id: is missing"},
        {R"("startScene": "CUARTO_B")", R"("startScene": "CUARTO_X")", "tables.json: characters[1].startScene: no room \"CUARTO_X\""},
        {R"("designOrientation": "RIGHT")", R"("designOrientation": "UP")",
         "tables.json: characters[0].designOrientation: \"UP\" is not one of LEFT, RIGHT"},
        {R"("flag": "LENTES")", R"("flag": "")", "tables.json: characters[0].parts[0].flag: is empty"},
        {R"("startCharacter": true, )", "", "tables.json: characters: 0 rows are the start character; exactly one must be"},
        {R"({"clip": "mcDos", )", R"({"clip": "mcDos", "startCharacter": true, )",
         "tables.json: characters: 2 rows are the start character; exactly one must be"},
        {R"("scene": "CUARTO_B")", R"("scene": "CUARTO_Z")", "tables.json: sceneGroups[0].scene: no room \"CUARTO_Z\""},
        {R"("sceneGroups": [)", R"("groups": [)", "tables.json: groups: unknown field"},
    };
    for (const Case& c : cases) {
        ContentTables t;
        // A row from another table, put in beforehand, shows that a refusal leaves the earlier
        // contents of t as they were.
        t.Blocks.push_back({"KEPT", ""});
        const auto error = ReadRoomTables("tables.json", Replaced(kGoodRooms, c.from, c.to), t);
        ASSERT_TRUE(error) << c.message;
        EXPECT_EQ(*error, c.message);
        EXPECT_TRUE(t.Scenes.empty()) << "nothing is taken from a refused table";
        EXPECT_EQ(t.Blocks.size(), 1u);
    }
    ContentTables t;
    const auto error = ReadRoomTables("tables.json", "{\"scenes\": [", t);
    ASSERT_TRUE(error);
    // Only the beginning is compared; the rest of the message is left open, unlike in the cases
    // above.
    EXPECT_EQ(error->rfind("tables.json: bad JSON", 0), 0u) << *error;
}

TEST(ContentTablesData, ABrokenWalkTableIsRefusedWithTheLineAndTheRoom) {
    struct Case {
        std::string text, message;
    };
    const Case cases[] = {
        {"AddTerrainMap('CUARTO_A',[2,4],[1,-1]);", "walk_tables.txt:1: CUARTO_A: the walk map does not end with -1"},
        {"\nAddTerrainMap('CUARTO_A',[4,2,-1],[1,-1]);",
         "walk_tables.txt:2: CUARTO_A: the walk map: 2 after 4 (the numbers must rise)"},
        {"AddTerrainMap('CUARTO_A',[1,-1],[0,5,-1]);", "walk_tables.txt:1: CUARTO_A: the terrain map: cell numbers count from 1, not 0"},
        {"AddTerrainMap('CUARTO_A',[1,-1,3,-1],[1,-1]);", "walk_tables.txt:1: CUARTO_A: the walk map: cell numbers count from 1, not -1"},
        {"AddTerrainMap('CUARTO_Q',[1,-1],[1,-1]);", "walk_tables.txt:1: no room \"CUARTO_Q\""},
        {"AddTerrainMap('CUARTO_A',[1,x,-1],[1,-1]);", "walk_tables.txt:1: a whole number expected at column 29"},
        {"AddTerrainMap('CUARTO_A',[1,-1],[1,-1]) ;", "walk_tables.txt:1: expected \");\" at column 39"},
        {"AddItemBaseCache('MESA','0;1');", "walk_tables.txt:1: MESA: the footprint is not made of row;column;count runs"},
        {"AddItemBaseCache('MESA,'0;1;1');", "walk_tables.txt:1: expected \",\" at column 25"},
        {"AddScene('CUARTO_A');", "walk_tables.txt:1: neither an AddTerrainMap nor an AddItemBaseCache row"},
    };
    for (const Case& c : cases) {
        ContentTables t;
        // Without the rooms, each row naming CUARTO_A would be refused for an unknown room before
        // reaching the fault under test.
        ASSERT_FALSE(ReadRoomTables("tables.json", kGoodRooms, t));
        t.Terrains.push_back({"KEPT", {}, {}});
        const auto error = ReadWalkTables("walk_tables.txt", c.text, t);
        ASSERT_TRUE(error) << c.message;
        EXPECT_EQ(*error, c.message);
        ASSERT_EQ(t.Terrains.size(), 1u);
        EXPECT_EQ(t.Terrains[0].SceneID, "KEPT");
    }
}

}  // namespace
}  // namespace wag::test
