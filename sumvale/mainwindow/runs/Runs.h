// The seam between the progress step and the runs. Entering the step "progress" calls
// StartRun with the key of the chosen action; the run goes on to its end inside that call.
//
// A run is a function of a RunContext: the window's shared state and its view. To plug one in,
// define its function (declared below) in a new file of this folder, say UpdateProgressOpen.cpp
// (every .cpp file here is built), and put it into its line of RunTable.cpp in place of
// nullptr. Until then the key's run reports "<name> is not built yet." through the unexpected
// error.
//
// Before a run is called the window has disabled Back and Next and the tray icon's clicks,
// emptied the results list and zeroed mdblDoneBytes and mdblTotalBytes; after it returns the
// tray icon answers clicks again. Everything else (Busy, the Close button's caption, Back at
// the end, the step caption "Complete.") is the run's own work.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "sumvale/mainwindow/runs/RunView.h"
#include "sumvale/mainwindow/runs/WindowState.h"
#include "sumvale/mainwindow/runs/WizardKeys.h"

namespace Sumvale {

struct RunContext {
    WindowState& State;
    RunView& View;
};

using RunFunction = std::function<void(RunContext&)>;

// The runs, one per key.
void UpdateProgressCreate(RunContext& Context);     // "create"
void UpdateProgressCreateTree(RunContext& Context); // "createtree"
void UpdateProgressOpen(RunContext& Context);       // "open"
void UpdateProgressSplit(RunContext& Context);      // "split"
void UpdateProgressCombine(RunContext& Context);    // "combine"

// The run keys: "create", "createtree", "open", "split" and "combine".
// The key for an action key and whether Create Tree is the chosen option; the unexpected error
// for an unknown action ("create" with neither option chosen included, given as CreateTree
// false and CreateChosen false).
std::string RunKeyFor(std::string_view Action, bool CreateChosen, bool CreateTreeChosen);

// The run's designed name ("UpdateProgressOpen" for "open" and so on).
std::string RunName(std::string_view Key);

// Runs the run of the key. An unknown key, or a run not built yet, raises 0x80040001 from
// "frmMain". A run that ends by an error leaves Busy false, so the window can close.
void StartRun(std::string_view Key, RunContext& Context);

// Replaces the run of a key (tests); an empty function puts the built-in one back.
void ReplaceRun(std::string_view Key, RunFunction Run);

} // namespace Sumvale
