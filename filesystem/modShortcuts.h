// Shortcuts through which the folder listing and the walker reach the global functions.
#pragma once

#include <string>

#include "filesystem/FileSystemFunctions.h"

namespace QvFileSystem {

inline bool FolderExists(const std::string& Path) {
    return FileSystemFunctions::FolderExists(Path);
}

inline QvAttributeConstants PathAttributes(const std::string& Path,
                                           const platform::Variant& Default) {
    return FileSystemFunctions::PathAttributes(Path, Default);
}

inline std::string ABack(const std::string& Path) {
    return FileSystemFunctions::ABack(Path);
}

} // namespace QvFileSystem
