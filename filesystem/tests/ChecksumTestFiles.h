// Fixtures of the checksum tests: a temporary folder, files of chosen bytes, and md5sum's digest
// of a file to compare with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace QvFileSystem::tests {

// A fresh folder under the temporary folder, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string PathOf(const std::string& name) const { return (mPath / name).string(); }

private:
    std::filesystem::path mPath;
};

// Size bytes of a fixed pseudo-random pattern (the same for the same size).
std::string PatternBytes(std::size_t size);

void WriteFile(const std::string& path, const std::string& bytes);

// The digest md5sum prints for the file, in upper case.
std::string Md5sumOf(const std::string& path);

} // namespace QvFileSystem::tests
