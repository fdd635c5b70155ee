// QvCleanup's work: the registrations of the ".md5" file type, the document type and the
// context-menu handler, written by Install and removed by Uninstall with the settings and the
// perfect-file cache. Every registry step that fails is skipped without a word.
#pragma once

#include <string>
#include <vector>

#include "sumvale/desktop/DesktopFiles.h"

namespace Sumvale {

enum class CleanupAction { Install, InstallOverwrite, Uninstall, ShowMessage };

// "/install" (with "/overwrite": InstallOverwrite), else "/uninstall", else the message; each
// switch is a whole argument in any letter case.
CleanupAction ParseCleanupArguments(const std::vector<std::string>& Arguments);

// There are no short path names here, and upper-casing a path would name another file: the
// fallback comes back unchanged.
std::string ShortPathUpper(const std::string& Path, const std::string& Fallback);

class Cleanup {
public:
    // ProgramFolder (with a closing '/') holds QvSumvale, the context-menu library and
    // QvShellHost; CacheFolder is the perfect-file cache's "Cache" folder.
    Cleanup(std::string ProgramFolder, std::string CacheFolder);

    // Done when every registration was written and the desktop files follow them; the Problem
    // says why the desktop entries were refused, when they were.
    DesktopOutcome Install(bool Overwrite);
    void Uninstall();
    void ClearCache();
    // Deletes the key (which must hold no subkeys) when it exists.
    static void DeleteRegistryKey(const std::string& Path);

private:
    void RegisterContextLibrary(bool Register) const;

    std::string mProgramFolder;
    std::string mCacheFolder;
};

} // namespace Sumvale
