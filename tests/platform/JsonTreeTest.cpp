// The content document's JSON tree: the fast strict reader must give exactly the tree the general
// parser gives, or give up; it must never take a text the general parser refuses.
#include <gtest/gtest.h>
#include "BuildPaths.h"
#include "fixtures/CaseName.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/JsonTree.h"

namespace wag {
namespace {

// Every kind, key and exact value of a tree, for comparing two trees.
void write(const JsonNode& n, std::string& out) {
    // Enough for the longest double in hexadecimal form, which takes about 25 characters with the
    // leading letter.
    char buf[64];
    switch (n.kind()) {
        case JsonNode::Kind::Null: out += "null"; break;
        case JsonNode::Kind::Boolean: out += n.boolean() ? "true" : "false"; break;
        case JsonNode::Kind::Integer:
            // The letter keeps a whole number apart from a float of the same value: 3 is written
            // as i3, while 3.0 starts with f.
            out += 'i';
            out += std::to_string(n.integer());
            break;
        case JsonNode::Kind::Float:
            // The hexadecimal form loses nothing, so doubles that differ in their last bit are
            // written differently, and -0.0 keeps its sign.
            std::snprintf(buf, sizeof buf, "f%a", n.number());
            out += buf;
            break;
        case JsonNode::Kind::String:
            // The marks keep a text apart from a bare word: the text null is written as s<null>.
            out.append("s<").append(n.text()).append(">");
            break;
        case JsonNode::Kind::Array:
        case JsonNode::Kind::Object:
            out += n.isArray() ? "[" : "{";
            // Items are written in the order the tree holds them, so two trees match only if their
            // order does too. nlohmann::json keeps members sorted by key, so z, m, a, B must come
            // out as B, a, m, z from the strict reader as well.
            for (const JsonNode& item : n) {
                if (n.isObject()) out.append("k<").append(item.key()).append(">:");
                write(item, out);
                out += ",";
            }
            out += n.isArray() ? "]" : "}";
            break;
    }
}

std::string written(const JsonNode& n) {
    std::string out;
    write(n, out);
    return out;
}

// The tree of the general parser, or "refused".
std::string generalTree(const std::string& text) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error&) {
        // Neither this nor the words for a tree too deep can equal a written tree, so a text that
        // only the fast reader accepts fails the comparison.
        return "refused";
    }
    JsonTree tree;
    if (!tree.copyFrom(j)) return "too deep";
    return written(tree.root());
}

struct TextCase {
    const char* what;
    std::string text;
    bool fastReads;  // false: the fast reader leaves it to the general parser
};

// GoogleTest finds this by the argument's type and prints the case's name in place of the raw
// bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.what; }

class StrictReaderTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(StrictReaderTest, ReadsLikeTheGeneralParserOrGivesUp) {
    const TextCase& c = GetParam();
    JsonTree tree;
    bool fast = tree.readStrict(c.text);
    EXPECT_EQ(fast, c.fastReads);
    if (fast) {
        EXPECT_EQ(written(tree.root()), generalTree(c.text));
    }
}

// A depth of 2 gives [[]], so the depth counts the arrays, the innermost empty one included.
std::string nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

// The byte cases sit on the edges of UTF-8: C0 AF is a slash spelt in two bytes, ED A0 80 would be
// the surrogate U+D800, and F4 90 80 80 would be U+110000, one past the last code point. Raw
// literals keep their backslashes for the reader, while \x in the plain ones puts the byte itself
// into the text.
INSTANTIATE_TEST_SUITE_P(
    Table, StrictReaderTest,
    ::testing::Values(
        TextCase{"every kind", R"({"b": 1, "a": [true, false, null], "c": {"x": -0.5e3, "": "e"}})", true},
        TextCase{"keys out of order", R"({"z": 1, "m": 2, "a": 3, "B": 4})", true},
        TextCase{"space everywhere", "\t\r\n [ 1 , 2 ,{ } ,[ ] ] \n", true},
        TextCase{"simple escapes", R"(["a\"b\\c\/d\n\t\r\b\f", "\"", "x\\"])", true},
        TextCase{"a \\u escape", R"(["caf\u00e9"])", false},
        TextCase{"UTF-8 of two, three and four bytes", "[\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E\"]", true},
        TextCase{"a byte that starts no UTF-8", "[\"\xFF\"]", false},
        TextCase{"an overlong UTF-8 form", "[\"\xC0\xAF\"]", false},
        TextCase{"an overlong three-byte form", "[\"\xE0\x80\xAF\"]", false},
        TextCase{"a UTF-8 surrogate", "[\"\xED\xA0\x80\"]", false},
        TextCase{"past the last code point", "[\"\xF4\x90\x80\x80\"]", false},
        TextCase{"a cut UTF-8 sequence", "[\"\xE2\x82\"]", false},
        TextCase{"a control character in a text", "[\"a\x01z\"]", false},
        TextCase{"the last control character in a text", "[\"a\x1Fz\"]", false},
        TextCase{"a tab in a text", "[\"a\tz\"]", false},
        TextCase{"a text without its end", "[\"abc", false},
        TextCase{"whole numbers", "[0, -0, 7, -12, 123456789012345678, -123456789012345678]", true},
        TextCase{"a whole number of 19 digits", "[1234567890123456789]", false},
        TextCase{"fractions and exponents", "[0.1, 2.5e-3, 1E+2, 1e5, -0.0, 3.0, 1.7976931348623157e308]", true},
        TextCase{"an exponent past the largest number", "[1e999]", false},
        TextCase{"a leading zero", "[01]", false},
        TextCase{"a point without digits", "[1.]", false},
        TextCase{"a fraction without its whole part", "[.5]", false},
        TextCase{"a lone minus", "[-]", false},
        TextCase{"an exponent without digits", "[1e]", false},
        TextCase{"a key twice", R"({"a": 1, "a": 2})", false},
        TextCase{"a byte-order mark", "\xEF\xBB\xBF{}", false},
        TextCase{"text after the value", "{} x", false},
        TextCase{"a comma before the end of a list", "[1,]", false},
        TextCase{"a comma before the end of an object", R"({"a": 1,})", false},
        TextCase{"an empty member", "{,}", false},
        TextCase{"items without a comma", "[1 2]", false},
        TextCase{"items parted by another sign", "[1;2]", false},
        TextCase{"members without a comma", R"({"a": 1 "b": 2})", false},
        TextCase{"a list closed as an object", "[1}", false},
        TextCase{"a key that is not text", "{1: 2}", false},
        TextCase{"a member without a colon", R"({"a" 1})", false},
        TextCase{"nothing", "", false},
        TextCase{"only space", "  \n", false},
        TextCase{"a cut word", "[nul]", false},
        TextCase{"a word in capitals", "[True]", false},
        TextCase{"a comment", "[1 /* one */]", false},
        TextCase{"nested as deep as it reads", nested(JsonTree::kMaxDepth), true},
        TextCase{"nested deeper", nested(JsonTree::kMaxDepth + 1), false}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return test::CaseName(info.param.what); });

TEST(JsonTreeTest, MembersAreFoundByKeyOnlyInObjects) {
    JsonTree tree;
    ASSERT_TRUE(tree.readStrict(R"({"frames": [1, 2], "name": "R", "x": 2.5})"));
    const JsonNode& root = tree.root();
    ASSERT_NE(root.find("name"), nullptr);
    EXPECT_EQ(root.find("name")->text(), "R");
    EXPECT_EQ(root.find("x")->number(), 2.5);
    // One letter short of a key and, next, one letter too long: a key must match over its whole
    // length.
    EXPECT_EQ(root.find("nam"), nullptr);
    EXPECT_EQ(root.find("names"), nullptr);
    // The items of an array have no keys, so a search by name gives null and does not take the
    // text for an index.
    EXPECT_EQ(root.find("frames")->find("0"), nullptr);
    EXPECT_EQ((*root.find("frames"))[1].integer(), 2);
}

// Decimals of up to 17 digits, the point anywhere among them, with either sign: each must read to
// the very bits the general parser reads (the short ones take a quicker way than the long ones).
TEST(JsonTreeTest, DecimalsReadToTheGeneralParsersBits) {
    // The fixed values are hard ones: 9007199254740993 is 2^53 + 1, which no double holds, so it
    // has to be rounded.
    std::string text = "[0.5, -0.0, 0.000000000000001, 999999999999999.9, 9007199254740993.0, 0.30000000000000004";
    // A fixed seed gives the same 3000 numbers on every run, so a failure can be repeated.
    uint64_t seed = 12345;
    // Unsigned arithmetic wraps round at 64 bits, which the generator relies on. Its low bits
    // repeat after short cycles, so the callers shift them away.
    auto next = [&] { return seed = seed * 6364136223846793005ULL + 1442695040888963407ULL; };
    for (int i = 0; i < 3000; ++i) {
        // The shift leaves 31 bits, which fit a non-negative int, so the count runs from 1 to 17.
        const int digits = 1 + int(next() >> 33) % 17;
        std::string d;
        for (int k = 0; k < digits; ++k) d += char('0' + (next() >> 33) % 10);
        // At most digits - 1, so at least one digit is left for the fraction, as JSON demands.
        const size_t point = (next() >> 33) % size_t(digits);  // digits before the point
        std::string whole = d.substr(0, point), fraction = d.substr(point);
        // JSON allows no leading zeros. The digits 00725 with the point at 3 give 007 and 25,
        // written as 7.25; a whole part of nothing but zeros is erased entirely and gets a single
        // 0 back on the next line.
        whole.erase(0, whole.find_first_not_of('0'));
        if (whole.empty()) whole.push_back('0');
        text += std::string(", ") + ((next() >> 40) % 2 ? "-" : "") + whole + "." + fraction;
    }
    text += "]";
    JsonTree tree;
    ASSERT_TRUE(tree.readStrict(text));
    EXPECT_EQ(written(tree.root()), generalTree(text));
}

TEST(JsonTreeTest, TheGeneralParsersCopyRefusesWhatIsNestedTooDeep) {
    JsonTree tree;
    // Tests both sides of the limit, the last depth taken and the first refused; the strict
    // reader's table has the same two depths, so the two ways into a tree must agree.
    EXPECT_TRUE(tree.copyFrom(nlohmann::json::parse(nested(JsonTree::kMaxDepth))));
    EXPECT_FALSE(tree.copyFrom(nlohmann::json::parse(nested(JsonTree::kMaxDepth + 1))));
}

// The game's own files take the fast way (start-up depends on it) and read exactly as the general
// parser reads them.
TEST(JsonTreeTest, EveryFileOfTheGameReadsFastAndLikeTheGeneralParser) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(WAG_SOURCE_DIR) + "/content")) {
        if (entry.path().extension() != ".json") continue;
        // Binary mode keeps the bytes as they are on disk, without any translation of line ends.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        const std::string text = read.str();  // the tree views it
        JsonTree tree;
        // Stops at the first file that is not read, since there would be no tree to compare; the
        // path tells which file it was.
        ASSERT_TRUE(tree.readStrict(text)) << entry.path();
        EXPECT_EQ(written(tree.root()), generalTree(text)) << entry.path();
        ++files;
    }
    // Without this the test would pass on a folder with no JSON in it, having compared nothing.
    EXPECT_GT(files, 20);
}

}  // namespace
}  // namespace wag
