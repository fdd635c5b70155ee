// Shared routines of the main program that only compute on texts and numbers: parts of paths,
// split-archive piece names, size texts with units, padding, plurals, comparisons and MD5 texts.
// Paths of this machine use '/' between folders.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/AsciiText.h"

namespace Sumvale {

// --- Small text tools shared by the model (a blank is the character 32 only) ---
using platform::AsciiLower;
using platform::AsciiUpper;
std::string TrimBlanks(std::string_view text);
// The same without a copy: a view into the text.
std::string_view TrimBlanksView(std::string_view text);
std::string TrimLeftBlanks(std::string_view text);
std::string RemoveAll(std::string_view text, char removed);

// --- The module's routines ---
std::string GetExtension(const std::string& Path, bool WithDot);
std::string GetFileNamePart(const std::string& Path, bool WithExtension);
// WithSeparator must be true; false raises the module's unexpected error.
std::string GetFolderPart(const std::string& Path, bool WithSeparator);
std::string MatchExtensionCase(const std::string& Path);
bool IsZipSplitPiece(const std::string& Path);
bool IsRarSplitPiece(const std::string& Path);
bool IsAceSplitPiece(const std::string& Path);
// Reserved must be false; true raises the module's unexpected error.
bool IsDigitsOnly(const std::string& Text, bool Reserved, bool AllowZero);
// Sizes are 64-bit here: a size of several gigabytes is a size like any other.
std::int64_t ParseSizeText(const std::string& SizeText, std::int64_t Default);
std::int64_t GetUnitMultiplier(const std::string& Unit, std::int64_t Default);
std::string PadRight(const std::string& Text, std::int32_t Width, const std::string& Fill);
std::string SpaceBytePairs(const std::string& Text);
std::string CollapseSpaces(const std::string& Text);
std::string TextBefore(const std::string& Text, const std::string& Separator);
std::string TextAfter(const std::string& Text, const std::string& Separator);
std::string ChooseByCount(std::int32_t Count, const std::string& Singular,
                          const std::string& Plural);
double MinValue(double A, double B);
double MaxValue(double A, double B);
double Interpolate(double From, double To, double Step, double Steps);
// Paths are compared exactly, as this file system names files; only a closing '/' is ignored.
bool SamePath(const std::string& First, const std::string& Second);
bool SameTextNoCase(const std::string& First, const std::string& Second);
std::int32_t MeasureHexText(std::string_view Text, std::int32_t MaxLength, std::int32_t Default,
                            bool Trim);
bool CompareMD5Text(const std::string& First, const std::string& Second, bool& Invalid);

} // namespace Sumvale
