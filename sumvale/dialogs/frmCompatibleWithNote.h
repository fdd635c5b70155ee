// The compatibility note: which checksum-file layouts the program writes and reads and what
// each of them can carry, with a link that opens a mail to the maker's support mailbox.
//
// Use: create it, ShowModal(main window), destroy it. It returns nothing and leaves the tray
// icon alone; a link that cannot be opened is reported and the note stays open.
#pragma once

#include <string>
#include <vector>

#include "sumvale/dialogs/ProgramDialog.h"

class QLabel;

namespace QvInterface {
class Button;
}

namespace Sumvale {

class frmCompatibleWithNote : public ProgramDialog {
public:
    frmCompatibleWithNote();

    // The mail that reports a program missing from the list.
    std::string ReportTarget() const;
    // Opens the mail (the Click of lblReport).
    void OpenReport();

    // Per entry, in the order shown: img..., lbl...Title and lbl... of that entry.
    std::vector<QLabel*> Images;
    std::vector<QLabel*> Titles;
    std::vector<QLabel*> Sentences;
    QLabel* lblNote = nullptr;
    QvInterface::Button* btnOK = nullptr;
    QLabel* lblReport = nullptr;

private:
    void BuildEntries();
    void BuildReportLink();
};

} // namespace Sumvale
