// Loading the content document: refused documents and their messages, and what a good one builds.
#include <gtest/gtest.h>
#include "BuildPaths.h"
#include "fixtures/CaseName.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/Clip.h"
#include "platform/ContentDocument.h"
#include "platform/Stage.h"
#include "render/TempFolder.h"

namespace wag {
namespace {

using test::TempFolder;

// A root with one child symbol; `rootExtra` is spliced into the root symbol, `extraSymbols` after it.
std::string doc(const std::string& rootExtra, const std::string& extraSymbols = "") {
    // Both pieces must bring their own leading comma: doc(", \"labels\": []") gives the root as
    // {"name": "R", "frames": 2, "labels": []}. The extra symbols land between R and P. The cases
    // below count on R having two frames and on P being there as a plain symbol for children to
    // name.
    return R"({"root": "R", "symbols": [{"name": "R", "frames": 2)" + rootExtra + "}" + extraSymbols +
           R"(, {"name": "P"}]})";
}

// One refused document together with what its message must say. A row can hold several files,
// which matters where the mistake lies between two of them or where it has to be settled which of
// two mistakes is told.
struct BrokenCase {
    // This text also becomes the test's name through CaseName, and gtest wants those names unique,
    // so two rows must not be described alike.
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    // The message names the file, then (when there is one) the symbol and the field.
    std::string file;
    // Pieces looked for anywhere in the message. Their order in the message is not checked.
    std::vector<std::string> mentions;
};

class BrokenDocumentTest : public ::testing::TestWithParam<BrokenCase> {};

// The row's files are written to a fresh folder and the folder is loaded as a whole, so the loader
// finds the files itself instead of being handed them in the row's order.
TEST_P(BrokenDocumentTest, IsRefusedWithOneLineNamingFileSymbolAndField) {
    const BrokenCase& c = GetParam();
    TempFolder dir;
    for (const auto& [name, text] : c.files) dir.write(name, text);
    SymbolLibrary library;
    // The library starts with one symbol for two reasons: the row that defines "Old" again needs
    // something to collide with, and the size check at the end can then tell an untouched library
    // from one that was emptied or added to.
    SymbolDef old;
    old.name = "Old";
    library.add(old);
    ContentDocument d;
    EXPECT_FALSE(d.load(dir.path(), library)) << c.what;
    const std::string& msg = d.error();
    std::string file = (dir.path() / c.file).string();
    // rfind with position 0 can match at the very start and nowhere else, so a result of 0 means
    // the message begins with the file's full path.
    EXPECT_EQ(msg.rfind(file, 0), 0u) << "message should start with the file: " << msg;
    // A message must stay on one line even when the document it complains about has line breaks,
    // as the first row's does.
    EXPECT_EQ(msg.find('\n'), std::string::npos) << msg;
    for (const std::string& m : c.mentions) EXPECT_NE(msg.find(m), std::string::npos) << "'" << m << "' not in: " << msg;
    // Nothing of a refused document reaches the library.
    EXPECT_EQ(library.size(), 1u);
}

// A loop through three symbols: A holds B, B holds C and C holds A again. No symbol names itself
// directly, so the loader has to follow the children to find it, and the message must spell out
// the path, "A > B > C > A". One child has an instance name and the others have none, which makes
// no difference to the loop.
const char* kCycle = R"({"root": "A", "symbols": [
  {"name": "A", "children": [{"symbol": "B"}]},
  {"name": "B", "children": [{"name": "mcC", "symbol": "C"}]},
  {"name": "C", "children": [{"symbol": "A"}]}]})";

// The expected numbers follow from doc(), where R has 2 frames: a label on frame 3 is past the
// end, and scenes of 1 and 2 frames hold 3. A span may be a pair or a single frame, so [1, 2] and
// 2 meet on "frames 2 to 2". List positions count from 0, while frames and the lines in
// "a.json:2:" count from 1. The rows with two mistakes fix which one is told: the earlier file's
// first, even when a later file is not JSON, and within b.json the root's before the stage's.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenDocumentTest,
    ::testing::Values(
        BrokenCase{"bad JSON", {{"a.json", "{\"root\": \"R\",\n  \"symbols\": [,]}"}}, "a.json", {"a.json:2:", "bad JSON"}},
        BrokenCase{"not UTF-8", {{"a.json", "{\"root\": \"\xff\"}"}}, "a.json", {"bad JSON"}},
        BrokenCase{"empty file", {{"a.json", ""}}, "a.json", {"a.json:1:1: bad JSON"}},
        BrokenCase{"missing child symbol",
                   {{"a.json", doc(R"(, "children": [{"name": "mcX", "symbol": "Nope"}])")}},
                   "a.json",
                   {"symbol \"R\"", "children[0].symbol", "no symbol \"Nope\""}},
        BrokenCase{"missing root symbol", {{"a.json", R"({"root": "Gone", "symbols": []})"}}, "a.json",
                   {"root", "no symbol \"Gone\""}},
        BrokenCase{"label past the last frame", {{"a.json", doc(R"(, "labels": [{"name": "End", "frame": 3}])")}},
                   "a.json", {"symbol \"R\"", "labels[0].frame", "\"End\"", "past the last frame 2"}},
        BrokenCase{"duplicate label",
                   {{"a.json", doc(R"(, "labels": [{"name": "A", "frame": 1}, {"name": "A", "frame": 2}])")}},
                   "a.json", {"symbol \"R\"", "labels[1].name", "second label \"A\""}},
        BrokenCase{"siblings of one name on overlapping spans",
                   {{"a.json", doc(R"(, "children": [{"name": "mcA", "symbol": "P", "frames": [1, 2]},
                                                     {"name": "mcA", "symbol": "P", "frames": 2}])")}},
                   "a.json", {"symbol \"R\"", "children[1].name", "\"mcA\"", "children[0]", "frames 2 to 2"}},
        BrokenCase{"text and clip siblings of one name",
                   {{"a.json", doc(R"(, "children": [{"name": "txtA", "text": {}}, {"name": "txtA", "symbol": "P"}])")}},
                   "a.json", {"children[1].name", "\"txtA\""}},
        BrokenCase{"name with a dot", {{"a.json", doc(R"(, "children": [{"name": "mc.A", "symbol": "P"}])")}}, "a.json",
                   {"children[0].name", "\"mc.A\"", "\".\""}},
        BrokenCase{"name with a bar", {{"a.json", doc(R"(, "children": [{"name": "mc|A", "symbol": "P"}])")}}, "a.json",
                   {"children[0].name", "\"|\""}},
        BrokenCase{"name with a percent sign", {{"a.json", doc(R"(, "children": [{"name": "mc%A", "symbol": "P"}])")}}, "a.json",
                   {"children[0].name", "\"%\""}},
        BrokenCase{"name with an at sign", {{"a.json", doc(R"(, "children": [{"name": "mc@A", "symbol": "P"}])")}}, "a.json",
                   {"children[0].name", "\"@\""}},
        BrokenCase{"name with a dollar sign", {{"a.json", doc(R"(, "children": [{"name": "$A", "symbol": "P"}])")}}, "a.json",
                   {"children[0].name", "\"$\""}},
        BrokenCase{"name with a degree sign", {{"a.json", doc(R"(, "children": [{"name": "mc°A", "text": {}}])")}},
                   "a.json", {"children[0].name", "\"°\""}},
        BrokenCase{"one symbol in two files",
                   {{"a.json", doc("")}, {"b.json", R"({"symbols": [{"name": "P", "frames": 3}]})"}},
                   "b.json", {"symbol \"P\"", "second symbol", "a.json"}},
        BrokenCase{"symbol already in the library", {{"a.json", doc("", R"(, {"name": "Old"})")}}, "a.json",
                   {"symbol \"Old\"", "already loaded"}},
        BrokenCase{"symbol inside itself", {{"a.json", kCycle}}, "a.json", {"contains itself", "A > B > C > A"}},
        BrokenCase{"number given as text", {{"a.json", doc(R"(, "children": [{"symbol": "P", "x": "ten"}])")}},
                   "a.json", {"symbol \"R\"", "children[0].x", "must be a number"}},
        BrokenCase{"misspelt field", {{"a.json", doc(R"(, "shapes": [{"rect": [0, 0, 1, 1], "colour": "#fff"}])")}},
                   "a.json", {"shapes[0].colour", "unknown field"}},
        BrokenCase{"bad colour", {{"a.json", doc(R"(, "shapes": [{"rect": [0, 0, 1, 1], "fill": "red"}])")}}, "a.json",
                   {"shapes[0].fill", "colour"}},
        BrokenCase{"shape of two kinds",
                   {{"a.json", doc(R"(, "shapes": [{"rect": [0, 0, 1, 1], "ellipse": [0, 0, 1, 1], "fill": 0}])")}},
                   "a.json", {"shapes[0]", "\"ellipse\"", "\"rect\""}},
        BrokenCase{"shape span past the end", {{"a.json", doc(R"(, "shapes": [{"rect": [0, 0, 1, 1], "fill": 0, "frames": [1, 5]}])")}},
                   "a.json", {"shapes[0].frames[1]", "between 1 and 2"}},
        BrokenCase{"polygon of two points", {{"a.json", doc(R"(, "shapes": [{"polygon": [[0, 0], [1, 1]], "fill": 0}])")}},
                   "a.json", {"shapes[0].polygon", "at least 3 points"}},
        BrokenCase{"key outside the child's frames",
                   {{"a.json", doc(R"(, "children": [{"symbol": "P", "frames": 1, "keys": [{"frame": 2, "x": 1}]}])")}},
                   "a.json", {"children[0].keys[0].frame", "outside the child's frames 1 to 1"}},
        BrokenCase{"two keys on the last frame read",
                   {{"a.json", doc(R"(, "children": [{"symbol": "P", "keys": [{"frame": 1}, {"frame": 2}, {"frame": 2}]}])")}},
                   "a.json", {"children[0].keys[2].frame", "a second key on frame 2"}},
        BrokenCase{"two keys on an earlier frame",
                   {{"a.json", doc(R"(, "children": [{"symbol": "P", "keys": [{"frame": 1}, {"frame": 2}, {"frame": 1}]}])")}},
                   "a.json", {"children[0].keys[2].frame", "a second key on frame 1"}},
        BrokenCase{"child of both kinds", {{"a.json", doc(R"(, "children": [{"symbol": "P", "text": {}}])")}}, "a.json",
                   {"children[0]", "exactly one of"}},
        BrokenCase{"unknown alignment", {{"a.json", doc(R"(, "children": [{"text": {"align": "middle"}}])")}}, "a.json",
                   {"children[0].text.align", "\"middle\"", "center"}},
        BrokenCase{"scenes that do not add up",
                   {{"a.json", doc(R"(, "scenes": [{"name": "S1", "frames": 1}, {"name": "S2", "frames": 2}])")}},
                   "a.json", {"symbol \"R\"", "frames", "scenes hold 3"}},
        BrokenCase{"fields not an object", {{"a.json", doc(R"(, "fields": [1])")}}, "a.json",
                   {"symbol \"R\"", "fields", "must be an object"}},
        BrokenCase{"field holding a list", {{"a.json", doc(R"(, "fields": {"GameVersion": 10, "Rooms": [1]})")}},
                   "a.json", {"fields.Rooms", "must be text, a finite number or true or false"}},
        BrokenCase{"field holding nothing", {{"a.json", doc(R"(, "fields": {"Language": null})")}}, "a.json",
                   {"fields.Language"}},
        BrokenCase{"no root named", {{"a.json", R"({"symbols": [{"name": "P"}]})"}}, "a.json", {"root"}},
        BrokenCase{"root named twice", {{"a.json", doc("")}, {"b.json", R"({"root": "P"})"}}, "b.json",
                   {"root", "already named in", "a.json"}},
        BrokenCase{"symbol without a name", {{"a.json", R"({"root": "R", "symbols": [{"frames": 2}]})"}}, "a.json",
                   {"symbols[0].name"}},
        BrokenCase{"top level not an object", {{"a.json", "[1, 2]"}}, "a.json", {"must be an object"}},
        BrokenCase{"nested without end", {{"a.json", "{\"comment\": " + std::string(300, '[') + std::string(300, ']') + "}"}},
                   "a.json", {"bad JSON", "nested deeper than"}},
        BrokenCase{"bad JSON after an escape", {{"a.json", "{\"root\": \"caf\\u00e9\",\n \"symbols\": [}"}}, "a.json",
                   {"a.json:2:", "bad JSON"}},
        BrokenCase{"texts not an object", {{"a.json", doc("")}, {"t.json", R"({"texts": [1]})"}}, "t.json",
                   {"texts", "must be an object"}},
        BrokenCase{"a room's texts not an object", {{"a.json", doc("")}, {"t.json", R"({"texts": {"CUARTO_A": "hola"}})"}},
                   "t.json", {"texts.CUARTO_A", "must be an object"}},
        BrokenCase{"a text entry not a list", {{"a.json", doc("")}, {"t.json", R"({"texts": {"CUARTO_A": {"K": "hola"}}})"}},
                   "t.json", {"texts.CUARTO_A.K", "list of texts"}},
        BrokenCase{"a number among the texts",
                   {{"a.json", doc("")}, {"t.json", R"({"texts": {"CUARTO_A": {"K": ["hola", 2]}}})"}}, "t.json",
                   {"texts.CUARTO_A.K[1]", "must be text"}},
        // Files are told in name order, whichever is read first: a larger file is no sooner.
        BrokenCase{"mistakes in two files",
                   {{"a.json", doc(R"(, "labels": [{"name": "End", "frame": 3}])")},
                    {"b.json", R"({"comment": ")" + std::string(100000, 'x') + R"(", "symbols": [{"frames": 2}]})"}},
                   "a.json", {"labels[0].frame"}},
        BrokenCase{"a mistake after bad JSON in a later file",
                   {{"a.json", R"({"root": "R", "symbols": [{"name": "R", "x": 1}]})"}, {"b.json", "{,}"}}, "a.json",
                   {"symbol \"R\"", "x: unknown field"}},
        BrokenCase{"root named twice, the second empty", {{"a.json", doc("")}, {"b.json", R"({"root": ""})"}}, "b.json",
                   {"root", "already named in", "a.json"}},
        BrokenCase{"a wrong root after a stage set twice",
                   {{"a.json", R"({"stage": {"width": 10}, "symbols": []})"},
                    {"b.json", R"({"root": "R", "stage": {"width": 20}, "symbols": [{"name": "R"}]})"}},
                   "b.json", {"stage", "already set in", "a.json"}},
        BrokenCase{"stage set twice, the second out of range",
                   {{"a.json", doc("")}, {"b.json", R"({"stage": {"width": 10}})"}, {"c.json", R"({"stage": {"width": 0}})"}},
                   "c.json", {"stage", "already set in", "b.json"}},
        BrokenCase{"a root named twice, the stage's mistake after it",
                   {{"a.json", doc("")}, {"b.json", R"({"root": "P", "stage": {"width": 0}})"}}, "b.json",
                   {"root", "already named in"}},
        BrokenCase{"a stage out of range after its root",
                   {{"a.json", R"({"symbols": [{"name": "R"}]})"}, {"b.json", R"({"root": "R", "stage": {"width": 0}})"}},
                   "b.json", {"stage.width", "between 1 and 10000"}},
        BrokenCase{"one key in two files",
                   {{"a.json", doc("")}, {"t.json", R"({"texts": {"CUARTO_A": {"K": ["a"]}}})"},
                    {"u.json", R"({"texts": {"CUARTO_A": {"K": ["b"]}}})"}},
                   "u.json", {"texts.CUARTO_A.K", "second text", "t.json"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return test::CaseName(info.param.what); });

// Fields given on a symbol become properties of the clips built from it, with their JSON type
// kept: text, number and true or false stay apart.
TEST(ContentDocumentTest, ASymbolsFieldsAreOnEveryInstanceFromItsCreation) {
    ContentDocument d;
    SymbolLibrary library;
    ASSERT_TRUE(d.loadSources({{"a.json", doc(R"(, "fields": {"SaveFolderName": "casa", "GameVersion": 10,
                                                             "SkipPresentation": false, "Ratio": 0.5})")}},
                              library))
        << d.error();
    // The second pass builds a new clip after the first one had its GameVersion set to 3. Finding
    // 10 again shows that the change did not reach the symbol's definition.
    for (int copy = 0; copy < 2; ++copy) {
        ClipPtr r = Clip::fromSymbol(*library.find("R"), "r");
        EXPECT_EQ(r->getProp("SaveFolderName").toString(), "casa");
        // The type is checked apart from the value, because a conversion such as toNumber could
        // also give 10 from the text "10".
        EXPECT_TRUE(r->getProp("GameVersion").isNumber());
        EXPECT_EQ(r->getProp("GameVersion").toNumber(), 10);
        EXPECT_TRUE(r->getProp("SkipPresentation").isBool());
        EXPECT_FALSE(r->getProp("SkipPresentation").toBool());
        EXPECT_EQ(r->getProp("Ratio").toNumber(), 0.5);
        r->setProp("GameVersion", Value(3));  // an instance's change stays its own
    }
    // P declares no fields, so it must not pick up those of R from the same document.
    EXPECT_TRUE(Clip::fromSymbol(*library.find("P"), "p")->getProp("GameVersion").isUndefined());
}

// A colour in each of its forms, and the stage's background in one of them.
TEST(ContentDocumentTest, ColoursReadInEveryForm) {
    // The text is JSON as it stands, so the quotes are part of it and the plain number goes in
    // bare. In the short form each digit is doubled: "#fa3" becomes ff, aa, 33. Digits may be in
    // either case. The number 4660 is 0x1234 and is taken as the colour value itself.
    const std::pair<const char*, uint32_t> cases[] = {
        {R"("#ff0000")", 0xFF0000}, {R"("#AbCdEf")", 0xABCDEF}, {R"("#09a1F0")", 0x09A1F0},
        {R"("#fa3")", 0xFFAA33},    {R"("#0C9")", 0x00CC99},    {"4660", 4660},
    };
    for (const auto& [text, rgb] : cases) {
        ContentDocument d;
        SymbolLibrary library;
        // The copy into a std::string is needed for the joining below, since two plain character
        // pointers cannot be added together.
        const std::string colour = text;
        // The same colour is put in two places, the stage's background and a text's format, so
        // both readers are held to the same forms.
        ASSERT_TRUE(d.loadSources({{"a.json", R"({"stage": {"background": )" + colour + R"(}, "root": "R",
                                                 "symbols": [{"name": "R", "children": [{"text": {"color": )" +
                                                  colour + "}}]}]}"}},
                                  library))
            << d.error();
        EXPECT_EQ(library.find("R")->children[0].text.format.rgb, rgb) << text;
        EXPECT_EQ(d.background, rgb) << text;
    }
}

// What the quick reader leaves to the general JSON parser (escaped characters, a key given twice)
// loads just the same.
TEST(ContentDocumentTest, EscapesAndRepeatedKeysLoadAsTheGeneralParserReadsThem) {
    ContentDocument d;
    SymbolLibrary library;
    ASSERT_TRUE(d.loadSources({{"a.json", doc(R"(, "frames": 1, "frames": 3, "children": [{"name": "txtA",
                                                  "text": {"text": "caf\u00e9\n\"\u20ac\""}}])")},
                               {"b.json", R"({"texts": {"CUARTO_A": {"K": ["tab\there"]}}})"}},
                              library))
        << d.error();
    const SymbolDef* r = library.find("R");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->totalFrames, 3);  // the last of a repeated key counts
    ASSERT_EQ(r->children.size(), 1u);
    EXPECT_EQ(r->children[0].text.text, "caf\xC3\xA9\n\"\xE2\x82\xAC\"");
    EXPECT_EQ(d.texts.at("CUARTO_A").at("K"), std::vector<std::string>{"tab\there"});
}

TEST(ContentDocumentTest, MissingPathAndEmptyFolderAreRefused) {
    TempFolder dir;
    SymbolLibrary library;
    // One document object takes both loads, so the second refusal must be reported properly after
    // an earlier one.
    ContentDocument d;
    EXPECT_FALSE(d.load(dir.path() / "nowhere", library));
    EXPECT_NE(d.error().find("nowhere: no such file or folder"), std::string::npos) << d.error();
    // The folder is not bare: it holds a file, but one with another ending, and that must count
    // the same as holding nothing.
    dir.write("notes.txt", "not part of the document");
    EXPECT_FALSE(d.load(dir.path(), library));
    EXPECT_NE(d.error().find("holds no .json file"), std::string::npos) << d.error();
}

TEST(ContentDocumentTest, FolderFilesAndListsFormOneDocument) {
    // The root's children name P, in another file of the same folder, and Q, in a different
    // folder. The load can succeed only if references are looked up after the files have been
    // brought together, not file by file.
    TempFolder a, b;
    a.write("1_root.json", R"({"root": "R", "stage": {"width": 320, "height": 200, "frameRate": 30, "background": "#102030"},
                              "symbols": [{"name": "R", "children": [{"name": "mcP", "symbol": "P"}, {"name": "mcQ", "symbol": "Q"}]}]})");
    a.write("2_props.json", R"({"symbols": [{"name": "P"}]})");
    a.write("readme.txt", "{ not json");  // only .json files belong to the document
    b.write("more.json", R"({"symbols": [{"name": "Q", "class": "Quux"}]})");
    SymbolLibrary library;
    ContentDocument d;
    // The list mixes a whole folder with a single file named directly.
    ASSERT_TRUE(d.load({a.path(), b.path() / "more.json"}, library)) << d.error();
    // The names come back sorted, not in reading order: R stands in the first file yet is last
    // here.
    EXPECT_EQ(library.names(), (std::vector<std::string>{"P", "Q", "R"}));
    EXPECT_EQ(d.rootSymbol, "R");
    EXPECT_EQ(d.stageWidth, 320);
    EXPECT_EQ(d.stageHeight, 200);
    EXPECT_EQ(d.frameRate, 30);
    EXPECT_EQ(d.background, 0x102030u);
    EXPECT_EQ(library.find("Q")->className, "Quux");
}

TEST(ContentDocumentTest, TextsOfSeveralFilesFormOneTableKeyedByRoom) {
    TempFolder dir;
    dir.write("a.json", doc(""));
    // A "comment" inside a room is skipped even though its value is plain text. Under another key
    // the same value would be refused, as the row "a text entry not a list" shows.
    dir.write("t1.json", R"({"texts": {"CUARTO_A": {"K1": ["uno", "one"], "comment": "free text"}}})");
    // CUARTO_A appears in both files with different keys, so its entries are merged. K1 is used
    // again under CUARTO_B, which is no duplicate because a key belongs to its room.
    dir.write("t2.json", R"({"texts": {"CUARTO_A": {"K2": ["dos"]}, "CUARTO_B": {"K1": ["tres"]}}})");
    SymbolLibrary library;
    ContentDocument d;
    ASSERT_TRUE(d.load(dir.path(), library)) << d.error();
    EXPECT_EQ(d.texts, (TextTable{{"CUARTO_A", {{"K1", {"uno", "one"}}, {"K2", {"dos"}}}}, {"CUARTO_B", {{"K1", {"tres"}}}}}));
}

// A room and a key are two names: "A.B" then "C" is not "A" then "B.C".
TEST(ContentDocumentTest, TextsWhoseRoomAndKeyJoinAlikeAreTwoTexts) {
    TempFolder dir;
    dir.write("a.json", doc(""));
    // Room "A.B" with key "C" and room "A" with key "B.C" both read "A.B.C" when joined by a dot.
    // A check for duplicates made on the joined name would refuse this document, and a table keyed
    // by it would lose one of the texts.
    dir.write("t1.json", R"({"texts": {"A.B": {"C": ["first"]}}})");
    dir.write("t2.json", R"({"texts": {"A": {"B.C": ["second"]}}})");
    SymbolLibrary library;
    ContentDocument d;
    ASSERT_TRUE(d.load(dir.path(), library)) << d.error();
    EXPECT_EQ(d.texts, (TextTable{{"A", {{"B.C", {"second"}}}}, {"A.B", {{"C", {"first"}}}}}));
}

// A pipe among the document's files is refused at once, named alone or in a folder: with
// nobody writing to it, it must not hold the start-up.
TEST(ContentDocumentTest, APipeAmongTheFilesIsRefusedWithoutWaiting) {
    TempFolder dir;
    dir.write("a.json", doc(""));
    const std::filesystem::path pipe = dir.path() / "pipe.json";
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here. A loader that simply opened the file would therefore hang this test instead of
    // failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The pipe is reached in two ways: found by listing the folder, and named outright after a
    // good file.
    const std::vector<std::vector<std::filesystem::path>> documents = {{dir.path()}, {dir.path() / "a.json", pipe}};
    for (const auto& paths : documents) {
        SymbolLibrary library;
        ContentDocument d;
        EXPECT_FALSE(d.load(paths, library));
        // The message is compared whole, so it must name the pipe and not a.json, which can be
        // read and is a valid document by itself.
        EXPECT_EQ(d.error(), pipe.string() + ": cannot read the file");
        // The symbols of a.json must not be left behind when the file after it is refused.
        EXPECT_EQ(library.size(), 0u);
    }
}

// The counterpart of the refused siblings of one name: frames 1 and 2 do not meet, so at no frame
// would a lookup of "mcA" find two children. The first is a clip and the second a text, so the
// kinds need not agree either.
TEST(ContentDocumentTest, TheSameNameOnDisjointSpansIsAllowed) {
    SymbolLibrary library;
    ContentDocument d;
    ASSERT_TRUE(d.loadSources({{"a.json", doc(R"(, "children": [{"name": "mcA", "symbol": "P", "frames": 1},
                                                                {"name": "mcA", "text": {"text": "x"}, "frames": 2}])")}},
                              library))
        << d.error();
}

// A document built into clips: labels, scenes, keyframe spans, keys and shapes per frame.
class LoadedTreeTest : public ::testing::Test {
protected:
    // A failed ASSERT here leaves SetUp at once and gtest then skips the test's body, so the tests
    // below can use root_ without checking it.
    void SetUp() override {
        // The document object ends with SetUp, while the library and the clip live on. What the
        // tests read later must therefore have been handed over to the library.
        ContentDocument d;
        // Root gives no frame count, so its length comes from its scenes, 3 + 1 = 4. Frame 1 shows
        // the rectangle, frame 2 the rectangle and mcBox, frame 3 mcBox moved by its key, and
        // frame 4 the ellipse and txtHello. The tests below walk through this layout, so a change
        // to a span here changes what they must expect.
        ASSERT_TRUE(d.loadSources({{"tree.json", R"({
          "root": "Root",
          "symbols": [
            {"name": "Root", "class": "",
             "scenes": [{"name": "Scene1", "frames": 3}, {"name": "Scene2", "frames": 1}],
             "labels": [{"name": "Start", "frame": 1}, {"name": "Ganaste", "frame": 4}],
             "shapes": [{"rect": [0, 0, 10, 10], "fill": "#ff0000", "frames": [1, 2]},
                        {"ellipse": [0, 0, 10, 10], "outline": 255, "frames": 4}],
             "children": [
               {"name": "mcBox", "symbol": "Box", "frames": [2, 3], "x": 5, "y": 6, "scaleX": -1,
                "keys": [{"frame": 3, "x": 50, "alpha": 0.5}]},
               {"name": "txtHello", "frames": 4,
                "text": {"text": "Привет", "size": 20, "color": "#00ff00", "align": "right", "wrap": true,
                         "multiline": true, "autoSize": "center", "box": [120, 40]}}]},
            {"name": "Box", "frames": 2, "shapes": [{"rect": [0, 0, 4, 4], "fill": 0}]}]})"}},
                                  library_))
            << d.error();
        root_ = Clip::fromSymbol(*library_.find("Root"), "root");
    }
    // Members are destroyed in reverse order, so root_ goes before the library whose symbol it was
    // built from. Keep this order.
    SymbolLibrary library_;
    ClipPtr root_;
};

TEST_F(LoadedTreeTest, LabelsAndScenesReachTheTimeline) {
    EXPECT_EQ(root_->totalFrames(), 4);
    // Going to a label reports whether it worked. "Ganaste" is on frame 4, the first frame after
    // the three of Scene1, so the scene must be Scene2.
    EXPECT_TRUE(root_->gotoAndStop("Ganaste"));
    EXPECT_EQ(root_->currentFrame(), 4);
    EXPECT_EQ(root_->currentSceneName(), "Scene2");
    // Frame 2 has no label of its own. The current label is the nearest one at or before the
    // frame, here "Start" from frame 1.
    root_->gotoAndStop(2);
    EXPECT_EQ(root_->currentLabel(), "Start");
    EXPECT_EQ(root_->currentSceneName(), "Scene1");
}

TEST_F(LoadedTreeTest, ChildrenFollowTheirSpansAndKeys) {
    // A new clip stands on frame 1, and mcBox begins on frame 2, so it must not exist yet.
    EXPECT_EQ(root_->getChildByName("mcBox"), nullptr);
    root_->gotoAndStop(2);
    Clip* box = root_->getChildByName("mcBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->x, 5);
    EXPECT_EQ(box->y, 6);
    EXPECT_EQ(box->scaleX, -1);
    EXPECT_EQ(box->totalFrames(), 2);
    // The key on frame 3 sets x and alpha on the child that is already there. If the child were
    // made afresh instead, a script's changes to it would be lost between two frames of one span.
    root_->gotoAndStop(3);
    EXPECT_EQ(root_->getChildByName("mcBox"), box);  // the same object across its span
    EXPECT_EQ(box->x, 50);
    EXPECT_EQ(box->alpha, 0.5);
    EXPECT_EQ(box->y, 6);  // a key leaves what it does not name
    // Frame 4 is past the end of mcBox's span, so the child is gone from its parent. The pointer
    // kept in box is not used from here on.
    root_->gotoAndStop(4);
    EXPECT_EQ(root_->getChildByName("mcBox"), nullptr);
    Clip* text = root_->getChildByName("txtHello");
    ASSERT_NE(text, nullptr);
    // The field is checked for null with an ASSERT because the next line dereferences it, and a
    // failed EXPECT would carry on into that.
    ASSERT_NE(text->textField(), nullptr);
    const TextField& tf = *text->textField();
    EXPECT_EQ(tf.text, "Привет");
    // The settings were given as JSON words and numbers and are checked here as the text field's
    // own values: "right" becomes TextFormat::Right, "center" becomes AutoCenter, and the box of
    // [120, 40] becomes width and height.
    EXPECT_EQ(tf.format.size, 20);
    EXPECT_EQ(tf.format.rgb, 0x00ff00u);
    EXPECT_EQ(tf.format.align, TextFormat::Right);
    EXPECT_TRUE(tf.wordWrap);
    EXPECT_TRUE(tf.multiline);
    EXPECT_EQ(tf.autoSize, TextField::AutoCenter);
    EXPECT_EQ(tf.width, 120);
    EXPECT_EQ(tf.height, 40);
}

TEST_F(LoadedTreeTest, ShapesShowOnTheirFramesOnly) {
    const SymbolDef& def = *library_.find("Root");
    ASSERT_NE(def.shapesAt(1), nullptr);
    // The point (5, 5) is the middle of both the filled rectangle here and the outlined ellipse on
    // frame 4, so the two hit tests differ by the fill alone.
    EXPECT_TRUE(def.shapesAt(1)->hitTest({5, 5}));
    EXPECT_NE(def.shapesAt(2), nullptr);
    // A frame without shapes gives a null pointer, not an empty drawing, so callers have to check
    // before using it.
    EXPECT_EQ(def.shapesAt(3), nullptr);
    // An outline without a fill has no area to hit, but has bounds.
    ASSERT_NE(def.shapesAt(4), nullptr);
    EXPECT_FALSE(def.shapesAt(4)->hitTest({5, 5}));
    // The ellipse is 10 wide, so bounds wider than that show that the thickness of the outline is
    // counted in.
    EXPECT_GT(def.shapesAt(4)->bounds().width, 10);
}

// A frame draws the shapes on it one after the other in the document's order, whatever shapes
// share its frames: neighbours of the same frames, a neighbour that ends sooner, and one of the
// same frames past another.
TEST(ContentDocumentTest, AFrameDrawsItsShapesInTheDocumentsOrder) {
    // The json holds a shape's fields without braces or frames, so the same text can be used with
    // a span in the root and without one in a symbol of its own. The span from first to last
    // includes both ends.
    struct Shape {
        const char* json;
        int first, last;
    };
    // Counting from 0, frame 1 draws shapes 0, 1, 2 and 4, frame 2 draws 0 to 4, and frame 3 draws
    // 0, 1, 4 and 5. Shape 4 shares its span with 0 and 1 but must still come after 2 and 3, so
    // grouping shapes by span would put it too early.
    const Shape shapes[] = {
        {R"("rect": [0, 0, 10, 10], "fill": "#ff0000")", 1, 3},
        {R"("ellipse": [2, 2, 6, 6], "fill": "#00ff00", "fillAlpha": 0.5)", 1, 3},
        {R"("rect": [3, 3, 4, 4], "outline": "#808080")", 1, 2},
        {R"("line": [[0, 0], [9, 9]], "outline": "#0000ff")", 2, 2},
        {R"("polygon": [[0, 0], [5, 0], [5, 5]], "outline": 255, "outlineWidth": 3)", 1, 3},
        {R"("rect": [1, 1, 2, 2], "fill": 0, "radius": 1)", 3, 3},
    };
    std::string list, alone;
    for (size_t i = 0; i < std::size(shapes); ++i) {
        const Shape& sh = shapes[i];
        // The comma is left out before the first shape, since this text opens the root's list. The
        // symbols gathered in the other string follow the root, so there the comma always comes
        // first.
        list += std::string(i ? ", " : "") + "{" + sh.json + ", \"frames\": [" + std::to_string(sh.first) + ", " +
                std::to_string(sh.last) + "]}";
        // Symbols S0 to S5 hold one shape each and give no span, so the shape can be read from
        // their frame 1.
        alone += R"(, {"name": "S)" + std::to_string(i) + R"(", "shapes": [{)" + sh.json + "}]}";
    }
    SymbolLibrary library;
    ContentDocument d;
    ASSERT_TRUE(d.loadSources({{"a.json", R"({"root": "R", "symbols": [{"name": "R", "frames": 3, "shapes": [)" + list +
                                              "]}" + alone + "]}"}},
                              library))
        << d.error();
    const SymbolDef& def = *library.find("R");
    for (int frame = 1; frame <= 3; ++frame) {
        // The expected drawing is put together from the single-shape symbols, in the table's order
        // and for the shapes whose span covers this frame. The test thus compares the loader's
        // combined drawing with its own separate ones, and needs no hand-written draw commands.
        Graphics expected;
        for (size_t i = 0; i < std::size(shapes); ++i)
            if (frame >= shapes[i].first && frame <= shapes[i].last)
                expected.append(*library.find("S" + std::to_string(i))->shapesAt(1));
        const Graphics* drawn = def.shapesAt(frame);
        ASSERT_NE(drawn, nullptr) << frame;
        const std::vector<DrawCommand>& want = expected.commands();
        const std::vector<DrawCommand>& got = drawn->commands();
        // The sizes must agree before the loop below, which indexes both lists with the same k, so
        // this has to be an ASSERT.
        ASSERT_EQ(got.size(), want.size()) << "frame " << frame;
        for (size_t k = 0; k < got.size(); ++k) {
            // The numbers are compared exactly, without a tolerance, because both sides were read
            // from the same JSON text. A new field in DrawCommand is not covered until it is added
            // to this comparison.
            const DrawCommand &a = got[k], &b = want[k];
            EXPECT_TRUE(a.kind == b.kind && a.rgb == b.rgb && a.alpha == b.alpha && a.width == b.width && a.x == b.x &&
                        a.y == b.y && a.cx == b.cx && a.cy == b.cy && a.w == b.w && a.h == b.h && a.r == b.r)
                << "frame " << frame << ", command " << k;
        }
    }
}

TEST(ContentDocumentTest, TheTestDocumentLoads) {
    SymbolLibrary library;
    ContentDocument d;
    // This reads the real test document from the source tree, so it needs that folder at run time.
    // Editing content/test can break the checks below: two frames, two scenes, and "Ganaste" on
    // the second frame.
    ASSERT_TRUE(d.load(std::filesystem::path(WAG_SOURCE_DIR) / "content" / "test", library)) << d.error();
    const SymbolDef* root = library.find(d.rootSymbol);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->totalFrames, 2);
    ASSERT_EQ(root->scenes.size(), 2u);
    ASSERT_NE(root->findLabel("Ganaste"), nullptr);
    EXPECT_EQ(root->findLabel("Ganaste")->frame, 2);
}

}  // namespace
}  // namespace wag
