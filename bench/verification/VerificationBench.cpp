// Times whole verifications in the real main window (offscreen, its results list shown, the
// summary closed as soon as it shows) against "md5sum -c --quiet" over the same checksum file
// and files, page cache warm, in one run, and reports the window process's peak memory:
//
//   large    1 GiB in 16 files                        the run may take 1.1 times md5sum's time
//   small    20,000 files of 4 KiB in 100 folders     1.5 times
//   missing  1,000,000 entries whose files are missing  2 times, and at most 400 MB peak
//
// and two comparisons of the window with itself:
//
//   unbroken  checksum files of 64 and 256 MiB without a line break (a disk image chosen by
//             mistake): the larger is read in at most 4.5 times the smaller's time (linear)
//   cached    the folder of "large" verified a second time, with the perfect-file cache the
//             first verification wrote: at most a fifth of the first one's time
//
// The checksum files of "large" and "small" are written by md5sum. Every round of the window
// runs in a child process of its own, started afresh, so its peak RSS is that verification's,
// and with an empty perfect-file cache, so every listed file is hashed and recorded as a first
// verification does. Rounds alternate the two tools; the best round of each counts.
//
// Usage: VerificationBench [rounds] [large|small|missing|unbroken|cached ...]
// (default: 3 rounds, all five). Exit status 0 when every scenario met its limits.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QTimer>

#include "sumvale/mainwindow/frmMain.h"
#include "sumvale/model/SmartCache.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Scenario {
    const char* Name;
    double TimeLimit;     // times md5sum's
    double MemoryLimitMB; // 0: none
};

const Scenario Scenarios[] = {
    {"large", 1.1, 0},
    {"small", 1.5, 0},
    {"missing", 2.0, 400},
};

double SecondsSince(Clock::time_point Start) {
    return std::chrono::duration<double>(Clock::now() - Start).count();
}

// Runs a program with its output thrown away (or written to OutputFile) in Folder; its exit
// status, -1 when it could not start.
int RunProgram(const std::vector<std::string>& Arguments, const std::string& Folder,
               const std::string& OutputFile = "/dev/null") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, Folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, OutputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : Arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void WriteRandomFile(const std::string& Path, std::size_t Bytes, std::mt19937_64& Random) {
    std::ofstream out(Path, std::ios::binary);
    std::vector<std::uint64_t> block(1 << 16);
    for (std::size_t done = 0; done < Bytes;) {
        for (auto& word : block)
            word = Random();
        const std::size_t count = std::min(Bytes - done, block.size() * sizeof(std::uint64_t));
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(count));
        done += count;
    }
}

// Makes the scenario's files and checksum file in Folder; the checksum file's path.
std::string MakeScenario(const std::string& Name, const std::string& Folder) {
    std::mt19937_64 random(20240704);
    std::filesystem::create_directories(Folder);
    const std::string list = Folder + "/list.md5";
    std::vector<std::string> names;
    if (Name == "large") {
        for (int i = 0; i < 16; ++i) {
            names.push_back("part" + std::to_string(i) + ".bin");
            WriteRandomFile(Folder + "/" + names.back(), std::size_t{64} << 20, random);
        }
    } else if (Name == "small") {
        for (int folder = 0; folder < 100; ++folder) {
            const std::string sub = "folder" + std::to_string(folder);
            std::filesystem::create_directories(Folder + "/" + sub);
            for (int file = 0; file < 200; ++file) {
                names.push_back(sub + "/file" + std::to_string(file) + ".dat");
                WriteRandomFile(Folder + "/" + names.back(), 4096, random);
            }
        }
    } else {
        // As md5sum writes a list of files that have gone since.
        std::ofstream out(list, std::ios::binary);
        const char* hex = "0123456789abcdef";
        for (int i = 0; i < 1000000; ++i) {
            std::string line;
            for (int digit = 0; digit < 32; ++digit)
                line += hex[random() & 15];
            out << line << "  gone/folder" << i % 1000 << "/file" << i << ".dat\n";
        }
        return list;
    }
    std::vector<std::string> command{"md5sum"};
    command.insert(command.end(), names.begin(), names.end());
    if (RunProgram(command, Folder, list) != 0)
        return {};
    return list;
}

std::int64_t ResidentKB(const char* Field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(Field, 0) == 0)
            return std::atoll(line.c_str() + std::strlen(Field));
    return 0;
}

// One verification of the real window in a child process: the seconds from Next to the summary,
// and the child's resident memory after start-up and at its peak.
struct WindowRound {
    double Seconds = -1;
    double BaselineMB = 0;
    double PeakMB = 0;
};

// In the child: verifies the list once with the perfect-file cache in Folder/cache (empty unless
// an earlier round kept it) and writes the figures.
int VerifyInWindow(const std::string& List, const std::string& Folder, int Output, bool KeepCache) {
    int argc = 1;
    char name[] = "VerificationBench";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    Sumvale::frmMain window;
    // The user picks Open and the checksum file on the file page (a checksum file given on the
    // command line would be read whole by the start-up route first).
    if (!window.Load({}))
        return 1;
    window.show();
    window.ChooseAction(Sumvale::ActionChoice::Open);
    window.PressNext();
    window.SetFileText(List);
    window.State().mobjSmartCache = std::make_shared<Sumvale::SmartCache>();
    window.State().mobjSmartCache->OpenDatabase(Folder + "/cache");
    WindowRound round;
    round.BaselineMB = static_cast<double>(ResidentKB("VmRSS:")) / 1024;
    const Clock::time_point start = Clock::now();
    // The summary is closed as soon as it shows; the verification ends there.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (QWidget* summary = QApplication::activeModalWidget()) {
            round.Seconds = SecondsSince(start);
            summary->close();
        }
    });
    watcher.start(1);
    window.PressNext();
    watcher.stop();
    round.PeakMB = static_cast<double>(ResidentKB("VmHWM:")) / 1024;
    window.State().mobjSmartCache.reset(); // writes what is unwritten
    if (!KeepCache)
        std::filesystem::remove_all(Folder + "/cache");
    return ::write(Output, &round, sizeof round) == static_cast<ssize_t>(sizeof round) ? 0 : 1;
}

// Forks the child; false when it did not report a verification that went through.
bool RunChild(const std::string& List, const std::string& Folder, WindowRound& Round,
              bool KeepCache = false) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("XDG_CONFIG_HOME", (Folder + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (Folder + "/data").c_str(), 1);
        ::_exit(VerifyInWindow(List, Folder, pipeEnds[1], KeepCache));
    }
    ::close(pipeEnds[1]);
    const bool reported = ::read(pipeEnds[0], &Round, sizeof Round) == sizeof Round;
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return reported && WIFEXITED(status) && WEXITSTATUS(status) == 0 && Round.Seconds >= 0;
}

bool Measure(const Scenario& What, int Rounds, const std::string& Work) {
    const std::string folder = Work + "/" + What.Name;
    const std::string list = MakeScenario(What.Name, folder);
    if (list.empty()) {
        std::printf("%s: md5sum could not write the checksum file\n", What.Name);
        return false;
    }
    const std::vector<std::string> check{"md5sum", "-c", "--quiet", list};
    RunProgram(check, folder); // reads the files into the page cache
    double bestMd5sum = 1e9;
    double best = 1e9;
    WindowRound peak;
    // Alternating: each tool meets the same state of the machine.
    for (int round = 0; round < Rounds; ++round) {
        const auto start = Clock::now();
        RunProgram(check, folder);
        bestMd5sum = std::min(bestMd5sum, SecondsSince(start));
        WindowRound window;
        if (!RunChild(list, folder, window)) {
            std::printf("%s: the window's verification did not go through\n", What.Name);
            return false;
        }
        best = std::min(best, window.Seconds);
        peak.BaselineMB = window.BaselineMB;
        peak.PeakMB = std::max(peak.PeakMB, window.PeakMB);
    }
    const double ratio = best / bestMd5sum;
    const bool timeMet = ratio <= What.TimeLimit;
    const bool memoryMet = What.MemoryLimitMB == 0 || peak.PeakMB <= What.MemoryLimitMB;
    std::printf("%-8s  md5sum %7.3f s  window %7.3f s  ratio %5.2f (limit %.1f)  "
                "RSS after start-up %5.0f MB, peak %5.0f MB%s  %s\n",
                What.Name, bestMd5sum, best, ratio, What.TimeLimit, peak.BaselineMB, peak.PeakMB,
                What.MemoryLimitMB > 0 ? (memoryMet ? " (limit 400)" : " (over 400)") : "",
                timeMet && memoryMet ? "met" : "NOT MET");
    std::fflush(stdout);
    std::filesystem::remove_all(folder);
    return timeMet && memoryMet;
}

// Bytes without a line break: what a disk image chosen by mistake gives the reader.
void WriteUnbroken(const std::string& Path, std::size_t Bytes, std::mt19937_64& Random) {
    WriteRandomFile(Path, Bytes, Random);
    std::fstream file(Path, std::ios::binary | std::ios::in | std::ios::out);
    std::vector<char> block(1 << 20);
    for (std::size_t done = 0; done < Bytes; done += block.size()) {
        file.seekg(static_cast<std::streamoff>(done));
        file.read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto got = static_cast<std::size_t>(file.gcount());
        for (std::size_t i = 0; i < got; ++i)
            if (block[i] == '\r' || block[i] == '\n')
                block[i] = ' ';
        file.seekp(static_cast<std::streamoff>(done));
        file.write(block.data(), static_cast<std::streamsize>(got));
    }
}

// The best time of the window's verification of List over the rounds; -1 when one failed.
double BestWindowTime(const std::string& List, const std::string& Folder, int Rounds) {
    double best = 1e9;
    for (int round = 0; round < Rounds; ++round) {
        WindowRound window;
        if (!RunChild(List, Folder, window))
            return -1;
        best = std::min(best, window.Seconds);
    }
    return best;
}

bool ReportRatio(const char* Name, const char* First, double FirstSeconds, const char* Second,
                 double SecondSeconds, double Limit) {
    const double ratio = SecondSeconds / FirstSeconds;
    const bool met = FirstSeconds > 0 && SecondSeconds > 0 && ratio <= Limit;
    std::printf("%-8s  %s %7.3f s  %s %7.3f s  ratio %5.2f (limit %.2f)  %s\n", Name, First,
                FirstSeconds, Second, SecondSeconds, ratio, Limit, met ? "met" : "NOT MET");
    std::fflush(stdout);
    return met;
}

bool MeasureUnbroken(int Rounds, const std::string& Work) {
    const std::string folder = Work + "/unbroken";
    std::filesystem::create_directories(folder);
    std::mt19937_64 random(20240704);
    WriteUnbroken(folder + "/small.md5", std::size_t{64} << 20, random);
    WriteUnbroken(folder + "/large.md5", std::size_t{256} << 20, random);
    const double small = BestWindowTime(folder + "/small.md5", folder, Rounds);
    const double large = BestWindowTime(folder + "/large.md5", folder, Rounds);
    std::filesystem::remove_all(folder);
    return ReportRatio("unbroken", "64 MiB", small, "256 MiB", large, 4.5);
}

bool MeasureCached(int Rounds, const std::string& Work) {
    const std::string folder = Work + "/cached";
    const std::string list = MakeScenario("large", folder);
    double first = 1e9;
    double second = 1e9;
    WindowRound warm; // reads the files into the page cache
    bool through = !list.empty() && RunChild(list, folder, warm);
    for (int round = 0; round < Rounds && through; ++round) {
        WindowRound hashed;
        WindowRound answered;
        std::filesystem::remove_all(folder + "/cache");
        through = RunChild(list, folder, hashed, true) && RunChild(list, folder, answered, true);
        first = std::min(first, hashed.Seconds);
        second = std::min(second, answered.Seconds);
    }
    std::filesystem::remove_all(folder);
    if (!through)
        std::printf("cached: the window's verification did not go through\n");
    return through && ReportRatio("cached", "first", first, "second", second, 0.2);
}

struct Comparison {
    const char* Name;
    bool (*Measure)(int Rounds, const std::string& Work);
};

const Comparison Comparisons[] = {{"unbroken", MeasureUnbroken}, {"cached", MeasureCached}};

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::vector<std::string> wanted(argv + std::min(argc, 2), argv + argc);
    char work[] = "/tmp/sumvale-verification-bench-XXXXXX";
    if (!::mkdtemp(work))
        return 2;
    bool met = true;
    for (const Scenario& scenario : Scenarios)
        if (wanted.empty() ||
            std::find(wanted.begin(), wanted.end(), scenario.Name) != wanted.end())
            met = Measure(scenario, rounds, work) && met;
    for (const Comparison& comparison : Comparisons)
        if (wanted.empty() ||
            std::find(wanted.begin(), wanted.end(), comparison.Name) != wanted.end())
            met = comparison.Measure(rounds, work) && met;
    std::filesystem::remove_all(work);
    return met ? 0 : 1;
}
