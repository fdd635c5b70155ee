// Lines of a checksum file as its readers see them: comment lines, and the cleaning every other
// line gets before the line detector reads it. The list reader, the verification run and the
// file page's preview share these, so that they agree on what a file lists.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Sumvale {

// True when the first character that is not a blank is ';' or '#'.
bool IsCommentLine(std::string_view Line);

// The text behind the comment marker of a comment line (the blanks before the marker dropped);
// any other line unchanged.
std::string StripCommentMarker(std::string_view Line);

// The line as the detector reads it: every tab a blank, every '*' and '"' removed.
std::string CleanChecksumLine(std::string_view Line);
// The same without a copy where the line needs no cleaning: the result lies in Line, or else in
// Buffer.
std::string_view CleanChecksumLine(std::string_view Line, std::string& Buffer);

// True when the line holds nothing but blanks (or nothing at all).
bool IsBlankLine(std::string_view Line);

// Hands every line of Text that a CR or LF ends to Line, without its break; with Complete also
// the rest after the last break. Returns how much of Text those lines took: the rest waits for
// more text. A two-character break (CR LF, LF CR) gives an empty line between its characters,
// which no reader of checksum files takes, so files read in large chunks this way list what
// line by line reading lists.
std::size_t SplitLines(std::string_view Text, bool Complete,
                       const std::function<void(std::string_view)>& Line);

} // namespace Sumvale
