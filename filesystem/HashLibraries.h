// The two outside hash libraries, loaded by file name at their first use and kept loaded:
// first from the folder of libQvFileSystem.so, else through the loader's search.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/crc32/QvCRC32.h"
#include "platform/md5/QvMD5.h"

namespace QvFileSystem {

inline constexpr const char* MD5LibraryFile = "libQvMD5.so";
inline constexpr const char* CRC32LibraryFile = "libQvCRC32.so";

struct MD5Functions {
    decltype(&::MD5Init) MD5Init = nullptr;
    decltype(&::MD5Update) MD5Update = nullptr;
    decltype(&::MD5Final) MD5Final = nullptr;
    decltype(&::MD5DuplicateContext) MD5DuplicateContext = nullptr;
};

struct CRC32Functions {
    decltype(&::UpdateCRC) UpdateCRC = nullptr;
};

// The operations of each library; nullptr while it cannot be loaded or lacks one of them.
const MD5Functions* MD5Library();
const CRC32Functions* CRC32Library();

// Hands bytes to an operation that counts them in 32 bits, in runs it can count.
template <typename Feed> void FeedInRuns(const unsigned char* Bytes, std::size_t Count, Feed feed) {
    constexpr std::size_t Longest = std::size_t{1} << 30;
    do {
        const std::size_t run = std::min(Count, Longest);
        feed(Bytes, static_cast<std::uint32_t>(run));
        Bytes += run;
        Count -= run;
    } while (Count != 0);
}

// The text of error 19 for a library file that cannot be used.
std::string MissingLibraryText(const std::string& FileName);

namespace testhooks {
// From now on the library file FileName is looked for under the name Replacement instead, and a
// library already loaded is set aside; an empty Replacement restores the real name. Only while
// nothing hashes.
void ReplaceHashLibraryFile(const std::string& FileName, const std::string& Replacement);
} // namespace testhooks

} // namespace QvFileSystem
