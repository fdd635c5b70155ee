// FileStream.ReadLine through its read-ahead buffer gives the lines that a plain split of the
// whole file gives (CR LF and LF CR one break, a lone CR or LF one), with the counts to match.
// The first byte of an input sets how far short of the buffer's end its text begins, so that
// breaks fall on the buffer's edge.
#include "filesystem/FileStream.h"
#include "fuzz/FuzzSupport.h"

namespace {

struct Line {
    std::string Text;
    std::int64_t End; // bytes consumed with its break
};

std::vector<Line> SplitLines(const std::string& bytes) {
    std::vector<Line> lines;
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            text += c;
            continue;
        }
        if (i + 1 < bytes.size() && bytes[i + 1] != c &&
            (bytes[i + 1] == '\r' || bytes[i + 1] == '\n'))
            ++i;
        lines.push_back({std::move(text), static_cast<std::int64_t>(i + 1)});
        text.clear();
    }
    // After a last break the file ends with one more, empty, line.
    if (!text.empty() || !bytes.empty())
        lines.push_back({std::move(text), static_cast<std::int64_t>(bytes.size())});
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string bytes =
        std::string(65536 - data[0] % 64, 'p') + fuzz::Text(data + 1, size - 1);
    QvFileSystem::FileStream stream;
    stream.OpenReadStream(fuzz::WriteScratchFile("lines.txt", bytes));
    const std::vector<Line> expected = SplitLines(bytes);
    std::size_t read = 0;
    while (!stream.EndOfStream()) {
        fuzz::Check(read < expected.size(), "no more lines than the file holds");
        fuzz::Check(stream.ReadLine()->Value() == expected[read].Text, "each line as split");
        fuzz::Check(stream.ProcessedBytes() == expected[read].End, "each line's bytes counted");
        ++read;
    }
    fuzz::Check(read == expected.size(), "every line is read");
    fuzz::Check(stream.ProcessedBytes() == stream.TotalBytes(), "the whole file is consumed");
    return 0;
}
