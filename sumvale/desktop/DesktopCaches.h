// The caches the desktop builds from our folders with tools of its own, where those are
// installed: the MIME database (update-mime-database, Debian's shared-mime-info), the desktop
// entries' MIME cache (update-desktop-database, desktop-file-utils) and the icon theme's cache
// (gtk-update-icon-cache). A cache its tool built where there was none is noted (MadePaths.h) and
// goes again with our file; one that was there is built again, so it no longer holds our file.
#pragma once

#include <string>

namespace Sumvale {

class MadePaths;

enum class DesktopCache {
    MimeDatabase,   // $XDG_DATA_HOME/mime
    DesktopEntries, // $XDG_DATA_HOME/applications
    IconTheme,      // $XDG_DATA_HOME/icons/hicolor
};

// The cache's folder below the user's data folder.
std::string CacheFolder(DesktopCache Cache, const std::string& DataHome);

// After our file in the cache's folder was written (Ours) or removed. Written: the tool runs, and
// a cache it made where there was none is noted. Removed: a noted cache is removed and forgotten;
// a cache that is there and was not made by us is built again.
void RefreshCache(DesktopCache Cache, const std::string& DataHome, bool Ours, MadePaths& Made);

} // namespace Sumvale
