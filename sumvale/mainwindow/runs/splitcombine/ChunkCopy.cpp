/*
 * Opens a run's source file under a shared lock and moves a given number of its bytes to a sink,
 * one buffer at a time. CopyChunks reads on from the descriptor's current position, so successive
 * calls on one RunFile take successive stretches.
 */
#include "sumvale/mainwindow/runs/splitcombine/ChunkCopy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "filesystem/FileAccess.h"

namespace Sumvale {

bool RunFile::OpenForReading(const std::string& Path, std::int64_t& Length) {
    // Any file held before is let go first, so a failed open leaves nothing open.
    Close();
    mFile = QvFileSystem::Descriptor(QvFileSystem::OpenRegularFile(Path, O_RDONLY, LOCK_SH));
    struct stat status {};
    if (!IsOpen() || ::fstat(Descriptor(), &status) != 0) {
        Close();
        return false;
    }
    Length = status.st_size;
    return true;
}

bool RunFile::AtEnd() const {
    char byte = 0;
    // The test consumes the byte it reads, so it belongs after the last copy.
    return QvFileSystem::ReadSome(Descriptor(), &byte, 1) == 0;
}

bool RunFile::ReadStatus(struct stat& Status) const {
    return IsOpen() && ::fstat(Descriptor(), &Status) == 0;
}

CopyEnd CopyChunks(const RunFile& Source, std::int64_t Length, std::size_t ChunkSize,
                   const ChunkSink& Sink, const ChunkStep& AfterChunk) {
    std::vector<char> chunk(std::min<std::int64_t>(Length, static_cast<std::int64_t>(ChunkSize)));
    for (std::int64_t left = Length; left > 0;) {
        // With 70000 bytes and chunks of 32768 the counts are 32768, 32768 and 4464. A Length of 0
        // ends as Done without calling the sink.
        const auto count = static_cast<std::size_t>(
            std::min<std::int64_t>(left, static_cast<std::int64_t>(ChunkSize)));
        if (!QvFileSystem::ReadExactly(Source.Descriptor(), chunk.data(), count) ||
            !Sink(chunk.data(), count))
            return CopyEnd::Failed;
        left -= static_cast<std::int64_t>(count);
        // A cancel after the last chunk still gives Cancelled, although all the bytes were handed
        // on.
        if (!AfterChunk(count))
            return CopyEnd::Cancelled;
    }
    return CopyEnd::Done;
}

} // namespace Sumvale
