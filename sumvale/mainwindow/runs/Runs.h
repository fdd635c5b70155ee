// The seam between the progress step and the runs. Entering the step "progress" calls
// StartRun with the key of the chosen action; the run goes on to its end inside that call.
//
// A run is a function of a RunContext: the window's shared state and its view. Each run works in
// a RunFrame (RunFrame.h), which starts and ends it with the same steps as every other run; the
// table of runs by key is RunTable.cpp.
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

// Runs the run of the key. An unknown key raises 0x80040001 from "frmMain". A run that ends by an
// error leaves Busy false, so the window can close.
void StartRun(std::string_view Key, RunContext& Context);

// Replaces the run of a key (tests); an empty function puts the built-in one back.
void ReplaceRun(std::string_view Key, RunFunction Run);

} // namespace Sumvale
