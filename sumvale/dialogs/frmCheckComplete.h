// The check-complete summary: shown at the end of a verification that ran through, it says how
// many listed files were perfect (and how many of them were hashed rather than found in the
// perfect-file cache), corrupt, missing or locked, whether the checksum file held unreadable
// lines, and the total.
//
// Use: create it (that loads it: counts 0, the main window's button style, the sound when
// Sounds is on); SetCounts; ShowModal(main window); destroy it. OK and the close
// box only hide it, which ends ShowModal; the counts stay readable until it is destroyed.
#pragma once

#include <cstdint>

#include "sumvale/dialogs/CheckCompleteCounts.h"
#include "sumvale/dialogs/ProgramDialog.h"

class QLabel;

namespace QvInterface {
class Button;
class Separator;
} // namespace QvInterface

namespace Sumvale {

class SessionEndRefusal;

class frmCheckComplete : public ProgramDialog {
public:
    frmCheckComplete();

    const VerificationCounts& Counts() const { return mCounts.Counts(); }
    // Shows these counts.
    void SetCounts(const VerificationCounts& Counts);

    // Recomputes the total, its label and which perfect icon shows.
    void UpdateTotal();

    QLabel* imgPerfectIcon = nullptr;
    QLabel* imgAllPerfectIcon = nullptr;
    QLabel* lblPerfect = nullptr;
    QLabel* imgCorruptIcon = nullptr;
    QLabel* lblCorrupt = nullptr;
    QLabel* imgMissingIcon = nullptr;
    QLabel* lblMissing = nullptr;
    QLabel* imgLockedIcon = nullptr;
    QLabel* lblLocked = nullptr;
    QvInterface::Separator* Separator1 = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblBadChecksum = nullptr;
    QvInterface::Button* cmdOK = nullptr;

    SessionEndRefusal* SessionEnd() const { return mSessionEnd; }

private:
    void BuildControls();
    // Rewrites every count's label, then the total.
    void ShowCounts();

    CheckCompleteCounts mCounts;
    SessionEndRefusal* mSessionEnd = nullptr;
};

} // namespace Sumvale
