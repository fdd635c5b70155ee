/*
 * Composes the text of each desktop file as a string and writes nothing itself. The key files are
 * built from KeyLine calls under their group headers, the script and the XML package from literal
 * text. MenuExec gives the key files their command line, while the script quotes for the shell
 * instead. Each result carries DesktopMarker, as a "#" line or inside an XML comment.
 */
#include "sumvale/desktop/MenuEntries.h"

#include "platform/core/AsciiText.h"
#include "sumvale/desktop/EntryText.h"
#include "sumvale/desktop/ThemeIcon.h"

namespace Sumvale {

namespace {

// One line "Key=value" of a key file.
std::string KeyLine(const std::string& key, const std::string& value) {
    // An Exec value is encoded twice: ExecArgument has quoted its arguments already, and
    // KeyFileValue then encodes the whole line for the file.
    return key + "=" + KeyFileValue(value) + "\n";
}

// Key files and shell scripts both take "#" as the start of a comment, so one form serves both.
std::string MarkerLine() {
    return std::string("# ") + DesktopMarker + "\n";
}

// The item's command line: the host, the item's text and the selection's paths, each its own
// argument.
std::string MenuExec(const std::string& host, const ContextMenuItem& item) {
    // %F stays outside the quoting, since the file manager must see it bare to replace it with the
    // selected paths.
    return ExecArgument(host) + " " + ExecArgument(item.Text) + " %F";
}

// Both menus give "all/allfiles;inode/directory;", neither gives an empty list.
std::string MimeTypesOf(const DesktopState& state) {
    return std::string(state.FileMenus ? "all/allfiles;" : "") +
           (state.FolderMenus ? "inode/directory;" : "");
}

// Nemo's names for files, folders or both.
std::string NemoExtensionsOf(const DesktopState& state) {
    if (state.FileMenus && state.FolderMenus)
        return "any;";
    // Counts on at least one menu being wanted: with neither set the answer would still be "dir;".
    return state.FileMenus ? "nodirs;" : "dir;";
}

} // namespace

std::string ItemKey(const ContextMenuItem& Item) {
    return platform::AsciiLower(Item.Command);
}

// Nothing is filtered here, so an item's Command may hold only characters that an action name
// allows.
std::string DolphinActionName(const ContextMenuItem& Item) {
    return "sumvale-" + ItemKey(Item);
}

std::string DolphinServiceMenu(const std::string& Host, const DesktopState& State) {
    std::string actions;
    std::string sections;
    // One pass fills the list of actions and their sections, so every name listed under Actions
    // has its "[Desktop Action ...]" group.
    for (const auto& item : ContextMenuItems) {
        const std::string action = DolphinActionName(item);
        actions += action + ";";
        sections += "\n[Desktop Action " + action + "]\n" + KeyLine("Name", item.Text) +
                    KeyLine("Icon", ThemeIconName) + KeyLine("Exec", MenuExec(Host, item));
    }
    // The action sections come last because a key belongs to the group header above it; keys
    // written after them would fall into the last action.
    return MarkerLine() + "[Desktop Entry]\n" + KeyLine("Type", "Service") +
           KeyLine("Name", "Sumvale") + KeyLine("X-KDE-ServiceTypes", "KonqPopupMenu/Plugin") +
           KeyLine("MimeType", MimeTypesOf(State)) + KeyLine("Actions", actions) + sections;
}

std::string NautilusScript(const std::string& Host, const ContextMenuItem& Item) {
    // The "#!" line must be the first of the script, so the marker comes second. The quoted "$@"
    // passes each selected path as one argument, blanks included, and exec puts the host in the
    // shell's place.
    return "#!/bin/sh\n" + MarkerLine() + "exec " + ShellArgument(Host) + " " +
           ShellArgument(Item.Text) + " \"$@\"\n";
}

// Nemo puts each path of %F in double quotes, escaping in them what a shell would take, and
// reads the line as a shell does: so every name arrives whole. Escaped blanks besides would
// arrive as backslashes inside the quotes.
std::string NemoAction(const std::string& Host, const ContextMenuItem& Item,
                       const DesktopState& State) {
    return MarkerLine() + "[Nemo Action]\n" + KeyLine("Name", Item.Text) +
           KeyLine("Comment", Item.Help) + KeyLine("Exec", MenuExec(Host, Item)) +
           KeyLine("Quote", "double") + KeyLine("EscapeSpaces", "false") +
           KeyLine("Icon-Name", ThemeIconName) + KeyLine("Selection", "notnone") +
           KeyLine("Extensions", NemoExtensionsOf(State));
}

std::string FileManagerAction(const std::string& Host, const ContextMenuItem& Item,
                              const DesktopState& State) {
    // The action names the profile "main", and the group of that profile holds the command and its
    // conditions; the two names must agree.
    return MarkerLine() + "[Desktop Entry]\n" + KeyLine("Type", "Action") +
           KeyLine("Name", Item.Text) + KeyLine("Tooltip", Item.Help) +
           KeyLine("Icon", ThemeIconName) + KeyLine("Profiles", "main;") +
           "\n[X-Action-Profile main]\n" + KeyLine("Exec", MenuExec(Host, Item)) +
           KeyLine("MimeTypes", MimeTypesOf(State)) + KeyLine("SelectionCount", ">0");
}

std::string MimePackage() {
    // The XML declaration has to open the document, so the marker follows it as a comment. Being a
    // subclass of text/plain, the type still opens in text editors.
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- ") + DesktopMarker +
           " -->\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" +
           Md5MimeType +
           "\">\n    <comment>MD5 checksum file</comment>\n"
           "    <sub-class-of type=\"text/plain\"/>\n    <glob pattern=\"*.md5\"/>\n"
           "  </mime-type>\n</mime-info>\n";
}

std::string ApplicationEntry(const std::string& Program) {
    // Unlike the menu entries, this passes %f, a single file for each start of the program.
    return MarkerLine() + "[Desktop Entry]\n" + KeyLine("Type", "Application") +
           KeyLine("Name", "Sumvale") + KeyLine("Comment", "Create and verify MD5 checksum files") +
           KeyLine("Exec", ExecArgument(Program) + " %f") + KeyLine("Icon", ThemeIconName) +
           KeyLine("MimeType", std::string(Md5MimeType) + ";") + KeyLine("Terminal", "false") +
           KeyLine("Categories", "Utility;");
}

} // namespace Sumvale
