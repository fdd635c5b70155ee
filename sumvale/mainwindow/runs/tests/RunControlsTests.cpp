// The kinds of the window's controls: which calls of the view each kind takes (checked while
// compiling), and the list of all controls that the window resolves its widgets from.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "sumvale/mainwindow/runs/RunView.h"

namespace Sumvale::test {
namespace {

// Each concept asks the compiler whether a set of the view's calls is well formed for one control
// type. TakenBy gathers five of the answers into a Calls value for a kind, and the static
// assertions compare it with the expected set, so a call that becomes allowed or refused by
// mistake stops the build. The two tests at the end check what is left for run time: the places
// and names in Controls::All, and how controls compare.
template <class C>
concept TakesCaption = requires(RunView& View, C Control) {
    View.Caption(Control);
    View.SetCaption(Control, "");
};
// Kept apart from TakesTyping because a DropDownList lets its text be read but not set.
template <class C>
concept TakesText = requires(RunView& View, C Control) {
    View.Text(Control);
};
template <class C>
concept TakesTyping = requires(RunView& View, C Control) {
    View.SetText(Control, "");
};
template <class C>
concept TakesValue = requires(RunView& View, C Control) {
    View.Value(Control);
    View.SetValue(Control, true);
};
// Holds when both calls compile; a kind with just one of them answers false, the same as a kind
// with neither.
template <class C>
concept TakesListIndex = requires(RunView& View, C Control) {
    View.ListIndex(Control);
    View.SetListIndex(Control, 0);
};
template <class C>
concept TakesAnyControlCall = requires(RunView& View, C Control) {
    View.Enabled(Control);
    View.SetEnabled(Control, true);
    View.Visible(Control);
    View.SetVisible(Control, true);
    View.SetFontBold(Control, true);
    View.SetFocus(Control);
};

// The calls that a control of Kind takes beyond those every control has.
struct Calls {
    // False by default, so an expected value names the calls a kind takes, and leaving one out
    // asserts that it must not compile.
    bool Caption = false;
    bool Text = false;
    bool Typing = false;
    bool Value = false;
    bool ListIndex = false;
    constexpr bool operator==(const Calls&) const = default;
};
// The answers are matched to the members of Calls by position. They are all bool, so two in the
// wrong order would still compile.
template <class Kind>
constexpr Calls TakenBy{TakesCaption<Control<Kind>>, TakesText<Control<Kind>>,
                        TakesTyping<Control<Kind>>, TakesValue<Control<Kind>>,
                        TakesListIndex<Control<Kind>>};

static_assert(TakenBy<Label> == Calls{.Caption = true});
static_assert(TakenBy<CommandButton> == Calls{.Caption = true});
static_assert(TakenBy<CheckBox> == Calls{.Caption = true, .Value = true});
static_assert(TakenBy<OptionButton> == Calls{.Caption = true, .Value = true});
static_assert(TakenBy<TextBox> == Calls{.Text = true, .Typing = true});
static_assert(TakenBy<ComboBox> == Calls{.Text = true, .Typing = true, .ListIndex = true});
static_assert(TakenBy<DropDownList> == Calls{.Text = true, .ListIndex = true});
// Calls leaves out these shared calls, so they are asserted for each kind here.
static_assert(TakesAnyControlCall<Control<Label>> && TakesAnyControlCall<Control<CommandButton>> &&
              TakesAnyControlCall<Control<CheckBox>> &&
              TakesAnyControlCall<Control<OptionButton>> && TakesAnyControlCall<Control<TextBox>> &&
              TakesAnyControlCall<Control<ComboBox>> && TakesAnyControlCall<Control<DropDownList>>);

// The constants carry their kinds: a few the runs lean on.
static_assert(TakesText<decltype(Controls::txtFile)> && !TakesValue<decltype(Controls::txtFile)>);
static_assert(TakesValue<decltype(Controls::chkIgnoreCache)>);
// Checks the constant's own type: a filter declared as ComboBox would pass the assertions by kind
// above but fail here, as it would take SetText.
static_assert(TakesListIndex<decltype(Controls::cboProgressFilter)> &&
              !TakesTyping<decltype(Controls::cboProgressFilter)>);
static_assert(TakesCaption<decltype(Controls::cmdClose)> &&
              !TakesText<decltype(Controls::cmdClose)>);

TEST(RunControls, AllListsEveryControlOnceAtItsPlace) {
    std::set<std::string_view> names;
    for (std::size_t place = 0; place < std::size(Controls::All); ++place) {
        const ControlName& control = Controls::All[place];
        EXPECT_EQ(control.Index(), place) << control.Name();
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(names.insert(control.Name()).second) << control.Name();
    }
    EXPECT_EQ(Controls::All[Controls::txtFile.Index()], Controls::txtFile);
    EXPECT_EQ(Controls::txtFile.Name(), "txtFile");
    EXPECT_EQ(Controls::txtFile.Kind(), ControlKind::TextBox);
}

TEST(RunControls, ControlsCompareByIdentity) {
    EXPECT_EQ(ControlName(Controls::lblStep), Controls::lblStep);
    EXPECT_NE(ControlName(Controls::lblStep), Controls::lblFileNote);
    EXPECT_LT(Controls::lblStep, Controls::cmdClose); // by place: the recorders' maps key on it
}

} // namespace
} // namespace Sumvale::test
