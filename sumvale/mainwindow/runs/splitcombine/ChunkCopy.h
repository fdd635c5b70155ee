// The files the Split and Combine runs read, and the copy of a run of bytes from one of them in
// chunks, each chunk handed on and followed by the run's own step (progress, window messages,
// the cancel request).
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "filesystem/FileAccess.h"
#include "sumvale/model/files/FileHelpers.h"

namespace Sumvale {

// An open file, closed when dropped.
class RunFile {
public:
    bool IsOpen() const { return mFile.IsOpen(); }
    int Descriptor() const { return mFile.Get(); }
    // Opens a regular file for reading, shared with other readers (a file that a writer holds
    // is refused), and takes its length.
    bool OpenForReading(const std::string& Path, std::int64_t& Length);
    // True when nothing more can be read (a failed read counts as more).
    bool AtEnd() const;
    // The open file's status now (its length, modification time and identity); false when it
    // cannot be read.
    bool ReadStatus(struct stat& Status) const;
    // True when the file was closed without an error (or was not open).
    bool Close() { return mFile.Close(); }

private:
    QvFileSystem::Descriptor mFile;
};

enum class CopyEnd { Done, Failed, Cancelled };

// Receives one chunk; false when it could not take it.
using ChunkSink = std::function<bool(const char* Bytes, std::size_t Count)>;
// Runs after a chunk was taken; false asks the copy to stop as cancelled.
using ChunkStep = std::function<bool(std::size_t Count)>;

// Copies the next Length bytes of Source in chunks of ChunkSize bytes, the last one shorter
// (never an empty one). A source that ends early, cannot be read, or a sink that refuses ends
// the copy as Failed.
CopyEnd CopyChunks(const RunFile& Source, std::int64_t Length, std::size_t ChunkSize,
                   const ChunkSink& Sink, const ChunkStep& AfterChunk);

} // namespace Sumvale
