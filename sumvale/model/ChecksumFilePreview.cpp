/*
 * Reads a checksum file in chunks to get its leading comment and, on request, the number of its
 * entries. Each chunk feeds two consumers: EntryCounter takes it at once, while the first part of
 * the file gathers in a string that is split into lines for CommentReader after the loop. An
 * exception on the way gives the same default preview as a missing file.
 */
#include "sumvale/model/ChecksumFilePreview.h"

#include <algorithm>
#include <string_view>

#include "filesystem/FileStream.h"
#include "filesystem/FileSystemFunctions.h"
#include "sumvale/model/ByteOrderMark.h"
#include "sumvale/model/ChecksumLines.h"
#include "sumvale/model/TextHelpers.h"

namespace Sumvale {

namespace {

constexpr std::int64_t ChunkBytes = std::int64_t{1} << 20;
// Compared before a line is added, so the comment can exceed this by its last line and the break
// before it.
constexpr std::size_t CommentCapacity = 63999;

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// Gathers the comment from whole lines.
class CommentReader {
public:
    // The text is compared in lower case, so "; #START MD52" opens a block just as "#start md52"
    // does after its marker. The block's own marker lines and everything between them stay out of
    // the comment, and a block that is not closed hides the rest.
    void Line(std::string_view Line) {
        if (!IsCommentLine(Line))
            return;
        std::string text = StripCommentMarker(Line);
        if (!text.empty() && text.front() == ' ')
            text.erase(0, 1);
        const std::string key = AsciiLower(CollapseSpaces(text));
        if (key == "#start md52" || key == "#start svs") {
            mInBlock = true;
        } else if (key == "#end md52" || key == "#end svs") {
            mInBlock = false;
        } else if (!mInBlock && mComment.size() <= CommentCapacity) {
            // The break goes before a line, not after it, so the comment has no trailing one.
            // Empty comment lines at the very start leave no trace, as the comment is still empty
            // then.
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

// Counts the lines that the list reader takes as entries: not comment lines (the first
// character that is not a blank is ';' or '#'), and holding something besides blanks, tabs,
// '*' and '"', which cleaning removes. Lines may run across chunks.
class EntryCounter {
public:
    // What is known of the current line lives in the members, so a line may begin in one chunk and
    // end in the next. A CR LF ends a line twice; the second time nothing was seen and nothing is
    // counted.
    void Feed(std::string_view Chunk) {
        for (char c : Chunk) {
            if (IsLineBreak(c)) {
                EndLine();
                continue;
            }
            // Only the first character that is not a space decides, as in IsCommentLine; a tab
            // before ';' therefore makes the line no comment.
            if (!mSeenNonBlank && c != ' ') {
                mSeenNonBlank = true;
                mComment = c == ';' || c == '#';
            }
            if (c != ' ' && c != '\t' && c != '*' && c != '"')
                mContent = true;
        }
    }
    // Counts a last line that has no break. After a final break the state is empty, so nothing is
    // added twice.
    std::int64_t Finish() {
        EndLine();
        return mCount;
    }

private:
    void EndLine() {
        if (mContent && !mComment)
            ++mCount;
        mSeenNonBlank = mComment = mContent = false;
    }

    std::int64_t mCount = 0;
    bool mSeenNonBlank = false;
    bool mComment = false;
    bool mContent = false;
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
        // Without counting, only the part that can hold the comment is read, however large the
        // file is.
        const std::int64_t wanted = count ? total : std::min(total, PreviewCommentLimit);
        CommentReader comment;
        EntryCounter entries;
        std::string head;
        for (std::int64_t done = 0; done < wanted;) {
            const std::string& read =
                stream.ReadChunk(std::min(ChunkBytes, wanted - done))->Value();
            if (read.empty())
                break; // the file became shorter meanwhile
            std::string_view chunk = read;
            if (done == 0)
                chunk.remove_prefix(ByteOrderMarkLength(chunk)); // no part of the first line
            // Advances by the bytes read, including a byte order mark taken off the chunk;
            // otherwise the loop would ask for bytes beyond the end.
            done += static_cast<std::int64_t>(read.size());
            if (static_cast<std::int64_t>(head.size()) < PreviewCommentLimit)
                head.append(chunk, 0, PreviewCommentLimit - static_cast<std::int64_t>(head.size()));
            if (count)
                entries.Feed(chunk);
        }
        // A line cut off at the limit is left out of the comment.
        SplitLines(head, total <= PreviewCommentLimit,
                   [&comment](std::string_view line) { comment.Line(line); });
        // Set only after all reading has succeeded, so callers can rely on the other fields when
        // it is true.
        preview.Read = true;
        preview.Comment = std::move(comment.Comment());
        preview.Counted = count;
        preview.EntryCount = count ? entries.Finish() : 0;
    } catch (...) {
        return {};
    }
    return preview;
}

// Default stands for a file that could not be read. A readable file without a comment gives an
// empty string instead.
std::string ReadFileComment(const std::string& Path, const std::string& Default) {
    ChecksumFilePreview preview = PreviewChecksumFile(Path, false);
    if (!preview.Read)
        return Default;
    return std::move(preview.Comment);
}

} // namespace Sumvale
