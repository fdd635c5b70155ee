/*
 * Reads a checksum file once, chunk by chunk, and feeds the same bytes to two line splitters, one
 * gathering the comment and one counting entries. They are separate because the comment ends at
 * PreviewCommentLimit while the count needs the file to its end. CommentReader remembers between
 * lines whether it is inside a marked block, so lines must reach it in file order. The result is
 * filled in only after the loop, so a failure on the way gives an unread preview, not half a
 * comment.
 */
#include "sumvale/model/checksums/ChecksumFilePreview.h"

#include <algorithm>
#include <string_view>

#include "filesystem/FileStream.h"
#include "filesystem/FileSystemFunctions.h"
#include "sumvale/model/checksums/ChecksumLines.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

namespace {

constexpr std::int64_t ChunkBytes = std::int64_t{1} << 20;
constexpr std::size_t CommentCapacity = 63999;

// Gathers the comment from whole comment lines.
class CommentReader {
public:
    void Line(std::string_view Line) {
        std::string text = StripCommentMarker(Line);
        // Only one blank goes, so deeper indentation survives: ";   a" gives "  a".
        if (!text.empty() && text.front() == ' ')
            text.erase(0, 1);
        const std::string key = AsciiLower(CollapseSpaces(text));
        if (key == "#start md52" || key == "#start svs") {
            mInBlock = true;
        } else if (key == "#end md52" || key == "#end svs") {
            mInBlock = false;
        } else if (!mInBlock && mComment.size() <= CommentCapacity) {
            // The size is tested before adding, so the last line taken goes in whole: at 63,990
            // characters a line of 100 still fits, then no more. Empty lines ahead of the first
            // text leave no break.
            if (!mComment.empty())
                mComment += "\r\n";
            mComment += text;
        }
    }
    std::string& Comment() { return mComment; }

private:
    std::string mComment;
    bool mInBlock = false;
};

} // namespace

ChecksumFilePreview PreviewChecksumFile(const std::string& Path, bool CountEntries) {
    ChecksumFilePreview preview;
    if (!QvFileSystem::FileSystemFunctions::FileExists(Path))
        return preview;
    try {
        QvFileSystem::FileStream stream;
        stream.OpenReadStream(Path);
        const std::int64_t total = stream.TotalBytes();
        const bool count = CountEntries && total <= PreviewCountLimit;
        // A file over the count limit is read like one not to be counted: of 200 MiB, only the
        // first 1 MiB.
        const std::int64_t wanted = count ? total : std::min(total, PreviewCommentLimit);
        CommentReader comment;
        ChecksumLineSplitter commentLines([&comment](const ChecksumLine& line) {
            if (line.Kind == ChecksumLineKind::Comment)
                comment.Line(line.Text);
        });
        std::int64_t entryCount = 0;
        // The list reader takes every line but comments as an entry, over-long ones included.
        ChecksumLineSplitter entries([&entryCount](const ChecksumLine& line) {
            entryCount += line.Kind != ChecksumLineKind::Comment;
        });
        for (std::int64_t done = 0; done < wanted;) {
            const std::string& read =
                stream.ReadChunk(std::min(ChunkBytes, wanted - done))->Value();
            if (read.empty())
                break; // the file became shorter meanwhile
            const std::string_view chunk = read;
            // Once done reaches the comment's limit, further chunks go to the entry count alone.
            if (done < PreviewCommentLimit)
                commentLines.Feed(chunk.substr(
                    0, static_cast<std::size_t>(std::min<std::int64_t>(
                           PreviewCommentLimit - done, static_cast<std::int64_t>(chunk.size())))));
            done += static_cast<std::int64_t>(read.size());
            if (count)
                entries.Feed(chunk);
        }
        // A line cut off at the limit is left out of the comment.
        if (total <= PreviewCommentLimit)
            commentLines.Finish();
        // A last line without a break is counted only through this call.
        if (count)
            entries.Finish();
        preview.Read = true;
        preview.Comment = std::move(comment.Comment());
        preview.Counted = count;
        preview.EntryCount = entryCount;
    } catch (...) {
        return {};
    }
    return preview;
}

std::string ReadFileComment(const std::string& Path, const std::string& Default) {
    ChecksumFilePreview preview = PreviewChecksumFile(Path, false);
    // A readable file without comment lines gives an empty text, not Default.
    if (!preview.Read)
        return Default;
    return std::move(preview.Comment);
}

} // namespace Sumvale
