// Where the running program and the libraries it loaded lie, so that each finds the files it
// ships with beside it.
#pragma once

#include <string>

namespace platform {

// The running program's file (/proc/self/exe); empty when it cannot be read.
std::string ProgramPath();

// The folder, with its closing '/', of the library or program that holds Anchor (an address of
// its own code). A relative path the loader went by is made absolute, so the answer holds after
// the current folder changes. Empty when unknown, also for a bare name without a folder.
std::string ModuleFolder(const void* Anchor);

} // namespace platform
