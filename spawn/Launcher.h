// QvSpawn's work: an installer's "/REGSERVER" or "/UNREGSERVER" becomes a run of the QvCleanup
// that lies beside the launcher, with "/Install" or "/Uninstall", and the launcher waits for it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Sumvale {

enum class SpawnAction { None, Install, Uninstall };

// "/REGSERVER" anywhere among the arguments installs, else "/UNREGSERVER" uninstalls; each
// switch is a whole argument in any letter case.
SpawnAction ParseSpawnArguments(const std::vector<std::string>& Arguments);

// The argument vector for QvCleanup beside OwnPath (the launcher's own full path).
std::vector<std::string> CleanupCommand(const std::string& OwnPath, SpawnAction Action);

using LauncherMessage = std::function<void(const std::string& Text)>;

// Runs the action and returns the exit code: 0 when there was nothing to do or QvCleanup ended
// with 0; otherwise non-zero, so that an installer sees the failure (QvCleanup's own code, or 1
// when it could not be started or did not end normally). An empty OwnPath (the path could not
// be read) is reported and nothing is started: QvCleanup is never looked for on the search path.
int RunLauncher(const std::vector<std::string>& Arguments, const std::string& OwnPath,
                const LauncherMessage& Message);

} // namespace Sumvale
