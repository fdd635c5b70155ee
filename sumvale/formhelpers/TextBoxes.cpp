/*
 * Selects and locks the text of Qt edit controls by finding each control's real class with
 * qobject_cast. Selecting on focus goes through an event filter that only queues SelectAllText,
 * which then runs from the event loop.
 */
#include "sumvale/formhelpers/TextBoxes.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include "platform/ui/OleColor.h"
#include "sumvale/model/program/ModelErrors.h"

namespace Sumvale {

namespace {

bool FromPopup(const QEvent& Event) {
    return static_cast<const QFocusEvent&>(Event).reason() == Qt::PopupFocusReason;
}

// Watches a control for focus without taking part in its handling; it must be installed on widgets
// only, as eventFilter casts without a check.
class SelectAllFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // The focus coming back from a popup (the completion list, a context menu) is no new
        // visit: selecting then would let the next key replace what the user typed.
        if (Event->type() == QEvent::FocusIn && !FromPopup(*Event)) {
            auto* box = static_cast<QWidget*>(Watched);
            // The box is also the timer's context, so the queued call is dropped if the box is
            // destroyed first.
            QTimer::singleShot(0, box, [box] { SelectAllText(box); });
        }
        // The event is passed on, since the control must still handle its own focus.
        return false;
    }
};

} // namespace

void SelectAllText(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->selectAll();
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
        text->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A drop-down list has no text of its own to select.
        if (combo->lineEdit())
            combo->lineEdit()->selectAll();
    } else {
        RaiseModelError(sumUnexpectedError);
    }
}

void SelectAllOnFocus(QWidget* control) {
    // The control is the filter's parent and deletes it. A second call adds a second filter, which
    // merely selects again.
    control->installEventFilter(new SelectAllFilter(control));
}

bool IsTextBoxLocked(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->isReadOnly();
    if (auto* text = qobject_cast<QPlainTextEdit*>(control))
        return text->isReadOnly();
    RaiseModelError(sumUnexpectedError);
}

void SetTextBoxLocked(QWidget* control, bool locked) {
    auto* edit = qobject_cast<QLineEdit*>(control);
    auto* text = qobject_cast<QPlainTextEdit*>(control);
    // Another kind of control raises here, before its palette is touched.
    if (edit)
        edit->setReadOnly(locked);
    else if (text)
        text->setReadOnly(locked);
    else
        RaiseModelError(sumUnexpectedError);
    using namespace platform::ui;
    // Starts from the control's own palette, so that only the Base colour changes.
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base,
                     TranslateColor(SystemColor(locked ? COLOR_BTNFACE : COLOR_WINDOW)));
    control->setPalette(palette);
}

} // namespace Sumvale
