// How the file managers read our entries, written from their documented rules, so that tests can
// see what a program started from an entry receives:
// - key files (desktop entries, service menus, Nemo's actions): groups of "Key=value" lines with
//   the escapes \s \n \t \r \\;
// - the Desktop Entry Exec line (Dolphin, Caja, PCManFM and the desktop's launcher): arguments
//   separated by blanks, quoting undone first (double quotes, with \" \` \$ \\ inside, where '`'
//   and '$' must be escaped; reserved characters only inside them), then the field codes (%f, %F on
//   its own, %% a percent sign; another code, or one inside quotes other than %%, makes the entry
//   invalid, as GLib rejects it);
// - the same line as GLib launches it: field codes expanded in the text first, each file quoted
//   for the shell, then the words taken as g_shell_parse_argv takes them;
// - Nemo's actions: %F gives each path enclosed as Quote= says ("double", "single", "backtick"
//   or none; inside double quotes \ " $ ` are escaped, inside single quotes ' is closed, escaped
//   and reopened), blanks escaped by a backslash with EscapeSpaces=true, one blank between paths;
//   an Exec line with '<' and '>' names a script of the actions folder; the line is then taken
//   as g_shell_parse_argv takes it.
// Every expander gives nullopt where the file manager would reject the entry.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace desktoptest {

// Group name -> key -> value (escapes undone); nullopt for a line or escape a reader rejects.
using KeyFile = std::map<std::string, std::map<std::string, std::string>>;
std::optional<KeyFile> ReadKeyFile(const std::string& Text);

// The words of a command line by the rules of GLib's g_shell_parse_argv.
std::optional<std::vector<std::string>> ShellWords(const std::string& Line);

std::optional<std::vector<std::string>> ExpandDesktopExec(const std::string& Exec,
                                                          const std::vector<std::string>& Files);
std::optional<std::vector<std::string>> ExpandGLibExec(const std::string& Exec,
                                                       const std::vector<std::string>& Files);
std::optional<std::vector<std::string>> ExpandNemoExec(const std::string& Exec,
                                                       const std::vector<std::string>& Paths,
                                                       const std::string& Quote, bool EscapeSpaces);

} // namespace desktoptest
