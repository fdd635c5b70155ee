// The split tag: the comment line of a split file's checksum file that names the file that was
// split, written by the split run and read by the list reader for the combine run.
#pragma once

#include <string>
#include <string_view>

namespace Sumvale {

// The marker, " File that was split by ", the title, ": " and the name, in double quotes when it
// holds a blank.
std::string SplitNameTagLine(char Marker, std::string_view Title, const std::string& Name);

// True when Line is a split tag: a comment line whose text before its first ':' is "File that
// was split by " and the program's title, blanks and letter case aside. Name then holds the
// text after that ':', trimmed and without double quotes; it is emptied (the file counts as
// having no tag) when that is no plain file name of one folder.
bool ReadSplitNameTag(std::string_view Line, std::string& Name);

// Whether the split tag carries the name: read back, its line gives that name.
bool CanCarrySplitName(const std::string& Name);

} // namespace Sumvale
