// What the Split and Combine runs share around their copying: the start (Close becomes Cancel,
// the window is busy, the counters and bars start at 0), the two progress bars, letting window
// messages through after a chunk with the cancel request read right after, and the finish.
#pragma once

#include <cstdint>
#include <string>

#include "sumvale/mainwindow/runs/Runs.h"

namespace Sumvale {

// Colours of result rows (0xBBGGRR) that both runs write.
inline constexpr std::int32_t RowBlack = 0;
inline constexpr std::int32_t RowCancelled = 0x8080;

class CopyRunFrame {
public:
    explicit CopyRunFrame(RunContext& Context) : mContext(Context) {}

    // Keeps Close's caption and makes it "Cancel"; clears the cancel request; Busy; both byte
    // counters and both bars 0.
    void Start();
    // The bar at Done / Total × 100. A value it cannot show (no total, out of range) is left out.
    void ShowProgress(ProgressBar Bar, double Done, double Total);
    // The whole-run bar from the window's byte counters.
    void ShowRunProgress();
    // Lets window messages through; true when Close asked to cancel meanwhile.
    bool LetMessagesThrough();
    bool CancelRequested() const { return mContext.State.mblnCancel; }
    // Both bars 100, Close's caption back, "Complete.", not busy, Back and Close enabled.
    void Finish();

    RunView& View() { return mContext.View; }
    WindowState& State() { return mContext.State; }

    // A row's status text, colour and weight (a row has one of each), its other columns kept.
    void SetRowStatus(std::int32_t Row, const std::string& Status, std::int32_t Color, bool Bold);
    void SetRowIcon(std::int32_t Row, const std::string& IconKey);
    // The row and every later one read "Cancelled"; their icons stay.
    void MarkCancelledFrom(std::int32_t Row);

private:
    RunContext& mContext;
    std::string mCloseCaption;
    std::int32_t mShown[2] = {-1, -1};
};

} // namespace Sumvale
