#include "sumvale/formhelpers/WindowPlacement.h"

#include <cmath>

#include <QComboBox>
#include <QCompleter>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "sumvale/model/program/ModelErrors.h"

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

namespace {

// Suggest and append: after a key that added to the text's end, the rest of the first path
// that goes on from it is appended and selected, so the next key either follows it or replaces
// only that part. What the user typed is never selected, and a deletion appends nothing.
class AutoAppend : public QObject {
public:
    AutoAppend(QLineEdit* edit, QCompleter* completer)
        : QObject(edit), mEdit(edit), mCompleter(completer) {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (mAppending)
                return;
            mBefore = mTyped;
            mTyped = text;
        });
        // The completer takes the edit after this signal; the append waits until it has.
        connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (text.size() > mBefore.size() && mEdit->cursorPosition() == text.size())
                QTimer::singleShot(0, this, [this, text] { Append(text); });
        });
    }

private:
    void Append(const QString& typed) {
        if (mEdit->text() != typed || mEdit->hasSelectedText() ||
            mEdit->cursorPosition() != typed.size())
            return;
        const QString completion = FirstCompletion(typed);
        if (completion.size() <= typed.size())
            return;
        mAppending = true;
        mEdit->setText(completion);
        mEdit->setSelection(static_cast<int>(completion.size()),
                            static_cast<int>(typed.size() - completion.size()));
        mAppending = false;
    }

    // The first completion that goes on from the typed text; the text itself when it names an
    // entry already, so a finished name is left as it is.
    QString FirstCompletion(const QString& typed) {
        mCompleter->setCompletionPrefix(typed);
        QString first;
        for (int row = 0; mCompleter->setCurrentRow(row); ++row) {
            const QString candidate = mCompleter->currentCompletion();
            if (candidate == typed)
                return typed;
            if (first.isEmpty() && candidate.startsWith(typed))
                first = candidate;
        }
        return first;
    }

    QLineEdit* mEdit;
    QCompleter* mCompleter;
    QString mTyped;
    QString mBefore;
    bool mAppending = false;
};

} // namespace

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
    new AutoAppend(edit, completer);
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
