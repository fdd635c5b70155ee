/*
 * Edits three settings of the main window and offers three actions that work outside it.
 * LoadSettings copies the settings into the controls at construction, and OK copies them back, so
 * until then changes live only in the controls. The action buttons bypass that path: each calls
 * its function at once and shows the ConfigurationMessage it returns. The context menu button also
 * takes its caption from mContextMenus, which has to be read again after each switch.
 */
#include "sumvale/dialogs/frmConfiguration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "interface/Button.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/FormHost.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "sumvale/dialogs/DialogControls.h"
#include "sumvale/formhelpers/MainWindowServices.h"
#include "sumvale/formhelpers/Messages.h"
#include "sumvale/model/program/ProgramFiles.h"

namespace Sumvale {

using platform::ui::TwipsRect;

namespace {

// The parent owns the frame. Controls created with the frame as their parent are placed relative
// to its corner, not to the form's.
QGroupBox* AddFrame(QWidget* parent, const char* name, const char* caption, QRect place) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setGeometry(place);
    return frame;
}

QCheckBox* AddCheckBox(QWidget* parent, const char* name, const char* caption, QRect place) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setAccessibleDescription(name);
    box->setGeometry(place);
    return box;
}

// A button of the dialog wider than the standard size, for its longer caption.
QvInterface::Button* Widen(QvInterface::Button* button, int widthTwips) {
    // Only the width changes; the height stays that of the standard button. In the shell frame
    // this gives 240 + 2175 = 2415 for the first button's right edge, 120 twips before the second
    // one at 2535.
    button->resize(platform::ui::TwipsToPixels(widthTwips), button->height());
    return button;
}

void Show(const ConfigurationMessage& message) {
    ShowMessage(message.Prompt, message.Style);
}

} // namespace

// LoadSettings has to follow the Build methods, since it writes into the controls they create.
frmConfiguration::frmConfiguration(std::string ProgramFolder)
    : ProgramDialog("Configuration", 7110, 3345), mProgramFolder(std::move(ProgramFolder)) {
    BuildGeneral();
    BuildCache();
    BuildShellExtensions();
    cmdOK = AddInterfaceButton(Host(), this, "cmdOK", "OK", 5775, 120);
    cmdOK->Click.Connect([this] { OK(); });
    cmdCancel = AddInterfaceButton(Host(), this, "cmdCancel", "Cancel", 5775, 600);
    cmdCancel->Click.Connect([this] { close(); });
    // Enter answers OK and Escape answers Cancel.
    Host().SiteOf(*cmdOK)->SetDefault(true);
    Host().SiteOf(*cmdCancel)->SetCancel(true);
    LoadSettings();
    cboStyle->setFocus();
}

// The three frames are stacked with gaps of 60 twips: this one ends at 60 + 1095 = 1155 and the
// next starts at 1215; that one ends at 2310 and the last starts at 2370. A change in one height
// shifts everything below it.
void frmConfiguration::BuildGeneral() {
    fraGeneral = AddFrame(this, "fraGeneral", "General", TwipsRect(120, 60, 5535, 1095));
    lblStyle = AddLabel(fraGeneral, "lblStyle", 240, 360, "&Style:");
    cboStyle = new QComboBox(fraGeneral);
    cboStyle->setObjectName("cboStyle");
    cboStyle->setAccessibleName("Style");
    cboStyle->setGeometry(TwipsRect(960, 300, 1695, 315));
    // The buddy gives the label's access key, Alt+S, to the combo box, as a label cannot take the
    // focus itself.
    lblStyle->setBuddy(cboStyle);
    chkSounds =
        AddCheckBox(fraGeneral, "chkSounds", "&Use system sounds.", TwipsRect(240, 720, 5175, 255));
}

void frmConfiguration::BuildCache() {
    fraCache = AddFrame(this, "fraCache", "Cache", TwipsRect(120, 1215, 5535, 1095));
    chkRemember = AddCheckBox(fraCache, "chkRemember",
                              "&Remember files that are perfect and don't recheck them.",
                              TwipsRect(240, 300, 5175, 255));
    cmdFlushCache = Widen(
        AddInterfaceButton(Host(), fraCache, "cmdFlushCache", "Flush &Cache...", 240, 630), 1455);
    cmdFlushCache->Click.Connect([this] { FlushCache(); });
}

void frmConfiguration::BuildShellExtensions() {
    fraShellExtensions =
        AddFrame(this, "fraShellExtensions", "Shell Extensions", TwipsRect(120, 2370, 5535, 855));
    cmdAssociateFiles = Widen(AddInterfaceButton(Host(), fraShellExtensions, "cmdAssociateFiles",
                                                 "Associate &Files...", 240, 330),
                              2175);
    cmdAssociateFiles->Click.Connect([this] { AssociateFiles(); });
    cmdContextMenus = Widen(AddInterfaceButton(Host(), fraShellExtensions, "cmdContextMenus",
                                               mContextMenus.Caption(), 2535, 330),
                            2655);
    cmdContextMenus->Click.Connect([this] { SwitchContextMenus(); });
}

// The style list must be filled before its row is chosen, because an index set on an empty combo
// box selects nothing. ButtonStyleEntry turns the style into a row, and OK goes the other way with
// ButtonStyleOfEntry.
void frmConfiguration::LoadSettings() {
    MainWindowServices& main = MainWindow();
    for (const char* entry : ButtonStyleEntries)
        cboStyle->addItem(entry);
    cboStyle->setCurrentIndex(ButtonStyleEntry(main.ButtonStyle()));
    chkSounds->setChecked(main.Sounds());
    chkRemember->setChecked(main.UseCache());
}

// All three settings are written, changed or not. Cancel closes without coming here, which is how
// it discards the edits.
void frmConfiguration::OK() {
    MainWindowServices& main = MainWindow();
    main.SetUseCache(chkRemember->isChecked());
    main.SetSounds(chkSounds->isChecked());
    main.SetButtonStyle(ButtonStyleOfEntry(cboStyle->currentIndex()));
    close();
}

// If the folder cannot be found, the path stays empty and the flush still runs, so the main
// window's cache object is passed on and the user gets a message in either case.
void frmConfiguration::FlushCache() {
    std::string folder;
    try {
        folder = CacheFolderPath();
    } catch (const std::exception&) {
        // No per-user folder, so no cache: there is nothing to delete.
    }
    // The namespace is spelled out because the method of the same name hides the free function
    // inside the class. AssociateFiles below needs it for the same reason.
    Show(Sumvale::FlushCache(MainWindow().PerfectFileCache(), folder));
}

// Any answer other than OK returns before anything has been changed.
void frmConfiguration::AssociateFiles() {
    if (ShowMessage(AssociateQuestion(), platform::ui::vbOKCancel | platform::ui::vbQuestion) !=
        platform::ui::vbOK)
        return;
    Show(Sumvale::AssociateFiles(mProgramFolder));
}

// The caption is read after Toggle, so it follows the state the switch ended in, and it is set
// before the message opens, so the button already agrees with what the user reads.
void frmConfiguration::SwitchContextMenus() {
    const ConfigurationMessage message = mContextMenus.Toggle(mProgramFolder);
    cmdContextMenus->SetCaption(mContextMenus.Caption());
    Show(message);
}

} // namespace Sumvale
