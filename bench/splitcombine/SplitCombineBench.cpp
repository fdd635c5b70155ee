// Splitting 1 GiB into 10 pieces with their MD5s, and combining them back with the check, against
// the same work done by the system's tools: `split -n 10` followed by `md5sum` of the pieces,
// and `md5sum` of the pieces followed by `cat` of the pieces into one file. Every figure comes
// from this one run: the file is read once first so the page cache is warm, the two sides take
// turns, and the medians are compared, with the peak memory of each run beside. Fails when the
// split takes more than 1.3 times its tools or the combine (which checks the pieces on every
// core, at most eight) more than 0.7 times.
//
// usage: SplitCombineBench [FOLDER (default: a new folder under /tmp)] [ROUNDS (default 5)]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/PeakMemory.h"
#include "sumvale/mainwindow/runs/Runs.h"
#include "sumvale/mainwindow/runs/tests/RecordingRunView.h"

namespace {

using namespace Sumvale;
// The view the runs' tests drive them through: here letting messages through costs nothing.
using BenchView = Sumvale::test::RecordingRunView;
namespace fs = std::filesystem;

constexpr std::uintmax_t FileSize = std::uintmax_t{1} << 30;

double Seconds(const std::function<void()>& Work) {
    const auto start = std::chrono::steady_clock::now();
    Work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Shell(const std::string& Command) {
    if (std::system(Command.c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", Command.c_str());
        std::exit(2);
    }
}

void Fresh(const fs::path& Folder) {
    fs::remove_all(Folder);
    fs::create_directories(Folder);
}

double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

// One side's run, checked: the run reports success.
void Expect(const BenchView& View, const char* Message) {
    if (View.Messages.size() != 1 || View.MessageTexts()[0] != "64 " + std::string(Message)) {
        std::fprintf(stderr, "the run did not end with \"%s\"\n", Message);
        std::exit(2);
    }
}

} // namespace

int main(int argc, char** argv) {
    const bool ownFolder = argc < 2;
    fs::path work = ownFolder ? fs::path("/tmp") / ("sumvale-bench-" + std::to_string(getpid()))
                              : fs::path(argv[1]);
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    fs::create_directories(work);
    const fs::path source = work / "source";
    const fs::path pieces = work / "pieces";
    const fs::path tools = work / "tools";
    const fs::path joined = work / "joined";
    fs::create_directories(source);
    {
        std::mt19937_64 random(42);
        std::ofstream out(source / "big.bin", std::ios::binary);
        std::vector<std::uint64_t> block(1 << 17);
        for (std::uintmax_t written = 0; written < FileSize; written += block.size() * 8) {
            for (auto& word : block)
                word = random();
            out.write(reinterpret_cast<const char*>(block.data()),
                      static_cast<std::streamsize>(block.size() * 8));
        }
    }
    const std::string big = (source / "big.bin").string();
    Shell("cat '" + big + "' > /dev/null"); // the page cache is warm from here on

    std::vector<double> ourSplit, toolSplit, ourCombine, toolCombine;
    double splitPeak = 0, combinePeak = 0;
    for (int round = 0; round < rounds; ++round) {
        Fresh(pieces);
        bench::PeakSinceLast();
        ourSplit.push_back(Seconds([&] {
            WindowState state;
            BenchView view;
            view.Folder = source.string();
            view.SetText(Controls::txtFile, pieces.string());
            view.SetValue(Controls::optSplitSettingsSize, false);
            view.SetValue(Controls::optSplitSettingsPieces, true);
            view.Items = {{"big.bin", "", true}};
            RunContext context{state, view};
            UpdateProgressSplit(context);
            Expect(view, "Split complete.");
        }));
        splitPeak = std::max(splitPeak, bench::PeakSinceLast());
        Fresh(tools);
        toolSplit.push_back(Seconds([&] {
            Shell("cd '" + tools.string() + "' && split -n 10 -d -a 3 '" + big +
                  "' big.bin. && md5sum big.bin.0* > /dev/null");
        }));
        Fresh(joined);
        bench::PeakSinceLast();
        ourCombine.push_back(Seconds([&] {
            WindowState state;
            BenchView view;
            view.Folder = pieces.string();
            view.SetText(Controls::txtFile, joined.string());
            view.Items = {{"big.bin", "big.bin.md5", true}};
            RunContext context{state, view};
            UpdateProgressCombine(context);
            Expect(view, "Combine complete.");
        }));
        combinePeak = std::max(combinePeak, bench::PeakSinceLast());
        Shell("cmp '" + big + "' '" + (joined / "big.bin").string() + "'");
        Fresh(joined);
        toolCombine.push_back(Seconds([&] {
            Shell("cd '" + tools.string() +
                  "' && md5sum big.bin.0* > /dev/null && cat big.bin.0* > '" +
                  (joined / "big.bin").string() + "'");
        }));
    }
    const double split = Median(ourSplit) / Median(toolSplit);
    const double combine = Median(ourCombine) / Median(toolCombine);
    std::printf("1 GiB, 10 pieces, median of %d rounds, page cache warm\n", rounds);
    std::printf("split run (pieces, MD5s, checksum and batch file): %6.3f s   peak %4.0f MB\n",
                Median(ourSplit), splitPeak);
    std::printf(
        "split -n 10 + md5sum of the pieces:                %6.3f s   ratio %.2f (limit 1.30)\n",
        Median(toolSplit), split);
    std::printf("combine run (join, check every piece):             %6.3f s   peak %4.0f MB\n",
                Median(ourCombine), combinePeak);
    std::printf(
        "md5sum of the pieces + cat of the pieces:          %6.3f s   ratio %.2f (limit 0.70)\n",
        Median(toolCombine), combine);
    if (ownFolder)
        fs::remove_all(work);
    else
        for (const fs::path& folder : {source, pieces, tools, joined})
            fs::remove_all(folder);
    return split <= 1.3 && combine <= 0.7 ? 0 : 1;
}
