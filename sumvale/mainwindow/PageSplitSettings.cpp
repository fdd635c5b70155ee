// The split-settings page: the piece-name prefix and the piece size or count, the size read
// back in bytes, and Next only while the settings can be used.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "interface/Button.h"
#include "platform/ui/Twips.h"
#include "sumvale/formhelpers/TextBoxes.h"
#include "sumvale/mainwindow/frmMain.h"
#include "sumvale/mainwindow/runs/flow/SplitSettingsPage.h"

namespace Sumvale {

using platform::ui::TwipsToPixels;

// Creates the page's widgets first and connects their signals last. UpdateSplitSettings reads both
// option buttons, the size box and the prefix box, so a signal reaching it while the page is half
// built would meet a widget that does not exist yet.
void frmMain::BuildSplitSettingsPage() {
    picSplitSettings = NewPage("picSplitSettings");
    AddLabel(picSplitSettings, "lblSplitSettingsCaption", "How do you want to split the files?",
             120, 120);
    QLabel* prefixCaption = AddLabel(picSplitSettings, "lblSplitSettingsPrefixCaption",
                                     "Split segments start &with:", 360, 600);
    txtSplitSettingsPrefix = AddLineEdit(picSplitSettings, "txtSplitSettingsPrefix",
                                         "Split segments start with", 360, 840, 3015, 285);
    // A caption's access key moves the focus to the box it names.
    prefixCaption->setBuddy(txtSplitSettingsPrefix);
    AddLabel(picSplitSettings, "lblSplitSettingsPrefixTrailing", ".000, .001, .002...", 3480, 885);
    optSplitSettingsSize = new QRadioButton(QStringLiteral("Specific &size:"), picSplitSettings);
    optSplitSettingsSize->setObjectName(QStringLiteral("optSplitSettingsSize"));
    optSplitSettingsSize->setGeometry(TwipsToPixels(360), TwipsToPixels(1440), TwipsToPixels(3015),
                                      TwipsToPixels(255));
    // Set before the toggled connection below exists, so this first choice does not run an update.
    // The two option buttons share the page as parent, which makes them exclusive: checking one
    // clears the other.
    optSplitSettingsSize->setChecked(true);
    cboSplitSettingsSize = AddComboBox(picSplitSettings, "cboSplitSettingsSize", "Specific size",
                                       true, 720, 1680, 2655, 315);
    // The text here stands until UpdateSplitSettings receives a ReadBack and replaces it.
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

    const auto update = [this] { Guarded([this] { UpdateSplitSettings(); }); };
    // Every way of choosing an option toggles it: the mouse, the keys, the accessibility Toggle.
    for (QRadioButton* option : {optSplitSettingsSize, optSplitSettingsPieces}) {
        // Switching options toggles two buttons, one off and one on. Reacting to the one that went
        // on gives a single update per switch.
        connect(option, &QRadioButton::toggled, this, [update](bool On) {
            if (On)
                update();
        });
    }
    // Both signals are needed: typing changes the text without activating an entry, and picking
    // the entry that is already shown activates it without changing the text.
    connect(cboSplitSettingsSize, &QComboBox::activated, this, update);
    connect(cboSplitSettingsSize, &QComboBox::currentTextChanged, this, update);
    connect(txtSplitSettingsPrefix, &QLineEdit::textChanged, this, update);
    SelectAllOnFocus(txtSplitSettingsPrefix);
    SelectAllOnFocus(cboSplitSettingsSize->lineEdit());
}

// Collects the page's state into one input, leaves the decisions to RefreshSplitSettings and
// copies its answer back to the widgets. New rules for the page therefore belong there, while this
// method just reads and applies.
void frmMain::UpdateSplitSettings() {
    SplitSettingsInput input;
    // Passes the flag as it stood before this refresh; it is set after the call, so the first
    // refresh can be told from the later ones.
    input.ReadBackFilled = mSplitReadBackFilled;
    input.SizeChosen = optSplitSettingsSize->isChecked();
    input.PiecesChosen = optSplitSettingsPieces->isChecked();
    input.SizeText = cboSplitSettingsSize->currentText().toStdString();
    input.SelectedCount = CountSelectedItems();
    input.PrefixText = Text(Controls::txtSplitSettingsPrefix);
    const SplitSettingsState page = RefreshSplitSettings(input);
    mSplitReadBackFilled = true;
    // ReadBack is optional: without one the label keeps its previous text. The label is sized to
    // its own text, so a new text needs adjustSize or a longer one would be cut off.
    if (page.ReadBack) {
        lblSplitSettingsSizeTrailing->setText(QString::fromStdString(*page.ReadBack));
        lblSplitSettingsSizeTrailing->adjustSize();
    }
    // BuildSplitSettingsPage keeps no pointer to this label or to the two prefix captions below,
    // so they are reached through their control names.
    SetEnabled(Controls::lblSplitSettingsPiecesTrailing, page.PiecesEnabled);
    cboSplitSettingsPieces->setEnabled(page.PiecesEnabled);
    lblSplitSettingsSizeTrailing->setEnabled(page.SizeEnabled);
    cboSplitSettingsSize->setEnabled(page.SizeEnabled);
    SetEnabled(Controls::lblSplitSettingsPrefixCaption, page.PrefixEditable);
    SetEnabled(Controls::lblSplitSettingsPrefixTrailing, page.PrefixEditable);
    // The box takes a locked flag, the opposite of editable, hence the negation.
    SetTextBoxLocked(txtSplitSettingsPrefix, !page.PrefixEditable);
    cmdNext->SetEnabled(page.NextEnabled);
}

} // namespace Sumvale
