// The selection filter of the source page: the special entries of its list and the wildcard
// patterns a user types, applied to the items of the file list.
#pragma once

#include <string>
#include <vector>

namespace Sumvale {

// The filter list as it is filled at start-up, "Select None" first.
std::vector<std::string> SourceFilterEntries();

// Applies the filter text to the items, whose shown names are Names and whose selection is
// Selected (changed in place). The special entries count in any case; any other text is a
// wildcard pattern that adds the matching items to the selection.
void ApplySourceFilterText(const std::string& Text, const std::vector<std::string>& Names,
                           std::vector<bool>& Selected);

// The index of the item that a command file's File entry names: the first item whose shown
// name equals the entry's file-name part exactly, else the first that equals it trimmed and
// without regard to case; -1 when none does.
int FindCommandFileItem(const std::string& Entry, const std::vector<std::string>& Names);

} // namespace Sumvale
