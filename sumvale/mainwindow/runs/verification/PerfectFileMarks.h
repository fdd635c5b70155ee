// The perfect-file cache as the verification run asks it: whether a file is recorded as found
// perfect, and recording one. Both do nothing unless the cache is in use and open.
#pragma once

#include <string>

#include "sumvale/mainwindow/runs/WindowState.h"

namespace Sumvale {

// False unless the cache is in use (UseCache) and open; then whether it lists the file.
bool IsMarkedAsChecked(WindowState& State, const std::string& Path);
// When the cache is in use and open, adds the file (unwritten) to its folder's list.
void MarkAsChecked(WindowState& State, const std::string& Path);

} // namespace Sumvale
