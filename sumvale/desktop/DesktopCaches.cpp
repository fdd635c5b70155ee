#include "sumvale/desktop/DesktopCaches.h"

#include <sys/stat.h>

#include <sstream>
#include <vector>

#include "platform/shell/Shell.h"
#include "sumvale/desktop/MadePaths.h"
#include "sumvale/desktop/UserFiles.h"
#include "sumvale/model/files/BaseFolderFiles.h"

namespace Sumvale {

namespace {

struct CacheTool {
    const char* Folder;                 // below the data folder
    std::vector<std::string> Command;   // the folder is added last
    std::vector<std::string> Generated; // what the tool writes, the main file first
    bool TypeFiles = false;             // and a file of each type its "types" lists
};

std::vector<std::string> MimeDatabaseFiles() {
    return {"mime.cache", "XMLnamespaces", "aliases",    "generic-icons", "globs", "globs2",
            "icons",      "magic",         "subclasses", "treemagic",     "types", "version"};
}

const CacheTool& ToolOf(DesktopCache cache) {
    // gtk-update-icon-cache needs the theme's index.theme unless told to go without: the user's
    // hicolor folder has none, the system's is used.
    static const CacheTool tools[] = {
        {"mime", {"update-mime-database"}, MimeDatabaseFiles(), true},
        {"applications", {"update-desktop-database"}, {"mimeinfo.cache"}},
        {"icons/hicolor",
         {"gtk-update-icon-cache", "--quiet", "--force", "--ignore-theme-index"},
         {"icon-theme.cache"}},
    };
    return tools[static_cast<int>(cache)];
}

bool Exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

void RunTool(const CacheTool& tool, const std::string& folder) {
    std::vector<std::string> command = tool.Command;
    command.push_back(folder);
    const int pid = platform::shell::Spawn(command);
    if (pid > 0)
        platform::shell::Wait(pid);
}

// The generated files, and the folders the tool made for them once empty. The file of each
// type ("text/x-md5.xml") goes before the list of types. The types are names read from a file,
// so each is removed below the cache's folder without following a link or a "..".
void RemoveGenerated(const CacheTool& tool, const std::string& folder) {
    std::vector<std::string> names;
    std::string types;
    if (tool.TypeFiles && ReadPlainFile(folder + "/types", false, types) == FileRead::Read) {
        std::istringstream lines(types);
        for (std::string type; std::getline(lines, type);) {
            if (type.find('/') != std::string::npos)
                names.push_back(type + ".xml");
        }
    }
    names.insert(names.end(), tool.Generated.begin(), tool.Generated.end());
    for (const std::string& name : names) {
        if (DeleteFileBelow(folder, name) == BelowResult::Done)
            RemoveEmptyFolderPath(folder, name);
    }
}

} // namespace

std::string CacheFolder(DesktopCache Cache, const std::string& DataHome) {
    return DataHome + "/" + ToolOf(Cache).Folder;
}

void RefreshCache(DesktopCache Cache, const std::string& DataHome, bool Ours, MadePaths& Made) {
    const CacheTool& tool = ToolOf(Cache);
    const std::string folder = CacheFolder(Cache, DataHome);
    const std::string main = folder + "/" + tool.Generated.front();
    const bool there = Exists(main);
    if (Ours) {
        RunTool(tool, folder);
        if (!there && Exists(main))
            Made.Note(main, MadeKind::Cache);
        return;
    }
    const bool made = Made.KindOf(main) == MadeKind::Cache;
    Made.Forget(main);
    if (made)
        RemoveGenerated(tool, folder);
    else if (there)
        RunTool(tool, folder);
}

} // namespace Sumvale
