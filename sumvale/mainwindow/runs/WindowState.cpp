#include "sumvale/mainwindow/runs/WindowState.h"

namespace Sumvale {

void WindowState::DiscardResults() {
    // Fresh arrays give the memory of a long list back.
    mastrNames = {};
    mastrChecksums = {};
    malngSizes = {};
    malngStatus = {};
    mlngCount = 0;
    mobjResultRows.reset();
}

} // namespace Sumvale
