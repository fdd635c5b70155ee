// A fresh folder under the system's temporary folder for a test, removed with everything in it
// at the end.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::testing {

// The bytes of the file at the path; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

class TemporaryFolder {
public:
    // Raises std::runtime_error when no folder can be made.
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return mPath; }
    // The full path of a name inside the folder.
    std::string PathOf(const std::string& name) const { return mPath + "/" + name; }
    // Writes the bytes exactly as given (line ends included), making the folders on the way;
    // returns the full path.
    std::string WriteFile(const std::string& name, const std::string& bytes) const;
    // The bytes of the file; empty when it cannot be read.
    std::string ReadFile(const std::string& name) const;
    // Every name in a folder, sorted: what a writer left there, temporary files included.
    static std::vector<std::string> NamesIn(const std::string& folder);
    std::vector<std::string> Names() const { return NamesIn(mPath); }

private:
    std::string mPath;
};

// A test whose cases each get a fresh folder, mFolder.
class TemporaryFolderTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return mTemporary.PathOf(name); }
    std::string WriteFile(const std::string& name, const std::string& bytes) const {
        return mTemporary.WriteFile(name, bytes);
    }
    std::string ReadFile(const std::string& name) const { return mTemporary.ReadFile(name); }
    static std::vector<std::string> NamesIn(const std::string& folder) {
        return TemporaryFolder::NamesIn(folder);
    }
    std::vector<std::string> Names() const { return mTemporary.Names(); }

    TemporaryFolder mTemporary;
    const std::string mFolder = mTemporary.Path();
};

} // namespace platform::testing
