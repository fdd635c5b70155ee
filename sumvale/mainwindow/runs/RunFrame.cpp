/*
 * Wraps a run in the window state it needs: Start turns the Close button into Cancel and marks the
 * window busy, and End fills the bars and puts the caption back. Between them the run reports
 * progress, lets window messages in and marks its result rows. A hashing run gets its progress
 * from the events of the shared file status object, which End or the destructor releases.
 */
#include "sumvale/mainwindow/runs/RunFrame.h"

#include <algorithm>
#include <memory>

#include "filesystem/FileStatus.h"
#include "sumvale/model/program/StatusColours.h"

namespace Sumvale {

// Covers a run that leaves before End: the handlers hold this frame's address, so the status
// object must not stay in the state after the frame is gone.
RunFrame::~RunFrame() {
    mContext.State.mobjFileStatus.reset();
}

void RunFrame::Start() {
    mCloseCaption = View().Caption(Controls::cmdClose);
    View().SetCaption(Controls::cmdClose, "Cancel");
    State().mblnCancel = false;
    State().Busy = true;
    // A hashing run keeps the byte counts already in the state; other work starts them from 0.
    if (mWork == RunWork::Hashing) {
        FollowHash();
        return;
    }
    State().mdblDoneBytes = 0;
    State().mdblTotalBytes = 0;
    for (ProgressBar bar : {ProgressBar::Current, ProgressBar::All})
        ShowProgress(bar, 0, 1);
}

void RunFrame::End() {
    for (ProgressBar bar : {ProgressBar::Current, ProgressBar::All})
        ShowProgress(bar, 1, 1);
    State().mobjFileStatus.reset();
    State().Busy = false;
    View().SetCaption(Controls::cmdClose, mCloseCaption);
    View().SetCaption(Controls::lblStep, "Complete.");
    View().SetEnabled(Controls::cmdBack, true);
    if (mWork == RunWork::Copying)
        View().SetEnabled(Controls::cmdClose, true);
}

void RunFrame::ShowProgress(ProgressBar Bar, double Done, double Total) {
    if (!(Total > 0))
        return;
    // The cast below drops the fraction, so 199 of 200 shows 99 and a bar reads 100 only when the
    // whole is done.
    const double percent = std::clamp(Done / Total * 100, 0.0, 100.0);
    View().SetProgressValue(Bar, static_cast<std::int32_t>(percent));
}

// Current counts the bytes of the file in hand: with 300 done before it, 100 now and a total of
// 800, the bar shows 50.
void RunFrame::ShowRunProgress(double Current) {
    ShowProgress(ProgressBar::All, Current + State().mdblDoneBytes, State().mdblTotalBytes);
}

// The cancel state is read after the passes, so a click handled during them already counts in the
// result.
bool RunFrame::LetMessagesThrough(int Passes) {
    for (int pass = 0; pass < Passes; ++pass)
        View().DoEvents();
    return CancelRequested();
}

// The bars follow the hash of each file, and the window's messages pass after every chunk.
void RunFrame::FollowHash() {
    auto status = std::make_shared<QvFileSystem::FileStatus>();
    // The handlers capture this plain reference, because a shared pointer held inside the object's
    // own handlers would keep it alive for good.
    QvFileSystem::FileStatus& file = *status;
    file.Started.Connect([this] { ShowProgress(ProgressBar::Current, 0, 1); });
    file.Progress.Connect([this, &file] {
        const auto processed = static_cast<double>(file.ProcessedBytes());
        ShowProgress(ProgressBar::Current, processed, static_cast<double>(file.TotalBytes()));
        ShowRunProgress(processed);
        LetMessagesThrough();
    });
    file.Finished.Connect([this] { ShowProgress(ProgressBar::Current, 1, 1); });
    State().mobjFileStatus = std::move(status);
}

void RunFrame::SetRowStatus(std::int32_t Row, const std::string& Status, std::int32_t Color,
                            bool Bold) {
    // The row is read, changed and written back whole, so its icon and other fields survive.
    ResultRow row = View().Result(Row);
    row.Status = Status;
    row.Color = Color;
    row.Bold = Bold;
    View().SetResultRow(Row, row);
}

void RunFrame::SetRowIcon(std::int32_t Row, const std::string& IconKey) {
    ResultRow row = View().Result(Row);
    row.IconKey = IconKey;
    View().SetResultRow(Row, row);
}

void RunFrame::SetRowWorkedOn(std::int32_t Row, bool WorkedOn) {
    ResultRow row = View().Result(Row);
    row.FileBold = WorkedOn;
    View().SetResultRow(Row, row);
}

void RunFrame::MarkCancelledFrom(std::int32_t Row) {
    for (std::int32_t row = Row; row < View().ResultCount(); ++row)
        SetRowStatus(row, "Cancelled", StatusColours::Olive, true);
}

} // namespace Sumvale
