/*
 * Lays out a column of entries taken from CompatibleEntries, each with an icon, a bold heading and
 * a wrapped sentence, and below them a label that acts as a mail link. A constant table of member
 * pointers tells which fields of the form receive the labels of each entry, so a single loop can
 * build them all. A click on the link runs OpenReport, which hands the target made by ReportTarget
 * to the shell and shows a message if that fails.
 */
#include "sumvale/dialogs/frmCompatibleWithNote.h"

#include <QLabel>

#include "interface/Button.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/LinkClick.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StdFont.h"
#include "platform/ui/Twips.h"
#include "sumvale/dialogs/CompatibleNoteText.h"
#include "sumvale/dialogs/DialogControls.h"
#include "sumvale/dialogs/LinkMessages.h"
#include "sumvale/formhelpers/Messages.h"
#include "sumvale/formhelpers/Pictures.h"
#include "sumvale/model/program/ProgramFiles.h"
#include "sumvale/model/program/ProgramVersion.h"

namespace Sumvale {

using platform::ui::TwipsToPixels;

namespace {

// The controls of each entry of CompatibleEntries, in its order: img..., lbl...Title, lbl....
using NoteLabel = QLabel* frmCompatibleWithNote::*;
// Pointers to members rather than to labels: they name fields of any instance, so the table can be
// constant and exist before a form does. The loop in BuildEntries assigns through them with
// this->*.
struct EntryControls {
    NoteLabel Image;
    NoteLabel Title;
    NoteLabel Sentence;
};
// Rows are paired with the entries by index alone. If the order differed from that of
// CompatibleEntries, the window would look the same but the fields would hold the labels of
// another entry.
constexpr EntryControls Entries[] = {
    {&frmCompatibleWithNote::imgSumvale, &frmCompatibleWithNote::lblSumvaleTitle,
     &frmCompatibleWithNote::lblSumvale},
    {&frmCompatibleWithNote::imgUNIXCompatible, &frmCompatibleWithNote::lblUNIXCompatibleTitle,
     &frmCompatibleWithNote::lblUNIXCompatible},
    {&frmCompatibleWithNote::imgMD5summer, &frmCompatibleWithNote::lblMD5summerTitle,
     &frmCompatibleWithNote::lblMD5summer},
    {&frmCompatibleWithNote::imgMD5Checker, &frmCompatibleWithNote::lblMD5CheckerTitle,
     &frmCompatibleWithNote::lblMD5Checker},
    {&frmCompatibleWithNote::imgMD5it, &frmCompatibleWithNote::lblMD5itTitle,
     &frmCompatibleWithNote::lblMD5it},
    {&frmCompatibleWithNote::imgGPG, &frmCompatibleWithNote::lblGPGTitle,
     &frmCompatibleWithNote::lblGPG},
};

} // namespace

frmCompatibleWithNote::frmCompatibleWithNote() : ProgramDialog("Compatible With Note", 7830, 6300) {
    BuildEntries();
    btnOK = AddInterfaceButton(Host(), this, "btnOK", "OK", 6480, 5280);
    // The caption keeps its font when the button is disabled.
    btnOK->SetDisabledFont(std::make_shared<platform::ui::StdFont>("Tahoma", 8.25));
    btnOK->Click.Connect([this] { close(); });
    SetCancelButton(*btnOK);
    BuildReportLink();
    btnOK->setFocus();
}

// Object names are put together from the entry's name, so "Sumvale" gives imgSumvale,
// lblSumvaleTitle and lblSumvale, the same names as the fields.
void frmCompatibleWithNote::BuildEntries() {
    // 480 twips are a third of an inch, 32 pixels at 96 DPI.
    const QPixmap programIcon = MainIcon().pixmap(TwipsToPixels(480));
    const QPixmap toolIcon = StatusPicture(sumIconGeneral);
    const std::vector<CompatibleEntry>& entries = CompatibleEntries();
    // An entry added to CompatibleEntries needs a row in Entries and a higher number here, because
    // the loop uses the same index for both.
    static_assert(std::size(Entries) == 6, "one set of controls per entry");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CompatibleEntry& entry = entries[i];
        const bool own = entry.Name == "Sumvale";
        const std::string image = "img" + entry.Name;
        const std::string title = "lbl" + entry.Name + "Title";
        const std::string sentence = "lbl" + entry.Name;
        this->*Entries[i].Image = AddImage(this, image.c_str(), 120, entry.Top,
                                           own ? programIcon : toolIcon, entry.Title.c_str());
        QLabel* heading = AddLabel(this, title.c_str(), 720, entry.Top, entry.Title);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        SetLabelText(heading, entry.Title);
        this->*Entries[i].Title = heading;
        // The sentence starts 240 twips below its heading, 16 pixels at 96 DPI, and shares the
        // heading's left edge at 720.
        this->*Entries[i].Sentence =
            AddWrappedLabel(this, sentence.c_str(), 720, entry.Top + 240, 6960, entry.Text);
        // The note belongs to the program's own entry and is created only with it. Its top is
        // fixed at 840 and does not follow entry.Top, so moving that entry means moving the note
        // too.
        if (own)
            lblNote = AddWrappedLabel(this, "lblNote", 720, 840, 6840, CompatibleNote);
    }
}

void frmCompatibleWithNote::BuildReportLink() {
    // The label reaches past both edges of the form so that its centred text sits in the middle:
    // -195 plus half of 8205 is 3907.5, against 3915 for half the form's width of 7830.
    lblReport = AddWrappedLabel(this, "lblReport", -195, 5760, 8205, CompatibleReport);
    lblReport->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont link = platform::ui::DesignFont("Tahoma", 8.25);
    link.setUnderline(true);
    lblReport->setFont(link);
    SetLabelText(lblReport, CompatibleReport);
    lblReport->setStyleSheet("color: rgb(0, 0, 255);");
    lblReport->setCursor(Qt::UpArrowCursor);
    platform::ui::OnLinkClick(lblReport, [this] { OpenReport(); });
}

std::string frmCompatibleWithNote::ReportTarget() const {
    return MailTarget(ProgramVersion().SupportAddress, CompatibleReportSubject);
}

// The target is made once and kept, so the failure message names exactly what was tried.
void frmCompatibleWithNote::OpenReport() {
    const std::string target = ReportTarget();
    if (!OpenWithShell(target))
        ShowMessage(LinkFailureMessage(target), platform::ui::vbCritical | platform::ui::vbOKOnly);
}

} // namespace Sumvale
