// The run of each action key: replace nullptr by the run's function once it is built. The
// entries stand apart so that each can change on its own.
#include "sumvale/mainwindow/runs/RunTable.h"

namespace Sumvale {

const RunTableEntry RunTable[RunTableSize] = {

    {"create", "UpdateProgressCreate", UpdateProgressCreate},

    {"createtree", "UpdateProgressCreateTree", UpdateProgressCreateTree},

    {"open", "UpdateProgressOpen", UpdateProgressOpen},

    {"split", "UpdateProgressSplit", UpdateProgressSplit},

    {"combine", "UpdateProgressCombine", UpdateProgressCombine},

};

} // namespace Sumvale
