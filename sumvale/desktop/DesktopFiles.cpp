#include "sumvale/desktop/DesktopFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/AsciiText.h"
#include "platform/core/UserFolders.h"
#include "registry/Registry.h"
#include "sumvale/desktop/ContextMenus.h"
#include "sumvale/desktop/DesktopCaches.h"
#include "sumvale/desktop/EntryText.h"
#include "sumvale/desktop/MadePaths.h"
#include "sumvale/desktop/MenuEntries.h"
#include "sumvale/desktop/MimeApps.h"
#include "sumvale/desktop/RegistryKeys.h"
#include "sumvale/desktop/ThemeIcon.h"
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

// Our file in the folder of one of the desktop's caches; the cache follows when it came or went.
bool PlaceCached(Placement& files, MadePaths& made, const std::string& data, DesktopCache cache,
                 const std::string& name, bool wanted, const std::string& content) {
    bool changed = false;
    const bool good =
        files.Place(CacheFolder(cache, data) + "/" + name, wanted, content, 0644, changed);
    if (changed)
        RefreshCache(cache, data, wanted, made);
    return good;
}

bool PlaceMenus(Placement& files, const std::string& data, const std::string& folder,
                const DesktopState& state) {
    const std::string host = folder + "QvShellHost";
    const bool menus = state.FileMenus || state.FolderMenus;
    bool changed = false;
    bool good = files.Place(data + "/kio/servicemenus/quorvane-sumvale.desktop", menus,
                            DolphinServiceMenu(host, state), 0755, changed);
    for (const auto& item : ContextMenuItems) {
        const std::string name = "quorvane-sumvale-" + ItemKey(item);
        good &= files.Place(data + "/nautilus/scripts/" + item.Text, menus,
                            NautilusScript(host, item), 0755, changed);
        good &= files.Place(data + "/nemo/actions/" + name + ".nemo_action", menus,
                            NemoAction(host, item, state), 0644, changed);
        good &= files.Place(data + "/file-manager/actions/" + name + ".desktop", menus,
                            FileManagerAction(host, item, state), 0644, changed);
    }
    return good;
}

bool PlaceFileType(Placement& files, MadePaths& made, const std::string& data,
                   const std::string& folder, const DesktopState& state) {
    bool good = PlaceCached(files, made, data, DesktopCache::MimeDatabase,
                            "packages/quorvane-sumvale-md5.xml", state.DocumentType, MimePackage());
    good &= PlaceCached(files, made, data, DesktopCache::DesktopEntries, DesktopEntryName,
                        state.DocumentType, ApplicationEntry(folder + "QvSumvale"));
    return good;
}

// Our icon in the user's hicolor theme, drawn from the program folder's picture, while any entry
// names it. Without a picture to draw from it is not there, and the entries show the theme's
// own stand-in.
bool PlaceIcon(Placement& files, MadePaths& made, const std::string& data,
               const std::string& folder, bool wanted) {
    std::string picture;
    if (wanted && ReadPlainFile(folder + "sumvale.xpm", true, picture) != FileRead::Read)
        picture.clear();
    const std::string svg = SvgOfXpm(picture);
    return PlaceCached(files, made, data, DesktopCache::IconTheme,
                       std::string("scalable/apps/") + ThemeIconName + ".svg",
                       wanted && !svg.empty(), svg);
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
    outcome.Done &= PlaceIcon(files, made, Places.DataHome, ProgramFolder,
                              state.FileMenus || state.FolderMenus || state.DocumentType);
    // Without its entry, our name is not given as the default either.
    const bool own = state.DocumentType && state.OwnsFileType;
    if (!own || uncarried.empty())
        outcome.Done &= UpdateDefaultApplication(Places.ConfigHome, own, TakeDefault, made);
    RemoveEmptyMadeFolders(made);
    return outcome;
}

} // namespace Sumvale
