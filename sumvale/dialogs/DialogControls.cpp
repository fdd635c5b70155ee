/*
 * Builds dialog parts from measures in twips, converting them to pixels where each part is placed.
 * The factories create a control as a child of the given parent, which deletes it later, and hand
 * back a plain pointer for the dialog to keep. Both label factories end in SetLabelText, so a
 * first text and a later one are measured by the same code. The button factories add the control
 * to the form host before setting its properties. SessionEndRefusal listens to Qt's session
 * manager and cancels a log-off while its dialog is visible.
 */
#include "sumvale/dialogs/DialogControls.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QSessionManager>

#include "interface/Button.h"
#include "interface/IButton.h"
#include "platform/ui/FormHost.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StdFont.h"
#include "platform/ui/Twips.h"
#include "sumvale/formhelpers/HoverColours.h"
#include "sumvale/formhelpers/MainWindowServices.h"
#include "sumvale/formhelpers/Messages.h"
#include "sumvale/formhelpers/Pictures.h"
#include "sumvale/formhelpers/ShownText.h"

namespace Sumvale {

using platform::ui::TwipsRect;
using platform::ui::TwipsToPixels;

void SetUpDialog(QDialog* dialog, const char* caption, int widthTwips, int heightTwips) {
    dialog->setWindowTitle(caption);
    // setWindowFlags replaces the whole set and hides a window that is already shown, so this
    // belongs before the first show.
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
    dialog->setFont(platform::ui::DesignFont("Tahoma", 8.25));
    dialog->setAccessibleName(caption);
}

void SetBlackBackground(QWidget* window) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::black);
    window->setPalette(palette);
    // A child widget fills itself with its palette's Window colour only when this is on; the
    // palette alone would change nothing there.
    window->setAutoFillBackground(true);
}

QLabel* AddLabel(QWidget* parent, const char* name, int left, int top, const std::string& text) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAccessibleDescription(name);
    // With Qt's automatic format a text such as "<b>x</b>" would be taken as markup and lose its
    // tags on screen.
    label->setTextFormat(Qt::PlainText);
    label->move(TwipsToPixels(left), TwipsToPixels(top));
    SetLabelText(label, text);
    return label;
}

QLabel* AddWrappedLabel(QWidget* parent, const char* name, int left, int top, int width,
                        const std::string& text) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAccessibleDescription(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->move(TwipsToPixels(left), TwipsToPixels(top));
    // The width has to stand before SetLabelText runs, because the height is worked out from it.
    label->setFixedWidth(TwipsToPixels(width));
    SetLabelText(label, text);
    return label;
}

void SetLabelText(QLabel* label, const std::string& text) {
    label->setText(ShownText(text));
    if (label->wordWrap()) {
        // heightForWidth answers -1 when the label has no height that depends on its width; the
        // size hint then steps in, as a fixed height cannot be negative.
        const int height = label->heightForWidth(label->width());
        label->setFixedHeight(height >= 0 ? height : label->sizeHint().height());
    } else
        label->adjustSize();
}

QLabel* AddImage(QWidget* parent, const char* name, int left, int top, const QPixmap& picture,
                 const char* accessibleName) {
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setAccessibleName(accessibleName);
    image->setAccessibleDescription(name);
    // 480 twips are a third of an inch, 32 pixels at 96 dpi. The label does not scale its picture,
    // so the pixmap should already have this size, as one from StatusPicture does.
    image->setGeometry(TwipsRect(left, top, 480, 480));
    image->setPixmap(picture);
    return image;
}

QPixmap StatusPicture(int resourceNumber) {
    // The status icons are drawn anew at the size and the screen's pixel ratio, so they stay
    // sharp.
    const int side = TwipsToPixels(480);
    // The size is in logical pixels: a side of 32 at a ratio of 2 asks for 64 by 64 device pixels
    // that still take up 32 by 32 on screen.
    return LoadResourceIcon(resourceNumber)
        ->Icon()
        .pixmap(QSize(side, side), qGuiApp->devicePixelRatio());
}

QvInterface::Button* AddInterfaceButton(platform::ui::FormHost& host, QWidget* parent,
                                        const char* name, const std::string& caption, int left,
                                        int top) {
    auto* button = new QvInterface::Button(parent);
    button->setObjectName(name);
    button->setAccessibleDescription(name);
    host.Add(*button, name);
    // The properties are set after InitNew, so nothing it initialises can overwrite them.
    button->InitNew();
    button->SetFont(std::make_shared<platform::ui::StdFont>("Tahoma", 8.25));
    button->SetCaption(caption);
    button->setGeometry(TwipsRect(left, top, ButtonWidthTwips, ButtonHeightTwips));
    // Read once, when the button is made; a dialog built after the style has changed gets the new
    // one.
    button->SetStyle(MainWindow().ButtonStyle());
    button->MouseEnter.Connect([button] { ApplyHoverColour(*button); });
    button->MouseExit.Connect([button] { ClearHoverColour(*button); });
    return button;
}

QvInterface::IButton* AddIButton(platform::ui::FormHost& host, QWidget* parent, const char* name,
                                 const std::string& caption, int left, int top, int appearance,
                                 std::uint32_t foreColour, bool bold) {
    auto* button = new QvInterface::IButton(parent);
    button->setObjectName(name);
    button->setAccessibleDescription(name);
    host.Add(*button, name);
    button->InitNew();
    button->SetAppearance(appearance);
    // 0 is black, so foreColour must be light enough to be read on it.
    button->SetBackColor(0);
    button->SetForeColor(foreColour);
    button->SetFont(std::make_shared<platform::ui::StdFont>("Tahoma", 8.25, bold));
    button->SetDisabledFont(std::make_shared<platform::ui::StdFont>("Tahoma", 8.25));
    button->SetCaption(caption);
    button->setGeometry(TwipsRect(left, top, ButtonWidthTwips, ButtonHeightTwips));
    return button;
}

// Being a child of the dialog, the refusal is deleted with it, so mDialog stays valid for as long
// as the refusal is in use.
SessionEndRefusal::SessionEndRefusal(QWidget* dialog) : QObject(dialog), mDialog(dialog) {
#ifndef QT_NO_SESSIONMANAGER
    // With this as the context object, Qt drops the connection when the refusal is destroyed. A
    // dialog that is closed but not yet destroyed lets the session end.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!mDialog->isVisible())
            return;
        // Qt allows a window here only after the session manager has granted interaction, and
        // release() gives that turn back. When it is not granted, the session is still cancelled,
        // only without the note.
        if (manager.allowsInteraction()) {
            SessionEnding();
            manager.release();
        }
        manager.cancel();
    });
#endif
}

bool SessionEndRefusal::SessionEnding() {
    if (!mDialog->isVisible())
        return false;
    ShowMessage("Please close the dialog before shutting down the system.",
                platform::ui::vbInformation | platform::ui::vbOKOnly);
    return true;
}

} // namespace Sumvale
