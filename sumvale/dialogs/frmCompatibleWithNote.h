// The compatibility note: which checksum-file layouts the program writes and reads and what
// each of them can carry, with a link that opens a mail to the maker's support mailbox.
//
// Use: create it, ShowModal(main window), destroy it. It returns nothing and leaves the tray
// icon alone; a link that cannot be opened is reported and the note stays open.
#pragma once

#include <string>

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

    // The entries, each an icon, a bold heading and a sentence, in the order shown.
    QLabel* imgSumvale = nullptr;
    QLabel* lblSumvaleTitle = nullptr;
    QLabel* lblSumvale = nullptr;
    QLabel* lblNote = nullptr;
    QLabel* imgUNIXCompatible = nullptr;
    QLabel* lblUNIXCompatibleTitle = nullptr;
    QLabel* lblUNIXCompatible = nullptr;
    QLabel* imgMD5summer = nullptr;
    QLabel* lblMD5summerTitle = nullptr;
    QLabel* lblMD5summer = nullptr;
    QLabel* imgMD5Checker = nullptr;
    QLabel* lblMD5CheckerTitle = nullptr;
    QLabel* lblMD5Checker = nullptr;
    QLabel* imgMD5it = nullptr;
    QLabel* lblMD5itTitle = nullptr;
    QLabel* lblMD5it = nullptr;
    QLabel* imgGPG = nullptr;
    QLabel* lblGPGTitle = nullptr;
    QLabel* lblGPG = nullptr;
    QvInterface::Button* btnOK = nullptr;
    QLabel* lblReport = nullptr;

private:
    void BuildEntries();
    void BuildReportLink();
};

} // namespace Sumvale
