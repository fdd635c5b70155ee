// The Create Tree run: the matching files of a whole folder tree, hashed, into one checksum file
// that names them relative to the base folder.
#include <utility>
#include <vector>

#include "filesystem/FileSystemFunctions.h"
#include "platform/core/MessageBoxCodes.h"
#include "sumvale/mainwindow/runs/creation/CreateRun.h"
#include "sumvale/mainwindow/runs/creation/TreeCollector.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

namespace {

TreePatterns ReadTreePage(const RunView& View) {
    TreePatterns patterns;
    patterns.Filter = View.Text(Controls::cboSourceTreeFilter);
    patterns.IncludeHidden = View.Value(Controls::chkHiddenSubfolders);
    patterns.Exclude = View.Value(Controls::chkSourceTreeExclude);
    patterns.ExcludePatterns = SplitExcludePatterns(View.Text(Controls::txtSourceTreeExclude));
    return patterns;
}

// The names go to the window's list, their looks to Looks. False, after telling the user, when
// the walk was cancelled or failed.
bool CollectTree(RunContext& Context, const CreateRun& Run, const std::string& Folder,
                 std::vector<FileLook>& Looks) {
    WindowState& state = Context.State;
    TreePatterns patterns = ReadTreePage(Context.View);
    patterns.LeaveOut = Run.OutputPath();
    TreeCollector collector(std::move(patterns), Context.View, state.mastrNames);
    collector.LookAtFiles(Run.Style(), Looks);
    const auto result = collector.Walk(Folder);
    state.mlngCount = static_cast<std::int32_t>(state.mastrNames.size());
    if (result == QvFileSystem::qvfsPathRunnerResultOkay)
        return true;
    Context.View.MsgBox(result == QvFileSystem::qvfsPathRunnerResultCancelled
                            ? "The path runner was cancelled."
                            : "The path runner failed. Make sure the source folder exists.",
                        platform::vbCritical | platform::vbOKOnly);
    return false;
}

} // namespace

void UpdateProgressCreateTree(RunContext& Context) {
    WindowState& state = Context.State;
    CreateRun run(Context, CreateTreeStyle);
    state.mastrNames.clear();
    state.mlngCount = 0;
    const std::string folder = Context.View.Text(Controls::txtSourceTreeFolder);
    std::vector<FileLook> looks;
    if (run.SetFolder(FileSystemFunctions::ABack(folder)) &&
        CollectTree(Context, run, folder, looks)) {
        state.mdblDoneBytes = 0;
        state.mdblTotalBytes = 0;
        run.AddFiles(state.mastrNames, std::move(looks));
        run.Run();
    }
    run.Finish();
}

} // namespace Sumvale
