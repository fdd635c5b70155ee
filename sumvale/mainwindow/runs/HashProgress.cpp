#include "sumvale/mainwindow/runs/HashProgress.h"

#include <algorithm>
#include <cmath>

#include "filesystem/FileStatus.h"

namespace Sumvale {

namespace {

// A share as a bar's value from 0 to 100; a divisor of 0 leaves the bar as it is. A file that
// grew while it was hashed could push a share past the whole.
void SetShare(RunView& View, ProgressBar Bar, double Part, double Whole) {
    if (Whole == 0)
        return;
    const double percent = std::clamp(Part / Whole * 100, 0.0, 100.0);
    View.SetProgressValue(Bar, static_cast<std::int32_t>(std::lround(percent)));
}

} // namespace

void CreateHashProgress(RunContext& Context) {
    auto status = std::make_shared<QvFileSystem::FileStatus>();
    QvFileSystem::FileStatus& file = *status;
    WindowState& state = Context.State;
    RunView& view = Context.View;
    file.Started.Connect([&view] { view.SetProgressValue(ProgressBar::Current, 0); });
    file.Progress.Connect([&file, &state, &view] {
        const auto processed = static_cast<double>(file.ProcessedBytes());
        SetShare(view, ProgressBar::Current, processed, static_cast<double>(file.TotalBytes()));
        SetShare(view, ProgressBar::All, processed + state.mdblDoneBytes, state.mdblTotalBytes);
        view.DoEvents();
    });
    file.Finished.Connect([&view] { view.SetProgressValue(ProgressBar::Current, 100); });
    state.mobjFileStatus = std::move(status);
}

} // namespace Sumvale
