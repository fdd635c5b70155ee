/*
 * Keeps one shared pointer to the main window, without owning it, and hands the window out by
 * reference.
 */
#include "sumvale/formhelpers/MainWindowServices.h"

#include "sumvale/model/program/ModelErrors.h"

namespace Sumvale {

namespace {
MainWindowServices* gMainWindow = nullptr;
}

void SetMainWindow(MainWindowServices* window) {
    gMainWindow = window;
}

MainWindowServices& MainWindow() {
    if (!gMainWindow)
        RaiseModelError(sumUnexpectedError);
    return *gMainWindow;
}

} // namespace Sumvale
