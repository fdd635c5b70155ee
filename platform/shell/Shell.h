// Starting programs and opening targets with the desktop's default action.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::shell {

// Opens a web or mail link, a file or a folder with the desktop's default action (xdg-open).
// True when the opener reported success.
bool ShellOpen(const std::string& target);

// Replaces what ShellOpen runs, so that tests need no desktop; an empty function restores
// xdg-open.
void SetShellOpenHandler(std::function<bool(const std::string&)> handler);

// Starts a program with an argument vector (argv[0] is the program's path), never through a
// shell; the child inherits only the standard descriptors. Returns the process id, or -1.
int Spawn(const std::vector<std::string>& argv);

// Starts a program that runs on by itself: nobody waits for it, and it never stays behind as a
// finished child of this process. `argv[0]` must be a path. True when the program was started.
bool SpawnDetached(const std::vector<std::string>& argv);

// Replaces what SpawnDetached does, so that tests start nothing; an empty function restores it.
void SetSpawnDetachedHandler(std::function<bool(const std::vector<std::string>&)> handler);

// Waits for a started program; its exit status, or -1 when it did not exit normally or the id
// names no process (Spawn's -1 included).
int Wait(int pid);

} // namespace platform::shell
