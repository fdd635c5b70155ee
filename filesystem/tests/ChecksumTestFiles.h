// Fixtures of the checksum tests: a temporary folder, files of chosen bytes, and md5sum's digest
// of a file to compare with.
#pragma once

#include <cstdint>
#include <string>

#include "platform/testing/TemporaryFolder.h"

namespace QvFileSystem::tests {

using platform::testing::TemporaryFolder;

// Size bytes of a fixed pseudo-random pattern (the same for the same size).
std::string PatternBytes(std::size_t size);

void WriteFile(const std::string& path, const std::string& bytes);

// The digest md5sum prints for the file, in upper case.
std::string Md5sumOf(const std::string& path);

} // namespace QvFileSystem::tests
