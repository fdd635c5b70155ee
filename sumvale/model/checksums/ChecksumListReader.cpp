#include "sumvale/model/checksums/ChecksumListReader.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <system_error>
#include <utility>
#include <vector>

#include "filesystem/FileStream.h"
#include "sumvale/model/checksums/ChecksumLines.h"
#include "sumvale/model/hashing/WorkerThreads.h"

namespace Sumvale {

namespace {

constexpr std::int64_t UsualChunkBytes = std::int64_t{1} << 20;

std::atomic<std::int64_t>& ForcedChunkBytes() {
    static std::atomic<std::int64_t> bytes{0};
    return bytes;
}

std::int64_t ChunkBytes() {
    const std::int64_t forced = ForcedChunkBytes().load();
    return forced > 0 ? forced : UsualChunkBytes;
}

// Whole lines of the file, the start of the first one cut off by the chunk before, read into a
// detector of their own on some thread.
struct Piece {
    std::string Head; // the start of a line that the chunks before cut off
    std::string Bytes;
    bool FileStart = false;
    MD5LineDetector Detector;
    std::vector<std::string> Comments;
};

// Reads the file's chunks as they come in batches: the pieces of a batch on several threads
// while the next batch is read from the file, their lines joined in file order.
class PieceReader {
public:
    PieceReader(MD5LineDetector& Detector, const std::function<void(std::string_view)>& Comment)
        : mDetector(Detector), mComment(Comment), mKeepComments(static_cast<bool>(Comment)),
          mBatch(MachineWorkers()) {}

    // The next chunk of the file; Last: the file ends with it.
    void Add(const std::string& Chunk, bool Last) {
        const auto cut = std::find_if(Chunk.rbegin(), Chunk.rend(),
                                      [](char c) { return c == '\r' || c == '\n'; });
        const std::size_t lines =
            Last ? Chunk.size() : static_cast<std::size_t>(Chunk.rend() - cut);
        if (lines == 0 && !Last)
            return Hold(Chunk);
        Piece& piece = mPieces.emplace_back();
        piece.Head.swap(mHead);
        piece.Bytes.assign(Chunk, 0, lines);
        piece.FileStart = std::exchange(mFileStart, false);
        piece.Detector.SetAutoAssume(mDetector.AutoAssume());
        piece.Detector.SetDefaultIsSumOnLeft(mDetector.DefaultIsSumOnLeft());
        Hold(std::string_view(Chunk).substr(lines));
        if (mPieces.size() >= mBatch)
            StartBatch();
    }

    // Every piece read and joined (the line the last chunk cut off is left out).
    void Finish() {
        JoinBatch();
        mReading.swap(mPieces);
        ReadBatch();
        JoinBatch();
    }

private:
    // The batch read so far goes to the worker threads once the one before is joined.
    void StartBatch() {
        JoinBatch();
        mReading.swap(mPieces);
        try {
            mRead = std::async(std::launch::async, [this] { ReadBatch(); });
        } catch (const std::system_error&) {
            ReadBatch(); // no thread to spare: this one takes part
        }
    }

    void ReadBatch() {
        ForEachOnWorkers(mReading.size(), 1, [this](std::size_t At) { Read(mReading[At]); });
    }

    void JoinBatch() {
        if (mRead.valid())
            mRead.get();
        for (Piece& piece : mReading) {
            for (const std::string& comment : piece.Comments)
                mComment(comment);
            mDetector.Append(std::move(piece.Detector));
        }
        mReading.clear();
    }

    // Keeps the start of a line that goes on in the next chunk; of one already too long, no
    // more than shows it so.
    void Hold(std::string_view Part) {
        constexpr std::size_t TooLong = ChecksumLineLimit + 1;
        mHead.append(Part.substr(0, TooLong - std::min(mHead.size(), TooLong)));
    }

    void Read(Piece& Part) const {
        ChecksumLineSplitter lines(
            [&](const ChecksumLine& line) {
                switch (line.Kind) {
                case ChecksumLineKind::Comment:
                    if (mKeepComments)
                        Part.Comments.emplace_back(line.Text);
                    break;
                case ChecksumLineKind::Entry:
                    Part.Detector.Add(line.Text);
                    break;
                case ChecksumLineKind::Invalid:
                    Part.Detector.Add({}); // a line of nothing fits no form: one invalid entry
                    break;
                }
            },
            Part.FileStart);
        lines.Feed(Part.Head);
        lines.Feed(Part.Bytes);
        lines.Finish();
        std::string().swap(Part.Bytes); // held by a batch no longer than needed
    }

    MD5LineDetector& mDetector;
    const std::function<void(std::string_view)>& mComment;
    const bool mKeepComments;
    const std::size_t mBatch;    // a chunk for each worker thread
    std::vector<Piece> mPieces;  // read from the file, not yet handed on
    std::vector<Piece> mReading; // being read into lines
    std::string mHead;
    bool mFileStart = true;
    std::future<void> mRead; // last: a failure waits for the batch it reads before the rest goes
};

} // namespace

bool ReadChecksumList(const std::string& Path, MD5LineDetector& Detector,
                      const std::function<void(std::string_view)>& Comment,
                      const std::function<bool()>& Between) {
    PieceReader pieces(Detector, Comment);
    QvFileSystem::FileStream stream;
    stream.OpenReadStream(Path);
    bool whole = true;
    while (!stream.EndOfStream()) {
        const std::string& chunk = stream.ReadChunk(ChunkBytes())->Value();
        pieces.Add(chunk, stream.EndOfStream());
        if (Between && !stream.EndOfStream() && !Between()) {
            whole = false;
            break;
        }
    }
    pieces.Finish();
    Detector.Redetermine();
    return whole;
}

namespace testhooks {
void ForceChunkBytes(std::int64_t Bytes) {
    ForcedChunkBytes().store(Bytes);
}
} // namespace testhooks

} // namespace Sumvale
