// The pieces the program's dialogs are built from: fixed dialog windows, labels and images at
// their designed places, QvInterface buttons that follow the main window's button style and
// light up under the mouse, texts across the Qt boundary, and the refusal to let the session
// end while a dialog waits for its answer.
#pragma once

#include <cstdint>
#include <string>

#include <QObject>
#include <QPixmap>
#include <QString>

class QDialog;
class QLabel;
class QWidget;

namespace platform::ui {
class FormHost;
}

namespace QvInterface {
class Button;
class IButton;
} // namespace QvInterface

namespace Sumvale {

inline constexpr int ButtonWidthTwips = 1215;
inline constexpr int ButtonHeightTwips = 375;

// A fixed dialog (no minimize or maximize box, not resizable) with its caption, its designed
// size in twips and Tahoma 8.25.
void SetUpDialog(QDialog* dialog, const char* caption, int widthTwips, int heightTwips);

// A black window behind the controls.
void SetBlackBackground(QWidget* window);

// A plain-text label at its place that sizes itself to its text. Its designed name is its
// accessible description, a handle that stays while its text changes.
QLabel* AddLabel(QWidget* parent, const char* name, int left, int top, const std::string& text);
// The same with a width, wrapping its words within it.
QLabel* AddWrappedLabel(QWidget* parent, const char* name, int left, int top, int width,
                        const std::string& text);
// Rewrites a label's text and sizes it again (a wrapped label keeps its width).
void SetLabelText(QLabel* label, const std::string& text);

// An image of 480 by 480 twips.
QLabel* AddImage(QWidget* parent, const char* name, int left, int top, const QPixmap& picture,
                 const char* accessibleName);
// One of the program's status icons (a ResourceIconConstants number) at image size.
QPixmap StatusPicture(int resourceNumber);

// A QvInterface button of the designed size hosted on the form, its caption and Tahoma 8.25,
// its Style the main window's ButtonStyle, and the hover colours on MouseEnter and MouseExit.
QvInterface::Button* AddInterfaceButton(platform::ui::FormHost& host, QWidget* parent,
                                        const char* name, const std::string& caption, int left,
                                        int top);

// The program's own button of the designed size on a black face: its caption, Appearance (0
// standard, 1 flat) and caption colour (0x00BBGGRR), Tahoma 8.25, bold when asked, the disabled
// font plain.
QvInterface::IButton* AddIButton(platform::ui::FormHost& host, QWidget* parent, const char* name,
                                 const std::string& caption, int left, int top, int appearance,
                                 std::uint32_t foreColour, bool bold);

// While the dialog is shown, a session that wants to end (log-off, shut-down) is told no: the
// user reads "Please close the dialog before shutting down the system." and the dialog stays.
class SessionEndRefusal : public QObject {
public:
    explicit SessionEndRefusal(QWidget* dialog);

    // The session asks to end: true (refuse) while the dialog is shown, after the note.
    bool SessionEnding();

private:
    QWidget* mDialog;
};

} // namespace Sumvale
