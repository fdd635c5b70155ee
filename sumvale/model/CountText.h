// Counts as the user reads them in summaries and reports: whole numbers with thousands
// separators and at least one digit.
#pragma once

#include <cstdint>
#include <string>

namespace Sumvale {

// The count with the thousands separator of the user's locale (LC_NUMERIC) between groups of
// three digits; a locale that has none (the C locale) gets ",".
std::string FormatCount(std::int64_t Count);

} // namespace Sumvale
