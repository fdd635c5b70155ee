#include "sumvale/desktop/MimeApps.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/core/AsciiText.h"
#include "sumvale/desktop/DesktopFiles.h"
#include "sumvale/desktop/MadePaths.h"
#include "sumvale/desktop/UserFiles.h"

namespace Sumvale {

namespace {

constexpr const char* DefaultsSection = "[Default Applications]";
constexpr std::size_t Missing = std::string::npos;

struct MimeAppsFile {
    std::string Path;   // as the user's configuration folder names it
    std::string Target; // where it is written: through a symbolic link, the file it names
    mode_t Permissions = 0644;
    bool Exists = false;
    std::vector<std::string> Lines;
};

// Where the section and our MIME type's key stand (Missing when not there); End is the line
// after the section.
struct DefaultsPlace {
    std::size_t Section = Missing;
    std::size_t Key = Missing;
    std::size_t End = Missing;
};

std::string KeyPrefix() {
    return std::string(Md5MimeType) + "=";
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The real file behind a symbolic link; false for a link that leads nowhere.
bool ResolveLink(MimeAppsFile& file) {
    struct stat link {};
    if (::lstat(file.Path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return true;
    char* real = ::realpath(file.Path.c_str(), nullptr);
    if (real == nullptr)
        return false;
    file.Target = real;
    std::free(real);
    return true;
}

// False when the file is there but cannot be read.
bool ReadMimeApps(const std::string& configHome, MimeAppsFile& file) {
    file.Path = configHome + "/mimeapps.list";
    file.Target = file.Path;
    if (!ResolveLink(file))
        return false;
    std::string content;
    const FileRead read = ReadPlainFile(file.Path, true, content);
    if (read != FileRead::Read)
        return read == FileRead::Absent;
    file.Exists = true;
    file.Lines = SplitLines(content);
    struct stat status {};
    if (::stat(file.Target.c_str(), &status) == 0)
        file.Permissions = status.st_mode & 07777;
    return true;
}

bool IsBlank(const std::string& line) {
    return platform::TrimView(line).empty();
}

DefaultsPlace FindDefaults(const std::vector<std::string>& lines) {
    DefaultsPlace place;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].empty() && lines[i].front() == '[') {
            if (place.Section != Missing) {
                place.End = i;
                return place;
            }
            if (platform::TrimView(lines[i]) == DefaultsSection)
                place.Section = i;
        } else if (place.Section != Missing && place.Key == Missing &&
                   lines[i].starts_with(KeyPrefix())) {
            place.Key = i;
        }
    }
    place.End = lines.size();
    return place;
}

// The value of our key, empty when there is none.
std::string CurrentValue(const MimeAppsFile& file, const DefaultsPlace& place) {
    return place.Key == Missing ? "" : file.Lines[place.Key].substr(KeyPrefix().size());
}

// The entries of a value list "a.desktop;b.desktop;".
std::vector<std::string> Entries(const std::string& value) {
    std::vector<std::string> entries;
    std::stringstream list(value);
    for (std::string entry; std::getline(list, entry, ';');) {
        entry = std::string(platform::TrimView(entry));
        if (!entry.empty())
            entries.push_back(entry);
    }
    return entries;
}

// The list less ours, with ours first when Own.
std::string DefaultsValue(const std::vector<std::string>& entries, bool own) {
    std::string value = own ? std::string(DesktopEntryName) + ";" : "";
    for (const std::string& entry : entries) {
        if (entry != DesktopEntryName)
            value += entry + ";";
    }
    return value;
}

// Puts the new value of our key into the lines: a new key, a new section, or the key gone.
void SetDefaultsValue(std::vector<std::string>& lines, const DefaultsPlace& place,
                      const std::string& value) {
    const auto at = [&lines](std::size_t i) {
        return lines.begin() + static_cast<std::ptrdiff_t>(i);
    };
    if (place.Key != Missing && value.empty())
        lines.erase(at(place.Key));
    else if (place.Key != Missing)
        lines[place.Key] = KeyPrefix() + value;
    else if (place.Section != Missing)
        lines.insert(at(place.Section + 1), KeyPrefix() + value);
    else
        lines.insert(lines.end(), {DefaultsSection, KeyPrefix() + value});
}

// Takes away the section that was added for our key once nothing but blank lines is left in it.
bool RemoveEmptySection(std::vector<std::string>& lines) {
    const DefaultsPlace place = FindDefaults(lines);
    if (place.Section == Missing)
        return false;
    for (std::size_t i = place.Section + 1; i < place.End; ++i) {
        if (!IsBlank(lines[i]))
            return false;
    }
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(place.Section),
                lines.begin() + static_cast<std::ptrdiff_t>(place.End));
    return true;
}

// Without our entry: what was made for it goes when nothing else is left in it. True when the
// lines changed; Deleted when the file itself went.
bool TakeAwayWhatWasMade(const MimeAppsFile& file, std::vector<std::string>& lines, MadePaths& made,
                         bool& deleted) {
    const MadeKind kind = made.KindOf(file.Path);
    if (kind != MadeKind::Section && kind != MadeKind::File)
        return false;
    if (!file.Exists) {
        made.Forget(file.Path);
        return false;
    }
    const bool changed = RemoveEmptySection(lines);
    if (kind == MadeKind::Section && FindDefaults(lines).Section == Missing)
        made.Forget(file.Path);
    const bool empty = std::all_of(lines.begin(), lines.end(), IsBlank);
    if (kind == MadeKind::File && empty && file.Target == file.Path) {
        deleted = ::unlink(file.Path.c_str()) == 0;
        if (deleted)
            made.Forget(file.Path);
    }
    return changed;
}

bool WriteMimeApps(const MimeAppsFile& file, const std::vector<std::string>& lines,
                   MadePaths& made) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    if (!WriteUserFile(file.Target, text, file.Permissions, made))
        return false;
    if (!file.Exists)
        made.Note(file.Path, MadeKind::File);
    else if (FindDefaults(file.Lines).Section == Missing &&
             made.KindOf(file.Path) == MadeKind::None)
        made.Note(file.Path, MadeKind::Section);
    return true;
}

} // namespace

DefaultApplication CurrentDefaultApplication(const std::string& ConfigHome) {
    MimeAppsFile file;
    if (ConfigHome.empty())
        return DefaultApplication::None;
    if (!ReadMimeApps(ConfigHome, file))
        return DefaultApplication::Unreadable;
    const DefaultsPlace place = FindDefaults(file.Lines);
    const std::vector<std::string> entries = Entries(CurrentValue(file, place));
    if (entries.empty())
        return DefaultApplication::None;
    return entries.front() == DesktopEntryName ? DefaultApplication::Ours
                                               : DefaultApplication::Other;
}

bool UpdateDefaultApplication(const std::string& ConfigHome, bool Own, bool TakeDefault,
                              MadePaths& Made) {
    MimeAppsFile file;
    if (!ReadMimeApps(ConfigHome, file))
        return false;
    const DefaultsPlace place = FindDefaults(file.Lines);
    const std::string old = CurrentValue(file, place);
    const std::vector<std::string> entries = Entries(old);
    if (Own && !entries.empty() && entries.front() != DesktopEntryName && !TakeDefault)
        return true; // another program's default stays
    const std::string value = DefaultsValue(entries, Own);
    std::vector<std::string> lines = file.Lines;
    bool changed = value != old;
    if (changed)
        SetDefaultsValue(lines, place, value);
    bool deleted = false;
    if (!Own)
        changed = TakeAwayWhatWasMade(file, lines, Made, deleted) || changed;
    return deleted || !changed || WriteMimeApps(file, lines, Made);
}

} // namespace Sumvale
