// Times whole verifications in the real main window (offscreen, its results list shown, the
// summary closed as soon as it shows) against "md5sum -c --quiet" over the same checksum file
// and files, page cache warm, in one run, with the peak memory of each side beside its time:
//
//   large    1 GiB in 16 files                          0.3 times md5sum's time, and 1.1 times
//                                                       the parallel pipeline's (see below)
//   small    20,000 files of 4 KiB in 100 folders       0.5 times
//   single   one file of 1 GiB                          1.05 times (one file stays on one core)
//   mixed    3,000 files of 10 bytes to 40 MiB in
//            1,200 folders                              0.5 times
//   missing  1,000,000 entries whose files are missing  2 times, and at most 400 MB peak
//   many     200,000 files of 1 KiB in 20,000 folders   0.8 times, and 4 times the parallel
//                                                       pipeline's with one list a worker
//   folders  2,500 and 10,000 folders holding one file of 4 KiB each: the verification with an
//            empty perfect-file cache at most 3 times md5sum's time, the 10,000 at most 5 times
//            the 2,500 (the cost grows with the files, not the folders), and a second
//            verification over the cache the first one filled at most the first one's time
//
// and two comparisons of the window with itself:
//
//   unbroken  checksum files of 64 and 256 MiB without a line break (a disk image chosen by
//             mistake): the larger is read in at most 4.5 times the smaller's time (linear)
//   cached    the folder of "large" verified a second time, with the perfect-file cache the
//             first verification wrote: at most a fifth of the first one's time
//
// The parallel pipeline is the fairest shell equivalent of a verification on every core: the
// checksum file cut into lists of k entries, checked by "xargs -P <workers> -n 1 md5sum -c
// --quiet" with as many workers as the program uses, k chosen so that each worker gets about
// eight lists (one entry a list for "large"; for "many", one list a worker). It is timed for
// large, small, mixed and many.
//
// The checksum files of all but "missing" are written by md5sum. Every round of the window runs
// in a child process of its own, started afresh, so its peak RSS is that verification's, and with
// an empty perfect-file cache (but for the second verification of "folders"), so every listed
// file is hashed and recorded as a first verification does. Rounds alternate the tools; the best
// round of each counts.
//
// Usage: VerificationBench [rounds]
//        [large|small|single|mixed|missing|many|folders|unbroken|cached ...]
//        (default: 3 rounds, every scenario; VERIFICATION_BENCH_DATA=folder keeps the files of
//        the scenarios timed against md5sum there between runs)
// Exit status 0 when every scenario met its limits.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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
#include "sumvale/model/cache/SmartCache.h"
#include "sumvale/model/hashing/WorkerThreads.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Scenario {
    const char* Name;
    double TimeLimit;               // times md5sum's
    bool Parallel;                  // timed against the parallel pipeline too
    double ParallelLimit;           // times the pipeline's; 0: none
    double MemoryLimitMB;           // 0: none
    std::size_t ListsPerWorker = 8; // the parallel pipeline's
};

const Scenario Scenarios[] = {
    {"large", 0.3, true, 1.1, 0}, {"small", 0.5, true, 0, 0},      {"single", 1.05, false, 0, 0},
    {"mixed", 0.5, true, 0, 0},   {"missing", 2.0, false, 0, 400}, {"many", 0.8, true, 4, 0, 1},
};

double SecondsSince(Clock::time_point Start) {
    return std::chrono::duration<double>(Clock::now() - Start).count();
}

// A program's time and the peak resident memory of it and the children it waited for.
struct ToolRound {
    double Seconds = 1e9;
    double PeakMB = 0;
    void KeepBest(const ToolRound& Other) {
        Seconds = std::min(Seconds, Other.Seconds);
        PeakMB = std::max(PeakMB, Other.PeakMB);
    }
};

// Runs a program with its output thrown away (or written to OutputFile) in Folder; its exit
// status, -1 when it could not start.
int RunProgram(const std::vector<std::string>& Arguments, const std::string& Folder,
               const std::string& OutputFile = "/dev/null", ToolRound* Round = nullptr) {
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
    const Clock::time_point start = Clock::now();
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (Round != nullptr)
        *Round = {SecondsSince(start), static_cast<double>(usage.ru_maxrss) / 1024};
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ToolRound TimeProgram(const std::vector<std::string>& Arguments, const std::string& Folder) {
    ToolRound round;
    RunProgram(Arguments, Folder, "/dev/null", &round);
    return round;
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

// A size from a few bytes to tens of MiB, as a tree of documents, pictures and programs has
// them: most small, a few large.
std::size_t MixedSize(std::mt19937_64& Random) {
    const auto between = [&](double Low, double High) {
        const double share = std::uniform_real_distribution<double>(0, 1)(Random);
        return static_cast<std::size_t>(std::exp(std::log(Low) + share * std::log(High / Low)));
    };
    const int kind = static_cast<int>(Random() % 100);
    if (kind < 85)
        return between(10, 64 << 10);
    return kind < 98 ? between(64 << 10, 4 << 20) : between(4 << 20, 40 << 20);
}

// The files of a scenario, made in Folder: their names, relative to it.
std::vector<std::string> MakeFiles(const std::string& Name, const std::string& Folder) {
    std::mt19937_64 random(20240704);
    std::vector<std::string> names;
    const auto add = [&](const std::string& Sub, const std::string& File, std::size_t Bytes) {
        std::filesystem::create_directories(Folder + "/" + Sub);
        names.push_back(Sub + "/" + File);
        WriteRandomFile(Folder + "/" + names.back(), Bytes, random);
    };
    if (Name == "large") {
        for (int i = 0; i < 16; ++i)
            add("parts", "part" + std::to_string(i) + ".bin", std::size_t{64} << 20);
    } else if (Name == "single") {
        add("one", "whole.bin", std::size_t{1} << 30);
    } else if (Name == "small") {
        for (int folder = 0; folder < 100; ++folder)
            for (int file = 0; file < 200; ++file)
                add("folder" + std::to_string(folder), "file" + std::to_string(file) + ".dat",
                    4096);
    } else if (Name == "mixed") {
        for (int file = 0; file < 3000; ++file)
            add("top" + std::to_string(file % 30) + "/folder" + std::to_string(file % 1200),
                "file" + std::to_string(file) + ".dat", MixedSize(random));
    } else if (Name == "many") {
        for (int folder = 0; folder < 20000; ++folder)
            for (int file = 0; file < 10; ++file)
                add("part" + std::to_string(folder / 200) + "/folder" + std::to_string(folder),
                    "file" + std::to_string(file) + ".dat", 1024);
    } else if (Name.starts_with("folders")) {
        const int count = std::atoi(Name.c_str() + 7);
        for (int folder = 0; folder < count; ++folder)
            add("album" + std::to_string(folder / 100) + "/folder" + std::to_string(folder),
                "file.dat", 4096);
    }
    return names;
}

// Makes the scenario's files and checksum file in Folder; the checksum file's path.
std::string MakeScenario(const std::string& Name, const std::string& Folder) {
    std::filesystem::create_directories(Folder);
    const std::string list = Folder + "/list.md5";
    if (Name == "missing") {
        // As md5sum writes a list of files that have gone since.
        std::mt19937_64 random(20240704);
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
    // The names go to md5sum through xargs, in their order: more of them than one command line
    // holds.
    const std::string nameList = Folder + "/names";
    {
        std::ofstream out(nameList, std::ios::binary);
        for (const std::string& name : MakeFiles(Name, Folder))
            out << name << '\0';
    }
    const bool written = RunProgram({"xargs", "-0", "-a", nameList, "md5sum"}, Folder, list) == 0;
    std::filesystem::remove(nameList);
    return written ? list : std::string();
}

// Cuts the checksum file into lists of k entries each, about ListsPerWorker for each worker, in
// Folder/lists, named in a file of names; the pipeline that checks them on every core, run in
// Folder.
std::vector<std::string> ParallelPipeline(const std::string& List, const std::string& Folder,
                                          std::size_t ListsPerWorker) {
    std::vector<std::string> lines;
    std::ifstream in(List, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const std::size_t workers = Sumvale::MachineWorkers();
    const std::size_t perList = std::max<std::size_t>(
        1, (lines.size() + workers * ListsPerWorker - 1) / (workers * ListsPerWorker));
    const std::string lists = Folder + "/lists";
    std::filesystem::create_directories(lists);
    std::ofstream names(lists + "/names");
    for (std::size_t first = 0; first < lines.size(); first += perList) {
        const std::string part = lists + "/" + std::to_string(first) + ".md5";
        std::ofstream out(part, std::ios::binary);
        for (std::size_t i = first; i < std::min(lines.size(), first + perList); ++i)
            out << lines[i] << '\n';
        names << part << '\n';
    }
    return {"xargs", "-a", lists + "/names", "-P", std::to_string(workers),
            "-n",    "1",  "md5sum",         "-c", "--quiet"};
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

// In the child: verifies the list once with the perfect-file cache in Folder/cache and writes
// the figures.
int VerifyInWindow(const std::string& List, const std::string& Folder, int Output) {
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
    return ::write(Output, &round, sizeof round) == static_cast<ssize_t>(sizeof round) ? 0 : 1;
}

// Forks the child; false when it did not report a verification that went through. The perfect-
// file cache is emptied afterwards unless KeepCache.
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
        ::_exit(VerifyInWindow(List, Folder, pipeEnds[1]));
    }
    ::close(pipeEnds[1]);
    const bool reported = ::read(pipeEnds[0], &Round, sizeof Round) == sizeof Round;
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!KeepCache)
        std::filesystem::remove_all(Folder + "/cache");
    return reported && WIFEXITED(status) && WEXITSTATUS(status) == 0 && Round.Seconds >= 0;
}

// The best round of the window's verifications, and its peak memory.
struct WindowBest {
    double Seconds = 1e9;
    WindowRound Peak;
    bool Failed = false;
    void Add(const std::string& List, const std::string& Folder, bool KeepCache = false) {
        WindowRound round;
        if (!RunChild(List, Folder, round, KeepCache)) {
            Failed = true;
            return;
        }
        Seconds = std::min(Seconds, round.Seconds);
        Peak.BaselineMB = round.BaselineMB;
        Peak.PeakMB = std::max(Peak.PeakMB, round.PeakMB);
    }
};

bool Within(double Ratio, double Limit) {
    return Limit == 0 || Ratio <= Limit;
}

void PrintTool(const char* Name, const ToolRound& Tool) {
    std::printf("          %-8s %7.3f s  peak %5.0f MB\n", Name, Tool.Seconds, Tool.PeakMB);
}

// The folder named by VERIFICATION_BENCH_DATA, where the files of large, small, single, mixed,
// missing and many are made once and kept for the next run (for profiling); null: none.
const char* KeptData() {
    return std::getenv("VERIFICATION_BENCH_DATA");
}

bool Measure(const Scenario& What, int Rounds, const std::string& Work) {
    const std::string folder = Work + "/" + What.Name;
    const bool kept = KeptData() != nullptr && std::filesystem::exists(folder + "/list.md5");
    const std::string list = kept ? folder + "/list.md5" : MakeScenario(What.Name, folder);
    if (list.empty()) {
        std::printf("%s: md5sum could not write the checksum file\n", What.Name);
        return false;
    }
    const std::vector<std::string> check{"md5sum", "-c", "--quiet", list};
    const std::vector<std::string> parallel =
        What.Parallel ? ParallelPipeline(list, folder, What.ListsPerWorker)
                      : std::vector<std::string>{};
    RunProgram(check, folder); // reads the files into the page cache
    ToolRound md5sum, pipeline;
    WindowBest window;
    // Alternating: each tool meets the same state of the machine.
    for (int round = 0; round < Rounds && !window.Failed; ++round) {
        md5sum.KeepBest(TimeProgram(check, folder));
        if (What.Parallel)
            pipeline.KeepBest(TimeProgram(parallel, folder));
        window.Add(list, folder);
    }
    if (window.Failed) {
        std::printf("%s: the window's verification did not go through\n", What.Name);
        return false;
    }
    const double ratio = window.Seconds / md5sum.Seconds;
    const double parallelRatio = What.Parallel ? window.Seconds / pipeline.Seconds : 0;
    const bool met = Within(ratio, What.TimeLimit) &&
                     (!What.Parallel || Within(parallelRatio, What.ParallelLimit)) &&
                     Within(window.Peak.PeakMB, What.MemoryLimitMB);
    std::printf("%-8s  window %7.3f s  RSS after start-up %5.0f MB, peak %5.0f MB%s\n", What.Name,
                window.Seconds, window.Peak.BaselineMB, window.Peak.PeakMB,
                What.MemoryLimitMB > 0 ? " (limit 400)" : "");
    PrintTool("md5sum", md5sum);
    std::printf("          ratio to md5sum %5.2f (limit %.2f)\n", ratio, What.TimeLimit);
    if (What.Parallel) {
        PrintTool("xargs -P", pipeline);
        std::printf("          ratio to the parallel pipeline %5.2f", parallelRatio);
        if (What.ParallelLimit > 0)
            std::printf(" (limit %.1f)", What.ParallelLimit);
        std::printf("\n");
    }
    std::printf("          %s\n", met ? "met" : "NOT MET");
    std::fflush(stdout);
    if (KeptData() == nullptr)
        std::filesystem::remove_all(folder);
    return met;
}

// The first verification of one tree of folders (empty cache), the second (the cache it filled),
// and md5sum over the same tree.
struct FolderFigures {
    ToolRound Md5sum;
    WindowBest First;
    WindowBest Second;
};

bool MeasureFolders(int Rounds, const std::string& Work) {
    const int counts[] = {2500, 10000};
    FolderFigures figures[2];
    std::string lists[2], folders[2];
    for (int i = 0; i < 2; ++i) {
        folders[i] = Work + "/folders" + std::to_string(counts[i]);
        lists[i] = MakeScenario("folders" + std::to_string(counts[i]), folders[i]);
        if (lists[i].empty())
            return false;
        RunProgram({"md5sum", "-c", "--quiet", lists[i]}, folders[i]);
    }
    bool failed = false;
    for (int round = 0; round < Rounds && !failed; ++round) {
        for (int i = 0; i < 2; ++i) {
            FolderFigures& tree = figures[i];
            tree.Md5sum.KeepBest(TimeProgram({"md5sum", "-c", "--quiet", lists[i]}, folders[i]));
            tree.First.Add(lists[i], folders[i], true);
            tree.Second.Add(lists[i], folders[i]);
            failed = failed || tree.First.Failed || tree.Second.Failed;
        }
    }
    for (const std::string& folder : folders)
        std::filesystem::remove_all(folder);
    if (failed) {
        std::printf("folders: the window's verification did not go through\n");
        return false;
    }
    bool met = true;
    for (int i = 0; i < 2; ++i) {
        const FolderFigures& tree = figures[i];
        const double first = tree.First.Seconds / tree.Md5sum.Seconds;
        const double second = tree.Second.Seconds / tree.First.Seconds;
        met = met && first <= 3 && second <= 1;
        std::printf("folders %d, one file of 4 KiB each\n", counts[i]);
        PrintTool("md5sum", tree.Md5sum);
        std::printf("          empty cache  %7.3f s  peak %5.0f MB  ratio to md5sum %5.2f "
                    "(limit 3)\n",
                    tree.First.Seconds, tree.First.Peak.PeakMB, first);
        std::printf("          filled cache %7.3f s  peak %5.0f MB  ratio to the first %5.2f "
                    "(limit 1)\n",
                    tree.Second.Seconds, tree.Second.Peak.PeakMB, second);
    }
    const double growth = figures[1].First.Seconds / figures[0].First.Seconds;
    const double filledGrowth = figures[1].Second.Seconds / figures[0].Second.Seconds;
    met = met && growth <= 5 && filledGrowth <= 5;
    std::printf("folders   10,000 against 2,500: empty cache %5.2f, filled cache %5.2f times "
                "(limit 5, linear: 4)\n          %s\n",
                growth, filledGrowth, met ? "met" : "NOT MET");
    std::fflush(stdout);
    return met;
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

bool ReportRatio(const char* Name, const char* First, const WindowBest& FirstRun,
                 const char* Second, const WindowBest& SecondRun, double Limit) {
    const double ratio = SecondRun.Seconds / FirstRun.Seconds;
    const bool met = !FirstRun.Failed && !SecondRun.Failed && ratio <= Limit;
    std::printf("%-8s  %s %7.3f s  %s %7.3f s  ratio %5.2f (limit %.2f)  %s\n", Name, First,
                FirstRun.Seconds, Second, SecondRun.Seconds, ratio, Limit, met ? "met" : "NOT MET");
    std::fflush(stdout);
    return met;
}

bool MeasureUnbroken(int Rounds, const std::string& Work) {
    const std::string folder = Work + "/unbroken";
    std::filesystem::create_directories(folder);
    std::mt19937_64 random(20240704);
    WriteUnbroken(folder + "/small.md5", std::size_t{64} << 20, random);
    WriteUnbroken(folder + "/large.md5", std::size_t{256} << 20, random);
    WindowBest small;
    WindowBest large;
    for (int round = 0; round < Rounds; ++round) {
        small.Add(folder + "/small.md5", folder);
        large.Add(folder + "/large.md5", folder);
    }
    std::filesystem::remove_all(folder);
    return ReportRatio("unbroken", "64 MiB", small, "256 MiB", large, 4.5);
}

bool MeasureCached(int Rounds, const std::string& Work) {
    const std::string folder = Work + "/cached";
    const std::string list = MakeScenario("large", folder);
    if (list.empty())
        return false;
    WindowBest warm; // reads the files into the page cache
    warm.Add(list, folder);
    WindowBest first;
    WindowBest second;
    for (int round = 0; round < Rounds; ++round) {
        first.Add(list, folder, true);
        second.Add(list, folder);
    }
    std::filesystem::remove_all(folder);
    return ReportRatio("cached", "first", first, "second", second, 0.2);
}

bool Wanted(const std::vector<std::string>& Names, const std::string& Name) {
    return Names.empty() || std::find(Names.begin(), Names.end(), Name) != Names.end();
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::vector<std::string> wanted(argv + std::min(argc, 2), argv + argc);
    char made[] = "/tmp/sumvale-verification-bench-XXXXXX";
    const char* folder = KeptData() != nullptr ? KeptData() : ::mkdtemp(made);
    if (folder == nullptr)
        return 2;
    const std::string work = folder;
    std::printf("%zu workers (the program's and the pipeline's), best of %d rounds, page cache "
                "warm\n",
                Sumvale::MachineWorkers(), rounds);
    bool met = true;
    for (const Scenario& scenario : Scenarios)
        if (Wanted(wanted, scenario.Name))
            met = Measure(scenario, rounds, work) && met;
    if (Wanted(wanted, "folders"))
        met = MeasureFolders(rounds, work) && met;
    if (Wanted(wanted, "unbroken"))
        met = MeasureUnbroken(rounds, work) && met;
    if (Wanted(wanted, "cached"))
        met = MeasureCached(rounds, work) && met;
    if (KeptData() == nullptr)
        std::filesystem::remove_all(work);
    return met ? 0 : 1;
}
