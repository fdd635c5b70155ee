#include "sumvale/desktop/DesktopFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/AsciiText.h"
#include "platform/core/UserFolders.h"
#include "platform/shell/Shell.h"
#include "registry/Registry.h"
#include "sumvale/desktop/ContextMenus.h"
#include "sumvale/desktop/EntryText.h"
#include "sumvale/desktop/MadePaths.h"
#include "sumvale/desktop/MenuEntries.h"
#include "sumvale/desktop/MimeApps.h"
#include "sumvale/desktop/RegistryKeys.h"
#include "sumvale/desktop/UserFiles.h"

namespace Sumvale {

namespace {

// The files of one sync: written where wanted, removed where not, left alone where the program
// folder cannot be carried. Changed says whether anything was written or removed.
class Placement {
public:
    Placement(MadePaths& made, bool carriable) : mMade(made), mCarriable(carriable) {}

    // Writes (wanted) or removes our file. A file of that name without our marker is not ours
    // and stays as it is.
    bool Place(const std::string& path, bool wanted, const std::string& content, mode_t mode,
               bool& changed) {
        std::string current;
        const FileRead read = ReadPlainFile(path, false, current);
        if (read == FileRead::Failed || (wanted && !mCarriable))
            return false;
        if (read == FileRead::NotPlain ||
            (read == FileRead::Read && current.find(DesktopMarker) == std::string::npos))
            return !wanted;
        if (!wanted) {
            if (read == FileRead::Absent)
                return true;
            changed = true;
            return ::unlink(path.c_str()) == 0;
        }
        if (read == FileRead::Read && current == content)
            return ::chmod(path.c_str(), mode) == 0;
        changed = true;
        return WriteUserFile(path, content, mode, mMade);
    }

private:
    MadePaths& mMade;
    bool mCarriable;
};

void RunTool(const char* tool, const std::string& folder) {
    const int pid = platform::shell::Spawn({tool, folder});
    if (pid > 0)
        platform::shell::Wait(pid);
}

void RemoveNames(const std::string& folder, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        ::unlink((folder + "/" + std::string(name)).c_str());
}

// The MIME database after our package came or went. A database in a folder made for our package
// alone goes with the package; any other is built again.
void RefreshMimeDatabase(const std::string& folder, const MadePaths& made) {
    if (made.KindOf(folder) != MadeKind::Folder || !FolderHoldsOnly(folder + "/packages", {})) {
        RunTool("update-mime-database", folder);
        return;
    }
    const std::string type = Md5MimeType;
    const std::string media = folder + "/" + type.substr(0, type.find('/'));
    RemoveNames(folder, {"XMLnamespaces", "aliases", "generic-icons", "globs", "globs2", "icons",
                         "magic", "mime.cache", "subclasses", "treemagic", "types", "version"});
    RemoveNames(media, {type.substr(type.find('/') + 1) + ".xml"});
    ::rmdir(media.c_str());
}

// The desktop entries' cache after our entry came or went, the same way.
void RefreshDesktopDatabase(const std::string& folder, const MadePaths& made) {
    if (made.KindOf(folder) != MadeKind::Folder || !FolderHoldsOnly(folder, {"mimeinfo.cache"}))
        RunTool("update-desktop-database", folder);
    else
        RemoveNames(folder, {"mimeinfo.cache"});
}

bool PlaceMenus(Placement& files, const std::string& data, const std::string& folder,
                const DesktopState& state) {
    const std::string host = folder + "QvShellHost";
    const std::string icon = folder + "sumvale.xpm";
    const bool menus = state.FileMenus || state.FolderMenus;
    bool changed = false;
    bool good = files.Place(data + "/kio/servicemenus/quorvane-sumvale.desktop", menus,
                            DolphinServiceMenu(host, icon, state), 0755, changed);
    for (const auto& item : ContextMenuItems) {
        const std::string name = "quorvane-sumvale-" + ItemKey(item);
        good &= files.Place(data + "/nautilus/scripts/" + item.Text, menus,
                            NautilusScript(host, item), 0755, changed);
        good &= files.Place(data + "/nemo/actions/" + name + ".nemo_action", menus,
                            NemoAction(host, icon, item, state), 0644, changed);
        good &= files.Place(data + "/file-manager/actions/" + name + ".desktop", menus,
                            FileManagerAction(host, icon, item, state), 0644, changed);
    }
    return good;
}

bool PlaceFileType(Placement& files, const MadePaths& made, const std::string& data,
                   const std::string& folder, const DesktopState& state) {
    bool mimeChanged = false;
    bool good = files.Place(data + "/mime/packages/quorvane-sumvale-md5.xml", state.DocumentType,
                            MimePackage(), 0644, mimeChanged);
    if (mimeChanged)
        RefreshMimeDatabase(data + "/mime", made);
    bool entryChanged = false;
    good &= files.Place(data + "/applications/" + DesktopEntryName, state.DocumentType,
                        ApplicationEntry(folder + "QvSumvale", folder + "sumvale.xpm"), 0644,
                        entryChanged);
    if (entryChanged)
        RefreshDesktopDatabase(data + "/applications", made);
    return good;
}

} // namespace

DesktopPlaces DesktopPlaces::FromEnvironment() {
    return {platform::DataHome(), platform::ConfigHome()};
}

DesktopState ReadDesktopState() {
    DesktopState state;
    const auto handlers = ContextMenuHandlerKeys();
    state.FileMenus = OpenRegistryKey(handlers[0], false) != nullptr;
    state.FolderMenus = OpenRegistryKey(handlers[1], false) != nullptr;
    state.DocumentType = OpenRegistryKey(std::string("HKEY_CLASSES_ROOT\\") + Md5DocumentType +
                                             "\\Shell\\Open\\Command",
                                         false) != nullptr;
    if (auto extension = OpenRegistryKey("HKEY_CLASSES_ROOT\\.md5", false)) {
        const std::string owner =
            extension->Value(platform::Variant::Missing(), platform::Variant("")).ToString();
        state.OwnsFileType = platform::AsciiUpper(platform::TrimView(owner)) ==
                             platform::AsciiUpper(Md5DocumentType);
    }
    return state;
}

DesktopOutcome SyncDesktopFiles(const std::string& ProgramFolder, bool TakeDefault,
                                const DesktopPlaces& Places) {
    // Without a folder of this user nothing goes below the root or the current folder.
    if (Places.DataHome.empty() || Places.ConfigHome.empty())
        return {false, {}};
    const DesktopState state = ReadDesktopState();
    const std::string uncarried = UncarriedCharacter(ProgramFolder);
    DesktopOutcome outcome;
    if (!uncarried.empty() && (state.FileMenus || state.FolderMenus || state.DocumentType))
        outcome.Problem = "The desktop entries could not be written: the name of the program's "
                          "folder holds " +
                          uncarried + ".";
    MadePaths made;
    Placement files(made, uncarried.empty());
    outcome.Done = PlaceMenus(files, Places.DataHome, ProgramFolder, state);
    outcome.Done &= PlaceFileType(files, made, Places.DataHome, ProgramFolder, state);
    // Without its entry, our name is not given as the default either.
    const bool own = state.DocumentType && state.OwnsFileType;
    if (!own || uncarried.empty())
        outcome.Done &= UpdateDefaultApplication(Places.ConfigHome, own, TakeDefault, made);
    RemoveEmptyMadeFolders(made);
    return outcome;
}

} // namespace Sumvale
