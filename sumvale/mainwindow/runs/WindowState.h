// The main window's state that its runs share: the chosen action, the busy and cancel marks,
// the hash in progress, the byte counters of the whole-run progress bar, the results of the
// last verification, the perfect-file cache and the three settings. The window owns one; a run
// reaches it through its RunContext, so a test can drive a run without the window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sumvale/mainwindow/runs/MainSettings.h"

namespace QvFileSystem {
class FileStatus;
}

namespace Sumvale {

class SmartCache;
class VerificationRows;

struct WindowState {
    // "create" (Create and Create Tree), "open", "split" or "combine"; empty until Next is first
    // pressed on the action page.
    std::string mstrAction;
    // True while any run is going on; every run sets it as one of its first steps and clears it
    // when it ends. The window refuses to close while it is true.
    bool Busy = false;
    // Run-level cancel request: the Close button sets it while any run is busy; every run clears
    // it at its start and tests it before every file (Split and Combine after every chunk too).
    bool mblnCancel = false;
    // The progress object of the current whole-file hash; present only while a Create, Create
    // Tree or verification run is busy. Close calls its Cancel.
    std::shared_ptr<QvFileSystem::FileStatus> mobjFileStatus;
    // Byte counters of the whole-run progress bar, zeroed when the progress step is entered.
    double mdblDoneBytes = 0;
    double mdblTotalBytes = 0;
    // The results of the last verification, discarded when the progress step is left.
    std::vector<std::string> mastrNames;
    std::vector<std::string> mastrChecksums;
    std::vector<std::int64_t> malngSizes;
    std::vector<std::int32_t> malngStatus;
    std::int32_t mlngCount = 0;
    std::string mstrBasePath;
    bool mblnAllPerfect = false;
    // The rows that the results list shows of these results (the list reads them from the
    // arrays above); discarded with them.
    std::shared_ptr<VerificationRows> mobjResultRows;
    // The perfect-file cache of this run of the program (opened at start-up, maybe not open).
    std::shared_ptr<SmartCache> mobjSmartCache;
    // ButtonStyle (1 to 4), Sounds and UseCache; the window applies a new ButtonStyle to its
    // buttons through its own SetButtonStyle.
    MainSettings Settings;

    // Empties the results arrays and sets mlngCount to 0.
    void DiscardResults();
};

} // namespace Sumvale
