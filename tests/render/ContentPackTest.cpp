// The content document's compact form: it loads exactly what the JSON loads, and is taken only
// for the very files it was made from; a stale, damaged or missing one leaves the JSON to speak,
// with its own messages.
#include <gtest/gtest.h>
#include "BuildPaths.h"
#include "fixtures/CaseName.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "core/HeadlessRunner.h"
#include "platform/ContentDocument.h"
#include "platform/ContentPack.h"
#include "render/TempFolder.h"

namespace wag {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// "%a" writes a double in hexadecimal, exactly, so two values that differ in their last bit give
// different text, where a rounded decimal could hide the difference. The longest finite result,
// sign and exponent included, is well under the 40 bytes.
std::string number(double d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%a", d);
    return buf;
}

// An unset value gives "-", which no double prints as, so a key that leaves x out is told from one
// that sets it to 0.
std::string number(const std::optional<double>& d) { return d ? number(*d) : "-"; }

// Everything a load gives (symbols with every field, texts, header), for comparing two loads.
std::string described(const ContentDocument& doc, const SymbolLibrary& library) {
    std::ostringstream o;
    o << "root " << doc.rootSymbol << " " << number(doc.stageWidth) << " " << number(doc.stageHeight) << " "
      << number(doc.frameRate) << " " << doc.background << "\n";
    for (const auto& [room, keys] : doc.texts)
        for (const auto& [key, list] : keys) {
            o << "text " << room << "." << key;
            // The brackets keep an empty text visible as "<>", so it differs from a text that is
            // not there.
            for (const std::string& t : list) o << " <" << t << ">";
            o << "\n";
        }
    for (const std::string& name : library.names()) {
        const SymbolDef& s = *library.find(name);
        o << "symbol " << s.name << " class " << s.className << " frames " << s.totalFrames << "\n";
        for (const FrameLabel& l : s.labels) o << " label " << l.name << " " << l.frame << "\n";
        for (const TimelineScene& sc : s.scenes) o << " scene " << sc.name << " " << sc.firstFrame << "-" << sc.lastFrame << "\n";
        for (const ShapeSpan& sp : s.shapes) {
            o << " shapes " << sp.firstFrame << "-" << sp.lastFrame << ":";
            for (const DrawCommand& c : sp.graphics.commands()) {
                o << " " << c.kind << "/" << c.rgb;
                // All nine numbers are written whatever the command's kind, so a value left in a
                // field that the kind has no use for must match too.
                for (double d : {c.alpha, c.width, c.x, c.y, c.cx, c.cy, c.w, c.h, c.r}) o << "," << number(d);
            }
            o << "\n";
        }
        for (const ChildPlacement& c : s.children) {
            o << " child " << c.name << " " << c.symbol << " " << c.isText << " " << c.firstFrame << "-" << c.lastFrame
              << " " << c.visible;
            for (double d : {c.x, c.y, c.scaleX, c.scaleY, c.rotation, c.alpha}) o << " " << number(d);
            // Written for symbol children as well as text ones: their text fields must be the same
            // after both loads, defaults included.
            const TextField& t = c.text;
            o << " text <" << t.text << "> " << t.format.font << " " << number(t.format.size.get()) << " " << t.format.rgb
              << " " << t.format.bold << t.format.align << t.wordWrap << t.multiline << t.selectable << t.autoSize << " "
              << number(t.width.get()) << " " << number(t.height.get()) << "\n";
            for (const PlacementKey& k : c.keys) {
                o << "  key " << k.frame;
                // The loop goes over pointers to the optional members, so *d is an optional and
                // takes the overload that can write "-".
                for (const auto* d : {&k.x, &k.y, &k.scaleX, &k.scaleY, &k.rotation, &k.alpha}) o << " " << number(*d);
                // A key's visibility has three states: set to true, set to false, or not set by
                // this key. The outer test asks whether it is set, the inner one reads it.
                o << (k.visible ? (*k.visible ? " shown\n" : " hidden\n") : " -\n");
            }
        }
        // Two digits give the value's type before its text: 10 a string, 01 a bool, 00 neither.
        // The number 10 is "00 10" and the string "10" is "10 10", so a type lost on the way shows
        // although the text is the same.
        for (const auto& [key, value] : s.fields)
            o << " field " << key << " " << value.isString() << value.isBool() << " " << value.toString() << "\n";
    }
    return o.str();
}

// What one load gave, kept as plain values, since the document and library it came from end with
// load().
struct Loaded {
    bool ok = false;
    bool fromPack = false;
    std::string error;
    std::string what;
};

// Each call starts from a new library and document, so nothing of one load can reach the next. The
// tests pass an empty pack path for the load that must come from the JSON, and hold the other load
// against it.
Loaded load(const std::vector<fs::path>& paths, const fs::path& pack) {
    Loaded l;
    SymbolLibrary library;
    ContentDocument doc;
    // Set before load(), which is where the choice between pack and JSON has to be made.
    doc.compactForm = pack;
    l.ok = doc.load(paths, library);
    l.fromPack = doc.readCompactForm();
    l.error = doc.error();
    // Taken after a failed load too, so what a failure leaves behind in the document and library
    // is compared as well.
    l.what = described(doc, library);
    return l;
}

// Two files that use every part of the format: scenes, labels, merged and single shapes of every
// kind, symbol and text children with keys, fields of each type, texts of several rooms.
const char* kRootFile = R"({"root": "Main", "stage": {"width": 640, "height": 360, "frameRate": 30, "background": "#102030"},
 "symbols": [
  {"name": "Main", "class": "Main", "scenes": [{"name": "a", "frames": 2}, {"name": "b", "frames": 3}],
   "labels": [{"name": "start", "frame": 1}, {"name": "end", "frame": 5}],
   "shapes": [{"rect": [0, 0, 10, 20], "radius": 3, "fill": "#ff0000", "fillAlpha": 0.5, "frames": [1, 2]},
              {"ellipse": [1, 2, 3, 4], "outline": 255, "outlineWidth": 2.5, "frames": [1, 2]},
              {"polygon": [[0, 0], [5, 0.25], [3, 7]], "fill": "#0f0", "outline": "#000", "frames": 3},
              {"line": [[1, 1], [2, 3], [-4, 5e-3]]}],
   "children": [{"name": "mcProp", "symbol": "Prop", "frames": [1, 4], "x": 1.5, "y": -2, "scaleX": 2, "scaleY": 0.5,
                 "rotation": 45, "alpha": 0.75, "visible": false,
                 "keys": [{"frame": 3, "x": 4, "alpha": 0.1, "visible": true}, {"frame": 2, "rotation": -10}]},
                {"name": "txtTitle", "text": {"text": "Hola \u00f1", "font": "Serif", "size": 22, "color": "#abcdef",
                 "bold": true, "align": "center", "wrap": true, "multiline": true, "autoSize": "right",
                 "box": [120, 30], "selectable": true}, "frames": 5, "keys": [{"frame": 5, "visible": false}]},
                {"symbol": "Prop"}],
   "fields": {"SaveFolderName": "casa", "GameVersion": 10, "Debug": false}}],
 "texts": {"HALL": {"door": ["puerta", "door"], "lamp": ["lampara"]}}})";
// The root file places "Prop", which is defined here, so the two files load only together. The
// tests edit this text by searching for exact pieces of it, such as "frames": 2 and "fill": 0, and
// those must stay when the fixture changes.
const char* kPropFile = R"({"symbols": [{"name": "Prop", "frames": 2, "shapes": [{"rect": [0, 0, 1, 1], "fill": 0}]}],
 "texts": {"KITCHEN": {"pot": ["olla", "pot"]}}})";

// A fresh copy of the two files for each test, with no pack until the test writes one. The member
// order matters: folder and pack are built from dir, so dir must be declared first. The pack lies
// beside the folder, not in it, and so is no part of the document.
struct Document {
    TempFolder dir;
    fs::path folder = dir.path() / "doc";
    fs::path pack = dir.path() / "doc.pack";
    Document() {
        dir.write("doc/a_root.json", kRootFile);
        dir.write("doc/b_prop.json", kPropFile);
    }
    std::string packBytes() const {
        std::ifstream in(pack, std::ios::binary);
        // The empty braces are the end-of-stream iterator. A pack that cannot be opened gives an
        // empty string.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before a later load opens it.
    void writePack(const std::string& bytes) const { std::ofstream(pack, std::ios::binary | std::ios::trunc) << bytes; }
};

TEST(ContentPackTest, TheCompactFormLoadsWhatTheJsonLoads) {
    Document d;
    ContentDocument maker;
    ASSERT_TRUE(maker.writeCompactForm({d.folder}, d.pack)) << maker.error();
    Loaded json = load({d.folder}, "");
    Loaded packed = load({d.folder}, d.pack);
    ASSERT_TRUE(json.ok) << json.error;
    EXPECT_FALSE(json.fromPack);
    ASSERT_TRUE(packed.ok) << packed.error;
    // Without this check the comparison below would also hold when the pack was turned down and
    // both loads read the JSON.
    EXPECT_TRUE(packed.fromPack);
    EXPECT_EQ(packed.what, json.what);
    // The fixture reaches what it means to: merged spans, keys, a text child, every field type.
    for (const char* part : {"scene b 3-5", "  key 2", "text <Hola \xC3\xB1>", "field Debug 01 false",
                             "field GameVersion 00 10", "text KITCHEN.pot <olla> <pot>"})
        EXPECT_NE(json.what.find(part), std::string::npos) << part;
}

TEST(ContentPackTest, TheGamesDocumentThroughThePackThisBuildMade) {
    // The build's step keeps the pack in step with the source tree's document.
    Loaded json = load({fs::path(WAG_SOURCE_DIR) / "content" / "game"}, "");
    Loaded packed = load({fs::path(WAG_SOURCE_DIR) / "content" / "game"}, WAG_CONTENT_PACK);
    ASSERT_TRUE(json.ok) << json.error;
    ASSERT_TRUE(packed.fromPack);
    EXPECT_EQ(packed.what, json.what);
}

// The game itself takes the pack, on its first start and on the restart a loaded game makes, and
// a copy of its document with one space more starts from the JSON.
TEST(ContentPackTest, TheGameStartsFromThePackOfItsOwnDocumentOnly) {
    TempFolder dir;
    const fs::path game = fs::path(WAG_SOURCE_DIR) / "content" / "game";
    // Each round has a data folder of its own, so the second does not start on what the first
    // left. No pack is named in the options: the runner has to find it, and turn it down for the
    // edited copy.
    for (bool edited : {false, true}) {
        Options o;
        o.headless = true;
        o.data = (dir.path() / (edited ? "data2" : "data1")).string();
        o.content = {game.string()};
        if (edited) {
            const fs::path copy = dir.path() / "game";
            fs::copy(game, copy, fs::copy_options::recursive);
            // A space after the JSON's end changes the file's bytes but not its meaning, so the
            // game must still start.
            std::ofstream(copy / "rooms.json", std::ios::app) << " ";
            o.content = {copy.string()};
        }
        HeadlessRunner runner(o);
        ASSERT_EQ(runner.start(), "");
        EXPECT_EQ(runner.session().document.readCompactForm(), !edited);
        ASSERT_EQ(runner.restart(), "");
        EXPECT_EQ(runner.session().document.readCompactForm(), !edited);
    }
}

// The change is run once the pack is made, and may touch the document's files or the pack itself.
// The text also becomes the test's name, so no two cases may share it.
struct StaleCase {
    const char* what;
    std::function<void(Document&)> change;
};

// GoogleTest finds this by the argument's namespace, so it must stay in the same one as StaleCase;
// it makes a failure show the case's text.
void PrintTo(const StaleCase& c, std::ostream* os) { *os << c.what; }

class StalePackTest : public ::testing::TestWithParam<StaleCase> {};

// Whatever was changed since the pack was made, the load is the JSON's, messages and all.
TEST_P(StalePackTest, LeavesTheJsonToBeRead) {
    Document d;
    ContentDocument maker;
    ASSERT_TRUE(maker.writeCompactForm({d.folder}, d.pack)) << maker.error();
    GetParam().change(d);
    // Loaded after the change, so the measure is the changed files. Where the change makes the
    // document bad, both loads must fail, with the same error.
    Loaded json = load({d.folder}, "");
    Loaded packed = load({d.folder}, d.pack);
    EXPECT_FALSE(packed.fromPack);
    EXPECT_EQ(packed.ok, json.ok);
    EXPECT_EQ(packed.error, json.error);
    EXPECT_EQ(packed.what, json.what);
}

// Replaces the first occurrence only. `from` must occur in the text: if it does not, find() gives
// npos and replace() throws std::out_of_range, so a case cannot pass on an unedited file.
std::string edited(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

// A byte of the pack's body changed at `fromEnd` bytes before its end.
void spoil(Document& d, size_t fromEnd) {
    std::string bytes = d.packBytes();
    // fromEnd runs from 1, the last byte, to the pack's size, its first. Flipping one bit always
    // changes the byte and keeps the size. A fromEnd of size - 8 lands on offset 8 and size - 24
    // on offset 24, both in the 32 bytes ahead of the body.
    bytes[bytes.size() - fromEnd] ^= 0x01;
    d.writePack(bytes);
}

// Some cases alter the document and leave the pack whole, the others alter the pack and leave the
// document. The first keeps the file's size, so a comparison of sizes alone would miss it. For the
// folder case the pack is removed first, as a folder cannot be created where a file lies.
INSTANTIATE_TEST_SUITE_P(
    Changes, StalePackTest,
    ::testing::Values(
        StaleCase{"a number changed, same size", [](Document& d) { d.dir.write("doc/b_prop.json", edited(kPropFile, "\"frames\": 2", "\"frames\": 3")); }},
        StaleCase{"a file made bad", [](Document& d) { d.dir.write("doc/b_prop.json", edited(kPropFile, "\"fill\": 0", "\"fill\": \"red\"")); }},
        StaleCase{"a file cut to bad JSON", [](Document& d) { d.dir.write("doc/a_root.json", std::string(kRootFile).substr(0, 300)); }},
        StaleCase{"a space added", [](Document& d) { d.dir.write("doc/b_prop.json", std::string(kPropFile) + " "); }},
        StaleCase{"a file added", [](Document& d) { d.dir.write("doc/c_more.json", R"({"symbols": [{"name": "More"}]})"); }},
        StaleCase{"a file renamed", [](Document& d) { fs::rename(d.folder / "b_prop.json", d.folder / "b_props.json"); }},
        StaleCase{"a file taken away", [](Document& d) { fs::remove(d.folder / "b_prop.json"); }},
        StaleCase{"the pack missing", [](Document& d) { fs::remove(d.pack); }},
        StaleCase{"the pack a folder", [](Document& d) { fs::remove(d.pack); fs::create_directory(d.pack); }},
        StaleCase{"the pack empty", [](Document& d) { d.writePack(""); }},
        StaleCase{"the pack cut short", [](Document& d) { d.writePack(d.packBytes().substr(0, d.packBytes().size() - 9)); }},
        StaleCase{"the pack's last byte changed", [](Document& d) { spoil(d, 1); }},
        StaleCase{"a byte of the pack's middle changed", [](Document& d) { spoil(d, d.packBytes().size() / 2); }},
        StaleCase{"the pack's version changed", [](Document& d) { spoil(d, d.packBytes().size() - 8); }},
        StaleCase{"the pack's stamp changed", [](Document& d) { spoil(d, d.packBytes().size() - 24); }}),
    [](const ::testing::TestParamInfo<StaleCase>& info) { return test::CaseName(info.param.what); });

TEST(ContentPackTest, ABadDocumentGetsAPackThatStandsForNothing) {
    Document d;
    ContentDocument maker;
    // A good pack must already lie at the path: the last check below asks whether the failed write
    // let it stand.
    ASSERT_TRUE(maker.writeCompactForm({d.folder}, d.pack));
    // A child of a symbol no file has: each file reads, the document does not.
    d.dir.write("doc/b_prop.json", edited(kPropFile, "\"name\": \"Prop\"", "\"name\": \"Props\""));
    EXPECT_FALSE(maker.writeCompactForm({d.folder}, d.pack));
    Loaded json = load({d.folder}, "");
    EXPECT_FALSE(json.ok);
    EXPECT_EQ(maker.error(), json.error);
    Loaded bad = load({d.folder}, d.pack);
    EXPECT_FALSE(bad.fromPack);
    EXPECT_EQ(bad.error, json.error);
    // Put back as it was: the pack made of the bad document does not stand for the good one.
    d.dir.write("doc/b_prop.json", kPropFile);
    Loaded packed = load({d.folder}, d.pack);
    EXPECT_TRUE(packed.ok) << packed.error;
    // The files are again those the first pack was made from. Had the failed write left that pack
    // in place, it would match them and be taken here.
    EXPECT_FALSE(packed.fromPack);
}

// Damaged bodies (past the pack's own stamp, as a fuzzer gives them) are refused, never read
// past their end.
TEST(ContentPackTest, EveryCutOfTheBodyIsRefused) {
    Document d;
    ContentDocument maker;
    ASSERT_TRUE(maker.writeCompactForm({d.folder}, d.pack));
    const std::string bytes = d.packBytes();
    // The view is cut, not the string: substr() on the string would return a temporary and leave
    // body dangling. body points into bytes, which must outlive it.
    const std::string_view body = std::string_view(bytes).substr(32);
    // The whole body has to decode first, or the refusals below would prove nothing.
    ASSERT_TRUE(decodeContentPackBody(body));
    for (size_t n = 0; n < body.size(); ++n) EXPECT_FALSE(decodeContentPackBody(body.substr(0, n))) << n;
    // A count too large for what follows allocates nothing, whichever count it is.
    for (size_t at = 0; at + 4 <= body.size(); ++at) {
        std::string damaged(body);
        // As a little-endian 32-bit count these bytes are 2147483647. Four bytes replace four, so
        // the length stays, and trying every offset hits each count without knowing where it lies.
        damaged.replace(at, 4, "\xff\xff\xff\x7f");
        // The result is not checked, since an offset may fall on bytes that are no count. The call
        // has only to return.
        decodeContentPackBody(damaged);
    }
}

TEST(ContentPackTest, TheStampSeesEveryByte) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += char('a' + i % 26);
    // The sizes lie on both sides of 8 and of 32. Size 0 is stamped too, but has no byte to cut or
    // change.
    for (size_t size : {0, 1, 7, 8, 9, 31, 32, 33, 64, 100}) {
        const std::string_view t = std::string_view(text).substr(0, size);
        const uint64_t stamp = contentStamp(t);
        if (size) {
            EXPECT_NE(contentStamp(t.substr(0, size - 1)), stamp) << size;
        }
        for (size_t i = 0; i < size; ++i) {
            std::string changed(t);
            // Flips one bit and keeps the length: 'a' (0x61) becomes 'A' (0x41).
            changed[i] ^= 0x20;
            EXPECT_NE(contentStamp(changed), stamp) << size << " " << i;
        }
    }
}

}  // namespace
}  // namespace wag
