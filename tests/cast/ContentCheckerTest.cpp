// The content checker over the whole game document, and over copies of it with one thing taken
// away: each finding names the clip and what it lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "BuildPaths.h"
#include "core/ContentChecker.h"
#include "core/FlowLabelChecker.h"
#include "core/HeadlessRunner.h"
#include "core/Script.h"
#include "core/ToolsCommand.h"
#include "engine/Engine.h"
#include "platform/ContentDocument.h"
#include "render/TempFolder.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"

namespace wag::test {
namespace {

std::filesystem::path Game() { return std::filesystem::path(WAG_SOURCE_DIR) / "content" / "game"; }

// The game's document and tables, loaded afresh.
struct GameDocument {
    GameDocument() {
        EXPECT_TRUE(doc.load(Game(), library)) << doc.error();
        EXPECT_EQ(LoadContentTables(Game() / "tables", tables), std::nullopt);
    }
    std::vector<std::string> Check() const { return CheckContent(library, doc.rootSymbol, tables); }
    // Replaces a symbol by a changed copy.
    void Change(const std::string& symbol, const std::function<void(SymbolDef&)>& change) {
        const SymbolDef* def = library.find(symbol);
        ASSERT_NE(def, nullptr) << symbol;
        SymbolDef copy = *def;
        copy.mergedShapes_.clear();
        change(copy);
        library.add(std::move(copy));
    }
    ContentDocument doc;
    SymbolLibrary library;
    ContentTables tables;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

TEST(ContentChecker, TheGameDocumentLacksNothing) {
    GameDocument game;
    EXPECT_EQ(game.Check(), std::vector<std::string>{});
}

TEST(ContentChecker, OneThingTakenAwayIsNamedWithItsClip) {
    const auto dropLabel = [](const std::string& label) {
        return [label](SymbolDef& s) {
            s.labels.erase(std::remove_if(s.labels.begin(), s.labels.end(), [&](const FrameLabel& l) { return l.name == label; }),
                           s.labels.end());
        };
    };
    const auto dropChild = [](const std::string& name) {
        return [name](SymbolDef& s) {
            s.children.erase(std::remove_if(s.children.begin(), s.children.end(),
                                            [&](const ChildPlacement& c) { return c.name == name; }),
                             s.children.end());
        };
    };
    struct Case {
        const char* symbol;
        std::function<void(SymbolDef&)> change;
        const char* finding;
    } cases[] = {
        {"mcWagbert_135", dropLabel("TiraPirañas"), "clip mcWagbert_135: missing label \"TiraPirañas\""},
        {"mcCalabaza_255", dropLabel("Stand_Back"), "clip mcCalabaza_255: missing label \"Stand_Back\""},
        {"mcZombie_773",
         [](SymbolDef& s) {
             for (FrameLabel& l : s.labels)
                 if (l.name == "SaleTumba") l.frame = 34;
         },
         "clip mcZombie_773: label \"SaleTumba\" runs into no cue frame"},
        {"mcMomia_565",
         [](SymbolDef& s) { s.labels.push_back({"Intrusa", 40}); },
         "clip mcMomia_565: label \"Agarra1\" runs into the label \"Intrusa\" before its cue frame 45"},
        {"mcLanko_274", dropChild("mcGuiaGrumete"), "clip mcLanko_274: missing part mcGuiaGrumete on frame 1"},
        {"CalabazaCabeza", dropChild("mcMiel"), "clip mcCalabaza_255: missing part mcCabeza.mcMiel"},
        {"mcPerdiste_1051", dropLabel("Jinete2"), "clip mcPerdiste_1051: missing label \"Jinete2\""},
        {"mcPerdiste_1051", dropChild("mcMensajePerdisteOjo"), "clip mcPerdiste_1051: page \"Ojo\" lacks mcMensajePerdisteOjo"},
        {"MensajePerdisteHyde1", dropLabel("Ruso"), "clip MensajePerdisteHyde1: missing language frame \"Ruso\""},
        {"MensajePerdisteGrumete",
         [](SymbolDef& s) {
             for (ChildPlacement& c : s.children)
                 if (c.firstFrame == 5) c.text.text.clear();
         },
         "clip MensajePerdisteGrumete: no text on the language frame \"Aleman\""},
        {"LankoCabeza", dropLabel("Asombrado"), "clip mcLanko_274: missing face \"Asombrado\" on mcCabeza"},
        {"mcIngresoCodigo_1018", dropChild("btnNum7"), "clip mcIngresoCodigo_1018: missing part btnNum7 on frame 1"},
        {"mcScreenEspejoTocador_1045", dropLabel("Gemas"), "clip mcScreenEspejoTocador_1045: missing label \"Gemas\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finding);
        GameDocument game;
        game.Change(c.symbol, c.change);
        const std::vector<std::string> findings = game.Check();
        EXPECT_NE(std::find(findings.begin(), findings.end(), c.finding), findings.end()) << Joined(findings);
    }
}

}  // namespace
}  // namespace wag::test

namespace wag::test {
namespace {

std::vector<std::string> Seven(const std::string& text) { return std::vector<std::string>(7, text); }

TEST(TextChecker, EachBadEntryIsNamedWithItsRoomKeyAndLanguage) {
    std::vector<std::string> spanishEmpty = Seven("bien");
    spanishEmpty[0].clear();
    std::vector<std::string> russianBreak = Seven("bien");
    russianBreak[6] = "dos\rlineas";
    struct Case {
        const char* what;
        std::vector<std::string> texts;
        std::vector<std::string> findings;
    } cases[] = {
        {"seven good texts", Seven("¡Vamos, «ya»!"), {}},
        {"a language missing", std::vector<std::string>(6, "bien"), {"text CUARTO_A.K: 6 languages, not 7"}},
        {"one too many", std::vector<std::string>(8, "bien"), {"text CUARTO_A.K: 8 languages, not 7"}},
        {"an empty Spanish text", spanishEmpty, {"text CUARTO_A.K: no Spanish text"}},
        {"a percent sign", Seven("100%"), {}},
        {"a carriage return in Russian", russianBreak, {"text CUARTO_A.K: the Russian text holds the separator \"\\r\""}},
    };
    // Every language holding the percent sign is named once each.
    for (int i = 0; i < 7; ++i) {
        static const char* const names[] = {"Spanish", "English", "Portuguese", "French", "German", "Italian", "Russian"};
        cases[4].findings.push_back(std::string("text CUARTO_A.K: the ") + names[i] + " text holds the separator \"%\"");
    }
    for (const Case& c : cases)
        EXPECT_EQ(CheckTexts({{"CUARTO_A", {{"K", c.texts}}}}), c.findings) << c.what;
    for (const char* sep : {"&", "#", "|", "@", "$", "°"}) {
        std::vector<std::string> texts = Seven("bien");
        texts[1] = std::string("a") + sep + "b";
        EXPECT_EQ(CheckTexts({{"CUARTO_A", {{"K", texts}}}}),
                  std::vector<std::string>{std::string("text CUARTO_A.K: the English text holds the separator \"") + sep + "\""})
            << sep;
    }
}

TEST(TextChecker, TheGameDocumentsTextsHoldEveryLanguage) {
    GameDocument game;
    EXPECT_FALSE(game.doc.texts.empty());
    EXPECT_TRUE(CheckTexts(game.doc.texts).empty()) << Joined(CheckTexts(game.doc.texts));
}

}  // namespace
}  // namespace wag::test

namespace wag::test {
namespace {

// The test house as the program plays it, its flows built and its first scene settled.
struct TestHouse {
    TestHouse() {
        Options o;
        o.headless = true;
        o.data = (data.path() / "data").string();
        o.content = {(std::filesystem::path(WAG_SOURCE_DIR) / "content" / "test").string()};
        runner = std::make_unique<HeadlessRunner>(o);
        started = runner->start();
        if (started.empty()) started = runner->play(parseScript("idle\n", "t").actions, "t");
    }
    TempFolder data;
    std::unique_ptr<HeadlessRunner> runner;
    std::string started;  // "" or why the game did not start
};

TEST(FlowLabelChecker, ALabelTheDrivenClipLacksIsNamedWithItsRoomFlowTaskAndItem) {
    TestHouse game;
    ASSERT_EQ(game.started, "");
    EXPECT_EQ(CheckFlowLabels(), std::vector<std::string>{}) << "the test house asks only for labels it has";

    // The chest's clip is a frame with its look (CofreGraph: Cerrado, Abierto); the key's clip has
    // two frames of its own (Escenary, Inventory) around a look with no label.
    Item* chest = Engine::FindItem(Value("COFRE"), true);
    ASSERT_NE(chest, nullptr);
    Friend* flow = chest->AddFriend("PRUEBA");
    struct Case {
        const char* type;
        const char* sub;
        const char* item;
        const char* label;
        const char* lacking;  // the clip named as lacking the label, or "" when nothing is reported
    } cases[] = {
        {"ITEM", "GOTOANDSTOP", "COFRE", "Abierto", ""},
        {"ITEM", "GOTOANDPLAY", "COFRE", "Roto", "CofreGraph"},
        {"ITEM", "GOTOANDSTOP", "LLAVE", "Inventory", "LlaveGraph"},  // the look is driven, not the clip
        {"ITEM", "GOTOANDSTOPMC", "LLAVE", "Inventory", ""},          // the whole clip is driven
        {"ITEM", "GOTOANDSTOPMC", "LLAVE", "Oxidada", "Llave"},
        {"ITEM", "CHANGE_LOOK", "COFRE", "Cerrado", ""},
        {"ITEM", "CHANGE_LOOK", "LLAVE", "Oxidada", "LlaveGraph"},
        {"INVENTORY", "ITEM", "LLAVE", "Dorada", "LlaveGraph"},  // the look it is carried with
        // Whoever is the current character then: one of the room's characters must have it.
        {"ITEM", "GOTOANDSTOP", "CURRENT_CHARACTER", "Stand_Back", ""},
        {"ITEM", "GOTOANDPLAY", "CHARACTER", "NoLoTiene", "Wagbert"},
        {"ITEM", "GOTOANDSTOP", "TARGET", "NoLoTiene", ""},             // fixed by play
        {"ITEM", "GOTOANDSTOP", "COFRE", "<ESTADO_COFRE>", ""},         // fixed by play
        {"ITEM", "VISIBLE", "COFRE", "NoEsUnLabel", ""},                // asks no label
        // A clip found by its path, from the root or from the flow's room.
        {"MOVIE", "GOTOANDSTOP", "mcCofre.mcGraph", "Abierto", ""},
        {"MOVIE", "GOTOANDPLAY", "mcCofre.mcGraph", "Roto", "CofreGraph"},
        {"MOVIE", "GOTOANDPLAY", "mcNoHay", "Roto", ""},  // no clip: logged as such, not as a label
    };
    std::vector<std::string> expected;
    int n = 0;
    for (const Case& c : cases) {
        const std::string id = "T" + std::to_string(++n);
        Task* t = flow->AddTask(id, c.type, c.sub, Value(c.type == std::string("INVENTORY") ? "ADD" : c.label), "");
        t->ItemName = c.item;
        t->MovieName = c.item;
        t->Label = c.label;
        const std::string item = std::string(c.item) == "CHARACTER" ? "WAGBERT_PRUEBA" : c.item;
        const char* what = c.type == std::string("MOVIE") ? ": clip path " : ": item ";
        if (*c.lacking)
            expected.push_back("room CUARTO_PRUEBA, flow COFRE.PRUEBA, task " + id + what + item + ": clip " +
                               c.lacking + " lacks the label \"" + c.label + "\"");
    }
    // The item dropped from the bar takes no look from the task.
    Task* drop = flow->AddTask("SOLTAR", "INVENTORY", "ITEM", Value("DROP"), "");
    drop->ItemName = "LLAVE";
    drop->Label = "Dorada";
    // A clip path after a scene change in the flow is found in the room it went to.
    Friend* out = chest->AddFriend("PRUEBA_PATIO");
    out->AddTask("SALIR", "SCENE", "", Value("CUARTO_PATIO"), "START");
    Task* far = out->AddTask("PUERTA_PATIO", "MOVIE", "GOTOANDSTOP", Value(), "SALIR");
    far->MovieName = "mcPuertaCasa";
    far->Label = "Roto";
    // A scene change that stands the arriving character at a label: one of that room's characters.
    out->AddTask("LLEGA_PARADO", "SCENE", "", Value("CUARTO_PATIO"), "")->Label = "Stand_Back";
    out->AddTask("LLEGA_AGACHADO", "SCENE", "", Value("CUARTO_PATIO"), "")->Label = "Agacha";
    ASSERT_EQ(out->PrepareTasks(), 0);
    expected.push_back("room CUARTO_PRUEBA, flow COFRE.PRUEBA_PATIO, task PUERTA_PATIO: clip path mcPuertaCasa: clip Puerta lacks the label \"Roto\"");
    expected.push_back("room CUARTO_PRUEBA, flow COFRE.PRUEBA_PATIO, task LLEGA_AGACHADO: item WAGBERT_PATIO: clip Wagbert lacks the label \"Agacha\"");
    EXPECT_EQ(CheckFlowLabels(), expected);
}

// The check command starts the game on the folder it is given: a copy of the game whose match
// lost its lit look is reported by the command, with the room, the flow and the task.
TEST(FlowLabelChecker, TheCheckCommandReportsALookTheFolderLacks) {
    TempFolder copy;
    std::filesystem::copy(Game(), copy.path() / "game", std::filesystem::copy_options::recursive);
    const std::filesystem::path kitchen = copy.path() / "game" / "room_cocina.json";
    std::ifstream in(kitchen);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const size_t at = text.find("\"name\": \"Prendido\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string("\"name\": \"Prendido\"").size(), "\"name\": \"Encendido\"");
    std::ofstream(kitchen, std::ios::binary | std::ios::trunc) << text;

    std::vector<std::string> args = {"check", (copy.path() / "game").string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::ostringstream out, err;
    EXPECT_EQ(runToolsCommand(static_cast<int>(argv.size()), argv.data(), out, err), 1) << err.str();
    EXPECT_NE(out.str().find("room CUARTO_BOTELLA, flow CAJA_FOSFORO.FOSFORO, task CAMBIA_LOOK_FOSFORO: item FOSFORO: "
                             "clip FosforoGraph lacks the label \"Prendido\"\n"),
              std::string::npos)
        << out.str() << err.str();
}

TEST(FlowLabelChecker, TheGamesFlowsAskOnlyForLabelsTheirClipsHave) {
    std::string error;
    const std::vector<std::string> findings =
        CheckFlowLabelsOf(std::filesystem::path(WAG_SOURCE_DIR) / "content" / "game", error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(findings.empty()) << Joined(findings);
}

}  // namespace
}  // namespace wag::test
