/*
 * Supplies the results list with rows made on demand from the window state's arrays. Row maps a
 * list position to an entry and hands it to one of two builders: RunRow, which uses the look
 * stored for each entry, or RebuiltRow, which derives everything from the entry's status. Rebuild
 * switches from the first to the second for good, so a new run needs a new object.
 */
#include "sumvale/mainwindow/runs/verification/VerificationRows.h"

#include "sumvale/mainwindow/runs/WindowState.h"
#include "sumvale/mainwindow/runs/verification/FileCheckStatus.h"
#include "sumvale/mainwindow/runs/verification/ResultsFilter.h"
#include "sumvale/model/program/StatusColours.h"
#include "sumvale/model/text/RegionalText.h"

namespace Sumvale {

namespace {

// Used as the colour of a row that is not started yet.
constexpr std::int32_t ListDefault = -1;

struct LookText {
    const char* Status;
    std::int32_t Color;
    const char* IconKey;
    bool SizeShown;
    bool Bold;
};

// In the order of VerificationRows::Look.
constexpr LookText LookTexts[] = {
    {"Not Started", ListDefault, "general", true, false},
    {"Locked", StatusColours::Green, "locked", false, true},
    {"Missing", StatusColours::Teal, "missing", false, true},
    {"Invalid .MD5 File Checksum", StatusColours::Red, "corrupt", false, true},
    {"Perfect", StatusColours::DarkBlue, "perfect", true, true},
    {"Cancelled", StatusColours::Olive, "general", false, true},
    {"Checking...", StatusColours::Black, "general", true, true},
    {"Locked", StatusColours::Green, "locked", true, true},
    {"Invalid MD5 File Checksum", StatusColours::Red, "corrupt", true, true},
    {"Perfect", StatusColours::PerfectBlue, "perfect", true, true},
    {"Corrupt", StatusColours::Red, "corrupt", true, true},
    {"Cancelled", StatusColours::Olive, "general", true, true},
    {"Cancelled", StatusColours::Olive, "locked", false, true},
};

} // namespace

// Keeps a reference, so the state must outlive this object.
VerificationRows::VerificationRows(const WindowState& State) : mState(State) {}

void VerificationRows::Append(Look RowLook) {
    mLooks.push_back(RowLook);
}

// An index without an appended look, a negative one included, makes at() throw. That holds for
// every index after Rebuild, which empties the looks.
void VerificationRows::SetLook(std::int32_t Index, Look RowLook) {
    mLooks.at(static_cast<std::size_t>(Index)) = RowLook;
}

void VerificationRows::Rebuild(const std::string& FilterEntry) {
    mRebuilt = true;
    mCurrent = -1;
    mLooks = {}; // the run's looks are done with
    mShown = {};
    // Under "View All" a row's position is its entry number, so no index list is needed and the
    // row count follows mlngCount.
    mAllShown = FilterEntry == "View All";
    if (mAllShown)
        return;
    // The choice of entries is fixed here: a status that changes later alters the row's text, but
    // not whether the row is listed.
    for (std::int32_t entry = 0; entry < mState.mlngCount; ++entry)
        if (FilterShows(FilterEntry, mState.malngStatus[static_cast<std::size_t>(entry)]))
            mShown.push_back(entry);
}

std::int32_t VerificationRows::RowCount() const {
    if (!mRebuilt)
        return static_cast<std::int32_t>(mLooks.size());
    return mAllShown ? mState.mlngCount : static_cast<std::int32_t>(mShown.size());
}

// A position outside the list gives an empty row. Under a narrowing filter with mShown holding 2
// and 5, position 1 is entry 5.
ResultRow VerificationRows::Row(std::int32_t Index) const {
    if (Index < 0 || Index >= RowCount())
        return {};
    const std::int32_t entry =
        mRebuilt && !mAllShown ? mShown[static_cast<std::size_t>(Index)] : Index;
    // The arrays go when the progress step is left, while the list may still hold this source.
    if (entry >= mState.mlngCount)
        return {};
    return mRebuilt ? RebuiltRow(entry) : RunRow(entry);
}

// Needs one look per entry, appended in entry order, because the same number indexes the looks and
// the state's arrays.
ResultRow VerificationRows::RunRow(std::int32_t Entry) const {
    const auto at = static_cast<std::size_t>(Entry);
    const LookText& look = LookTexts[static_cast<std::size_t>(mLooks[at])];
    ResultRow row;
    row.File = mState.mastrNames[at];
    row.Status = look.Status;
    row.Size = look.SizeShown ? FormatCount(mState.malngSizes[at]) : std::string();
    // Once the run has found every entry perfect, this icon replaces the look's own, while text
    // and colour stay.
    row.IconKey = mAllPerfectIcons ? "perfectall" : look.IconKey;
    row.Color = look.Color;
    row.Bold = look.Bold;
    row.FileBold = Entry == mCurrent;
    return row;
}

ResultRow VerificationRows::RebuiltRow(std::int32_t Entry) const {
    const auto at = static_cast<std::size_t>(Entry);
    const std::int32_t status = mState.malngStatus[at];
    // Every other status shows its size, so a locked or cancelled entry has one here even where
    // its look during the run left it blank.
    const bool sizeShown =
        status != FileCheckStatus::Missing && status != FileCheckStatus::InvalidChecksum;
    ResultRow row;
    row.File = mState.mastrNames[at];
    row.Status = GetStatusName(status);
    row.Size = sizeShown ? FormatCount(mState.malngSizes[at]) : std::string();
    // Takes the all-perfect flag from the state, not from ShowAllPerfect, which affects the run's
    // rows alone.
    row.IconKey = GetStatusIconKey(status, mState.mblnAllPerfect);
    row.Color = GetStatusColor(status);
    row.Bold = true;
    return row;
}

} // namespace Sumvale
