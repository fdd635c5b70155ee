/*
 * Measures, compares, parses and formats checksums written as hexadecimal text. Unusable text is
 * an ordinary result here: a default value, a flag or an empty optional, depending on the
 * function.
 */
#include "sumvale/model/ChecksumText.h"

#include "filesystem/FileSystemFunctions.h"
#include "platform/core/AsciiText.h"

namespace Sumvale {

// Looks only at the first MaxLength characters: "12G4" gives 2 for a limit of 2, but Default for a
// limit of 4. Empty text gives 0, not Default.
std::int32_t MeasureHexText(std::string_view Text, std::int32_t MaxLength, std::int32_t Default,
                            bool Trim) {
    if (Trim)
        Text = platform::TrimView(Text);
    Text = Text.substr(0, static_cast<std::size_t>(MaxLength));
    for (char c : Text)
        if (platform::HexDigitValue(c) < 0)
            return Default;
    return static_cast<std::int32_t>(Text.size());
}

// A false result has two meanings, which Invalid tells apart: different checksums, or a text that
// could not be converted.
bool CompareMD5Text(const std::string& First, const std::string& Second, bool& Invalid) {
    using QvFileSystem::FileSystemFunctions;
    try {
        auto first = FileSystemFunctions::MD5StringToBytes(First, false);
        auto second = FileSystemFunctions::MD5StringToBytes(Second, false);
        bool same = FileSystemFunctions::MD5Compare(first, second, false);
        Invalid = false;
        return same;
    } catch (...) {
        Invalid = true;
        return false;
    }
}

std::string SpaceBytePairs(const std::string& Text) {
    std::string result;
    // An odd last character stands alone: "A1B2C" becomes "A1 B2 C".
    for (std::size_t i = 0; i < Text.size(); i += 2) {
        if (i > 0)
            result += ' ';
        result += Text.substr(i, 2);
    }
    return result;
}

std::optional<MD5Digest> WholeMD5Digest(std::string_view Text) {
    MD5Digest digest{};
    std::size_t digit = 0;
    for (char c : Text) {
        if (c == ' ')
            continue;
        const int value = platform::HexDigitValue(c);
        // Refusing the 33rd digit here also keeps the index below from running past the 16 bytes.
        if (value < 0 || digit == 2 * digest.size())
            return std::nullopt;
        std::uint8_t& byte = digest[digit / 2];
        // The first digit of a pair moves up when the second arrives: "A1" makes 0x0A, then 0xA1.
        byte = static_cast<std::uint8_t>(byte << 4 | value);
        ++digit;
    }
    if (digit != 2 * digest.size())
        return std::nullopt;
    return digest;
}

std::string DigestText(const MD5Digest& Digest) {
    return QvFileSystem::FileSystemFunctions::MD5BytesToString(
        platform::ByteArray{0, {Digest.begin(), Digest.end()}});
}

} // namespace Sumvale
