// The two progress bars while a hashing run (verification, Create, Create Tree) hashes a file:
// the handlers of mobjFileStatus's events move pbrProgressCurrent by the bytes of the current
// file and pbrProgressAll by the bytes of the whole run, and let window messages through after
// every chunk, so the Close button is heard.
#pragma once

#include "sumvale/mainwindow/runs/Runs.h"

namespace Sumvale {

// Makes a new FileStatus as State.mobjFileStatus with the handlers connected. They reach the
// context, so the run releases the object before the context goes.
void CreateHashProgress(RunContext& Context);

} // namespace Sumvale
