// Text files saved by common Windows editors start with the UTF-8 byte-order mark. It belongs
// to no line, so the readers of checksum files, command files and the cache's index pass over
// it (the cache's own list files keep every byte: a file name may start with the mark).
#pragma once

#include <cstddef>
#include <string_view>

namespace QvFileSystem {
class FileStream;
}

namespace Sumvale {

inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// The length of the byte-order mark that Text starts with: 3, or 0 when it has none.
std::size_t ByteOrderMarkLength(std::string_view Text);

// Moves a stream just opened for reading past a byte-order mark at the start of its file; its
// failures are raised as the stream raises them.
void SkipByteOrderMark(QvFileSystem::FileStream& Stream);

} // namespace Sumvale
