// What the desktop integration made in the user's folders, so that taking the registrations away
// removes exactly that: the folders it had to make for its files, a mimeapps.list that was not
// there, a section it added to one, or a desktop cache that its tool built where there was none
// (noted by the cache's main file). Kept in the registry store beside the settings:
//   HKEY_CURRENT_USER\Software\Quorvane\Sumvale\Desktop Files
// with one text value a thing ("1", "2", ...: "Folder /path", "File /path", "Section /path",
// "Cache /path").
// The key goes when the last thing is forgotten. Store failures only leave the record short:
// something made and not noted stays when the rest is removed.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace Sumvale {

enum class MadeKind { None, Folder, File, Section, Cache };

class MadePaths {
public:
    // Reads the record from the store.
    MadePaths();

    MadeKind KindOf(const std::string& Path) const;
    void Note(const std::string& Path, MadeKind Kind);
    void Forget(const std::string& Path);
    // The folders noted, the deepest first.
    std::vector<std::string> Folders() const;

private:
    struct Entry {
        std::string ValueName;
        MadeKind Kind;
    };
    std::map<std::string, Entry> mEntries;
};

} // namespace Sumvale
