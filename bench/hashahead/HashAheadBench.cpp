// Hashes the same files with HashAhead on one worker and on the machine's workers, page cache
// warm, and prints the best time of each, the speed-up and the process's peak memory while the
// pool works, for two sets: 1 GiB in 16 files, and 20,000 files of 4 KiB in 100 folders. The
// results of both must be equal. It measures the pool alone, before any run uses it.
//
// Usage: HashAheadBench [rounds (default 3)]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/PeakMemory.h"
#include "sumvale/model/hashing/HashAhead.h"

namespace {

namespace fs = std::filesystem;
using Sumvale::HashAhead;

std::vector<std::string> MakeFiles(const fs::path& Folder, int Folders, int Files,
                                   std::size_t Bytes) {
    std::mt19937_64 random(26);
    std::vector<std::uint64_t> block(Bytes / 8);
    std::vector<std::string> paths;
    for (int folder = 0; folder < Folders; ++folder) {
        fs::create_directories(Folder / std::to_string(folder));
        for (int file = 0; file < Files; ++file) {
            paths.push_back(Folder / std::to_string(folder) / (std::to_string(file) + ".bin"));
            for (auto& word : block)
                word = random();
            std::ofstream(paths.back(), std::ios::binary)
                .write(reinterpret_cast<const char*>(block.data()),
                       static_cast<std::streamsize>(Bytes));
        }
    }
    return paths;
}

struct Timing {
    double Seconds = 1e9;
    double PeakMB = 0;
    std::vector<std::vector<std::uint8_t>> Digests;
};

void HashAll(const std::vector<std::string>& Paths, std::size_t Workers, Timing& Best) {
    bench::PeakSinceLast();
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::vector<std::uint8_t>> digests;
    HashAhead hashing(Paths, Workers);
    while (const std::optional<Sumvale::HashedFile> file = hashing.Next())
        digests.push_back(file->Failed ? std::vector<std::uint8_t>{}
                                       : file->Digest.ToByteArray().Bytes);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    Best.Seconds = std::min(Best.Seconds, took.count());
    Best.PeakMB = std::max(Best.PeakMB, bench::PeakSinceLast());
    Best.Digests = std::move(digests);
}

bool Compare(const char* Name, const std::vector<std::string>& Paths, int Rounds) {
    const std::size_t workers = Sumvale::MachineWorkers();
    Timing one, all;
    for (int round = 0; round < Rounds; ++round) {
        HashAll(Paths, 1, one);
        HashAll(Paths, workers, all);
    }
    std::printf("%-40s 1 worker %7.3f s (peak %3.0f MB), %zu workers %7.3f s (peak %3.0f MB), "
                "speed-up %4.1f\n",
                Name, one.Seconds, one.PeakMB, workers, all.Seconds, all.PeakMB,
                one.Seconds / all.Seconds);
    return one.Digests == all.Digests && one.Digests.size() == Paths.size();
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const fs::path work =
        fs::temp_directory_path() / ("hash-ahead-bench-" + std::to_string(getpid()));
    const auto large = MakeFiles(work / "large", 1, 16, std::size_t{64} << 20);
    const auto small = MakeFiles(work / "small", 100, 200, 4096);
    const bool same = Compare("1 GiB in 16 files", large, rounds) &&
                      Compare("20,000 files of 4 KiB in 100 folders", small, rounds);
    fs::remove_all(work);
    if (!same)
        std::printf("the results of one worker and of all differ\n");
    return same ? 0 : 1;
}
