// The frame every run works in (verification, Create, Create Tree, Split, Combine): the steps
// that start and end it, the two progress bars, and letting window messages through.
//
//     RunFrame frame(Context, RunWork::Copying);
//     frame.Start();                 // busy, Close reads "Cancel"
//     ... the run's own work ...
//     frame.End();                   // on every path that does not end by an error
//
// A hashing run (verification, Create, Create Tree) hashes whole files through the progress
// object that Start makes in State.mobjFileStatus: its events move the bars and let messages
// through after every chunk, and Close cancels through it. A copying run (Split, Combine) moves
// the bars and lets messages through after each chunk it copies, and reads mblnCancel then.
#pragma once

#include <cstdint>
#include <string>

#include "sumvale/mainwindow/runs/Runs.h"

namespace Sumvale {

enum class RunWork { Hashing, Copying };

class RunFrame {
public:
    RunFrame(RunContext& Context, RunWork Work) : mContext(Context), mWork(Work) {}
    // Releases the progress object, also when the run ends by an error: its handlers reach the
    // frame.
    ~RunFrame();
    RunFrame(const RunFrame&) = delete;
    RunFrame& operator=(const RunFrame&) = delete;

    // Keeps Close's caption and makes it "Cancel", clears the cancel request and sets Busy. A
    // hashing run gets its progress object; a copying run starts both byte counters and both
    // bars at 0.
    void Start();
    // Both bars 100, the progress object released, not busy, Close's caption back, the step
    // caption "Complete.", Back enabled; a copying run enables Close too (its click disabled it).
    void End();

    // The bar at Done / Total × 100, clamped to 0..100 (a file can grow while it is read); left
    // as it is when there is no total.
    void ShowProgress(ProgressBar Bar, double Done, double Total);
    // The whole-run bar from the window's byte counters, with Current bytes of the file at hand
    // that mdblDoneBytes does not count yet.
    void ShowRunProgress(double Current = 0);
    // Lets pending window messages through, Passes times; true when Close asked to cancel the
    // run meanwhile (or before).
    bool LetMessagesThrough(int Passes = 1);
    bool CancelRequested() const { return mContext.State.mblnCancel; }

    RunView& View() { return mContext.View; }
    WindowState& State() { return mContext.State; }

    // Rows set one by one (Split, Combine): a row's status text, colour and weight, its other
    // columns kept; its icon; the weight of its own text, bold while its file is worked on.
    void SetRowStatus(std::int32_t Row, const std::string& Status, std::int32_t Color, bool Bold);
    void SetRowIcon(std::int32_t Row, const std::string& IconKey);
    void SetRowWorkedOn(std::int32_t Row, bool WorkedOn);
    // The row and every later one read "Cancelled"; their icons stay.
    void MarkCancelledFrom(std::int32_t Row);

private:
    void FollowHash();

    RunContext& mContext;
    RunWork mWork;
    std::string mCloseCaption;
};

} // namespace Sumvale
