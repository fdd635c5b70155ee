/*
 * Holds the filter's entry texts and decides by text and status whether a result is shown. The
 * texts stand both in the list and in FilterShows, so a changed one must be changed in both
 * places, or its entry shows nothing.
 */
#include "sumvale/mainwindow/runs/verification/ResultsFilter.h"

#include <algorithm>
#include <initializer_list>

#include "sumvale/mainwindow/runs/verification/FileCheckStatus.h"

namespace Sumvale {

namespace {

bool OneOf(std::int32_t Status, std::initializer_list<std::int32_t> Statuses) {
    return std::find(Statuses.begin(), Statuses.end(), Status) != Statuses.end();
}

} // namespace

const std::vector<std::string>& ResultsFilterEntries() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string> entries{"View All", "View Erroneous", "View Only Perfect",
                                                  "View Only Corrupt", "View Only Missing"};
    return entries;
}

bool FilterShows(const std::string& Entry, std::int32_t Status) {
    using namespace FileCheckStatus;
    if (Entry == "View All")
        return true;
    // MovedCorrupt and Deleted still count as erroneous, so a corrupt file's row stays in this
    // view after it has been dealt with.
    if (Entry == "View Erroneous")
        return OneOf(Status, {Locked, Missing, Corrupt, InvalidChecksum, MovedCorrupt, Deleted});
    if (Entry == "View Only Perfect")
        return OneOf(Status, {Perfect, AlreadyChecked, MovedPerfect});
    if (Entry == "View Only Corrupt")
        return OneOf(Status, {Corrupt, MovedCorrupt, Deleted});
    if (Entry == "View Only Missing")
        return Status == Missing;
    return false;
}

} // namespace Sumvale
