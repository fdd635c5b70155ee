/*
 * Finds the run for a key and calls it. The fixed table decides which keys exist, and a map of
 * replacements, empty at first, is looked up before the table's own function is used. Busy is
 * cleared here when a run throws; a run that returns has set it itself.
 */
#include "sumvale/mainwindow/runs/Runs.h"

#include <map>

#include "sumvale/mainwindow/runs/RunTable.h"
#include "sumvale/mainwindow/runs/WindowErrors.h"
#include "sumvale/mainwindow/runs/WizardKeys.h"

namespace Sumvale {

namespace {

std::map<std::string, RunFunction, std::less<>>& Replaced() {
    static std::map<std::string, RunFunction, std::less<>> runs;
    return runs;
}

const RunTableEntry& EntryOf(std::string_view Key) {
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
        // Compared with the count at construction, so a run started while another exception is
        // unwinding (count 1 then and 1 at a normal end) is not taken for a failed one.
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

std::string RunKeyFor(std::string_view Action, bool CreateChosen, bool CreateTreeChosen) {
    // With both options given as chosen, plain Create wins because it is tested first.
    if (Action == ActionKey::Create && CreateChosen)
        return std::string(RunKey::Create);
    if (Action == ActionKey::Create && CreateTreeChosen)
        return std::string(RunKey::CreateTree);
    if (Action == ActionKey::Open || Action == ActionKey::Split || Action == ActionKey::Combine)
        return std::string(Action);
    RaiseUnexpected();
}

std::string RunName(std::string_view Key) {
    return EntryOf(Key).Name;
}

void StartRun(std::string_view Key, RunContext& Context) {
    const RunTableEntry& entry = EntryOf(Key);
    BusyGuard guard(Context.State);
    auto replaced = Replaced().find(Key);
    if (replaced != Replaced().end())
        replaced->second(Context);
    else
        entry.Run(Context);
}

void ReplaceRun(std::string_view Key, RunFunction Run) {
    // Called for its error: an unknown key raises here, before the map is touched.
    EntryOf(Key);
    if (Run)
        Replaced()[std::string(Key)] = std::move(Run);
    else if (auto replaced = Replaced().find(Key); replaced != Replaced().end())
        Replaced().erase(replaced);
}

} // namespace Sumvale
