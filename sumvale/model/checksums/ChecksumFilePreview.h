// What the file page shows of a chosen checksum file before it is verified: its comment and the
// number of entries it lists, both from one read of the file. The comment comes from the first
// MiB only, and a file too large to be a checksum list is not counted, so a large file chosen by
// mistake answers at once instead of holding up the typing in the file box.
#pragma once

#include <cstdint>
#include <string>

namespace Sumvale {

struct ChecksumFilePreview {
    bool Read = false; // false when the path names no file or the file cannot be read
    std::string Comment;
    bool Counted = false; // false also for a file larger than PreviewCountLimit
    std::int64_t EntryCount = 0;
};

// The comment is taken from this many bytes at the start of the file.
inline constexpr std::int64_t PreviewCommentLimit = std::int64_t{1} << 20;
// Files longer than this are not counted (some two million entries).
inline constexpr std::int64_t PreviewCountLimit = std::int64_t{128} << 20;

// The comment: every comment line's text outside the blocks that "#start svs" or "#start MD52"
// open and the matching end markers close (behind a comment marker, in any case, blanks
// collapsed), joined by CR LF, taken while the text is at most 63,999 characters long. The
// count: the lines that the list reader takes as entries.
ChecksumFilePreview PreviewChecksumFile(const std::string& Path, bool CountEntries = true);

// The comment of a checksum file; Default when the path names no file or it cannot be read.
std::string ReadFileComment(const std::string& Path, const std::string& Default);

} // namespace Sumvale
