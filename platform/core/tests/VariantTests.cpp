#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/ComError.h"
#include "platform/core/RuntimeErrors.h"
#include "platform/core/Variant.h"
#include "platform/testing/RaisedError.h"

using platform::ComError;
using platform::Variant;
using platform::VariantType;

namespace {

// The action is passed as a callable so that the conversion runs inside RaisedError, which hands
// back the error it raised.
std::uint32_t ErrorOf(const std::function<void()>& action) {
    return platform::testing::RaisedError(action).Number();
}

} // namespace

TEST(Variant, KindsAndPresence) {
    EXPECT_EQ(Variant().Type(), VariantType::Empty);
    EXPECT_TRUE(Variant::Missing().IsMissing());
    EXPECT_TRUE(Variant::Null().IsNull());
    // The width of the C++ argument picks the kind: a 16-bit value becomes Integer, while a plain
    // int literal becomes Long.
    EXPECT_EQ(Variant(std::int16_t{3}).Type(), VariantType::Integer);
    EXPECT_EQ(Variant(3).Type(), VariantType::Long);
    EXPECT_EQ(Variant(3.0).Type(), VariantType::Double);
    EXPECT_EQ(Variant(true).Type(), VariantType::Boolean);
    EXPECT_EQ(Variant("x").Type(), VariantType::String);
    EXPECT_EQ(Variant(platform::ByteArray{}).Type(), VariantType::ByteArray);
    auto object = std::make_shared<platform::Object>();
    // The comparison is between shared pointers, so the very same object must come back, not an
    // equal copy.
    EXPECT_EQ(Variant(object).ToObject(), object);
}

// A tie goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; 2.4999 is no tie and simply
// rounds down. Text follows the same path: "12.5" gives 12. True is -1, and "&HFFFF" is also -1
// because a value that fits 16 bits is read as a signed 16-bit number.
TEST(Variant, ToLongRoundsHalvesToEvenAndReadsTheRuntimeWay) {
    const struct {
        Variant value;
        std::int32_t expected;
    } cases[] = {
        {Variant(2.5), 2},       {Variant(3.5), 4},
        {Variant(-2.5), -2},     {Variant(0.5), 0},
        {Variant(1.5), 2},       {Variant(2.4999), 2},
        {Variant(true), -1},     {Variant(false), 0},
        {Variant(), 0},          {Variant(" 12 "), 12},
        {Variant("12.5"), 12},   {Variant("&HFF"), 255},
        {Variant("&HFFFF"), -1}, {Variant("&HFFFFFFFF"), -1},
        {Variant("-7"), -7},     {Variant(std::int16_t{-5}), -5},
        {Variant("1e3"), 1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.ToLong(), c.expected) << c.value.ToString();
}

// After "&H" or "&O" only the digits of that base make a number, and one past 32 bits is the
// runtime's overflow; no blank, sign, "0x" or NUL is passed over.
TEST(Variant, HexadecimalAndOctalTextsHoldOnlyTheDigitsOfTheirBase) {
    using namespace platform::runtime;
    // The value, not the count of digits, decides the width. &H8000 fits 16 bits and has the top
    // bit set, so it is -32768, while &H10000 needs a 17th bit and stays 65536. &O177777 is 65535,
    // hence -1. Leading zeros add nothing, so &H00000000FFFFFFFF is still a 32-bit -1.
    const struct {
        std::string text;
        std::int32_t expected;
    } numbers[] = {
        {"&o17", 15},        {"&O37777777777", -1}, {"&h7fffffff", 2147483647},
        {"&H0000000001", 1}, {" &HaB ", 171},       {"&H8000", -32768},
        {"&H10000", 65536},  {"&O177777", -1},      {"&H00000000FFFFFFFF", -1},
    };
    for (const auto& c : numbers) {
        EXPECT_TRUE(Variant(c.text).IsNumeric()) << c.text;
        EXPECT_EQ(Variant(c.text).ToLong(), c.expected) << c.text;
    }
    // The explicit length of 4 keeps the NUL inside the string. Built from the literal alone, the
    // text would end at "&H1", which is a valid number, and the case would test nothing.
    const std::string notNumbers[] = {
        std::string("&H1\0", 4),
        "&H -1",
        "&H0x1F",
        "&H+1",
        "&H-1",
        "&HG",
        "&O8",
        "&O-1",
        "&H",
        "& H1",
        "&H1 2",
        "&H1.5",
    };
    for (const auto& text : notNumbers) {
        EXPECT_FALSE(Variant(text).IsNumeric()) << text;
        EXPECT_EQ(ErrorOf([&] { Variant(text).ToDouble(); }), TypeMismatch) << text;
    }
    // The first two are both exactly 2^32, the smallest value that no longer fits. The third runs
    // past 64 bits as well, so a parser that let a 64-bit total wrap round would miss the
    // overflow.
    for (const std::string text : {"&H100000000", "&O40000000000", "&HFFFFFFFFFFFFFFFFF1"}) {
        EXPECT_FALSE(Variant(text).IsNumeric()) << text;
        EXPECT_EQ(ErrorOf([&] { Variant(text).ToDouble(); }), Overflow) << text;
    }
}

TEST(Variant, ConversionFailuresUseTheRuntimeNumbers) {
    using namespace platform::runtime;
    EXPECT_EQ(ErrorOf([] { Variant("abc").ToLong(); }), TypeMismatch);
    // Empty text is a mismatch, unlike an Empty Variant, which converts to 0.
    EXPECT_EQ(ErrorOf([] { Variant("").ToLong(); }), TypeMismatch);
    // C's own number parsing accepts "nan", so this text has to be turned away explicitly.
    EXPECT_EQ(ErrorOf([] { Variant("nan").ToDouble(); }), TypeMismatch);
    EXPECT_EQ(ErrorOf([] { Variant::Missing().ToLong(); }), TypeMismatch);
    EXPECT_EQ(ErrorOf([] { Variant::Null().ToLong(); }), InvalidUseOfNull);
    EXPECT_EQ(ErrorOf([] { Variant(2147483648.0).ToLong(); }), Overflow);
    // The range is checked after rounding: 2147483647.5 is a tie whose even neighbour is
    // 2147483648, one past the largest Long.
    EXPECT_EQ(ErrorOf([] { Variant(2147483647.5).ToLong(); }), Overflow);
    EXPECT_EQ(ErrorOf([] { Variant(32768).ToInteger(); }), Overflow);
    EXPECT_EQ(ErrorOf([] { Variant(1).ToByteArray(); }), TypeMismatch);
    EXPECT_EQ(ErrorOf([] { Variant("x").ToObject(); }), TypeMismatch);
    // The same rule at the lower end: -2147483648.4 rounds to the smallest Long and is accepted.
    // The expected value is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied.
    EXPECT_EQ(Variant(-2147483648.4).ToLong(), -2147483647 - 1);
    EXPECT_EQ(platform::testing::RaisedError([] { Variant("abc").ToLong(); }).Description(),
              "Type mismatch");
}

TEST(Variant, TextAndBooleanConversions) {
    // This value is above the signed 32-bit range, yet must print as a whole number without
    // exponent or decimal point.
    EXPECT_EQ(Variant(4294967295.0).ToString(), "4294967295");
    EXPECT_EQ(Variant(0.5).ToString(), "0.5");
    EXPECT_EQ(Variant(true).ToString(), "True");
    EXPECT_EQ(Variant(12).ToString(), "12");
    EXPECT_EQ(Variant().ToString(), "");
    for (const char* text : {"True", "true", "TRUE", "tRuE"})
        EXPECT_TRUE(Variant(text).ToBoolean()) << text;
    EXPECT_FALSE(Variant("fALSE").ToBoolean());
    EXPECT_EQ(Variant("tRUE").ToLong(), -1);
    EXPECT_FALSE(Variant(0).ToBoolean());
    // Truth is tested on the value itself; rounding to a Long first would turn 0.1 into 0 and so
    // into False.
    EXPECT_TRUE(Variant(0.1).ToBoolean());
    EXPECT_TRUE(Variant("5").IsNumeric());
    EXPECT_FALSE(Variant("5x").IsNumeric());
    EXPECT_FALSE(Variant("1e999").IsNumeric()); // too large: no number, and no error
    EXPECT_EQ(ErrorOf([] { Variant("1e999").ToDouble(); }), platform::runtime::Overflow);
    EXPECT_TRUE(Variant().IsNumeric());
}

TEST(ComError, CarriesNumberSourceAndText) {
    try {
        platform::RaiseComError(27, "Error", "A custom error has occured.");
        // Reached only if nothing was thrown; without it a silent return would pass the test.
        FAIL();
    } catch (const ComError& error) {
        // The number 27 is 0x1B and comes back added to 0x80040000.
        EXPECT_EQ(error.Number(), 0x8004001Bu);
        EXPECT_EQ(error.Source(), "Error");
        EXPECT_EQ(error.Description(), "A custom error has occured.");
    }
}
