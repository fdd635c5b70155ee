// The rows of the results list for the last verification, read from the results arrays of the
// window state so that the list holds no copy of them. While the run works there is one row per
// entry, each with the look of its moment (the run's own texts, such as "Not Started" and
// "Checking..."); after a rebuild the rows are the entries that the results filter lets through,
// each with the look of its status.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sumvale/mainwindow/runs/RunView.h"

namespace Sumvale {

struct WindowState;

class VerificationRows : public ResultSource {
public:
    // What the Status cell, the icon and the size of a row of the run show.
    enum class Look : std::uint8_t {
        NotStarted,      // listed, to be hashed
        Locked,          // listed: its length could not be read
        Missing,         // listed: no such file
        InvalidLine,     // listed: the line is no checksum line
        AlreadyChecked,  // listed: found in the perfect-file cache
        FolderCancelled, // listed after the base-folder choice was cancelled
        Checking,        // its hash runs
        HashFailed,      // the hash failed: locked
        InvalidChecksum, // the listed checksum is no digest
        Perfect,
        Corrupt,
        Cancelled,       // cancelled while waiting or being hashed
        CancelledLocked, // cancelled, listed as locked before (its icon stays)
    };

    explicit VerificationRows(const WindowState& State);

    // --- The run's rows, one per entry in order ---
    void Append(Look RowLook);
    Look LookOf(std::int32_t Index) const { return mLooks.at(static_cast<std::size_t>(Index)); }
    void SetLook(std::int32_t Index, Look RowLook);
    // The row whose own text is bold, the entry being worked on; -1 for none.
    void SetCurrent(std::int32_t Index) { mCurrent = Index; }
    // Every row shows the icon "perfectall" (the run found every entry perfect).
    void ShowAllPerfect() { mAllPerfectIcons = true; }

    // --- The rebuilt list ---
    // The entries whose status the filter entry lets through, each with its status's name,
    // colour and icon; from now on the rows follow the statuses as they change.
    void Rebuild(const std::string& FilterEntry);

    std::int32_t RowCount() const override;
    ResultRow Row(std::int32_t Index) const override;

private:
    ResultRow RunRow(std::int32_t Entry) const;
    ResultRow RebuiltRow(std::int32_t Entry) const;

    const WindowState& mState;
    std::vector<Look> mLooks;
    std::int32_t mCurrent = -1;
    bool mAllPerfectIcons = false;
    bool mRebuilt = false;
    bool mAllShown = false;
    std::vector<std::int32_t> mShown; // the entries of a rebuilt list under a narrowing filter
};

} // namespace Sumvale
