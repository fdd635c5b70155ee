/*
 * Looks up the widget of each entry in Controls::All by object name and checks its kind before
 * storing it under the entry's index. The first missing or mismatched widget ends the construction
 * with an exception, so a finished table has no empty slot. The table holds bare pointers and owns
 * nothing: the widgets must outlive it.
 */
#include "sumvale/mainwindow/ControlTable.h"

#include <stdexcept>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "interface/Button.h"

namespace Sumvale {

namespace {

bool IsOfKind(const QWidget& Widget, ControlKind Kind) {
    switch (Kind) {
    case ControlKind::Label:
        return qobject_cast<const QLabel*>(&Widget);
    case ControlKind::CommandButton:
        return dynamic_cast<const QvInterface::Button*>(&Widget);
    case ControlKind::CheckBox:
        return qobject_cast<const QCheckBox*>(&Widget);
    case ControlKind::OptionButton:
        return qobject_cast<const QRadioButton*>(&Widget);
    case ControlKind::TextBox:
        return qobject_cast<const QLineEdit*>(&Widget) ||
               qobject_cast<const QPlainTextEdit*>(&Widget);
    case ControlKind::ComboBox:
    // Both kinds are a QComboBox; being editable is what tells a combo box from a drop-down list.
    case ControlKind::DropDownList: {
        auto* combo = qobject_cast<const QComboBox*>(&Widget);
        return combo && combo->isEditable() == (Kind == ControlKind::ComboBox);
    }
    }
    return false;
}

} // namespace

ControlTable::ControlTable(const QWidget& Root) {
    for (const ControlName& control : Controls::All) {
        const std::string name(control.Name());
        // findChild searches through nested children too, so controls on the pages within the
        // window are found.
        auto* widget = Root.findChild<QWidget*>(QString::fromStdString(name));
        if (!widget)
            throw std::logic_error("The window has no control " + name + ".");
        if (!IsOfKind(*widget, control.Kind()))
            throw std::logic_error("The window's control " + name + " is of another kind.");
        mWidgets[control.Index()] = widget;
    }
}

} // namespace Sumvale
