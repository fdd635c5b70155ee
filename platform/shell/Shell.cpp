#include "Shell.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform::shell {

namespace {
std::function<bool(const std::string&)>& OpenHandler() {
    static std::function<bool(const std::string&)> handler;
    return handler;
}
} // namespace

void SetShellOpenHandler(std::function<bool(const std::string&)> handler) {
    OpenHandler() = std::move(handler);
}

bool ShellOpen(const std::string& target) {
    if (OpenHandler())
        return OpenHandler()(target);
    const int pid = Spawn({"xdg-open", target});
    return pid > 0 && Wait(pid) == 0;
}

int Spawn(const std::vector<std::string>& argv) {
    if (argv.empty())
        return -1;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only 0, 1 and 2 pass on: every higher descriptor is closed in the child, however high the
    // descriptor limit is or was when it was opened.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = -1;
    // A bare name is looked up on PATH; a path is used as given.
    const int rc = argv[0].find('/') == std::string::npos
                       ? posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ)
                       : posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int Wait(int pid) {
    // waitpid would take 0 or -1 as "any child" and reap a process someone else waits for.
    if (pid <= 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace platform::shell
