/*
 * Measures the UTF-8 byte-order mark that a text may start with, and moves a newly opened stream
 * past it.
 */
#include "sumvale/model/text/ByteOrderMark.h"

#include "filesystem/FileStream.h"

namespace Sumvale {

std::size_t ByteOrderMarkLength(std::string_view Text) {
    return Text.starts_with(Utf8ByteOrderMark) ? Utf8ByteOrderMark.size() : 0;
}

void SkipByteOrderMark(QvFileSystem::FileStream& Stream) {
    const auto start = Stream.ReadChunk(static_cast<std::int64_t>(Utf8ByteOrderMark.size()));
    // Positions count from 1: a mark leads to 4, no mark back to 1.
    Stream.SetPosition(1 + static_cast<std::int64_t>(ByteOrderMarkLength(start->Value())));
}

} // namespace Sumvale
