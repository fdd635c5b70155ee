#include "sumvale/model/ChecksumLines.h"

namespace Sumvale {

namespace {

constexpr char Blank = ' ';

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

bool IsBlankLine(std::string_view Line) {
    return Line.find_first_not_of(Blank) == std::string_view::npos;
}

} // namespace Sumvale
