// The information window of the About box: a short text about the program on black.
//
// Use: create it, ShowModal(the About box), destroy it.
#pragma once

#include "sumvale/dialogs/ProgramDialog.h"

class QPlainTextEdit;

namespace QvInterface {
class IButton;
}

namespace Sumvale {

class frmInformation : public ProgramDialog {
public:
    frmInformation();

    QPlainTextEdit* txtInformation = nullptr;
    QvInterface::IButton* btnOK = nullptr;
};

} // namespace Sumvale
