// Shared routines of the main program that only compute on texts: blanks, digits, padding,
// plurals, parts around a separator, comparing without case. Paths, sizes, checksum texts and
// piece names have headers of their own (PathText.h, SizeText.h, ChecksumText.h, PieceNames.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/AsciiText.h"

namespace Sumvale {

// --- Small text tools shared by the model (a blank is the character 32 only) ---
using platform::AsciiLower;
using platform::AsciiUpper;
using platform::TrimView;
std::string TrimLeftBlanks(std::string_view text);
std::string RemoveAll(std::string_view text, char removed);
// The text without blanks at either end.
inline std::string TrimBlanks(std::string_view Text) {
    return std::string(TrimView(Text));
}
// Two line breaks, between a path and the sentence of a message.
inline constexpr const char* TwoLineBreaks = "\r\n\r\n";

// --- The module's routines ---
// Reserved must be false; true raises the module's unexpected error.
bool IsDigitsOnly(std::string_view Text, bool Reserved, bool AllowZero);
std::string PadRight(const std::string& Text, std::int32_t Width, const std::string& Fill);
std::string CollapseSpaces(const std::string& Text);
std::string TextBefore(const std::string& Text, const std::string& Separator);
std::string TextAfter(const std::string& Text, const std::string& Separator);
std::string ChooseByCount(std::int32_t Count, const std::string& Singular,
                          const std::string& Plural);
bool SameTextNoCase(const std::string& First, const std::string& Second);

} // namespace Sumvale
