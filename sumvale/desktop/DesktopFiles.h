// The desktop's side of the registrations: the installer writes and removes them in the
// registry store, and this routine makes the files through which the desktop reaches them
// agree with the store. It is called wherever those registrations change (the installer
// QvCleanup, the main program's configuration dialog).
//
// What the store says, and what follows (all files in the user's XDG folders):
// - a context-menu handler for files
//   (HKEY_CLASSES_ROOT\*\ShellEx\ContextMenuHandlers\Quorvane.Sumvale.1.0.0.md5) or for
//   folders (the same key under Folder): menu entries
//   "Create .MD5 File..." and "Split File(s)..." that run QvShellHost with the item's text and
//   the selection, for files, folders or both:
//     $XDG_DATA_HOME/kio/servicemenus/quorvane-sumvale.desktop          Dolphin (KDE)
//     $XDG_DATA_HOME/nautilus/scripts/Create .MD5 File..., Split File(s)...   Nautilus (GNOME)
//     $XDG_DATA_HOME/nemo/actions/quorvane-sumvale-{create,split}.nemo_action  Nemo (Cinnamon)
//     $XDG_DATA_HOME/file-manager/actions/quorvane-sumvale-{create,split}.desktop
//                                          file-manager actions: Caja (MATE), PCManFM(-Qt)
// - the document type's open command
//   (HKEY_CLASSES_ROOT\Quorvane.Sumvale.1.0.0.md5\Shell\Open\Command): the MIME type text/x-md5 for
//   "*.md5"
//   ($XDG_DATA_HOME/mime/packages/quorvane-sumvale-md5.xml) and the desktop entry of QvSumvale
//   that opens it ($XDG_DATA_HOME/applications/quorvane-sumvale.desktop);
// - ".md5" taken over (its default value is the document type): QvSumvale's entry in the
//   default application of text/x-md5 in $XDG_CONFIG_HOME/mimeapps.list.
// - any of these entries: our icon, which they name by its theme name (ThemeIcon.h), in
//   $XDG_DATA_HOME/icons/hicolor/scalable/apps/quorvane-sumvale.svg.
// Where the store no longer says so, the files go again, and with them the folders that were made
// for them (MadePaths.h). Files carry a marker line: a file of the same name without it belongs
// to someone else and is neither replaced nor removed. Of mimeapps.list only our entry in the
// text/x-md5 default is touched (MimeApps.h).
#pragma once

#include <string>

namespace Sumvale {

inline constexpr const char* Md5DocumentType = "Quorvane.Sumvale.1.0.0.md5";
inline constexpr const char* Md5MimeType = "text/x-md5";
inline constexpr const char* DesktopEntryName = "quorvane-sumvale.desktop";

// The registrations of the store that the desktop files follow.
struct DesktopState {
    bool FileMenus = false;
    bool FolderMenus = false;
    bool DocumentType = false;
    bool OwnsFileType = false;
};

// The user's data and configuration folders (XDG_DATA_HOME, XDG_CONFIG_HOME or their defaults
// under HOME, as platform::DataHome and ConfigHome find them); empty where there is none.
struct DesktopPlaces {
    std::string DataHome;
    std::string ConfigHome;
    static DesktopPlaces FromEnvironment();
};

// Reads the registrations from the registry store.
DesktopState ReadDesktopState();

// How bringing the desktop files in line went: Done when every file could be written or removed
// as needed; Problem, when not empty, says for the user why the entries were refused.
struct DesktopOutcome {
    bool Done = true;
    std::string Problem;
};

// Brings the desktop files in line with the store. ProgramFolder (with a closing '/') holds
// QvShellHost, QvSumvale and the icon "sumvale.xpm"; a folder whose name the entries cannot carry
// (EntryText.h) is refused: no entry is written, those that go are still removed. Our entry
// becomes the default application only where no other program is the default, unless
// TakeDefault. The desktop's caches follow our files as DesktopCaches.h says. Without both
// places, not Done and nothing written.
DesktopOutcome SyncDesktopFiles(const std::string& ProgramFolder, bool TakeDefault = false,
                                const DesktopPlaces& Places = DesktopPlaces::FromEnvironment());

} // namespace Sumvale
