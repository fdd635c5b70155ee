// A checksum file read into a list: any readable file opens, with at most one item per line.
#include "fuzz/FuzzSupport.h"
#include "sumvale/model/checksums/MD5ListItems.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::Text(data, size);
    Sumvale::MD5ListItems list;
    fuzz::Check(list.OpenFile(fuzz::WriteScratchFile("list.md5", bytes)), "a readable file opens");
    fuzz::Check(static_cast<std::size_t>(list.Count()) <= fuzz::MostLines(bytes),
                "at most one item per line");
    std::int64_t position = 0;
    for (const auto& item : list.NewEnum())
        item->SetSize(++position);
    fuzz::Check(list.Size() == position * (position + 1) / 2, "the sizes add up");
    return 0;
}
