// The loosely typed values that room scripts pass: the conversions the engine relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EngineFixture.h"
#include "tasks/Task.h"

namespace wag {
namespace {

// The expected number may be NaN, which marks text that cannot be read as a number.
struct ToNumberRow {
    Value value;
    double number;  // NaN for not-a-number
};

class TextToNumber : public ::testing::TestWithParam<ToNumberRow> {};

TEST_P(TextToNumber, ReadsNumbersEmptyAsZeroAndAnythingElseAsNotANumber) {
    // NaN is unequal to itself, so a plain EXPECT_EQ would fail for the right answer; those rows
    // go through isnan instead.
    const double got = GetParam().value.toNumber();
    if (std::isnan(GetParam().number))
        EXPECT_TRUE(std::isnan(got)) << GetParam().value.toString() << " gave " << got;
    else
        EXPECT_EQ(got, GetParam().number) << GetParam().value.toString();
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The whole text must be a number once outer blanks are trimmed: " 12 " gives 12, but "12abc" does
// not give its leading 12. Blank text counts as 0, while the undefined value gives NaN.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToNumber,
    ::testing::Values(ToNumberRow{Value(""), 0}, ToNumberRow{Value("  "), 0}, ToNumberRow{Value("12"), 12},
                      ToNumberRow{Value(" 12 "), 12}, ToNumberRow{Value("-2.5"), -2.5}, ToNumberRow{Value("+3"), 3},
                      ToNumberRow{Value("1e3"), 1000}, ToNumberRow{Value("0x10"), 16},
                      ToNumberRow{Value("Infinity"), std::numeric_limits<double>::infinity()},
                      ToNumberRow{Value("12abc"), kNaN}, ToNumberRow{Value("abc"), kNaN},
                      ToNumberRow{Value("1 2"), kNaN}, ToNumberRow{Value(), kNaN}, ToNumberRow{Value(true), 1},
                      ToNumberRow{Value(false), 0}));

struct ToTextRow {
    Value value;
    const char* text;
};

class NumberToText : public ::testing::TestWithParam<ToTextRow> {};

TEST_P(NumberToText, UsesTheShortestFormThatReadsBack) {
    const std::string text = GetParam().value.toString();
    EXPECT_EQ(text, GetParam().text);
    // Reads the text back to show that no digit was lost: 0.1 + 0.2 needs all 17 digits, 0.1 just
    // one. Negative zero passes although its sign is dropped, because 0 equals -0. NaN and the
    // infinities are left out.
    if (GetParam().value.isNumber() && std::isfinite(GetParam().value.toNumber())) {
        EXPECT_EQ(Value(text).toNumber(), GetParam().value.toNumber());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberToText,
    ::testing::Values(ToTextRow{Value(5), "5"}, ToTextRow{Value(0.1), "0.1"}, ToTextRow{Value(0.1 + 0.2), "0.30000000000000004"},
                      ToTextRow{Value(-0.0), "0"}, ToTextRow{Value(1.0 / 3), "0.3333333333333333"},
                      ToTextRow{Value(123456789.0), "123456789"}, ToTextRow{Value(kNaN), "NaN"},
                      ToTextRow{Value(-std::numeric_limits<double>::infinity()), "-Infinity"},
                      ToTextRow{Value(true), "true"}, ToTextRow{Value(), "undefined"},
                      ToTextRow{Value("texto"), "texto"}));

TEST(ScriptTruth, EmptyZeroNotANumberAndUndefinedAreFalse) {
    for (const Value& v : {Value(), Value(false), Value(0), Value(kNaN), Value("")}) EXPECT_FALSE(v.toBool()) << v.toString();
    // Text is true unless it is empty, so "0" and "false" count as true even though "0" converts
    // to the number 0.
    for (const Value& v : {Value(true), Value(-1), Value("0"), Value("false"), Value(0.5)})
        EXPECT_TRUE(v.toBool()) << v.toString();
}

// Truncation goes towards zero, so -2.9 gives -2 and not -3. Limits have to be applied before the
// cast, since converting an out-of-range double to int is undefined in C++.
TEST(ScriptIntegers, TruncateAndSaturateInsteadOfOverflowing) {
    EXPECT_EQ(Value(2.9).toInt(), 2);
    EXPECT_EQ(Value(-2.9).toInt(), -2);
    EXPECT_EQ(Value("45").toInt(), 45);
    EXPECT_EQ(Value("nada").toInt(), 0);
    EXPECT_EQ(Value(1e30).toInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(Value("-1e30").toInt(), std::numeric_limits<int>::min());
}

using test::EngineTest;

TEST_F(EngineTest, HugeDelaysAndDurationsStayInRange) {
    // A delay is multiplied by 15 to get frames, so 1e12 becomes 1.5e13, far beyond an int. The
    // panel's duration comes from its subtype text and is capped at the same limit.
    Task delay("D", "DELAY", "", Value("1e12"), nullptr, "");
    EXPECT_EQ(delay.DelayFrames, std::numeric_limits<int>::max());
    Task panel("P", "PANEL", "99999999999", Value("x"), nullptr, "");
    EXPECT_EQ(panel.TextDuration, std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace wag
