// A fresh temporary folder per test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace Sumvale::test {

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/sumvale-runs-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        mFolder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(mFolder); }

    std::string PathOf(const std::string& name) const { return mFolder + "/" + name; }

    std::string WriteFile(const std::string& name, const std::string& bytes = "x") const {
        std::string path = PathOf(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string MakeFolder(const std::string& name) const {
        std::filesystem::create_directories(PathOf(name));
        return PathOf(name);
    }

    std::string mFolder;
};

} // namespace Sumvale::test
