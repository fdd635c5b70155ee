#include "sumvale/desktop/DesktopFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "filesystem/FileAccess.h"
#include "platform/core/AsciiText.h"
#include "platform/core/UserFolders.h"
#include "platform/shell/Shell.h"
#include "registry/Registry.h"
#include "sumvale/desktop/ContextMenus.h"
#include "sumvale/desktop/RegistryKeys.h"
#include "sumvale/model/ContextMenuItems.h"

namespace Sumvale {

namespace {

constexpr const char* Marker = "Sumvale desktop integration";
constexpr const char* DefaultsSection = "[Default Applications]";

// The part of the entries' names and action ids that tells the items apart.
std::string KeyOf(const ContextMenuItem& item) {
    return platform::AsciiLower(item.Command);
}

// ---- files ----

bool MakeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string level = folder.substr(0, slash);
        if (::mkdir(level.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.rfind('/'));
}

// The file's content; false when it is there but not a plain file or cannot be read.
bool ReadFile(const std::string& path, bool& exists, std::string& content) {
    struct stat info {};
    exists = ::lstat(path.c_str(), &info) == 0;
    if (!exists)
        return errno == ENOENT;
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    content = text.str();
    return S_ISREG(info.st_mode) && !file.bad();
}

// Written whole into a file beside it, then put in its place.
bool WriteWhole(const std::string& path, const std::string& content, mode_t mode) {
    if (!MakeFolders(FolderOf(path)))
        return false;
    std::string temporary = path + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
    bool good = ::fchmod(descriptor, mode) == 0 && QvFileSystem::WriteAll(descriptor, content);
    good = ::close(descriptor) == 0 && good && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!good)
        ::unlink(temporary.c_str());
    return good;
}

// Writes (wanted) or removes our file. A file of that name without our marker is not ours
// and stays as it is.
bool PlaceFile(const std::string& path, bool wanted, const std::string& content, mode_t mode,
               bool& changed) {
    bool exists = false;
    std::string current;
    if (!ReadFile(path, exists, current) || (exists && current.find(Marker) == std::string::npos))
        return false;
    if (!wanted) {
        if (!exists)
            return true;
        changed = true;
        return ::unlink(path.c_str()) == 0;
    }
    if (exists && current == content)
        return ::chmod(path.c_str(), mode) == 0;
    changed = true;
    return WriteWhole(path, content, mode);
}

// ---- quoting ----

// One argument for a POSIX shell.
std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// One argument of a desktop entry's Exec line: quoted, with the quoting rule's escapes, field
// codes' '%' doubled, and the key file's own escape of the backslash applied last.
std::string ExecArgument(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
        if (c == '%')
            quoted += '%';
    }
    quoted += '"';
    std::string escaped;
    for (char c : quoted)
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return escaped;
}

std::string MenuExec(const std::string& host, const ContextMenuItem& command) {
    return ExecArgument(host) + " " + ExecArgument(command.Text) + " %F";
}

// ---- contents ----

std::string MimeTypesOf(const DesktopState& state) {
    return std::string(state.FileMenus ? "all/allfiles;" : "") +
           (state.FolderMenus ? "inode/directory;" : "");
}

std::string DolphinServiceMenu(const std::string& host, const std::string& icon,
                               const DesktopState& state) {
    std::string text = std::string("# ") + Marker + "\n[Desktop Entry]\nType=Service\n" +
                       "X-KDE-ServiceTypes=KonqPopupMenu/Plugin\nMimeType=" + MimeTypesOf(state) +
                       "\nActions=";
    for (const auto& command : ContextMenuItems)
        text += std::string("Sumvale_") + KeyOf(command) + ";";
    text += "\n";
    for (const auto& command : ContextMenuItems) {
        text += std::string("\n[Desktop Action Sumvale_") + KeyOf(command) +
                "]\nName=" + command.Text + "\nIcon=" + icon + "\nExec=" + MenuExec(host, command) +
                "\n";
    }
    return text;
}

std::string NautilusScript(const std::string& host, const ContextMenuItem& command) {
    return std::string("#!/bin/sh\n# ") + Marker + "\nexec " + ShellQuote(host) + " " +
           ShellQuote(command.Text) + " \"$@\"\n";
}

std::string NemoAction(const std::string& host, const std::string& icon,
                       const ContextMenuItem& command, const DesktopState& state) {
    const char* extensions = state.FileMenus && state.FolderMenus ? "any;"
                             : state.FileMenus                    ? "nodirs;"
                                                                  : "dir;";
    return std::string("# ") + Marker + "\n[Nemo Action]\nName=" + command.Text +
           "\nComment=" + command.Help + "\nExec=" + MenuExec(host, command) +
           "\nIcon-Name=" + icon + "\nSelection=notnone\nExtensions=" + extensions + "\n";
}

std::string FileManagerAction(const std::string& host, const std::string& icon,
                              const ContextMenuItem& command, const DesktopState& state) {
    return std::string("# ") + Marker + "\n[Desktop Entry]\nType=Action\nName=" + command.Text +
           "\nTooltip=" + command.Help + "\nIcon=" + icon +
           "\nProfiles=main;\n\n[X-Action-Profile main]\nExec=" + MenuExec(host, command) +
           "\nMimeTypes=" + MimeTypesOf(state) + "\nSelectionCount=>0\n";
}

std::string MimePackage() {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- ") + Marker +
           " -->\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" +
           Md5MimeType +
           "\">\n    <comment>MD5 checksum file</comment>\n"
           "    <sub-class-of type=\"text/plain\"/>\n    <glob pattern=\"*.md5\"/>\n"
           "  </mime-type>\n</mime-info>\n";
}

std::string ApplicationEntry(const std::string& folder, const std::string& icon) {
    return std::string("# ") + Marker + "\n[Desktop Entry]\nType=Application\nName=Sumvale\n" +
           "Comment=Create and verify MD5 checksum files\nExec=" +
           ExecArgument(folder + "QvSumvale") + " %f\nIcon=" + icon + "\nMimeType=" + Md5MimeType +
           ";\nTerminal=false\nCategories=Utility;\n";
}

// ---- mimeapps.list ----

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream file(path, std::ios::binary);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// The entries of a value list "a.desktop;b.desktop;" less ours, and ours first when wanted.
std::string DefaultsValue(const std::string& value, bool own) {
    std::string result = own ? std::string(DesktopEntryName) + ";" : "";
    std::stringstream entries(value);
    for (std::string entry; std::getline(entries, entry, ';');) {
        entry = std::string(platform::TrimView(entry));
        if (!entry.empty() && entry != DesktopEntryName)
            result += entry + ";";
    }
    return result;
}

// Our entry is the default of the MIME type exactly while we own the file type; every other
// line and entry stays.
bool UpdateDefaultApplication(const std::string& configHome, bool own) {
    const std::string path = configHome + "/mimeapps.list";
    std::vector<std::string> lines = ReadLines(path);
    const std::string keyPrefix = std::string(Md5MimeType) + "=";
    std::size_t section = lines.size();
    std::size_t keyLine = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].empty() && lines[i].front() == '[') {
            if (section < lines.size())
                break; // the section ends here
            if (platform::TrimView(lines[i]) == DefaultsSection)
                section = i;
        } else if (section < lines.size() && lines[i].starts_with(keyPrefix)) {
            keyLine = i;
            break;
        }
    }
    const std::string old = keyLine < lines.size() ? lines[keyLine].substr(keyPrefix.size()) : "";
    const std::string value = DefaultsValue(old, own);
    if (value == old || (old.empty() && value.empty()))
        return true;
    if (keyLine < lines.size() && value.empty())
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(keyLine));
    else if (keyLine < lines.size())
        lines[keyLine] = keyPrefix + value;
    else if (section < lines.size())
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(section) + 1, keyPrefix + value);
    else
        lines.insert(lines.end(), {DefaultsSection, keyPrefix + value});
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return WriteWhole(path, text, 0644);
}

void RunTool(const char* tool, const std::string& folder) {
    const int pid = platform::shell::Spawn({tool, folder});
    if (pid > 0)
        platform::shell::Wait(pid);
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

bool SyncDesktopFiles(const std::string& ProgramFolder, const DesktopPlaces& Places) {
    if (Places.DataHome.empty() || Places.ConfigHome.empty())
        return false; // no folder of this user: nothing goes below the root or the current folder
    const DesktopState state = ReadDesktopState();
    const std::string host = ProgramFolder + "QvShellHost";
    const std::string icon = ProgramFolder + "sumvale.xpm";
    const std::string& data = Places.DataHome;
    const bool menus = state.FileMenus || state.FolderMenus;
    bool changed = false;
    bool good = PlaceFile(data + "/kio/servicemenus/quorvane-sumvale.desktop", menus,
                          DolphinServiceMenu(host, icon, state), 0755, changed);
    for (const auto& command : ContextMenuItems) {
        const std::string name = std::string("quorvane-sumvale-") + KeyOf(command);
        good &= PlaceFile(data + "/nautilus/scripts/" + command.Text, menus,
                          NautilusScript(host, command), 0755, changed);
        good &= PlaceFile(data + "/nemo/actions/" + name + ".nemo_action", menus,
                          NemoAction(host, icon, command, state), 0644, changed);
        good &= PlaceFile(data + "/file-manager/actions/" + name + ".desktop", menus,
                          FileManagerAction(host, icon, command, state), 0644, changed);
    }
    bool mimeChanged = false;
    good &= PlaceFile(data + "/mime/packages/quorvane-sumvale-md5.xml", state.DocumentType,
                      MimePackage(), 0644, mimeChanged);
    if (mimeChanged)
        RunTool("update-mime-database", data + "/mime");
    bool entryChanged = false;
    good &= PlaceFile(data + "/applications/" + DesktopEntryName, state.DocumentType,
                      ApplicationEntry(ProgramFolder, icon), 0644, entryChanged);
    if (entryChanged)
        RunTool("update-desktop-database", data + "/applications");
    good &= UpdateDefaultApplication(Places.ConfigHome, state.DocumentType && state.OwnsFileType);
    return good;
}

} // namespace Sumvale
