#include "sumvale/mainwindow/runs/Runs.h"

#include <map>

#include "platform/core/ComError.h"
#include "sumvale/mainwindow/runs/ModelAccess.h"
#include "sumvale/mainwindow/runs/RunTable.h"

namespace Sumvale {

namespace {

std::map<std::string, RunFunction>& Replaced() {
    static std::map<std::string, RunFunction> runs;
    return runs;
}

const RunTableEntry& EntryOf(const std::string& Key) {
    for (const RunTableEntry& entry : RunTable)
        if (Key == entry.Key)
            return entry;
    RaiseUnexpected();
}

// Clears Busy when a run ends by an error, so the window does not refuse to close for good.
class BusyGuard {
public:
    explicit BusyGuard(WindowState& State) : mState(State) {}
    ~BusyGuard() {
        if (std::uncaught_exceptions() > mExceptions)
            mState.Busy = false;
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    WindowState& mState;
    int mExceptions = std::uncaught_exceptions();
};

} // namespace

std::string RunKeyFor(const std::string& Action, bool CreateChosen, bool CreateTreeChosen) {
    if (Action == "create" && CreateChosen)
        return "create";
    if (Action == "create" && CreateTreeChosen)
        return "createtree";
    if (Action == "open" || Action == "split" || Action == "combine")
        return Action;
    RaiseUnexpected();
}

std::string RunName(const std::string& Key) {
    return EntryOf(Key).Name;
}

void StartRun(const std::string& Key, RunContext& Context) {
    const RunTableEntry& entry = EntryOf(Key);
    BusyGuard guard(Context.State);
    auto replaced = Replaced().find(Key);
    if (replaced != Replaced().end())
        replaced->second(Context);
    else if (entry.Run)
        entry.Run(Context);
    else
        platform::RaiseComError(sumUnexpectedError, "frmMain",
                                std::string(entry.Name) + " is not built yet.");
}

void ReplaceRun(const std::string& Key, RunFunction Run) {
    EntryOf(Key);
    if (Run)
        Replaced()[Key] = std::move(Run);
    else
        Replaced().erase(Key);
}

} // namespace Sumvale
