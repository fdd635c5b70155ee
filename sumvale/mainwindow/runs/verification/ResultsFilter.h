// The results filter cboProgressFilter: its five entries and the statuses each lets through.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Sumvale {

// "View All", "View Erroneous", "View Only Perfect", "View Only Corrupt", "View Only Missing".
const std::vector<std::string>& ResultsFilterEntries();

// Whether the entry (recognised by its exact text) shows an entry of the status. Cancelled
// entries show only under "View All"; an unknown entry shows nothing.
bool FilterShows(const std::string& Entry, std::int32_t Status);

} // namespace Sumvale
