// Everything below a folder as one listing, so that comparing the listings taken before and
// after an operation shows any change there: each entry's path relative to the folder, its
// kind, and for a file its size and a digest of its bytes, for a symbolic link its target.
// Links are listed, never followed. Header only, and free of the test framework, so that the
// fuzz targets use it too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

namespace platform::testing {

// FNV-1a over the file's bytes: enough to tell changed contents apart in a test.
inline std::string ContentDigest(const std::filesystem::path& File) {
    std::ifstream in(File, std::ios::binary);
    std::uint64_t hash = 14695981039346656037ull;
    for (std::istreambuf_iterator<char> byte(in), end; byte != end; ++byte)
        hash = (hash ^ static_cast<unsigned char>(*byte)) * 1099511628211ull;
    return std::to_string(hash);
}

// Each entry by its path relative to the folder: "folder", "link -> " and its target, or
// "file ", its size and the digest of its bytes.
inline std::map<std::string, std::string> FolderListing(const std::string& Folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> listing;
    std::error_code error;
    for (fs::recursive_directory_iterator it(Folder, error), end; !error && it != end;
         it.increment(error)) {
        const fs::path& path = it->path();
        const fs::file_status status = it->symlink_status();
        std::string& entry = listing[path.lexically_relative(Folder).string()];
        if (fs::is_symlink(status))
            entry = "link -> " + fs::read_symlink(path).string();
        else if (fs::is_directory(status))
            entry = "folder";
        else
            entry = "file " + std::to_string(fs::file_size(path)) + " " + ContentDigest(path);
    }
    return listing;
}

} // namespace platform::testing
