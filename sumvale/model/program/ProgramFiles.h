// Where the program and its per-user files lie, further copies of the program, and opening a
// document through the desktop.
#pragma once

#include <string>
#include <vector>

namespace Sumvale {

// The folder of the program's own file with a closing '/' ("/" when it cannot be read): the
// programs that come with it (QvCleanup, QvShellHost) lie there.
std::string ProgramFolder();
// Starts a further copy of the program with these arguments and does not wait for it.
bool LaunchNewInstance(const std::vector<std::string>& Arguments);
// The argument vector LaunchNewInstance starts: the program's own file (or "QvSumvale" beside
// it when that is gone), then the arguments.
std::vector<std::string> NewInstanceCommand(const std::vector<std::string>& Arguments);
// Opens a document, folder or link with the desktop's default action; true on success.
bool OpenWithShell(const std::string& Path);
// The per-user folder of the program's writable files (the cache, the command file):
// ${XDG_DATA_HOME:-$HOME/.local/share}/Sumvale, created with mode 0700 when missing. Without an
// absolute XDG_DATA_HOME or HOME there is none: the runtime's "Path not found" (76).
std::string UserDataFolder();
// The perfect-file cache's folder "Cache" and the command file "SumvaleCommand.tmp" in it.
std::string CacheFolderPath();
std::string CommandFilePath();

} // namespace Sumvale
