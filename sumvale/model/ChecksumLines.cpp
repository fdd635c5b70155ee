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

std::size_t SplitLines(std::string_view Text, bool Complete,
                       const std::function<void(std::string_view)>& Line) {
    std::size_t start = 0;
    for (std::size_t end; (end = Text.find_first_of("\r\n", start)) != std::string_view::npos;
         start = end + 1)
        Line(Text.substr(start, end - start));
    if (Complete && start < Text.size()) {
        Line(Text.substr(start));
        start = Text.size();
    }
    return start;
}

} // namespace Sumvale
