/*
 * Builds a window with one row for each result of a verification and fills its texts from a single
 * CheckCompleteCounts value. The constructor creates the controls, shows the zero counts and may
 * then play a sound; SetCounts later replaces the value and rewrites the rows through ShowCounts,
 * which ends in UpdateTotal. The texts are derived from mCounts and never read back, so a change
 * to the counts shows only once those methods have run.
 */
#include "sumvale/dialogs/frmCheckComplete.h"

#include <QLabel>

#include "interface/Button.h"
#include "interface/Separator.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/OleColor.h"
#include "sumvale/dialogs/DialogControls.h"
#include "sumvale/dialogs/SystemSounds.h"
#include "sumvale/formhelpers/MainWindowServices.h"
#include "sumvale/formhelpers/Pictures.h"

namespace Sumvale {

namespace {

// Font and palette are copied from the label, changed and set back, so the other font attributes
// and colour roles survive. Both are set on every call, so a line that was bold or coloured for
// one count turns plain again when the next SummaryLine says so.
void ShowLine(QLabel* label, const SummaryLine& line) {
    QFont font = label->font();
    font.setBold(line.Bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, platform::ui::TranslateColor(line.Colour));
    label->setPalette(palette);
    SetLabelText(label, line.Text);
}

} // namespace

frmCheckComplete::frmCheckComplete() : ProgramDialog("Check Complete", 6330, 3570) {
    BuildControls();
    mSessionEnd = new SessionEndRefusal(this);
    // Loading: every count 0, so every label holds its zero text.
    ShowCounts();
    if (MainWindow().Sounds())
        PlayAsterisk();
}

void frmCheckComplete::BuildControls() {
    // Both perfect icons stand at 120, 120, one on top of the other; UpdateTotal decides which of
    // them is visible.
    imgPerfectIcon =
        AddImage(this, "imgPerfectIcon", 120, 120, StatusPicture(sumIconPerfect), "Perfect");
    imgAllPerfectIcon = AddImage(this, "imgAllPerfectIcon", 120, 120,
                                 StatusPicture(sumIconPerfectAll), "All perfect");
    // Large counts make the perfect line longer than the room left of OK: it wraps there.
    lblPerfect = AddWrappedLabel(this, "lblPerfect", 720, 270, 4080, "(Perfect)");
    imgCorruptIcon =
        AddImage(this, "imgCorruptIcon", 120, 720, StatusPicture(sumIconCorrupt), "Corrupt");
    lblCorrupt = AddLabel(this, "lblCorrupt", 720, 870, "(Corrupt)");
    imgMissingIcon =
        AddImage(this, "imgMissingIcon", 120, 1320, StatusPicture(sumIconMissing), "Missing");
    lblMissing = AddLabel(this, "lblMissing", 720, 1470, "(Missing)");
    imgLockedIcon =
        AddImage(this, "imgLockedIcon", 120, 1920, StatusPicture(sumIconLocked), "Locked");
    lblLocked = AddLabel(this, "lblLocked", 720, 2070, "(Locked)");
    Separator1 = new QvInterface::Separator(this);
    Separator1->setAccessibleName("Separator1");
    Separator1->setGeometry(platform::ui::TwipsRect(240, 2640, 5895, 135));
    lblTotal = AddLabel(this, "lblTotal", 240, 2880, "(Total)");
    lblBadChecksum = AddLabel(this, "lblBadChecksum", 240, 3240, "(Bad Checksum)");
    cmdOK = AddInterfaceButton(Host(), this, "cmdOK", "OK", 4920, 120);
    cmdOK->Click.Connect([this] { close(); });
    SetCancelButton(*cmdOK);
    cmdOK->setFocus();
}

void frmCheckComplete::SetCounts(const VerificationCounts& Counts) {
    // The whole value is replaced, so nothing of an earlier verification is added in or left over.
    mCounts = CheckCompleteCounts(Counts);
    ShowCounts();
}

void frmCheckComplete::ShowCounts() {
    ShowLine(lblPerfect, mCounts.PerfectLine());
    ShowLine(lblCorrupt, mCounts.CorruptLine());
    ShowLine(lblMissing, mCounts.MissingLine());
    ShowLine(lblLocked, mCounts.LockedLine());
    ShowLine(lblBadChecksum, mCounts.BadChecksumLine());
    UpdateTotal();
}

// The two icons get opposite visibility from the same test, so exactly one shows in their shared
// place. The lines of the single counts are not touched here; ShowCounts writes them first.
void frmCheckComplete::UpdateTotal() {
    SetLabelText(lblTotal, mCounts.TotalText());
    imgAllPerfectIcon->setVisible(mCounts.AllPerfect());
    imgPerfectIcon->setVisible(!mCounts.AllPerfect());
}

} // namespace Sumvale
