#include "sumvale/model/checksums/ChecksumLines.h"

#include <algorithm>

#include "sumvale/model/text/ByteOrderMark.h"

namespace Sumvale {

namespace {

constexpr char Blank = ' ';

// A character that the detector's cleaning changes or removes.
bool IsCleaned(char c) {
    return c == '*' || c == '"' || c == '\t';
}

// A lambda, so that the search below compiles to a plain loop.
constexpr auto IsLineBreak = [](char c) { return c == '\r' || c == '\n'; };

// The line as the detector reads it, without a copy where it needs no cleaning: the result lies
// in Line, or else in Buffer.
std::string_view CleanChecksumLine(std::string_view Line, std::string& Buffer) {
    if (std::none_of(Line.begin(), Line.end(), IsCleaned))
        return Line;
    Buffer.clear();
    for (char c : Line)
        if (c != '*' && c != '"')
            Buffer += c == '\t' ? Blank : c;
    return Buffer;
}

} // namespace

bool IsCommentLine(std::string_view Line) {
    auto first = Line.find_first_not_of(Blank);
    return first != std::string_view::npos && (Line[first] == ';' || Line[first] == '#');
}

std::string StripCommentMarker(std::string_view Line) {
    if (!IsCommentLine(Line))
        return std::string(Line);
    return std::string(Line.substr(Line.find_first_not_of(Blank) + 1));
}

void ChecksumLineSplitter::Feed(std::string_view Bytes) {
    // Compared one by one: a search for either break costs a library call per character.
    const auto end = Bytes.end();
    auto start = Bytes.begin();
    for (auto at = std::find_if(start, end, IsLineBreak); at != end;
         at = std::find_if(start, end, IsLineBreak)) {
        const std::string_view part(start, at);
        if (mPending.empty() && !mOverLong) {
            EndLine(part);
        } else {
            Hold(part);
            EndLine(mPending);
        }
        start = at + 1;
    }
    Hold(std::string_view(start, end));
}

void ChecksumLineSplitter::Finish() {
    if (!mPending.empty() || mOverLong)
        EndLine(mPending);
}

// Keeps the start of a line that goes on in the next bytes, up to the limit.
void ChecksumLineSplitter::Hold(std::string_view Part) {
    if (mOverLong)
        return;
    if (mPending.size() + Part.size() > ChecksumLineLimit) {
        mOverLong = true;
        mPending.clear();
        return;
    }
    mPending.append(Part);
}

void ChecksumLineSplitter::EndLine(std::string_view Line) {
    const bool overLong = mOverLong || Line.size() > ChecksumLineLimit;
    if (mFirstLine)
        Line.remove_prefix(ByteOrderMarkLength(Line));
    mFirstLine = false;
    mOverLong = false;
    if (overLong) {
        mEach({ChecksumLineKind::Invalid, {}});
    } else if (IsCommentLine(Line)) {
        mEach({ChecksumLineKind::Comment, Line});
    } else {
        const std::string_view cleaned = CleanChecksumLine(Line, mCleaned);
        if (cleaned.find_first_not_of(Blank) != std::string_view::npos)
            mEach({ChecksumLineKind::Entry, cleaned});
    }
    mPending.clear();
}

} // namespace Sumvale
