// The perfect-file cache as the verification run asks it: whether a file is recorded as found
// perfect as it is now, and recording one. Both do nothing unless the cache is in use and open.
#pragma once

#include <string>
#include <vector>

#include "sumvale/mainwindow/runs/WindowState.h"
#include "sumvale/model/cache/SmartCache.h"

namespace Sumvale {

// For each file asked about, false unless the cache is in use (UseCache) and open; then whether
// it holds the file with that stamp and digest.
std::vector<bool> AreMarkedAsChecked(WindowState& State,
                                     const std::vector<SmartCache::Question>& Files);
// When the cache is in use and open, has its writer add the file to its folder's list, if the
// file still has File's stamp then.
void MarkAsChecked(WindowState& State, const std::string& Path, const PerfectFile& File);
// When the cache is in use and open, has its writer write what it holds; waits for nothing.
void FlushMarksLater(WindowState& State);

} // namespace Sumvale
