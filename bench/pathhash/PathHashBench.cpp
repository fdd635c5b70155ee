// Hashes the file named on the command line with PathMD5 (with --crc, PathCRC). Line 1 is the
// digest as md5sum prints it, line 2 the throughput in MB/s (10^6 bytes a second).
#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <string>

#include "filesystem/FileSystemFunctions.h"
#include "platform/core/ComError.h"

using QvFileSystem::FileSystemFunctions;

// Exits with 0 on success, 1 when the file cannot be examined or hashed, and 2 for wrong
// arguments.
int main(int argc, char** argv) {
    // The option counts only in front of a file name; a lone "--crc" is taken as the file to hash.
    const bool crc = argc == 3 && std::string(argv[1]) == "--crc";
    if (argc != 2 && !crc) {
        std::fprintf(stderr, "usage: %s [--crc] <file>\n", argv[0]);
        return 2;
    }
    const std::string path = argv[argc - 1];
    struct stat status {};
    // Supplies the byte count for the throughput and catches a missing file before the clock
    // starts.
    if (stat(path.c_str(), &status) != 0) {
        std::perror(path.c_str());
        return 1;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        const std::string digest =
            crc ? FileSystemFunctions::CRCLongToString(FileSystemFunctions::PathCRC(path).ToLong())
                : FileSystemFunctions::MD5BytesToString(
                      FileSystemFunctions::PathMD5(path).ToByteArray());
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::string lower = digest;
        // Lower case matches md5sum's digits. The cast is needed because tolower is undefined for
        // negative char values.
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::printf("%s  %s\n", lower.c_str(), path.c_str());
        // For example, 500,000,000 bytes in 0.5 s print as 1000.0 MB/s.
        std::printf("%.1f MB/s\n", static_cast<double>(status.st_size) / took.count() / 1e6);
    } catch (const platform::ComError& error) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.Description().c_str());
        return 1;
    }
    return 0;
}
