// The perfect-file cache over an index and a list file taken from the input (the two and a list
// of names, parted by NUL bytes): asking about the names must not fail, once the folder is
// selected every name recorded and flushed is found again after the cache is reopened, and never
// for a file of another size.
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "sumvale/model/cache/SmartCache.h"

namespace {

const std::string Folder = "/fuzz/A";

// A name the cache can record and read back: a file name (no '/') on one line, not empty.
bool Recordable(const std::string& name) {
    return !name.empty() && name.find_first_of("/\r\n") == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::Split(fuzz::Text(data, size), '\0');
    const std::string cache = fuzz::Scratch() + "/Cache";
    std::filesystem::remove_all(cache);
    std::filesystem::create_directory(cache);
    fuzz::WriteScratchFile("Cache/Cache.txt", parts[0]);
    if (parts.size() > 1)
        fuzz::WriteScratchFile("Cache/1.txt", parts[1]);
    const auto names = parts.size() > 2 ? fuzz::Split(parts[2], '\n') : std::vector<std::string>();
    const Sumvale::PerfectFile file{{static_cast<std::int64_t>(size), -1, 999999999}, {}};
    Sumvale::PerfectFile larger = file;
    larger.Stamp.Size += 1;

    std::vector<std::string> recorded;
    {
        Sumvale::SmartCache smart;
        fuzz::Check(smart.OpenDatabase(cache), "the cache folder opens");
        for (const std::string& name : names)
            smart.IsCached(Folder + "/" + name, file);
        if (!smart.SelectPath(Folder))
            return 0;
        for (const std::string& name : names) {
            if (Recordable(name)) {
                smart.SetIsCached(Folder + "/" + name, true, file);
                recorded.push_back(name);
            }
        }
        fuzz::Check(smart.FlushList(), "the list is written");
    }
    Sumvale::SmartCache reopened;
    fuzz::Check(reopened.OpenDatabase(cache), "the cache folder opens again");
    for (const std::string& name : recorded) {
        fuzz::Check(reopened.IsCached(Folder + "/" + name, file), "a recorded file is found again");
        fuzz::Check(!reopened.IsCached(Folder + "/" + name, larger),
                    "a file of another size is not");
    }
    return 0;
}
