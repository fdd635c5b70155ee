// What may stand under the name of a file the program writes for the user, and what must be
// left of it: a link to a file outside the output's folder, a link to a folder outside, a file
// the user made read-only, and a writable file that the output rule refuses through its test
// hook (where the rights of root, as in CI, would let any write through). A link is replaced by
// the output, never written through; a refused file stays byte for byte and in mode.
#pragma once

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/testing/TemporaryFolder.h"
#include "sumvale/model/files/WholeFileWriter.h"

namespace Sumvale::test {

enum class OutputEntry { LinkToFile, LinkToFolder, ReadOnly, RefusedByHook };

struct OutputEntryCase {
    const char* What;
    OutputEntry Entry;
    bool Replaced; // the output takes the entry's place
};

inline const std::vector<OutputEntryCase>& OutputEntryCases() {
    static const std::vector<OutputEntryCase> cases = {
        {"a link to a file outside", OutputEntry::LinkToFile, true},
        {"a link to a folder outside", OutputEntry::LinkToFolder, true},
        {"a read-only file", OutputEntry::ReadOnly, false},
        {"a file the rule refuses", OutputEntry::RefusedByHook, false},
    };
    return cases;
}

// The outside file and folder the links point to, in a folder of their own.
class OutsideEntries {
public:
    explicit OutsideEntries(std::string Folder) : mFolder(std::move(Folder)) {
        std::filesystem::create_directories(mFolder + "/elsewhere");
        Write(File(), FileBytes, 0640);
        Write(mFolder + "/elsewhere/keep.txt", "kept", 0644);
    }

    std::string File() const { return mFolder + "/notes.txt"; }
    std::string Folder() const { return mFolder + "/elsewhere"; }

    // Puts the entry under Path, in place of whatever stood there.
    void Place(OutputEntry Entry, const std::string& Path) const {
        std::filesystem::remove(Path);
        if (Entry == OutputEntry::LinkToFile)
            std::filesystem::create_symlink(File(), Path);
        else if (Entry == OutputEntry::LinkToFolder)
            std::filesystem::create_directory_symlink(Folder(), Path);
        else if (Entry == OutputEntry::ReadOnly)
            Write(Path, OlderBytes, 0444);
        else {
            Write(Path, OlderBytes, 0644);
            testhooks::FailWholeFile(testhooks::WholeFileFault::Refuse, Path);
        }
    }

    // What stands under Path after the run: the output as a file of its own, or the refused
    // file as it was; the outside file and folder as they were either way.
    void Expect(const OutputEntryCase& Case, const std::string& Path) const {
        ExpectFile(File(), FileBytes, 0640);
        EXPECT_EQ(platform::testing::TemporaryFolder::NamesIn(Folder()),
                  std::vector<std::string>{"keep.txt"});
        ExpectFile(Folder() + "/keep.txt", "kept", 0644);
        ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Path)))
            << Path;
        if (Case.Replaced)
            EXPECT_NE(platform::testing::ReadWholeFile(Path), OlderBytes) << Path;
        else
            ExpectFile(Path, OlderBytes, Case.Entry == OutputEntry::ReadOnly ? 0444 : 0644);
    }

    static constexpr const char* FileBytes = "outside notes\r\n";
    static constexpr const char* OlderBytes = "older file of the user\r\n";

private:
    static void Write(const std::string& Path, const std::string& Bytes, unsigned Mode) {
        std::ofstream(Path, std::ios::binary) << Bytes;
        std::filesystem::permissions(Path, static_cast<std::filesystem::perms>(Mode));
    }
    static void ExpectFile(const std::string& Path, const std::string& Bytes, unsigned Mode) {
        EXPECT_EQ(platform::testing::ReadWholeFile(Path), Bytes) << Path;
        struct stat status {};
        ASSERT_EQ(::stat(Path.c_str(), &status), 0) << Path;
        EXPECT_EQ(status.st_mode & 07777, Mode) << Path;
    }

    std::string mFolder;
};

} // namespace Sumvale::test
