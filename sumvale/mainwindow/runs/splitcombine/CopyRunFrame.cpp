/*
 * Drives the window through a copying run: Start resets it, the progress and row methods report
 * during the copy, and Finish restores it. Progress goes to the view only when a bar's whole
 * percent changes, and cancelling is a flag in the window's state that is read after messages were
 * let through.
 */
#include "sumvale/mainwindow/runs/splitcombine/CopyRunFrame.h"

namespace Sumvale {

void CopyRunFrame::Start() {
    // The caption is read before it is overwritten. A second Start without a Finish would keep
    // "Cancel" as the caption to restore.
    mCloseCaption = View().Caption("cmdClose");
    View().SetCaption("cmdClose", "Cancel");
    State().mblnCancel = false;
    State().Busy = true;
    State().mdblDoneBytes = 0;
    State().mdblTotalBytes = 0;
    // The total is 1 because ShowProgress ignores a total of 0.
    for (ProgressBar bar : {ProgressBar::Current, ProgressBar::All})
        ShowProgress(bar, 0, 1);
}

void CopyRunFrame::ShowProgress(ProgressBar Bar, double Done, double Total) {
    // Written as a negation so that a NaN is turned away too; the range test below does the same.
    if (!(Total > 0))
        return;
    const float percent = static_cast<float>(Done / Total * 100);
    if (!(percent >= 0 && percent <= 100))
        return;
    // The fraction is cut off: 2 of 3 gives 66, and 100 appears only when the percentage reaches
    // it.
    const auto value = static_cast<std::int32_t>(percent);
    std::int32_t& shown = mShown[Bar == ProgressBar::Current ? 0 : 1];
    // The bar only changes with its whole percent; the window need not hear the same again.
    if (value == shown)
        return;
    shown = value;
    View().SetProgressValue(Bar, value);
}

void CopyRunFrame::ShowRunProgress() {
    ShowProgress(ProgressBar::All, State().mdblDoneBytes, State().mdblTotalBytes);
}

bool CopyRunFrame::LetMessagesThrough() {
    // Messages come first, since a click on Cancel can set the flag only while they are handled.
    View().DoEvents();
    return CancelRequested();
}

void CopyRunFrame::Finish() {
    for (ProgressBar bar : {ProgressBar::Current, ProgressBar::All})
        ShowProgress(bar, 1, 1);
    View().SetCaption("cmdClose", mCloseCaption);
    View().SetCaption("lblStep", "Complete.");
    State().Busy = false;
    View().SetEnabled("cmdBack", true);
    View().SetEnabled("cmdClose", true);
}

void CopyRunFrame::SetRowStatus(std::int32_t Row, const std::string& Status, std::int32_t Color,
                                bool Bold) {
    // The whole row is read, changed and written back, so the columns not named here survive.
    ResultRow row = View().Result(Row);
    row.Status = Status;
    row.Color = Color;
    row.Bold = Bold;
    View().SetResultRow(Row, row);
}

void CopyRunFrame::SetRowIcon(std::int32_t Row, const std::string& IconKey) {
    ResultRow row = View().Result(Row);
    row.IconKey = IconKey;
    View().SetResultRow(Row, row);
}

void CopyRunFrame::MarkCancelledFrom(std::int32_t Row) {
    for (std::int32_t row = Row; row < View().ResultCount(); ++row)
        SetRowStatus(row, "Cancelled", RowCancelled, true);
}

} // namespace Sumvale
