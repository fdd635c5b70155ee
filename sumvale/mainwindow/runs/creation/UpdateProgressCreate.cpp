// The Create run: the files selected in the source list, hashed, into one checksum file.
#include "filesystem/FileSystemFunctions.h"
#include "sumvale/mainwindow/runs/creation/CreateRun.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

void UpdateProgressCreate(RunContext& Context) {
    CreateRun run(Context, CreateStyle);
    if (run.SetFolder(FileSystemFunctions::ABack(Context.View.SourceFolder()))) {
        std::vector<std::string> names;
        for (const SourceItem& item : Context.View.SourceItems())
            if (item.Selected)
                names.push_back(item.Text);
        run.AddFiles(names);
        run.Run();
    }
    run.Finish();
}

} // namespace Sumvale
