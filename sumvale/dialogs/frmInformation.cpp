/*
 * Fills a black window with a read-only text in cyan and an OK button that closes it; everything
 * happens in the constructor, and nothing is read back.
 */
#include "sumvale/dialogs/frmInformation.h"

#include <QPlainTextEdit>

#include "interface/IButton.h"
#include "platform/ui/FormLayout.h"
#include "sumvale/dialogs/AboutTexts.h"
#include "sumvale/dialogs/DialogControls.h"
#include "sumvale/formhelpers/ShownText.h"

namespace Sumvale {

frmInformation::frmInformation() : ProgramDialog("Information", 5685, 3495) {
    SetBlackBackground(this);
    txtInformation = new QPlainTextEdit(this);
    txtInformation->setObjectName("txtInformation");
    txtInformation->setAccessibleName("Information");
    txtInformation->setAccessibleDescription("txtInformation");
    txtInformation->setGeometry(platform::ui::TwipsRect(120, 120, 5415, 2655));
    txtInformation->setFrameShape(QFrame::NoFrame);
    // With both scroll bars off nothing hints at hidden lines, so the text should fit the box:
    // 5415 by 2655 twips, or 361 by 177 pixels at 96 DPI.
    txtInformation->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtInformation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtInformation->setReadOnly(true);
    txtInformation->setFont(platform::ui::DesignFont("Tahoma", 8.25, true));
    QPalette palette = txtInformation->palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, QColor(0, 255, 255));
    txtInformation->setPalette(palette);
    txtInformation->setPlainText(ShownText(InformationText()));

    btnOK = AddIButton(Host(), this, "btnOK", "OK", 4320, 3000, 0, 0xFFFFFF, false);
    btnOK->Click.Connect([this] { close(); });
    // A read-only text box can still take the focus, so it is given to the button explicitly.
    btnOK->setFocus();
}

} // namespace Sumvale
