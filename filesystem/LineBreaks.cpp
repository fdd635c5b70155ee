#include "filesystem/LineBreaks.h"

#include <algorithm>
#include <cstring>

namespace QvFileSystem {

namespace {

// The first CR or LF at or after From. Searched a window at a time with memchr, so that a file
// that uses only one of the two never has the whole rest of its text searched for the other.
std::size_t FindBreakCharacter(std::string_view Text, std::size_t From) {
    constexpr std::size_t Window = 256;
    for (std::size_t at = From; at < Text.size(); at += Window) {
        const char* start = Text.data() + at;
        const std::size_t length = std::min(Window, Text.size() - at);
        const auto* lf = static_cast<const char*>(std::memchr(start, '\n', length));
        const auto* cr = static_cast<const char*>(
            std::memchr(start, '\r', lf ? static_cast<std::size_t>(lf - start) : length));
        if (cr || lf)
            return static_cast<std::size_t>((cr ? cr : lf) - Text.data());
    }
    return std::string_view::npos;
}

} // namespace

LineBreak FindLineBreak(std::string_view Text, std::size_t From, bool AtEnd) {
    const std::size_t at = FindBreakCharacter(Text, From);
    if (at == std::string_view::npos)
        return {Text.size(), 0};
    if (at + 1 == Text.size())
        return {at, AtEnd ? std::size_t{1} : std::size_t{0}};
    const char next = Text[at + 1];
    const bool pair = next != Text[at] && (next == '\r' || next == '\n');
    return {at, pair ? std::size_t{2} : std::size_t{1}};
}

} // namespace QvFileSystem
