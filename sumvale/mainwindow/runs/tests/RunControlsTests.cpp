// The kinds of the window's controls: which calls of the view each kind takes (checked while
// compiling), and the list of all controls that the window resolves its widgets from.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "sumvale/mainwindow/runs/RunView.h"

namespace Sumvale::test {
namespace {

template <class C>
concept TakesCaption = requires(RunView& View, C Control) {
    View.Caption(Control);
    View.SetCaption(Control, "");
};
template <class C>
concept TakesText = requires(RunView& View, C Control) {
    View.Text(Control);
    View.SetText(Control, "");
};
template <class C>
concept TakesValue = requires(RunView& View, C Control) {
    View.Value(Control);
    View.SetValue(Control, true);
};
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

// Kind's controls take exactly the calls marked true, and those every control has.
template <class Kind, bool Caption, bool Text, bool Value, bool ListIndex>
constexpr bool TakesExactly =
    TakesCaption<Control<Kind>> == Caption&& TakesText<Control<Kind>> ==
    Text&& TakesValue<Control<Kind>> == Value&& TakesListIndex<Control<Kind>> ==
    ListIndex&& TakesAnyControlCall<Control<Kind>>;

//                                       Caption Text   Value  ListIndex
static_assert(TakesExactly<Label, true, false, false, false>);
static_assert(TakesExactly<CommandButton, true, false, false, false>);
static_assert(TakesExactly<CheckBox, true, false, true, false>);
static_assert(TakesExactly<OptionButton, true, false, true, false>);
static_assert(TakesExactly<TextBox, false, true, false, false>);
static_assert(TakesExactly<ComboBox, false, true, false, true>);

// The constants carry their kinds: a few the runs lean on.
static_assert(TakesText<decltype(Controls::txtFile)> && !TakesValue<decltype(Controls::txtFile)>);
static_assert(TakesValue<decltype(Controls::chkIgnoreCache)>);
static_assert(TakesListIndex<decltype(Controls::cboProgressFilter)>);
static_assert(TakesCaption<decltype(Controls::cmdClose)> &&
              !TakesText<decltype(Controls::cmdClose)>);

TEST(RunControls, AllListsEveryControlOnceAtItsPlace) {
    std::set<std::string_view> names;
    for (std::size_t place = 0; place < std::size(Controls::All); ++place) {
        const ControlName& control = Controls::All[place];
        EXPECT_EQ(control.Index(), place) << control.Name();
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
