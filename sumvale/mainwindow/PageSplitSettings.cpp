// The split-settings page: the piece-name prefix and the piece size or count. Its rule for
// Next and the size read-back come with the split run.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/ui/Twips.h"
#include "sumvale/mainwindow/frmMain.h"

namespace Sumvale {

using platform::ui::TwipsToPixels;

void frmMain::BuildSplitSettingsPage() {
    picSplitSettings = NewPage("picSplitSettings");
    AddLabel(picSplitSettings, "lblSplitSettingsCaption", "How do you want to split the files?",
             120, 120);
    AddLabel(picSplitSettings, "lblSplitSettingsPrefixCaption", "Split segments start &with:", 360,
             600);
    txtSplitSettingsPrefix = AddLineEdit(picSplitSettings, "txtSplitSettingsPrefix",
                                         "Split segments start with", 360, 840, 3015, 285);
    AddLabel(picSplitSettings, "lblSplitSettingsPrefixTrailing", ".000, .001, .002...", 3480, 885);
    optSplitSettingsSize = new QRadioButton(QStringLiteral("Specific &size:"), picSplitSettings);
    optSplitSettingsSize->setObjectName(QStringLiteral("optSplitSettingsSize"));
    optSplitSettingsSize->setGeometry(TwipsToPixels(360), TwipsToPixels(1440), TwipsToPixels(3015),
                                      TwipsToPixels(255));
    optSplitSettingsSize->setChecked(true);
    cboSplitSettingsSize = AddComboBox(picSplitSettings, "cboSplitSettingsSize", "Specific size",
                                       true, 720, 1680, 2655, 315);
    lblSplitSettingsSizeTrailing =
        AddLabel(picSplitSettings, "lblSplitSettingsSizeTrailing", "(Trailing)", 3480, 1740);
    optSplitSettingsPieces =
        new QRadioButton(QStringLiteral("Specific number of &pieces:"), picSplitSettings);
    optSplitSettingsPieces->setObjectName(QStringLiteral("optSplitSettingsPieces"));
    optSplitSettingsPieces->setGeometry(TwipsToPixels(360), TwipsToPixels(2160),
                                        TwipsToPixels(2775), TwipsToPixels(255));
    cboSplitSettingsPieces = AddComboBox(picSplitSettings, "cboSplitSettingsPieces",
                                         "Specific number of pieces", false, 720, 2520, 2655, 315);
    AddLabel(picSplitSettings, "lblSplitSettingsPiecesTrailing", "piece(s).", 3480, 2580);
}

// Next on the split-settings page and the size read-back; the split run gives it its rule.
void frmMain::UpdateSplitSettings() {}

} // namespace Sumvale
