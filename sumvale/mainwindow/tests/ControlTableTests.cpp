// The table of the widgets that the runs' controls reach: found once by name and kind, a window
// that lacks one or holds one of another kind refused when it is made, and in the real window
// each control reaching its own widget.
#include <functional>
#include <stdexcept>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "interface/Button.h"
#include "sumvale/mainwindow/ControlTable.h"
#include "sumvale/mainwindow/tests/MainWindowFixture.h"

namespace Sumvale::test {
namespace {

using MakeWidget = std::function<QWidget*(QWidget* Parent)>;

QString ObjectName(ControlName Control) {
    return QString::fromUtf8(Control.Name().data(), static_cast<qsizetype>(Control.Name().size()));
}

template <class Widget> MakeWidget Make() {
    return [](QWidget* Parent) { return new Widget(Parent); };
}

MakeWidget MakeComboBox(bool Editable) {
    return [Editable](QWidget* Parent) {
        auto* combo = new QComboBox(Parent);
        combo->setEditable(Editable);
        return combo;
    };
}

MakeWidget MakeOfKind(ControlKind Kind) {
    switch (Kind) {
    case ControlKind::Label:
        return Make<QLabel>();
    case ControlKind::CommandButton:
        return Make<QvInterface::Button>();
    case ControlKind::CheckBox:
        return Make<QCheckBox>();
    case ControlKind::OptionButton:
        return Make<QRadioButton>();
    case ControlKind::TextBox:
        return Make<QLineEdit>();
    case ControlKind::ComboBox:
        return MakeComboBox(true);
    case ControlKind::DropDownList:
        return MakeComboBox(false);
    }
    return {};
}

// A window of the runs' controls on a page of it, each of its kind unless Changed names it:
// then it is made by Instead, or left out when Instead is empty.
class ControlTableTest : public ::testing::Test {
protected:
    void Build(ControlName Changed = Controls::lblStep,
               const MakeWidget& Instead = Make<QLabel>()) {
        for (const ControlName& control : Controls::All) {
            const MakeWidget make = control == Changed ? Instead : MakeOfKind(control.Kind());
            if (!make)
                continue;
            QWidget* widget = make(&Page);
            widget->setObjectName(ObjectName(control));
        }
    }
    QWidget* Named(ControlName Control) const {
        return Root.findChild<QWidget*>(ObjectName(Control));
    }

    QWidget Root;
    QWidget Page{&Root};
};

TEST_F(ControlTableTest, FindsEachControlsWidgetByItsName) {
    Build();
    const ControlTable table(Root);
    for (const ControlName& control : Controls::All) {
        ASSERT_NE(Named(control), nullptr) << control.Name();
        EXPECT_EQ(table.Widget(control), Named(control)) << control.Name();
    }
}

TEST_F(ControlTableTest, ATextBoxMayHoldLinesOfText) {
    Build(Controls::txtFileComment, Make<QPlainTextEdit>());
    EXPECT_EQ(ControlTable(Root).Widget(Controls::txtFileComment), Named(Controls::txtFileComment));
}

TEST_F(ControlTableTest, AWindowWithoutAControlOrWithOneOfAnotherKindIsRefused) {
    struct Case {
        ControlName Control;
        MakeWidget Instead; // empty: the control is missing
    };
    const Case cases[] = {
        {Controls::lblStep, {}},
        {Controls::txtFile, {}},
        {Controls::lblFileNote, MakeComboBox(false)},
        {Controls::cmdClose, Make<QPushButton>()}, // a button, but not the window's own
        {Controls::chkIgnoreCache, Make<QRadioButton>()},
        {Controls::optSplitSettingsSize, Make<QCheckBox>()},
        {Controls::txtFile, Make<QLabel>()},
        {Controls::cboProgressFilter, Make<QLineEdit>()},
        {Controls::cboProgressFilter, MakeComboBox(true)}, // takes typing: not a drop-down list
        {Controls::cboSourceTreeFilter, MakeComboBox(false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Control.Name()));
        for (QWidget* child : Page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            delete child;
        Build(c.Control, c.Instead);
        try {
            ControlTable table(Root);
            ADD_FAILURE() << "the window was taken";
        } catch (const std::logic_error& Error) {
            EXPECT_NE(std::string(Error.what()).find(std::string(c.Control.Name())),
                      std::string::npos)
                << Error.what();
        }
    }
}

class WindowControlsTest : public MainWindowTest {};

// A control set bold through the view makes its own widget bold, and no other control's.
TEST_F(WindowControlsTest, EachControlReachesItsOwnWidget) {
    Window = std::make_unique<frmMain>();
    auto bold = [&](ControlName Control) {
        return Window->findChild<QWidget*>(ObjectName(Control))->font().bold();
    };
    for (const ControlName& control : Controls::All)
        Window->SetFontBold(control, false);
    for (const ControlName& control : Controls::All) {
        Window->SetFontBold(control, true);
        for (const ControlName& other : Controls::All)
            EXPECT_EQ(bold(other), other == control) << control.Name() << " " << other.Name();
        Window->SetFontBold(control, false);
    }
}

} // namespace
} // namespace Sumvale::test
