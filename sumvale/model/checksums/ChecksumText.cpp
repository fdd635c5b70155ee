/*
 * Checks and compares digests given as hexadecimal text and formats them for output. Both MD5
 * readers go through MD5Text, which sets the upper limit on digits; each caller then decides
 * whether a shorter text will do.
 */
#include "sumvale/model/checksums/ChecksumText.h"

#include "filesystem/FileSystemFunctions.h"
#include "platform/core/AsciiText.h"
#include "platform/core/DigestText.h"

namespace Sumvale {

// The cut comes before the check, so characters past MaxLength are not looked at: "12G" with
// MaxLength 2 gives 2, with 3 it gives Default. Empty text gives 0.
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

namespace {

constexpr std::size_t MD5Size = 16;

std::optional<platform::DigestDigits<MD5Size>> MD5Text(std::string_view Text) {
    auto digits = platform::ReadDigestDigits<MD5Size>(Text);
    if (digits && digits->Count > 2 * MD5Size)
        return std::nullopt;
    return digits;
}

} // namespace

bool CompareMD5Text(const std::string& First, const std::string& Second, bool& Invalid) {
    const auto first = MD5Text(First);
    const auto second = MD5Text(Second);
    // Tells an unreadable text from a mere difference, as both return false.
    Invalid = !first || !second;
    return !Invalid && first->Bytes == second->Bytes;
}

std::optional<MD5Digest> WholeMD5Digest(std::string_view Text) {
    const auto digits = MD5Text(Text);
    // A full 32 digits are required here, unlike in the comparison above.
    if (!digits || digits->Count != 2 * MD5Size)
        return std::nullopt;
    return digits->Bytes;
}

std::string SpaceBytePairs(const std::string& Text) {
    std::string result;
    for (std::size_t i = 0; i < Text.size(); i += 2) {
        if (i > 0)
            result += ' ';
        // At an odd length the last group is a single character: "ABC" becomes "AB C".
        result += Text.substr(i, 2);
    }
    return result;
}

std::string DigestText(const MD5Digest& Digest) {
    return QvFileSystem::FileSystemFunctions::MD5BytesToString(
        platform::ByteArray{0, {Digest.begin(), Digest.end()}});
}

} // namespace Sumvale
