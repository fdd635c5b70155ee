// Conversions between digests and their hexadecimal texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "filesystem/FileSystemFunctions.h"
#include "filesystem/tests/RaisedError.h"

namespace QvFileSystem::tests {
namespace {

using FS = FileSystemFunctions;

// The library error number n that a call raises, from the global functions.
std::uint32_t NumberOf(const std::function<void()>& call) {
    // The source check is an EXPECT, so a wrong source is reported and the number is still
    // returned and compared. Subtracting ComErrorBase leaves the library's own small number, such
    // as 22 or 28.
    const auto error = RaisedError(call);
    EXPECT_EQ(error.Source(), "FileSystemFunctions");
    return error.Number() - platform::ComErrorBase;
}

// Counts up from first and keeps the low eight bits, so Bytes(0, 16, 0xF0) runs from F0 to FF. The
// lower bound is free to choose because arrays not based at 0 must be refused.
platform::ByteArray Bytes(std::int32_t lowerBound, std::size_t count, std::uint8_t first = 0) {
    platform::ByteArray array;
    array.LowerBound = lowerBound;
    for (std::size_t k = 0; k < count; ++k)
        array.Bytes.push_back(static_cast<std::uint8_t>(first + k));
    return array;
}

struct TextCase {
    std::string text;
    bool ignoreExtra;
    std::string bytesAsText; // "" where error 28 is expected
};

// Fewer than 32 digits are filled with zeros on the left: 31 digits starting at 1 give a leading
// 0, and no digits give 32 zeros. ignoreExtra drops digits after the 32nd, but a character that is
// no digit raises even there, as the G shows.
TEST(ChecksumText, MD5StringToBytesReadsDigitsAndBlanksOnly) {
    const std::string digest = "0123456789ABCDEFFEDCBA9876543210";
    const std::vector<TextCase> cases = {
        {"0123456789abcdeffedcba9876543210", false, digest},
        {"01 23 45 67 89 AB CD EF FE DC BA 98 76 54 32 10 ", false, digest},
        {"", false, std::string(32, '0')},
        {"123456789ABCDEFFEDCBA9876543210", false, "0" + digest.substr(1)},
        {digest + "9", true, digest},
        {digest + "9", false, ""},
        {"&H" + digest.substr(2), false, ""},
        {digest.substr(1) + "\t", false, ""},
        {"01234567-89ABCDEFFEDCBA9876543210", false, ""},
        {digest + "G", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.bytesAsText.empty()) {
            EXPECT_EQ(NumberOf([&] { FS::MD5StringToBytes(c.text, c.ignoreExtra); }), 28u);
            continue;
        }
        const auto bytes = FS::MD5StringToBytes(c.text, c.ignoreExtra);
        EXPECT_EQ(bytes.LowerBound, 0);
        EXPECT_EQ(bytes.UpperBound(), 15);
        EXPECT_EQ(FS::MD5BytesToString(bytes), c.bytesAsText);
    }
    // The first pair of digits becomes byte 0 and the last pair, "10", byte 15.
    EXPECT_EQ(FS::MD5StringToBytes(digest).Bytes[0], 0x01);
    EXPECT_EQ(FS::MD5StringToBytes(digest).Bytes[15], 0x10);
}

TEST(ChecksumText, MD5CompareAndBytesToStringCheckArgumentsInOrder) {
    const auto a = Bytes(0, 16), b = Bytes(0, 16), c = Bytes(0, 16, 1);
    EXPECT_TRUE(FS::MD5Compare(a, b));
    EXPECT_FALSE(FS::MD5Compare(a, c));
    EXPECT_EQ(FS::MD5BytesToString(Bytes(0, 16, 0xF0)), "F0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFF");
    EXPECT_EQ(FS::MD5BytesToString(a), "000102030405060708090A0B0C0D0E0F");

    // The reserved argument is checked before the arrays: arrays based at 1 would raise 28 on
    // their own, yet give 22 here.
    EXPECT_EQ(NumberOf([&] { FS::MD5Compare(a, b, true); }), 22u);
    EXPECT_EQ(NumberOf([&] { FS::MD5Compare(Bytes(1, 16), Bytes(1, 16), true); }), 22u);
    EXPECT_EQ(NumberOf([&] { FS::MD5BytesToString(a, true); }), 22u);
    // A digest must be based at 0 and hold exactly 16 bytes; either operand of MD5Compare can
    // break the rule.
    for (const auto& bad : {Bytes(1, 16), Bytes(0, 15), Bytes(0, 17), Bytes(0, 0)}) {
        EXPECT_EQ(NumberOf([&] { FS::MD5Compare(bad, a); }), 28u);
        EXPECT_EQ(NumberOf([&] { FS::MD5Compare(a, bad); }), 28u);
        EXPECT_EQ(NumberOf([&] { FS::MD5BytesToString(bad); }), 28u);
    }
}

TEST(ChecksumText, CrcTextsAreEightUpperCaseDigitsOfTheBitPattern) {
    EXPECT_EQ(FS::CRCLongToString(-1), "FFFFFFFF");
    EXPECT_EQ(FS::CRCLongToString(255), "000000FF");
    EXPECT_EQ(FS::CRCLongToString(0), "00000000");
    EXPECT_EQ(FS::CRCLongToString(INT32_MIN), "80000000");
    EXPECT_EQ(FS::CRCStringToLong("ff"), 255);
    EXPECT_EQ(FS::CRCStringToLong("FFFFFFFF"), -1);
    EXPECT_EQ(FS::CRCStringToLong("1 2 3"), 0x123);
    EXPECT_EQ(FS::CRCStringToLong(""), 0);
    // Only the first eight digits count. CBF43926 has its top bit set, so the signed result is
    // negative, which is why the expected value is cast from unsigned.
    EXPECT_EQ(FS::CRCStringToLong("CBF439261", true), static_cast<std::int32_t>(0xCBF43926u));
    EXPECT_EQ(NumberOf([] { FS::CRCStringToLong("CBF439261"); }), 28u);
    EXPECT_EQ(NumberOf([] { FS::CRCStringToLong("&HFF"); }), 28u);
}

} // namespace
} // namespace QvFileSystem::tests
