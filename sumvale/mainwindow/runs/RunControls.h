// The controls of the main window that its logic reaches through RunView, by their designed
// names and kinds. A control is named only through these constants, and each constant carries
// its kind, so a name the window does not have, or a call its kind does not allow (the value of
// a text box), fails to compile instead of raising the unexpected error while a run goes on.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <string_view>

namespace Sumvale {

// The kinds of control, for the window to check each widget against once.
enum class ControlKind {
    Label,
    CommandButton,
    CheckBox,
    OptionButton,
    TextBox,
    ComboBox,
    DropDownList
};

// What a kind allows beyond Enabled, Visible, SetFontBold and SetFocus, which every control has.
struct HasCaption {};
struct HasText {};
struct HasTyping {}; // its text can be set
struct HasValue {};
struct HasListIndex {};

struct Label : HasCaption {
    static constexpr ControlKind Kind = ControlKind::Label;
};
struct CommandButton : HasCaption {
    static constexpr ControlKind Kind = ControlKind::CommandButton;
};
struct CheckBox : HasCaption, HasValue {
    static constexpr ControlKind Kind = ControlKind::CheckBox;
};
struct OptionButton : HasCaption, HasValue {
    static constexpr ControlKind Kind = ControlKind::OptionButton;
};
struct TextBox : HasText, HasTyping {
    static constexpr ControlKind Kind = ControlKind::TextBox;
};
struct ComboBox : HasText, HasTyping, HasListIndex {
    static constexpr ControlKind Kind = ControlKind::ComboBox;
};
// A combo box that takes no typing: its text is one of its entries, chosen by ListIndex.
struct DropDownList : HasText, HasListIndex {
    static constexpr ControlKind Kind = ControlKind::DropDownList;
};

// A control of any kind: its place in the list below (the window's table is kept in that
// order), its kind and its name.
class ControlName {
public:
    constexpr std::size_t Index() const { return mIndex; }
    constexpr ControlKind Kind() const { return mKind; }
    constexpr std::string_view Name() const { return mName; }
    constexpr bool operator==(const ControlName&) const = default;
    constexpr std::strong_ordering operator<=>(const ControlName&) const = default;

protected:
    constexpr ControlName(std::size_t Index, ControlKind Kind, std::string_view Name)
        : mIndex(Index), mKind(Kind), mName(Name) {}

private:
    std::size_t mIndex;
    ControlKind mKind;
    std::string_view mName;
};

// A control of one kind.
template <class KindTag> class Control : public ControlName {
public:
    constexpr Control(std::size_t Index, std::string_view Name)
        : ControlName(Index, KindTag::Kind, Name) {}
};

// A control whose kind allows what Capability names: a Control of another kind does not convert
// to it, so a call it does not allow finds no function.
template <class Capability> class ControlWith : public ControlName {
public:
    template <class KindTag>
    requires std::derived_from<KindTag, Capability>
    constexpr ControlWith(Control<KindTag> Other) : ControlName(Other) {}
};

using CaptionControl = ControlWith<HasCaption>;
using TextControl = ControlWith<HasText>;
using TypingControl = ControlWith<HasTyping>;
using ValueControl = ControlWith<HasValue>;
using ListControl = ControlWith<HasListIndex>;

// Every control the runs reach, once: its kind and its name. The constants, their places and
// the list of all of them below come from here.
#define SUMVALE_RUN_CONTROLS(X)                                                                    \
    /* The bottom row. */                                                                          \
    X(Label, lblStep)                                                                              \
    X(DropDownList, cboProgressFilter)                                                             \
    X(CommandButton, btnAction)                                                                    \
    X(CommandButton, cmdBack)                                                                      \
    X(CommandButton, cmdClose)                                                                     \
    /* The source page. */                                                                         \
    X(ComboBox, cboSourceFilter)                                                                   \
    /* The tree page. */                                                                           \
    X(TextBox, txtSourceTreeFolder)                                                                \
    X(ComboBox, cboSourceTreeFilter)                                                               \
    X(CheckBox, chkHiddenSubfolders)                                                               \
    X(CheckBox, chkSourceTreeExclude)                                                              \
    X(TextBox, txtSourceTreeExclude)                                                               \
    /* The file page. */                                                                           \
    X(TextBox, txtFile)                                                                            \
    X(Label, lblFileNote)                                                                          \
    X(DropDownList, cboCompatibleWith)                                                             \
    X(TextBox, txtFileComment)                                                                     \
    X(CheckBox, chkFileInformation)                                                                \
    X(CheckBox, chkSpecifyBasePath)                                                                \
    X(CheckBox, chkGenerateBatchFiles)                                                             \
    X(CheckBox, chkIgnoreCache)                                                                    \
    /* The split-settings page. */                                                                 \
    X(Label, lblSplitSettingsPrefixCaption)                                                        \
    X(TextBox, txtSplitSettingsPrefix)                                                             \
    X(Label, lblSplitSettingsPrefixTrailing)                                                       \
    X(OptionButton, optSplitSettingsSize)                                                          \
    X(ComboBox, cboSplitSettingsSize)                                                              \
    X(OptionButton, optSplitSettingsPieces)                                                        \
    X(DropDownList, cboSplitSettingsPieces)                                                        \
    X(Label, lblSplitSettingsPiecesTrailing)

namespace Controls {

enum class Place : std::size_t {
#define SUMVALE_CONTROL_PLACE(Kind, Name) Name,
    SUMVALE_RUN_CONTROLS(SUMVALE_CONTROL_PLACE)
#undef SUMVALE_CONTROL_PLACE
};

#define SUMVALE_CONTROL_CONSTANT(Kind, Name)                                                       \
    inline constexpr Control<Kind> Name{static_cast<std::size_t>(Place::Name), #Name};
SUMVALE_RUN_CONTROLS(SUMVALE_CONTROL_CONSTANT)
#undef SUMVALE_CONTROL_CONSTANT

// All of them, in their places.
inline constexpr ControlName All[] = {
#define SUMVALE_CONTROL_ENTRY(Kind, Name) Name,
    SUMVALE_RUN_CONTROLS(SUMVALE_CONTROL_ENTRY)
#undef SUMVALE_CONTROL_ENTRY
};

} // namespace Controls

} // namespace Sumvale
