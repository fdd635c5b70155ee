// The decisions of the pages that prepare a creation run: the tree page's rule for Next, the
// options that the chosen output style switches on, and the checksum file's proposed name.
#pragma once

#include <string>
#include <vector>

#include "sumvale/mainwindow/runs/RunView.h"
#include "sumvale/mainwindow/runs/flow/Navigation.h"

namespace Sumvale {

// Next on the tree page: the base-folder text names an existing folder.
bool SourceTreeComplete(const std::string& FolderText);

// What the output style's text switches on the file page. Only enabling and colours change; the
// boxes keep their contents.
struct OutputStyleOptions {
    bool CommentOptions = false; // the comment box and the file-information box
    bool GenerateBatchFiles = false;
};
OutputStyleOptions OptionsForOutputStyle(const std::string& Text);

// The most frequent base name (no folder, no extension) among the selected items, compared
// trimmed and without regard to case; among names of equal count the one that reached it first.
// A name that only one item carries counts only when that item is the only one selected.
// Default when no name qualifies.
std::string DetectName(const std::vector<SourceItem>& Items, const std::string& Default);

// The checksum file's name that the file page proposes: for Create the detected name, else the
// source folder's name, else "Root.md5"; for Create Tree the base folder's name, else
// "Root.md5"; empty for any other action.
std::string ProposedChecksumName(ActionChoice Action, const std::vector<SourceItem>& Items,
                                 const std::string& SourceFolder, const std::string& TreeFolder);

} // namespace Sumvale
