/*
 * Turns the arguments into an action, the action into a two-part command and the command into a
 * child process whose exit code is passed on. RunLauncher takes these steps in order and leaves
 * before building a command when no switch was given.
 */
#include "spawn/Launcher.h"

#include "platform/core/AsciiText.h"
#include "platform/shell/Shell.h"

namespace Sumvale {

namespace {
constexpr int LaunchFailed = 1;

bool Holds(const std::vector<std::string>& arguments, const char* name) {
    for (const std::string& argument : arguments) {
        if (platform::SameKey(argument, name))
            return true;
    }
    return false;
}

// The command line as the message shows it: the quoted program and the switch.
std::string CommandText(const std::vector<std::string>& command) {
    // Needs both elements, as CleanupCommand supplies them.
    return "\"" + command[0] + "\" " + command[1];
}
} // namespace

SpawnAction ParseSpawnArguments(const std::vector<std::string>& Arguments) {
    if (Holds(Arguments, "/REGSERVER"))
        return SpawnAction::Install;
    return Holds(Arguments, "/UNREGSERVER") ? SpawnAction::Uninstall : SpawnAction::None;
}

std::vector<std::string> CleanupCommand(const std::string& OwnPath, SpawnAction Action) {
    // "/opt/qv/QvSpawn" gives "/opt/qv/". Without a slash, npos + 1 wraps to 0 and the folder is
    // empty.
    const std::string folder = OwnPath.substr(0, OwnPath.rfind('/') + 1);
    // Any action but Install yields "/Uninstall", so None must be sorted out beforehand.
    return {folder + "QvCleanup", Action == SpawnAction::Install ? "/Install" : "/Uninstall"};
}

int RunLauncher(const std::vector<std::string>& Arguments, const std::string& OwnPath,
                const LauncherMessage& Message) {
    const SpawnAction action = ParseSpawnArguments(Arguments);
    if (action == SpawnAction::None)
        return 0;
    if (OwnPath.empty())
        Message("Executable path could not be retrieved.");
    const std::vector<std::string> command = CleanupCommand(OwnPath, action);
    // Only a path names the program: a bare name would be looked up on the search path.
    const int pid =
        command[0].find('/') == std::string::npos ? -1 : platform::shell::Spawn(command);
    if (pid <= 0) {
        Message(CommandText(command) + "\n\nCould not be launched.");
        return LaunchFailed;
    }
    const int status = platform::shell::Wait(pid);
    // A negative status becomes 1; others pass unchanged.
    return status < 0 ? LaunchFailed : status;
}

} // namespace Sumvale
