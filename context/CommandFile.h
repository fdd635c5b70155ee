// The command file through which the handler hands a chosen command to the main program, and
// the start of the main program that reads it.
//
// File (system code page, every line ending in CR LF):
//   Command <Create|Split>
//   Folder <the folder the selection was made in, possibly empty>
//   File <full path>          one line per selected item, in selection order
// Each command gets a file of its own, private to the user, in the per-user data folder, so a
// second command never overwrites one that the main program has not read yet.
#pragma once

#include <string>
#include <vector>

namespace Sumvale {

// The name pattern of a new command file: "<per-user folder>/SumvaleCommandXXXXXX.tmp"; empty
// when the user has no data folder (no usable HOME), so there is nowhere to write one.
std::string CommandFileTemplate();

// Creates a new command file from Path, whose X's are replaced by the name made (mode 0600),
// and writes it whole. False, leaving no file behind, when Path is empty, when there is no
// selected path at all, when the folder or a path holds a CR or LF (the file could not carry it),
// or when the file cannot be created or written.
bool WriteCommandFile(std::string& Path, const std::string& CommandWord, const std::string& Folder,
                      const std::vector<std::string>& Paths);

// The folder of the handler library with a closing '/'; the main program lies there too.
std::string LibraryFolder();

// The argument vector that starts the main program on a command file: QvSumvale beside the
// library, "/Command", the path.
std::vector<std::string> MainProgramCommand(const std::string& Path);

// Starts the main program on the command file without waiting; false when it cannot be started
// (for example when QvSumvale does not lie beside the library).
bool LaunchMainProgram(const std::string& Path);

} // namespace Sumvale
