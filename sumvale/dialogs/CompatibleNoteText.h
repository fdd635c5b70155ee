// The texts of the compatibility note: the checksum-file layouts the program writes and reads,
// each with what it can carry, and the mail that reports a program missing from the list.
#pragma once

#include <string>
#include <vector>

namespace Sumvale {

// One entry of the note: an icon, a bold heading and its sentence below it.
struct CompatibleEntry {
    std::string Name;  // the part of the controls' names after img, lbl ... Title and lbl
    std::string Title; // the heading
    std::string Text;  // the sentence
    int Top;           // twips from the top of the note
};

// The entries in the order the note shows them: the program's own layout first.
const std::vector<CompatibleEntry>& CompatibleEntries();

inline constexpr const char* CompatibleNote =
    "Sumvale can mimic (most of, if not all of) the functionality of these programs/file types:";
inline constexpr const char* CompatibleReport =
    "If you know of any .MD5 file creation applications not listed here, please report them to "
    "Quorvane.";
inline constexpr const char* CompatibleReportSubject =
    "Non-listed .MD5 File Creation Application Report";

} // namespace Sumvale
