// The checksum-line detector over the lines of an input: one entry per line added, settled or
// not, and an invalid line reads as nothing, with AutoAssume off and on.
#include "fuzz/FuzzSupport.h"
#include "sumvale/model/checksums/MD5LineDetector.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto lines = fuzz::Split(fuzz::Text(data, size), '\n');
    for (const bool autoAssume : {false, true}) {
        Sumvale::MD5LineDetector detector;
        detector.SetAutoAssume(autoAssume);
        for (const std::string& line : lines)
            detector.Add(line);
        detector.Redetermine();
        fuzz::Check(detector.Count() == static_cast<std::int32_t>(lines.size()),
                    "every line gives one entry");
        fuzz::Check(detector.LeftCount() + detector.RightCount() <= detector.Count(),
                    "only lines are counted");
        for (std::int32_t i = 1; i <= detector.Count(); ++i)
            if (detector.Invalid(i))
                fuzz::Check(detector.FileName(i).empty() && detector.Checksum(i).empty(),
                            "an invalid line reads as nothing");
        const Sumvale::ChecksumEntries taken = detector.TakeLines();
        fuzz::Check(taken.Count() == lines.size() && detector.Count() == 0,
                    "the lines are handed over whole");
    }
    return 0;
}
