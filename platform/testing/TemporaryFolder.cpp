/*
 * Makes a uniquely named folder, writes, reads and lists files in it, and deletes the tree on
 * destruction. Names are resolved against the path stored by the constructor, while ReadWholeFile
 * and NamesIn take full paths.
 */
#include "platform/testing/TemporaryFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace platform::testing {

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvtest-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs a writable string, which afterwards holds
    // the real path.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    mPath = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code remove_all reports a failed removal there instead of throwing a
    // filesystem error out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

std::string TemporaryFolder::WriteFile(const std::string& name, const std::string& bytes) const {
    const std::string path = PathOf(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The unnamed stream is closed at the end of this statement, so the bytes are flushed before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string TemporaryFolder::ReadFile(const std::string& name) const {
    return ReadWholeFile(PathOf(name));
}

std::vector<std::string> TemporaryFolder::NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order; sorting lets tests compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace platform::testing
