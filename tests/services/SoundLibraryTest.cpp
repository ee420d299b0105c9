/*
 * Checks the reading of the sound list, from the shipped file and from short texts. load reads a
 * file, while parse takes the text together with the name to use in messages. Both return an empty
 * optional on failure and fill the error text, so a test can compare the exact message.
 */
#include <gtest/gtest.h>
#include "BuildPaths.h"

#include <string>

#include "platform/services/SoundLibrary.h"

namespace wag {
namespace {

TEST(SoundLibrary, ShippedListLoadsAndHasTheAudioCheckSound) {
    std::string error;
    auto lib = SoundLibrary::load(std::string(WAG_SOURCE_DIR) + "/content/sounds/sounds.json", &error);
    ASSERT_TRUE(lib.has_value()) << error;
    // The name must stay in the shipped list with a length above 0; parsing alone would accept 0.
    const SoundInfo* check = lib->find("detect_audio");
    ASSERT_NE(check, nullptr);
    EXPECT_GT(check->lengthMs, 0);
}

TEST(SoundLibrary, ParsesEntries) {
    std::string error;
    // The second entry leaves out the file and has length 0; both are allowed, and the missing
    // file reads as an empty text.
    auto lib = SoundLibrary::parse(
        R"({"sounds": [{"name": "a", "file": "a.ogg", "length_ms": 1500}, {"name": "b", "length_ms": 0}]})",
        "test.json", &error);
    ASSERT_TRUE(lib.has_value()) << error;
    EXPECT_EQ(lib->size(), 2u);
    EXPECT_EQ(lib->find("a")->file, "a.ogg");
    EXPECT_EQ(lib->find("a")->lengthMs, 1500);
    EXPECT_EQ(lib->find("b")->file, "");
    // An unknown name gives null, so a caller has to check before using the result.
    EXPECT_EQ(lib->find("c"), nullptr);
}

// A broken list is refused with a message naming the file, the entry and the field.
TEST(SoundLibrary, RefusesBrokenLists) {
    struct Case {
        const char *text, *message;
    };
    // A sound is named by its position, counted from 0, until its name is known to be usable, and
    // by that name afterwards. A missing length is refused just like a negative or quoted one;
    // there is no default for it.
    const Case cases[] = {
        {"{", "test.json: not valid JSON"},
        {"[]", "test.json: field \"sounds\" must be a list"},
        {R"({"sounds": {}})", "test.json: field \"sounds\" must be a list"},
        {R"({"sounds": [3]})", "test.json: sound 0: must be an object"},
        {R"({"sounds": [{"length_ms": 1}]})", "test.json: sound 0: field \"name\" must be a non-empty text"},
        {R"({"sounds": [{"name": "", "length_ms": 1}]})", "test.json: sound 0: field \"name\" must be a non-empty text"},
        {R"({"sounds": [{"name": "a", "length_ms": 1}, {"name": "a", "length_ms": 2}]})",
         "test.json: sound \"a\": field \"name\" is used twice"},
        {R"({"sounds": [{"name": "a"}]})", "test.json: sound \"a\": field \"length_ms\" must be a number of 0 or more"},
        {R"({"sounds": [{"name": "a", "length_ms": -1}]})",
         "test.json: sound \"a\": field \"length_ms\" must be a number of 0 or more"},
        {R"({"sounds": [{"name": "a", "length_ms": "5"}]})",
         "test.json: sound \"a\": field \"length_ms\" must be a number of 0 or more"},
        {R"({"sounds": [{"name": "a", "file": 5, "length_ms": 1}]})", "test.json: sound \"a\": field \"file\" must be a text"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that a message from an earlier row cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(SoundLibrary::parse(c.text, "test.json", &error).has_value()) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
    std::string error;
    EXPECT_FALSE(SoundLibrary::load("/nonexistent/sounds.json", &error).has_value());
    // Here the path given to load takes the place of the name that parse is handed.
    EXPECT_EQ(error, "/nonexistent/sounds.json: cannot be read");
}

}  // namespace
}  // namespace wag
