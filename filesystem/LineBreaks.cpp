#include "filesystem/LineBreaks.h"

namespace QvFileSystem {

LineBreak FindLineBreak(std::string_view Text, std::size_t From, bool AtEnd) {
    const std::size_t at = Text.find_first_of("\r\n", From);
    if (at == std::string_view::npos)
        return {Text.size(), 0};
    if (at + 1 == Text.size())
        return {at, AtEnd ? std::size_t{1} : std::size_t{0}};
    const char next = Text[at + 1];
    const bool pair = next != Text[at] && (next == '\r' || next == '\n');
    return {at, pair ? std::size_t{2} : std::size_t{1}};
}

} // namespace QvFileSystem
