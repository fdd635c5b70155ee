// How the main window ends, and what it does when the desktop's session manager calls on it.
//   A save request (Qt's commitDataRequest) comes for a checkpoint and for a logout that may yet
//   be cancelled: the settings and the cache's unwritten names are written, and nothing else
//   changes. A run goes on, the cache stays open, and the close rules (refused while busy, hidden
//   to the tray with "M&inimize On Close") still hold, since the program may well go on.
//   Only when the application really quits is a run still going cancelled and the close rules
//   passed; unloading the window then writes the settings and closes the cache.
#pragma once

namespace Sumvale {

struct WindowState;

class Shutdown {
public:
    explicit Shutdown(WindowState& State) : mState(State) {}

    // A save request of the session: the settings and the cache's pending names are written.
    void SaveRequested();
    // The application quits: a run that is busy is told to stop, and from now on a close request
    // is let through whatever the close rules say.
    void Quitting();
    bool PassesCloseRules() const { return mQuitting; }
    // The window unloads: the settings are written and the cache closed (writing what it still
    // holds). Only the first call does anything; false after that.
    bool Unload();

private:
    void SaveSettings() const;

    WindowState& mState;
    bool mQuitting = false;
    bool mUnloaded = false;
};

} // namespace Sumvale
