// The controls of the main window that its logic reaches through RunView, by their designed
// names. A control is named only through these constants, so a name the window does not have
// fails to compile instead of raising the unexpected error while a run goes on.
#pragma once

#include <compare>
#include <string_view>

namespace Sumvale {

class ControlName {
public:
    explicit constexpr ControlName(std::string_view Name) : mName(Name) {}
    constexpr std::string_view Name() const { return mName; }
    constexpr bool operator==(const ControlName& Other) const { return mName == Other.mName; }
    constexpr std::strong_ordering operator<=>(const ControlName& Other) const {
        return mName <=> Other.mName;
    }

private:
    std::string_view mName;
};

namespace Controls {

// The bottom row.
inline constexpr ControlName lblStep{"lblStep"};
inline constexpr ControlName cboProgressFilter{"cboProgressFilter"};
inline constexpr ControlName btnAction{"btnAction"};
inline constexpr ControlName cmdBack{"cmdBack"};
inline constexpr ControlName cmdClose{"cmdClose"};
// The source page.
inline constexpr ControlName cboSourceFilter{"cboSourceFilter"};
// The tree page.
inline constexpr ControlName txtSourceTreeFolder{"txtSourceTreeFolder"};
inline constexpr ControlName cboSourceTreeFilter{"cboSourceTreeFilter"};
inline constexpr ControlName chkHiddenSubfolders{"chkHiddenSubfolders"};
inline constexpr ControlName chkSourceTreeExclude{"chkSourceTreeExclude"};
inline constexpr ControlName txtSourceTreeExclude{"txtSourceTreeExclude"};
// The file page.
inline constexpr ControlName txtFile{"txtFile"};
inline constexpr ControlName lblFileNote{"lblFileNote"};
inline constexpr ControlName cboCompatibleWith{"cboCompatibleWith"};
inline constexpr ControlName txtFileComment{"txtFileComment"};
inline constexpr ControlName chkFileInformation{"chkFileInformation"};
inline constexpr ControlName chkSpecifyBasePath{"chkSpecifyBasePath"};
inline constexpr ControlName chkGenerateBatchFiles{"chkGenerateBatchFiles"};
inline constexpr ControlName chkIgnoreCache{"chkIgnoreCache"};
// The split-settings page.
inline constexpr ControlName lblSplitSettingsPrefixCaption{"lblSplitSettingsPrefixCaption"};
inline constexpr ControlName txtSplitSettingsPrefix{"txtSplitSettingsPrefix"};
inline constexpr ControlName lblSplitSettingsPrefixTrailing{"lblSplitSettingsPrefixTrailing"};
inline constexpr ControlName optSplitSettingsSize{"optSplitSettingsSize"};
inline constexpr ControlName cboSplitSettingsSize{"cboSplitSettingsSize"};
inline constexpr ControlName optSplitSettingsPieces{"optSplitSettingsPieces"};
inline constexpr ControlName cboSplitSettingsPieces{"cboSplitSettingsPieces"};
inline constexpr ControlName lblSplitSettingsPiecesTrailing{"lblSplitSettingsPiecesTrailing"};

} // namespace Controls

} // namespace Sumvale
