/*
 * Judges by the extension alone, in any letter case, and opens no file. Each test takes the
 * archiver's own extension first, then its numbered forms, where DigitsValue sets the range.
 */
#include "sumvale/model/splitting/PieceNames.h"

#include <string_view>

#include "platform/core/AsciiText.h"
#include "sumvale/model/text/PathText.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

namespace {

// The value that a run of digits spells, capped so that long runs stay comparable.
unsigned DigitsValue(std::string_view digits) {
    unsigned value = 0;
    for (char c : digits) {
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Stopping here keeps the sum from wrapping: 4294967296 would come out as 0 in 32 bits and
        // pass a test for at most 99.
        if (value > 1000000)
            return 1000000;
    }
    return value;
}

// The extension without its dot, upper-cased; empty when there is none.
std::string PieceExtension(const std::string& path) {
    return platform::AsciiUpper(GetExtension(path, false));
}

} // namespace

bool IsZipSplitPiece(const std::string& Path) {
    std::string ext = PieceExtension(Path);
    if (ext == "ZIP")
        return true;
    return ext.size() > 1 && ext.front() == 'Z' && IsDigitsOnly(ext.substr(1), false, false);
}

bool IsRarSplitPiece(const std::string& Path) {
    std::string ext = PieceExtension(Path);
    if (ext == "RAR")
        return true;
    if (ext.size() < 2 || std::string_view("RSTUV").find(ext.front()) == std::string_view::npos)
        return false;
    std::string digits = ext.substr(1);
    return IsDigitsOnly(digits, false, true) && DigitsValue(digits) <= 99;
}

bool IsAceSplitPiece(const std::string& Path) {
    std::string ext = PieceExtension(Path);
    if (ext == "ACE")
        return true;
    // C100 is refused, as its value 100 is above 99.
    if (ext.size() >= 3 && ext.front() == 'C') {
        std::string digits = ext.substr(1);
        return IsDigitsOnly(digits, false, true) && DigitsValue(digits) <= 99;
    }
    // Bare numbers start at 100: 099 has the value 99 and fails, as does a missing extension with
    // the value 0.
    return IsDigitsOnly(ext, false, true) && DigitsValue(ext) >= 100;
}

} // namespace Sumvale
