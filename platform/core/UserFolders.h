// The per-user folders of the XDG base directories, where settings and data of this user live.
#pragma once

#include <string>

namespace platform {

// $XDG_CONFIG_HOME, else $HOME/.config; $XDG_DATA_HOME, else $HOME/.local/share. A variable that
// is unset or holds no absolute path does not count, so without a usable HOME the answer is
// empty: there is no folder of this user to take, and the root is never taken for one.
std::string ConfigHome();
std::string DataHome();

// Makes the folder (an absolute path) and every missing folder above it, each private to the
// user (mode 0700); true when it exists at the end.
bool MakePrivateFolders(const std::string& Folder);

} // namespace platform
