/*
 * Splits a style number into its button set, icon and default button, shows the box with
 * QMessageBox and turns the clicked button back into an answer code. A replacement service, when
 * set, gets the whole request instead and its result is returned as it is. The button table drives
 * the rest: its order decides which button a default number means, and its answers are matched
 * against the clicked button and the Escape answer.
 */
#include "platform/ui/MessageBox.h"

#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace platform::ui {

namespace {

MessageBoxService& Service() {
    // Made on first use and empty until set; MsgBox takes an empty function as the sign to use Qt.
    static MessageBoxService service;
    return service;
}

QMessageBox::Icon IconOf(int style) {
    // The icon has bits 4 to 6 of the style to itself; masking them keeps the button set and
    // default button from disturbing the match.
    switch (style & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct ButtonSpec {
    const char* Text;
    int Answer;
    QMessageBox::ButtonRole Role;
};

// Order matters here: the default button is picked by its place in this list, while Qt may lay the
// buttons out differently by role.
std::vector<ButtonSpec> ButtonsOf(int style) {
    switch (style & 0x7) {
    case vbOKCancel:
        return {{"OK", vbOK, QMessageBox::AcceptRole},
                {"Cancel", vbCancel, QMessageBox::RejectRole}};
    case vbAbortRetryIgnore:
        return {{"&Abort", vbAbort, QMessageBox::RejectRole},
                {"&Retry", vbRetry, QMessageBox::AcceptRole},
                {"&Ignore", vbIgnore, QMessageBox::AcceptRole}};
    case vbYesNoCancel:
        return {{"&Yes", vbYes, QMessageBox::YesRole},
                {"&No", vbNo, QMessageBox::NoRole},
                {"Cancel", vbCancel, QMessageBox::RejectRole}};
    case vbYesNo:
        return {{"&Yes", vbYes, QMessageBox::YesRole}, {"&No", vbNo, QMessageBox::NoRole}};
    case vbRetryCancel:
        return {{"&Retry", vbRetry, QMessageBox::AcceptRole},
                {"Cancel", vbCancel, QMessageBox::RejectRole}};
    default:
        return {{"OK", vbOK, QMessageBox::AcceptRole}};
    }
}

// Escape answers Cancel where there is one, the only button of an OK box, and nothing in the
// Yes/No and Abort/Retry/Ignore boxes, whose close box is disabled too.
int EscapeAnswer(int style) {
    switch (style & 0x7) {
    case vbOKOnly:
        return vbOK;
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel:
        return vbCancel;
    default:
        return 0;
    }
}

// Keeps a box without an Escape answer open on Escape and on its close box. Qt would otherwise
// take the No or Abort button as the answer to both.
class NoEscapeAnswer : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Ignoring the event refuses the close, and returning true keeps it from QMessageBox,
        // which would act on it.
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

int ShowWithQt(const MessageRequest& request) {
    QMessageBox box(request.Owner);
    box.setIcon(IconOf(request.Style));
    // The byte array from toUtf8 is a temporary, but it lives to the end of this statement, so
    // fromUtf8 has copied the text before it goes.
    box.setWindowTitle(QString::fromUtf8(request.Title.empty()
                                             ? QApplication::applicationName().toUtf8().constData()
                                             : request.Title.c_str()));
    // A prompt is plain text: a file name that looks like markup is shown as it is.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromUtf8(request.Prompt.c_str()));
    const auto specs = ButtonsOf(request.Style);
    std::vector<std::pair<QPushButton*, int>> buttons;
    for (const auto& button : specs)
        buttons.emplace_back(box.addButton(QString::fromUtf8(button.Text), button.Role),
                             button.Answer);
    // Bits 8 and 9 count the default button from 0: style 0x100 gives 1, the second button. A
    // number past the last button, such as 1 in an OK box, falls back to the first.
    const std::size_t defaultIndex = static_cast<std::size_t>((request.Style >> 8) & 0x3);
    box.setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0].first);
    const int escape = EscapeAnswer(request.Style);
    for (const auto& [button, answer] : buttons) {
        // An escape value of 0 stands for no Escape answer; those boxes get the filter below
        // instead.
        if (answer == escape)
            box.setEscapeButton(button);
    }
    // Declared outside the if because it must live through exec; Qt drops the filter by itself
    // when it is destroyed.
    NoEscapeAnswer noEscape;
    if (escape == 0)
        box.installEventFilter(&noEscape);
    box.exec();
    for (const auto& [button, answer] : buttons) {
        if (box.clickedButton() == button)
            return answer;
    }
    // Reached when the box ended without one of its buttons being clicked. The Escape answer
    // serves, or failing that the first button's, which is Yes in a Yes/No box.
    return escape != 0 ? escape : buttons.front().second;
}

} // namespace

int MsgBox(const std::string& prompt, int style, const std::string& title, QWidget* owner) {
    const MessageRequest request{owner, prompt, style, title};
    return Service() ? Service()(request) : ShowWithQt(request);
}

void SetMessageBoxService(MessageBoxService service) {
    Service() = std::move(service);
}

} // namespace platform::ui
