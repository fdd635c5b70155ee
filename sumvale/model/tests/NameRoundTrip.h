// Whether a name that the writer puts into a checksum file reads back as itself through the list
// reader, wherever the writer may put it: alone (so first in a layout without a header, and
// settling nothing by a majority), under the header block, and between other entries (whose
// majority settles ambiguous lines). Shared by the name rule's tests and its fuzz target.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/AsciiText.h"
#include "sumvale/model/checksums/ChecksumFile.h"
#include "sumvale/model/checksums/MD5ListItems.h"

namespace Sumvale::testing_support {

inline const platform::VersionInfo NameTestProgram{"Sumvale", "Quorvane", 1, 4, 0, "", "", ""};

// Each way the name is written; false when the writer refuses the name in any of them.
inline std::vector<std::pair<ChecksumFileOptions, std::vector<ChecksumEntry>>>
NamePlacings(ChecksumFileStyle Style, const std::string& Name) {
    const std::string digest = "0CC175B9C0F1B6A831C399E269772661";
    const ChecksumEntry entry{Name, 1, digest, "/nonexistent/x"};
    const ChecksumEntry before{"first plain.txt", 2, "92EB5FFEE6AE2FEC3AD71C777531578F", ""};
    const ChecksumEntry after{"last plain.txt", 3, "4A8A08F09D37B73795649038408B5F33", ""};
    return {{{Style, "", false}, {entry}},
            {{Style, "A comment", true}, {entry}},
            {{Style, "", false}, {before, entry, after}},
            {{Style, "", false}, {before, after, entry}}};
}

// True when every file the writer makes with the name reads back, line for line, with the
// names and checksums it was given; false also when the writer refuses it anywhere.
inline bool ReadsBackEverywhere(ChecksumFileStyle Style, const std::string& Name,
                                const std::string& Folder) {
    const std::string path = Folder + "/names.md5";
    for (const auto& [options, entries] : NamePlacings(Style, Name)) {
        const auto text = ChecksumFileText(options, entries, NameTestProgram);
        if (!text)
            return false;
        // Written plainly: the writers' own way of writing (synced, renamed) is not at stake.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << *text;
        MD5ListItems list;
        if (!list.OpenFile(path) || list.Count() != static_cast<std::int32_t>(entries.size()))
            return false;
        for (std::int32_t item = 1; item <= list.Count(); ++item) {
            const ChecksumEntry& written = entries[static_cast<std::size_t>(item - 1)];
            if (list.Item(item).Name() != written.Name ||
                platform::AsciiUpper(list.Item(item).MD5()) != written.MD5)
                return false;
        }
    }
    return true;
}

// True when the writer refuses the name in every way it may be written.
inline bool RefusedEverywhere(ChecksumFileStyle Style, const std::string& Name) {
    for (const auto& [options, entries] : NamePlacings(Style, Name))
        if (ChecksumFileText(options, entries, NameTestProgram))
            return false;
    return true;
}

} // namespace Sumvale::testing_support
