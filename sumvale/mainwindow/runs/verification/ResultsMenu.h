// What the progress page offers after a verification: the results filter's rebuild of the list,
// and the results menu's operations on the files (Move Perfect, Move Corrupt, Delete Corrupt,
// each confirmed in the move list) and its report.
//
// Names from the checksum file are hashed as listed, but a name that is absolute, holds a ".."
// part or leads through a symbolic link is never moved or deleted: the operation says so and
// leaves the file and its row alone, so that a checksum file cannot make the program move or
// delete files outside its base folder. A listed name that is itself a link moves or goes as
// the link.
#pragma once

#include "sumvale/mainwindow/runs/Runs.h"

namespace Sumvale {

// Rebuilds the results list from the results of the last verification under the entry chosen
// in cboProgressFilter; without results the list is emptied.
void RebuildResults(RunContext& Context);

// mnuContextOpenActionMovePerfect, ...MoveCorrupt and ...DeleteCorrupt.
void MovePerfect(RunContext& Context);
void MoveCorrupt(RunContext& Context);
void DeleteCorrupt(RunContext& Context);

// mnuContextOpenActionSaveReport: asks for the file and writes the report.
void SaveReport(RunContext& Context);

} // namespace Sumvale
