/*
 * Checks the text form of saved values in both directions. EncodeValue and DecodeValue turn a
 * SavedValue into a line and back, and FieldCodec stands above them, turning rooms, items, lists,
 * texts and clips into a SavedValue and filling a field from one. A line is a tag, a separator and
 * a payload; inside a list the elements use & in place of % and are parted by #. The ValueFields
 * tests need the fixture's game, because objects are saved as positions in the engine's lists and
 * clips as paths below the root.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "PersistFixture.h"
#include "engine/FieldText.h"
#include "persistence/EngineSection.h"
#include "persistence/FieldCodec.h"
#include "persistence/ValueCodec.h"

namespace wag {
namespace {

using Serializer::DecodeValue;
using Serializer::EncodeValue;

// Numbers are written in plain digits up to 1e20 and down to 0.000001, and with an exponent from
// 1e21 and at 1e-7. Negative zero loses its sign. Whole numbers around 2 to the 53rd keep all
// their digits, so a way through a narrower integer type would break these rows.
TEST(ValueCodec, EncodesEachKindUnderItsTag) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        SavedValue value;
        const char* sep;
        std::string text;
    } cases[] = {
        {SavedValue::none(), "%", "U%"},
        {SavedValue::none(), "&", "U&"},
        {SavedValue::of(300), "%", "N%300"},
        {SavedValue::of(-1), "%", "N%-1"},
        {SavedValue::of(0.5), "%", "N%0.5"},
        {SavedValue::of(123.45), "%", "N%123.45"},
        {SavedValue::of(1e20), "%", "N%100000000000000000000"},
        {SavedValue::of(-0.0), "%", "N%0"},
        {SavedValue::of(-123456789012.0), "%", "N%-123456789012"},
        {SavedValue::of(9007199254740992.0), "%", "N%9007199254740992"},
        {SavedValue::of(-9007199254740994.0), "%", "N%-9007199254740994"},
        {SavedValue::of(2.5e-6), "%", "N%0.0000025"},
        {SavedValue::of(1e21), "%", "N%1e+21"},
        {SavedValue::of(1e-7), "%", "N%1e-7"},
        {SavedValue::of(0.000001), "%", "N%0.000001"},
        {SavedValue::of(nan), "%", "N%NaN"},
        {SavedValue::of(-std::numeric_limits<double>::infinity()), "%", "N%-Infinity"},
        {SavedValue::of(std::string()), "%", "S%"},
        {SavedValue::of(std::string("CUARTO_HALL")), "%", "S%CUARTO_HALL"},
        {SavedValue::ofFlag(true), "%", "B%t"},
        {SavedValue::ofFlag(false), "&", "B&f"},
        {SavedValue::object('E', 3), "%", "E%3"},
        {SavedValue::ofList({}), "%", "A%"},
        {SavedValue::ofList({SavedValue::none(), SavedValue::object('I', 4), SavedValue::of(std::string("x"))}), "%",
         "A%U&#I&4#S&x"},
        {SavedValue::word(SavedValue::Function), "%", "FUNCTION"},
        {SavedValue::word(SavedValue::Error), "%", "ERROR"},
        {SavedValue::ofList({SavedValue::word(SavedValue::Error)}), "%", "ERROR"},
    };
    // The last row shows that one element in error turns the whole list into the bare word ERROR,
    // and the good elements beside it are not written.
    for (const Case& c : cases) EXPECT_EQ(EncodeValue(c.value, "campo", c.sep), c.text);
}

TEST(ValueCodec, DecodesPayloadsAsTheTableReadsThem) {
    EXPECT_EQ(DecodeValue("U%").kind, SavedValue::None);
    EXPECT_EQ(DecodeValue("N%").number, 0) << "an empty number is 0";
    EXPECT_TRUE(std::isnan(DecodeValue("N%abc").number));
    EXPECT_TRUE(std::isnan(DecodeValue("N%NaN").number));
    EXPECT_EQ(DecodeValue("N%-Infinity").number, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(DecodeValue("S%").text, "");
    EXPECT_EQ(DecodeValue("S%a%b").text, "a") << "the payload ends at the next separator";
    for (const char* truthy : {"B%t", "B%", "B%x"}) EXPECT_TRUE(DecodeValue(truthy).flag) << truthy;
    EXPECT_FALSE(DecodeValue("B%f").flag);
    // The bare words that the writer puts out, such as ERROR and FUNCTION, come back as no value,
    // just like an unknown tag, an empty line or a tag of two letters.
    for (const char* nothing : {"DESIGN", "ERROR", "FUNCTION", "Q%1", "", "SS%x"})
        EXPECT_EQ(DecodeValue(nothing).kind, SavedValue::None) << nothing;
    const SavedValue list = DecodeValue("A%U&#I&4#B&f");
    ASSERT_EQ(list.kind, SavedValue::List);
    ASSERT_EQ(list.list.size(), 3u);
    EXPECT_EQ(list.list[0].kind, SavedValue::None);
    EXPECT_EQ(list.list[1].tag, 'I');
    EXPECT_EQ(list.list[1].number, 4);
    EXPECT_FALSE(list.list[2].flag);
    // An empty payload is a list of no elements, not a list of one empty element.
    EXPECT_TRUE(DecodeValue("A%").list.empty());
}

// Saved numbers read exactly as a value's text converts to a number, whatever the text.
TEST(ValueCodec, NumbersReadAsValuesConvertThem) {
    for (const char* text : {"", "  ", "0", "-0", "300", " 12 ", "\t7\r\n", "+5", "+-5", "-5.25", "1e+21", "1e-7",
                             "0x1F", "0X1f", "0x10", "-0x10", "+0x10", "0x", "0xZ", "Infinity", "+Infinity", "-Infinity", " Infinity ",
                             "inf", "nan", "NaN", "abc", "12abc", "1.", ".5", "1e400", "-1e-400", "--1", "1 2", "-", "%"}) {
        const double want = Value::stringToNumber(text);
        const double got = Serializer::ReadNumber(text);
        // NaN is unequal even to itself, so EXPECT_EQ would fail on two matching results.
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(got)) << '"' << text << '"';
        } else {
            EXPECT_EQ(got, want) << '"' << text << '"';
        }
        // DecodeValue ends the payload at the next %, so a text holding one would be cut before it
        // is read as a number; such a text is compared through ReadNumber alone.
        const SavedValue decoded = DecodeValue(std::string("N%") + text);
        if (!std::isnan(want) && std::string_view(text).find('%') == std::string_view::npos) {
            EXPECT_EQ(decoded.number, want) << '"' << text << '"';
        }
    }
}

// A record is cut at CR LF only; a last line without one still counts, an empty one after the
// last CR LF does not.
TEST(ValueCodec, RecordsAreCutIntoLinesAtCrLf) {
    // Empty lines before the end are kept, so the later lines hold their positions. In the row
    // with c, the first CR is followed by another CR and stays in the text; only the second, which
    // has the LF after it, starts the cut.
    const struct {
        std::string_view record;
        std::vector<std::string_view> lines;
    } cases[] = {
        {"", {}},
        {"N%1", {"N%1"}},
        {"N%1\r\n", {"N%1"}},
        {"N%1\r\nS%a\r\n", {"N%1", "S%a"}},
        {"N%1\r\nS%a", {"N%1", "S%a"}},
        {"\r\n\r\nU%\r\n", {"", "", "U%"}},
        {"a\rb\nc\r\r\nd", {"a\rb\nc\r", "d"}},
        {"a\r", {"a\r"}},
    };
    for (const auto& c : cases) EXPECT_EQ(EngineSection::RecordLines(c.record), c.lines) << c.record;
}

// A separator inside a text must not cut its line, its list, its record or its container; texts
// without one are written as before, and lines written before the escaping read as they were.
TEST(ValueCodec, TextsWithSeparatorsComeBackWhole) {
    const std::string texts[] = {"50%", "a&b", "#1", "x|y", "a@b", "$5", "20°", "dos\r\nlíneas", "solo\n",
                                 "_$#|_", "_$|#_", "#@&", "%&%", "~41", "~", "ruso: Привет%"};
    for (const std::string& t : texts) {
        const std::string line = EncodeValue(SavedValue::of(t), "");
        EXPECT_EQ(DecodeValue(line).text, t) << line;
        // The first two characters are left out because the tag's own % stands there. The last
        // entry is the degree sign as its two UTF-8 bytes.
        for (const char* sep : {"%", "&", "#", "|", "@", "$", "\r", "\n", "\xC2\xB0"})
            EXPECT_EQ(line.substr(2).find(sep), std::string::npos) << t << " keeps " << sep;
        // The text goes in twice because a separator leaking from the first copy would shift or
        // cut the second, which the size and the second element both show.
        const SavedValue list = DecodeValue(EncodeValue(SavedValue::ofList({SavedValue::of(t), SavedValue::of(t)}), ""));
        ASSERT_EQ(list.list.size(), 2u) << t;
        EXPECT_EQ(list.list[1].text, t);
    }
    EXPECT_EQ(EncodeValue(SavedValue::of(std::string("Ganaste")), ""), "S%Ganaste");
    // A tilde followed by digits is therefore not enough to mark a text as escaped, though the
    // same characters in a new text must also survive the loop above.
    EXPECT_EQ(DecodeValue("S%~41 tal").text, "~41 tal") << "an old plain text is read as it stands";
}

using ValueFields = test::PersistTest;

// Positions count from 1 and the fixture's own room holds the first, so the two rooms added here
// are 2 and 3. Position 0, one past the end, a fraction or a word gives null, and so does I%3: the
// tag must fit the field's type even when the number is a valid room.
TEST_F(ValueFields, ObjectsAreTheirRegistryPositions) {
    for (const char* id : {"CUARTO_B", "CUARTO_C"}) Engine::AddScene(id, root->addChild(Clip::create(id)), "");
    Scene* third = Engine::S().Scenes[3];
    EXPECT_EQ(EncodeValue(FieldCodec::ToSaved(third), ""), "E%3");
    Scene* read = nullptr;
    FieldCodec::FromSaved(read, DecodeValue("E%3"));
    EXPECT_EQ(read, third);
    for (const char* none : {"E%0", "E%4", "E%2.5", "E%uno", "E%-1", "I%3", "U%"}) {
        // Set again for every text, so that null proves the field was assigned and not merely left
        // alone.
        read = third;
        FieldCodec::FromSaved(read, DecodeValue(none));
        EXPECT_EQ(read, nullptr) << none;
    }
}

TEST_F(ValueFields, ListsAreWrittenFromPositionZeroAndRefilledInPlace) {
    for (int i = 3; i <= 9; ++i) Engine::AddItem(sceneClip->addChild(Clip::create("mcCosa" + std::to_string(i))),
                                               "COSA_" + std::to_string(i), "W");
    RefList<Item*> items;
    items.Add(Engine::S().Items[4]);
    items.Add(Engine::S().Items[9]);
    const std::string line = EncodeValue(FieldCodec::ToSaved(items), "Lista");
    // A RefList starts at 1, yet position 0 is written too, as the leading U&. Reading drops it
    // again: three elements in the line become a count of 2, with item 4 at position 1.
    EXPECT_EQ(line, "A%U&#I&4#I&9");
    RefList<Item*> held;
    // The list begins with another item, so the count of 2 below also shows that a refill replaces
    // the old content instead of adding to it.
    held.Add(Engine::S().Items[1]);
    RefList<Item*>* same = &held;
    FieldCodec::FromSaved(held, DecodeValue(line));
    ASSERT_EQ(same->count(), 2);
    EXPECT_EQ(held[1], Engine::S().Items[4]);
    EXPECT_EQ(held[2], Engine::S().Items[9]);
    FieldCodec::FromSaved(held, DecodeValue("A%"));
    EXPECT_EQ(held.count(), 0) << "an empty list empties the list that the field holds";
}

// A record writes its common field kinds straight into the section; each line must be the one
// that the value codec writes for the field's value, which is what the reader reads back.
TEST_F(ValueFields, RecordLinesAreTheValueCodecsLines) {
    for (int i = 2; i <= 4; ++i) Engine::AddItem(sceneClip->addChild(Clip::create("mcCosa" + std::to_string(i))),
                                               "COSA_" + std::to_string(i), "W");
    Item* some = Engine::S().Items[3];
    std::vector<std::string> lines;
    // The parameter is generic so that each call keeps the field's own type, which picks the
    // AppendSavedLine meant for it. The direct line brings its own CR LF, while EncodeValue's
    // needs it added.
    const auto check = [&](const auto& member) {
        std::string direct;
        FieldCodec::AppendSavedLine(direct, member, "Campo");
        const std::string line = EncodeValue(FieldCodec::ToSaved(member), "Campo") + "\r\n";
        EXPECT_EQ(direct, line);
        lines.push_back(line);
    };
    for (double n : {0.0, -0.0, 7.0, -12.0, 0.5, 1e-7, 1e21, 123456789012345.0, 1e16})
        check(n);
    for (int n : {0, -3, 2000000000}) check(n);
    for (bool b : {true, false}) check(b);
    for (const char* t : {"", "Ganaste", "a%b&c#d|e", "Где ключ\r\n"}) {
        check(std::string(t));
        check(FieldText(t));
        EXPECT_EQ(lines.back(), lines[lines.size() - 2]) << "a compact text field is saved as a plain one";
    }
    check(FieldText::Fixed<"NORMAL">());
    check(some);
    check(static_cast<Item*>(nullptr));
    check(std::vector<std::string>{});
    check(std::vector<std::string>{""});
    check(std::vector<std::string>{"uno", "a#b&c", "ключ"});
    check(std::vector<Item*>{});
    check(std::vector<Item*>{some, nullptr, Engine::S().Items[4]});
    // A plain vector is written from its first element, without the leading U& of a RefList; the
    // U& here is the null pointer in the middle.
    EXPECT_EQ(lines.back(), "A%I&3#U&#I&4\r\n");
}

// A compact text field reads back every line as a plain text field does, and a line of no value
// empties a field that held a text.
TEST(ValueCodec, CompactTextFieldsReadBackAsPlainTextFields) {
    for (const char* line : {"S%Ganaste", "S%", "N%3.5", "N%-0", "B%t", "B%f", "U%", "A%S&uno"}) {
        // Both fields start with a text, so a line that wrongly left one of them untouched would
        // show as a difference or as a field that is not empty.
        std::string plain = "antes";
        FieldText compact("antes");
        FieldCodec::FromSaved(plain, DecodeValue(line));
        FieldCodec::FromSaved(compact, DecodeValue(line));
        EXPECT_EQ(compact.str(), plain) << line;
        EXPECT_EQ(compact.empty(), plain.empty()) << line;
    }
}

TEST_F(ValueFields, ClipsArePathsBelowTheRoot) {
    Clip* lock = sceneClip->getChildByName("mcCofre")->addChild(Clip::create("mcCerradura"));
    EXPECT_EQ(GetClipPath(lock), "mcCuartoPrueba.mcCofre.mcCerradura");
    // A clip held by a field of the clip's own name is written as the bare word DESIGN; under
    // another field name the same clip gets its full path.
    EXPECT_EQ(EncodeValue(SavedValue::ofClip(lock), "mcCerradura"), "DESIGN");
    EXPECT_EQ(EncodeValue(SavedValue::ofClip(lock), "Puerta"), "M%mcCuartoPrueba.mcCofre.mcCerradura");
    EXPECT_EQ(GetClipPath(root.get()), "U");
    ClipPtr loose = Clip::create("mcSuelto");
    EXPECT_EQ(EncodeValue(SavedValue::ofClip(loose.get()), "x"), "U%") << "a clip off the display tree";

    ClipRef field;
    FieldCodec::FromSaved(field, DecodeValue("M%mcCuartoPrueba.mcCofre.mcCerradura"));
    EXPECT_EQ(field.get(), lock);
    FieldCodec::FromSaved(field, DecodeValue("M%mcCuartoPrueba.mcCofre.mcNoEsta"));
    EXPECT_EQ(field.get(), nullptr) << "a missing last name is no clip";
    // Only the last name of a path may be absent. Here the walk already fails at mcNoEsta, with a
    // name still to come, and that throws instead of giving an empty field.
    EXPECT_THROW(FieldCodec::FromSaved(field, DecodeValue("M%mcCuartoPrueba.mcNoEsta.mcCerradura")), BrokenPath);
}

}  // namespace
}  // namespace wag
