#include "platform/shell/Shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

extern char** environ;

namespace platform::shell {

namespace {
std::function<bool(const std::string&)>& OpenHandler() {
    static std::function<bool(const std::string&)> handler;
    return handler;
}

std::function<bool(const std::vector<std::string>&)>& DetachedHandler() {
    static std::function<bool(const std::vector<std::string>&)> handler;
    return handler;
}

std::vector<char*> ArgumentPointers(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    return args;
}

// In the grandchild of SpawnDetached: only async-signal-safe calls, since the parent may have
// threads. The report pipe closes itself on a successful exec; a failure writes errno into it.
[[noreturn]] void ExecDetached(char* const* args, int report) {
    if (report > 3)
        close_range(3, static_cast<unsigned>(report) - 1, 0);
    close_range(static_cast<unsigned>(report) + 1, UINT_MAX, 0);
    execve(args[0], args, environ);
    const int error = errno;
    [[maybe_unused]] const auto written = write(report, &error, sizeof error);
    _exit(127);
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
    std::vector<char*> args = ArgumentPointers(argv);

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

void SetSpawnDetachedHandler(std::function<bool(const std::vector<std::string>&)> handler) {
    DetachedHandler() = std::move(handler);
}

bool SpawnDetached(const std::vector<std::string>& argv) {
    if (DetachedHandler())
        return DetachedHandler()(argv);
    if (argv.empty() || argv[0].find('/') == std::string::npos)
        return false;
    std::vector<char*> args = ArgumentPointers(argv);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return false;
    // The middle process exits at once, so the program it starts belongs to no one here and is
    // reaped by the system when it ends.
    const pid_t middle = fork();
    if (middle == 0) {
        close(report[0]);
        const pid_t program = fork();
        if (program == 0)
            ExecDetached(args.data(), report[1]);
        _exit(program < 0 ? 1 : 0);
    }
    close(report[1]);
    const bool forked = middle > 0 && Wait(middle) == 0;
    int error = 0;
    ssize_t got = 0;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    return forked && got == 0;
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
