#include "sumvale/formhelpers/WindowPlacement.h"

#include <cmath>

#include <QComboBox>
#include <QCompleter>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "sumvale/model/ModelErrors.h"

namespace Sumvale {

void AddMinimizeBox(QWidget* window) {
    if (!window || !window->isWindow())
        return;
    // Only the style changes: setWindowFlags would hide and recreate a shown window, ending the
    // modal run of a dialog, so a window that exists already gets the new hint in place.
    const Qt::WindowFlags flags = window->windowFlags() | Qt::WindowMinimizeButtonHint;
    window->overrideWindowFlags(flags);
    if (QWindow* native = window->windowHandle())
        native->setFlags(flags);
}

void EnableAutoComplete(QWidget* editBox, bool enable) {
    if (!enable)
        RaiseModelError(sumUnexpectedError);
    QLineEdit* edit = qobject_cast<QLineEdit*>(editBox);
    if (auto* combo = qobject_cast<QComboBox*>(editBox))
        edit = combo->lineEdit();
    if (!edit)
        return;
    auto* model = new QFileSystemModel(edit);
    model->setRootPath(QString());
    auto* completer = new QCompleter(model, edit);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    edit->setCompleter(completer);
}

bool CenterInWorkArea(QWidget* window) {
    if (!window)
        return false;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (area.isEmpty() || !frame.isValid())
        return false;
    window->move(CentredTopLeft(area, frame.size()));
    return true;
}

QPoint CentredTopLeft(const QRect& workArea, QSize window) {
    // The edge is rounded after adding the half, so an odd start moves a half up or down too.
    const auto centre = [](int start, int room, int size) {
        return static_cast<int>(std::nearbyint(start + (room - size) / 2.0));
    };
    return {centre(workArea.left(), workArea.width(), window.width()),
            centre(workArea.top(), workArea.height(), window.height())};
}

} // namespace Sumvale
