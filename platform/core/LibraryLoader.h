// Loading a library that lies beside the one asking for it, as Windows looks in the folder of
// the module first.
#pragma once

#include <string>

namespace platform {

// Opens the library FileName: a bare file name is looked for first in the folder of the library
// or program that holds Anchor (an address of the asker's own code), then through the loader's
// search; a name with a '/' is opened as given. The handle of dlopen, or nullptr when the library
// cannot be loaded.
void* OpenLibraryBeside(const void* Anchor, const std::string& FileName);

} // namespace platform
