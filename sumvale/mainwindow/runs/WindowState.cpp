#include "sumvale/mainwindow/runs/WindowState.h"

namespace Sumvale {

void WindowState::DiscardResults() {
    mastrNames.clear();
    mastrChecksums.clear();
    malngSizes.clear();
    malngStatus.clear();
    mlngCount = 0;
}

} // namespace Sumvale
