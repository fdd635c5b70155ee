/*
 * Builds and runs a fixed-size modal dialog from its own copy of an AboutInfo. The constructor
 * sets up the window, then BuildControls places the widgets in twips with empty texts and Fill
 * writes the texts, so Fill depends on the pointers BuildControls has set. The two link labels
 * carry their targets to OpenLink, which reports a failure in a message box. ShowAboutBox wraps
 * one dialog per call, and the C entry at the end makes it reachable by symbol name.
 */
#include "about/AboutBox.h"

#include <algorithm>

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include "platform/core/QuotePath.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/LinkClick.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

namespace about {

using platform::ui::TwipsRect;
using platform::ui::TwipsToPixels;

namespace {

QFont Tahoma(double points) {
    return platform::ui::DesignFont("Tahoma", points);
}

QLabel* AddLabel(QWidget* parent, int left, int top, const std::string& text) {
    auto* label = new QLabel(QString::fromUtf8(text.c_str()), parent);
    label->move(TwipsToPixels(left), TwipsToPixels(top));
    label->adjustSize();
    return label;
}

} // namespace

frmAbout::frmAbout(const AboutInfo& info, QWidget* parent) : QDialog(parent), mInfo(info) {
    setWindowTitle("About");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The designed size is the outer one: the frame and title bar take their part of it.
    platform::ui::KeepOuterSize(this, TwipsRect(0, 0, 5790, 3975).size());
    setFont(Tahoma(8.25));
    // Must come before BuildControls, which draws the window icon into the picture frame.
    setWindowIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    // ShowAboutBox keeps the dialog as a local variable, so Qt must not delete it on closing.
    setAttribute(Qt::WA_DeleteOnClose, false);
    BuildControls();
    Fill();
}

void frmAbout::BuildControls() {
    auto* fraIcon = new QFrame(this);
    fraIcon->setFrameShape(QFrame::Box);
    fraIcon->setGeometry(TwipsRect(120, 120, 735, 855));
    auto* imgIcon = new QLabel(fraIcon);
    imgIcon->setGeometry(TwipsRect(120, 240, 480, 480));
    imgIcon->setPixmap(windowIcon().pixmap(TwipsToPixels(480)));

    // The labels start empty and so have no useful size yet; Fill sizes them along with their
    // texts.
    lblProgramName = AddLabel(this, 960, 240, {});
    QFont titleFont = Tahoma(20.25);
    titleFont.setBold(true);
    lblProgramName->setFont(titleFont);
    lblProgramName->setStyleSheet("color: rgb(0, 0, 255);");
    lblCompanyName = AddLabel(this, 960, 720, {});
    lblVersion = AddLabel(this, 960, 1080, {});
    lblPackageType = AddLabel(this, 960, 1320, {});
    lblWebAddress = AddLink(1680, {}, mInfo.Homepage);
    lblEmailAddress = AddLink(1920, {}, EmailTarget());

    cmdOK = new QPushButton("OK", this);
    // Normally the button sits just above the notice: 1920 + 375 = 2295, with the notice starting
    // at 2400. With OkAtTop it moves level with the title. Either way its right edge, 4440 + 1215
    // = 5655, lines up with the notice's, 120 + 5535.
    cmdOK->setGeometry(TwipsRect(4440, mInfo.OkAtTop ? 240 : 1920, 1215, 375));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    txtDisclaimer = new QPlainTextEdit(this);
    txtDisclaimer->setGeometry(TwipsRect(120, 2400, 5535, 1455));
    txtDisclaimer->setReadOnly(true);
    txtDisclaimer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = txtDisclaimer->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    palette.setColor(QPalette::Text, palette.color(QPalette::ButtonText));
    txtDisclaimer->setPalette(palette);
}

// Uses txtDisclaimer, so BuildControls must have run before the first resize event. Qt holds that
// event back while the dialog is hidden.
void frmAbout::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The notice keeps its designed place and width. Where the frame leaves less room below
    // it than designed, it ends as far above the bottom as its left edge is from the side.
    const QRect designed = TwipsRect(120, 2400, 5535, 1455);
    // At 15 twips a pixel the notice is designed 97 high at top 160 and left 8. A client height of
    // 240 leaves 240 - 160 - 8 = 72, so it shrinks to 72; from 265 upwards it keeps its 97.
    const int room = height() - designed.top() - designed.left();
    txtDisclaimer->resize(designed.width(), std::min(designed.height(), room));
}

// The click handler owns its copy of the target, so the caller's string may go away. The font
// changes after AddLabel has sized the label, which is why the text set later needs another
// adjustSize.
QLabel* frmAbout::AddLink(int top, const std::string& text, std::string target) {
    auto* label = AddLabel(this, 960, top, text);
    QFont linkFont = Tahoma(8.25);
    linkFont.setUnderline(true);
    label->setFont(linkFont);
    label->setStyleSheet("color: rgb(0, 0, 255);");
    label->setCursor(Qt::UpArrowCursor);
    platform::ui::OnLinkClick(label, [this, target = std::move(target)] { OpenLink(target); });
    return label;
}

void frmAbout::Fill() {
    // Without adjustSize a label would keep the size of its empty text and cut the new one off.
    auto set = [](QLabel* label, const std::string& text) {
        label->setText(QString::fromUtf8(text.c_str()));
        label->adjustSize();
    };
    set(lblProgramName, mInfo.Title);
    set(lblCompanyName, "By " + mInfo.CompanyName);
    set(lblVersion, "Version " + std::to_string(mInfo.Major) + "." + std::to_string(mInfo.Minor) +
                        "." + std::to_string(mInfo.Revision));
    set(lblPackageType, "Standard Edition");
    set(lblWebAddress, mInfo.Title + " Homepage");
    set(lblEmailAddress, mInfo.Title + " E-mail Support");
    txtDisclaimer->setPlainText(QString::fromUtf8(mInfo.Notice.c_str()));
    // textCursor returns a copy, so the move takes effect only through setTextCursor.
    QTextCursor cursor = txtDisclaimer->textCursor();
    cursor.movePosition(mInfo.KeepNoticeCursor ? QTextCursor::End : QTextCursor::Start);
    txtDisclaimer->setTextCursor(cursor);
}

// Reads only mInfo, so BuildControls can call it before the labels have texts.
std::string frmAbout::EmailTarget() const {
    return "mailto:" + mInfo.SupportAddress + "?subject=" + mInfo.Title;
}

void frmAbout::OpenLink(const std::string& target) {
    if (platform::shell::ShellOpen(target))
        return;
    // An empty target shows as two quotes, so the message never names nothing.
    const std::string shown = target.empty() ? "\"\"" : platform::QuotePath(target);
    platform::ui::MsgBox(shown + " could not be opened.",
                         platform::ui::vbCritical | platform::ui::vbOKOnly, mInfo.Title, this);
}

void ShowAboutBox(const AboutInfo& info) {
    frmAbout box(info);
    box.exec();
}

} // namespace about

// The pointer is dereferenced unchecked and must not be null. It need only stay valid during the
// call, which lasts until the box closes.
extern "C" void QvShowAboutBox(const about::AboutInfo* info) {
    about::ShowAboutBox(*info);
}
