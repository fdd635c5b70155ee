// Where a line ends in text read from a file: CR LF and LF CR are one break of two bytes, a lone
// CR or LF a break of one. The file stream and the main program's text files read lines so.
#pragma once

#include <cstddef>
#include <string_view>

namespace QvFileSystem {

struct LineBreak {
    std::size_t At = 0;     // where the break starts
    std::size_t Length = 0; // 0: no break found yet
};

// The first break at or after From. When none is found yet, Length is 0 and At is where the
// search can go on once more text has been read: a CR or LF that ends the text may be the first
// half of a pair unless AtEnd says that no more text follows.
LineBreak FindLineBreak(std::string_view Text, std::size_t From, bool AtEnd);

} // namespace QvFileSystem
