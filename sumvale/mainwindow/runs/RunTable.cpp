// The run of each run key.
#include "sumvale/mainwindow/runs/RunTable.h"

#include "sumvale/mainwindow/runs/WizardKeys.h"

namespace Sumvale {

// EntryOf finds a row by its key, so the order is free. A new run needs RunTableSize raised with
// it; a size above the rows leaves an entry with an empty key and no function.
const RunTableEntry RunTable[RunTableSize] = {
    {RunKey::Create, "UpdateProgressCreate", UpdateProgressCreate},
    {RunKey::CreateTree, "UpdateProgressCreateTree", UpdateProgressCreateTree},
    {RunKey::Open, "UpdateProgressOpen", UpdateProgressOpen},
    {RunKey::Split, "UpdateProgressSplit", UpdateProgressSplit},
    {RunKey::Combine, "UpdateProgressCombine", UpdateProgressCombine},
};

} // namespace Sumvale
