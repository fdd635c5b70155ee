// Reads a checksum file of 1,000,000 lines in the md5sum layout through MD5ListItems::OpenFile
// and lets "md5sum -c --status" check the same file, in one run. None of the listed files
// exists, so md5sum does little but parse. Usage: ChecksumListBench [lines] [rounds]
// Exit status 0 when the targets are met: the list reader takes at most a quarter of md5sum's
// time (best round of each), and this process's peak memory (resident) stays within two and a
// half times the file's size.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sumvale/model/checksums/MD5ListItems.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Lower-case digits, two blanks, an absolute name that does not exist: "md5sum" writes this.
void WriteChecksumFile(const std::string& path, long lines) {
    std::ofstream out(path, std::ios::binary);
    const char* hex = "0123456789abcdef";
    std::string line;
    unsigned state = 12345;
    for (long i = 0; i < lines; ++i) {
        line.clear();
        for (int d = 0; d < 32; ++d) {
            state = state * 1103515245u + 12345u;
            line += hex[(state >> 16) & 15];
        }
        line += "  /nonexistent-sumvale-bench/folder " + std::to_string(i % 100) + "/file" +
                std::to_string(i) + ".bin\n";
        out << line;
    }
}

// Runs "md5sum -c --status path" with its output thrown away; its wall time in seconds.
double TimeMd5sum(const std::string& path, int& status) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args{"md5sum", "-c", "--status", path};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    auto start = Clock::now();
    pid_t pid = -1;
    if (posix_spawnp(&pid, "md5sum", &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        status = -1;
        return -1;
    }
    ::waitpid(pid, &status, 0);
    double seconds = SecondsSince(start);
    posix_spawn_file_actions_destroy(&actions);
    return seconds;
}

// The most memory this process has held so far, in bytes.
double PeakResidentBytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

constexpr double TimeTarget = 0.25;
constexpr double MemoryTarget = 2.5;

} // namespace

int main(int argc, char** argv) {
    long lines = argc > 1 ? std::atol(argv[1]) : 1000000;
    int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    char folder[] = "/tmp/sumvale-bench-XXXXXX";
    if (!::mkdtemp(folder))
        return 2;
    std::string path = std::string(folder) + "/list.md5";
    WriteChecksumFile(path, lines);
    const auto fileBytes = static_cast<double>(std::filesystem::file_size(path));
    std::printf("checksum file: %ld lines, %.0f bytes\n", lines, fileBytes);

    double bestList = 1e9;
    double bestMd5sum = 1e9;
    for (int round = 1; round <= rounds; ++round) {
        auto start = Clock::now();
        {
            Sumvale::MD5ListItems list;
            bool ok = list.OpenFile(path);
            double seconds = SecondsSince(start);
            if (!ok || list.Count() != lines) {
                std::printf("OpenFile failed (%d items)\n", list.Count());
                return 2;
            }
            bestList = std::min(bestList, seconds);
            std::printf("round %d: MD5ListItems.OpenFile %.3f s", round, seconds);
        }
        int status = 0;
        double seconds = TimeMd5sum(path, status);
        if (seconds < 0) {
            std::printf("\nmd5sum could not be started\n");
            return 2;
        }
        bestMd5sum = std::min(bestMd5sum, seconds);
        std::printf(", md5sum -c --status %.3f s (exit %d)\n", seconds, WEXITSTATUS(status));
    }
    std::filesystem::remove_all(folder);
    const double timeRatio = bestList / bestMd5sum;
    const double memoryRatio = PeakResidentBytes() / fileBytes;
    std::printf("best: OpenFile %.3f s, md5sum %.3f s, time ratio %.2f (target %.2f)\n", bestList,
                bestMd5sum, timeRatio, TimeTarget);
    std::printf("peak memory %.1f MB, %.2f times the file (target %.2f)\n",
                PeakResidentBytes() / 1e6, memoryRatio, MemoryTarget);
    return timeRatio <= TimeTarget && memoryRatio <= MemoryTarget ? 0 : 1;
}
