// Lines of a checksum file as every reader of checksum lists sees them: the list reader (and so
// the start-up route and the combine run), the verification run and the file page's count. One
// splitter cuts the file's bytes into lines and one classifier tells comment lines from entries
// and cleans an entry for the line detector, so that all of them agree on every line.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Sumvale {

// True when the first character that is not a blank is ';' or '#' (a tab is not a blank here).
bool IsCommentLine(std::string_view Line);

// The text behind the comment marker of a comment line (the blanks before the marker dropped);
// any other line unchanged.
std::string StripCommentMarker(std::string_view Line);

// The longest line a reader takes. A longer one (a disk image chosen by mistake has no line
// breaks) is one invalid entry, and no more than this much of it is ever held.
inline constexpr std::size_t ChecksumLineLimit = std::size_t{64} << 10;

enum class ChecksumLineKind {
    Comment, // Text: the line as it stands
    Entry,   // Text: the line as the detector reads it: every tab a blank, every '*' and '"' gone
    Invalid, // a line too long to be read: one invalid entry
};

struct ChecksumLine {
    ChecksumLineKind Kind;
    std::string_view Text;
};

// Cuts the bytes of a checksum file, given in pieces of any size, into lines (ended by CR, LF,
// CR LF or LF CR) and hands each line that lists something or is a comment to the handler in
// file order; lines that are empty once cleaned are passed over. A byte-order mark at the start
// of the file is no part of its first line. Each byte is looked at once, so a file without line
// breaks costs no more than any other of its size.
class ChecksumLineSplitter {
public:
    using Handler = std::function<void(const ChecksumLine&)>;

    // AtFileStart false: the bytes fed start right after a line break of the file, so that a
    // part of a file cut at its line breaks is split as it is within the whole.
    explicit ChecksumLineSplitter(Handler Each, bool AtFileStart = true)
        : mEach(std::move(Each)), mFirstLine(AtFileStart) {}
    // The next bytes of the file.
    void Feed(std::string_view Bytes);
    // The end of the file: its last line, when no break ends it.
    void Finish();

private:
    void EndLine(std::string_view Line);
    void Hold(std::string_view Part);

    Handler mEach;
    std::string mPending; // the start of a line that the next bytes go on with
    bool mOverLong = false;
    bool mFirstLine;
    std::string mCleaned;
};

} // namespace Sumvale
