// The frame every run works in: each of the five runs starts and ends with the same steps, and
// the bars move by one routine.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "filesystem/FileStatus.h"
#include "sumvale/mainwindow/runs/RunFrame.h"
#include "sumvale/mainwindow/runs/Runs.h"
#include "sumvale/mainwindow/runs/splitcombine/tests/CopyRunFixture.h"
#include "sumvale/mainwindow/runs/tests/RecordingRunView.h"
#include "sumvale/mainwindow/runs/tests/TempFolder.h"

namespace Sumvale::test {
namespace {

class RunFrameTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        Data = PatternBytes(100000);
        WriteFile("source/a.bin", Data);
        MakeFolder("pieces");
        MakeFolder("joined");
    }

    // The view and state of a fresh progress step, for the run of the key.
    void Prepare(std::string_view Key) {
        View = RecordingRunView();
        State = WindowState();
        View.Folder = PathOf("source");
        View.Items = {{"a.bin", {}, true}};
        View.Values[Controls::chkIgnoreCache] = false;
        View.Values[Controls::chkSpecifyBasePath] = false;
        View.Values[Controls::chkHiddenSubfolders] = false;
        View.Values[Controls::chkSourceTreeExclude] = false;
        View.Texts[Controls::txtSourceTreeFolder] = PathOf("source");
        View.Texts[Controls::cboSourceTreeFilter] = "*.bin";
        View.Texts[Controls::txtSourceTreeExclude] = "";
        if (Key == RunKey::Create || Key == RunKey::CreateTree) {
            View.Texts[Controls::txtFile] = "out.md5";
        } else if (Key == RunKey::Open) {
            View.Texts[Controls::txtFile] =
                WriteFile("source/list.md5", MD5Of(Data) + "  a.bin\r\n");
        } else if (Key == RunKey::Split) {
            View.Texts[Controls::txtFile] = PathOf("pieces");
        } else {
            // The set that the Split run writes.
            Prepare(RunKey::Split);
            StartRun(RunKey::Split, Context);
            View = RecordingRunView();
            State = WindowState();
            View.Folder = PathOf("pieces");
            View.Items = {{"a.bin", "a.bin.md5", true}};
            View.Texts[Controls::txtFile] = PathOf("joined");
        }
    }

    // Starts the run; Close is pressed, as the window handles it, when the run first lets
    // messages through. The start steps are checked then.
    void RunAndPressClose(std::string_view Key) {
        const bool copies = Key == RunKey::Split || Key == RunKey::Combine;
        bool pressed = false;
        View.OnDoEvents = [&] {
            if (pressed)
                return;
            pressed = true;
            EXPECT_TRUE(State.Busy);
            EXPECT_EQ(View.Captions[Controls::cmdClose], "Cancel");
            EXPECT_EQ(State.mobjFileStatus != nullptr, !copies);
            State.mblnCancel = true;
            if (State.mobjFileStatus)
                State.mobjFileStatus->Cancel();
            if (copies)
                View.SetEnabled(Controls::cmdClose, false);
        };
        StartRun(Key, Context);
        EXPECT_TRUE(pressed);
    }

    // The end steps, the same for every run however it ended; Close is enabled again also after
    // a copying run, whose Close click disabled it.
    void ExpectEndStepsAndClose() const {
        ExpectEndSteps(State, View);
        EXPECT_TRUE(View.EnabledStates.at(Controls::cmdClose));
    }

    std::string Data;
    WindowState State;
    RecordingRunView View;
    RunContext Context{State, View};
};

constexpr std::string_view EveryRun[] = {RunKey::Create, RunKey::CreateTree, RunKey::Open,
                                         RunKey::Split, RunKey::Combine};

TEST_F(RunFrameTest, EveryRunEndsWithTheFramesEndSteps) {
    for (std::string_view key : EveryRun) {
        SCOPED_TRACE(key);
        Prepare(key);
        StartRun(key, Context);
        EXPECT_GT(View.ResultCount(), 0);
        ExpectEndStepsAndClose();

        SCOPED_TRACE("Close pressed");
        Prepare(key);
        RunAndPressClose(key);
        EXPECT_EQ(View.Result(0).Status, "Cancelled");
        ExpectEndStepsAndClose();
    }
}

// A file that grows while it is read gives more bytes than its total: the bar stops at 100
// instead of running past it.
TEST_F(RunFrameTest, TheBarsShowTruncatedSharesClampedToTheirRange) {
    RunFrame frame(Context, RunWork::Copying);
    const struct {
        double Done;
        double Total;
        std::int32_t Shown;
    } cases[] = {{1, 3, 33}, {2, 3, 66}, {3, 2, 100}, {1e12, 1, 100}, {-1, 4, 0}, {4, 4, 100}};
    for (const auto& c : cases) {
        frame.ShowProgress(ProgressBar::Current, c.Done, c.Total);
        EXPECT_EQ(View.CurrentBar, c.Shown) << c.Done << " of " << c.Total;
    }
    // Without a total the bar is left as it is.
    View.CurrentBarValues.clear();
    frame.ShowProgress(ProgressBar::Current, 5, 0);
    EXPECT_TRUE(View.CurrentBarValues.empty());
    State.mdblDoneBytes = 50;
    State.mdblTotalBytes = 200;
    frame.ShowRunProgress(30);
    EXPECT_EQ(View.AllBar, 40);
}

} // namespace
} // namespace Sumvale::test
