// The rule of the split-settings page: the size read-back, which controls are enabled, whether
// the prefix box may be edited, and whether Next may be pressed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Sumvale {

struct SplitSettingsInput {
    bool ReadBackFilled = false; // the read-back was filled by an earlier refresh
    bool SizeChosen = true;      // optSplitSettingsSize
    bool PiecesChosen = false;   // optSplitSettingsPieces
    std::string SizeText;        // cboSplitSettingsSize
    std::int32_t SelectedCount = 0;
    std::string PrefixText; // txtSplitSettingsPrefix
};

struct SplitSettingsState {
    std::optional<std::string> ReadBack; // the new text of lblSplitSettingsSizeTrailing
    bool SizeEnabled = false;            // cboSplitSettingsSize and its read-back
    bool PiecesEnabled = false;          // cboSplitSettingsPieces and its label
    bool PrefixEditable = false;         // the prefix box unlocked, its two labels enabled
    bool NextEnabled = false;
};

// The page refreshed. Neither option chosen raises the unexpected error.
SplitSettingsState RefreshSplitSettings(const SplitSettingsInput& Input);

// "(15,000,000 byte(s).)", or "(Invalid value specified.)" for a size that is not above 0.
std::string SplitSizeReadBack(std::int64_t Bytes);

// A prefix the pieces can be named after: something besides blanks, and a plain file name
// (pieces, their checksum file and batch file are made under it in the destination folder).
bool IsUsablePiecePrefix(const std::string& Prefix);

} // namespace Sumvale
