// Runs the Create run over every file of a folder, or the Create Tree run over a whole tree,
// through a view that shows nothing, and writes the checksum file to OUTPUT in the layout given
// ("MD5summer" by default: the lines md5sum writes), with the file-information table when
// "info" follows. Prints the number of files listed, so that the work cannot be skipped.
#include <cstdio>
#include <filesystem>
#include <string>

#include "sumvale/mainwindow/runs/Runs.h"
#include "sumvale/mainwindow/runs/tests/RecordingRunView.h"

int main(int argc, char** argv) {
    const std::string mode = argc >= 4 ? argv[1] : "";
    if ((mode != "create" && mode != "tree") || argc > 6) {
        std::fprintf(stderr, "usage: %s create|tree FOLDER OUTPUT [LAYOUT [info]]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[2];
    using namespace Sumvale;
    test::RecordingRunView view;
    view.Texts = {{Controls::cboCompatibleWith, argc >= 5 ? argv[4] : "MD5summer"},
                  {Controls::txtFileComment, ""},
                  {Controls::txtFile, argv[3]},
                  {Controls::txtSourceTreeFolder, folder},
                  {Controls::cboSourceTreeFilter, "*"},
                  {Controls::txtSourceTreeExclude, "*.md5"}};
    view.Values = {{Controls::chkFileInformation, argc == 6 && std::string(argv[5]) == "info"},
                   {Controls::chkHiddenSubfolders, false},
                   {Controls::chkSourceTreeExclude, false}};
    view.Captions = {{Controls::cmdClose, "Close"}, {Controls::lblStep, "Processing..."}};
    view.EnabledStates = {{Controls::cmdBack, false}};
    view.Folder = folder;
    if (mode == "create")
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file())
                view.Items.push_back({entry.path().filename().string(), {}, true});
    WindowState state;
    RunContext context{state, view};
    StartRun(mode == "create" ? RunKey::Create : RunKey::CreateTree, context);
    const std::string success = " was created successfully.";
    const std::string last = view.Messages.empty() ? std::string() : view.Messages.back().Prompt;
    if (last.size() < success.size() ||
        last.compare(last.size() - success.size(), success.size(), success) != 0) {
        std::fprintf(stderr, "the run failed: %s\n", last.c_str());
        return 1;
    }
    std::printf("%zu files\n", view.Rows.size());
    return 0;
}
