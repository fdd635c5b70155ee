// The shared temporary-folder fixture with the two moves these tests make most: a file whose
// content does not matter, and a folder.
#pragma once

#include <filesystem>
#include <string>

#include "platform/testing/TemporaryFolder.h"

namespace Sumvale::test {

using platform::testing::ReadWholeFile;

class TempFolderTest : public platform::testing::TemporaryFolderTest {
protected:
    std::string WriteFile(const std::string& name, const std::string& bytes = "x") const {
        return TemporaryFolderTest::WriteFile(name, bytes);
    }
    std::string MakeFolder(const std::string& name) const {
        std::filesystem::create_directories(PathOf(name));
        return PathOf(name);
    }
};

} // namespace Sumvale::test
