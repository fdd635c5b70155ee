// The configuration dialog: the main window's button style, system sounds and perfect-file cache
// switch, applied to the main window by OK; "Flush Cache...", which empties the cache at once;
// "Associate Files...", which has QvCleanup make the program open ".md5" files; and the switch of
// the file managers' context menus. Those three take effect at once and Cancel does not undo
// them.
//
// Use: create it with the program's folder (that loads it: the main window's settings and the
// context menus' state from the store), ShowModal(main window), destroy it. The main window makes
// its tray icon ignore clicks around it.
#pragma once

#include <string>

#include "sumvale/dialogs/ConfigurationActions.h"
#include "sumvale/dialogs/ProgramDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

namespace QvInterface {
class Button;
}

namespace Sumvale {

class frmConfiguration : public ProgramDialog {
public:
    // ProgramFolder (with its closing '/') holds QvCleanup and QvShellHost: the program's own.
    explicit frmConfiguration(std::string ProgramFolder);

    QGroupBox* fraGeneral = nullptr;
    QLabel* lblStyle = nullptr;
    QComboBox* cboStyle = nullptr;
    QCheckBox* chkSounds = nullptr;
    QGroupBox* fraCache = nullptr;
    QCheckBox* chkRemember = nullptr;
    QvInterface::Button* cmdFlushCache = nullptr;
    QGroupBox* fraShellExtensions = nullptr;
    QvInterface::Button* cmdAssociateFiles = nullptr;
    QvInterface::Button* cmdContextMenus = nullptr;
    QvInterface::Button* cmdOK = nullptr;
    QvInterface::Button* cmdCancel = nullptr;

private:
    void BuildGeneral();
    void BuildCache();
    void BuildShellExtensions();
    void LoadSettings();
    void OK();
    void FlushCache();
    void AssociateFiles();
    void SwitchContextMenus();

    std::string mProgramFolder;
    ContextMenuSwitch mContextMenus;
};

} // namespace Sumvale
