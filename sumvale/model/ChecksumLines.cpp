/*
 * Classifies, cleans and splits lines of checksum files without keeping state between calls.
 * SplitLines hands out views into the caller's text, which therefore has to stay unchanged while
 * they are used.
 */
#include "sumvale/model/ChecksumLines.h"

#include <algorithm>

namespace Sumvale {

namespace {

constexpr char Blank = ' ';

// A character that the detector's cleaning changes or removes.
bool IsCleaned(char c) {
    // Has to name the same characters that CleanChecksumLine handles, or lines would come back
    // uncleaned.
    return c == '*' || c == '"' || c == '\t';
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

std::string CleanChecksumLine(std::string_view Line) {
    std::string cleaned;
    cleaned.reserve(Line.size());
    for (char c : Line)
        if (c != '*' && c != '"')
            cleaned += c == '\t' ? Blank : c;
    return cleaned;
}

// One Buffer can serve many lines, but a view into it holds only until the next line is cleaned
// into it.
std::string_view CleanChecksumLine(std::string_view Line, std::string& Buffer) {
    if (std::none_of(Line.begin(), Line.end(), IsCleaned))
        return Line;
    Buffer = CleanChecksumLine(Line);
    return Buffer;
}

bool IsBlankLine(std::string_view Line) {
    return Line.find_first_not_of(Blank) == std::string_view::npos;
}

// For "a\r\nb" it hands over "a" and an empty line and returns 3, leaving "b" for the next call.
// With Complete set it also hands over "b" and returns 4.
std::size_t SplitLines(std::string_view Text, bool Complete,
                       const std::function<void(std::string_view)>& Line) {
    std::size_t start = 0;
    // Compared one by one: a search for either break costs a library call per character.
    for (std::size_t end = 0; end < Text.size(); ++end) {
        if (Text[end] == '\r' || Text[end] == '\n') {
            Line(Text.substr(start, end - start));
            start = end + 1;
        }
    }
    if (Complete && start < Text.size()) {
        Line(Text.substr(start));
        start = Text.size();
    }
    return start;
}

} // namespace Sumvale
