#include "sumvale/model/checksums/ChecksumListReader.h"

#include "filesystem/FileStream.h"
#include "sumvale/model/checksums/ChecksumLines.h"

namespace Sumvale {

namespace {
constexpr std::int64_t ChunkBytes = std::int64_t{1} << 20;
} // namespace

bool ReadChecksumList(const std::string& Path, MD5LineDetector& Detector,
                      const std::function<void(std::string_view)>& Comment,
                      const std::function<bool()>& Between) {
    ChecksumLineSplitter lines([&](const ChecksumLine& line) {
        switch (line.Kind) {
        case ChecksumLineKind::Comment:
            if (Comment)
                Comment(line.Text);
            break;
        case ChecksumLineKind::Entry:
            Detector.Add(line.Text);
            break;
        case ChecksumLineKind::Invalid:
            Detector.Add({}); // a line of nothing fits no form: one invalid entry
            break;
        }
    });
    QvFileSystem::FileStream stream;
    stream.OpenReadStream(Path);
    bool whole = true;
    while (!stream.EndOfStream()) {
        lines.Feed(stream.ReadChunk(ChunkBytes)->Value());
        if (Between && !stream.EndOfStream() && !Between()) {
            whole = false;
            break;
        }
    }
    if (whole)
        lines.Finish();
    Detector.Redetermine();
    return whole;
}

} // namespace Sumvale
