#include "sumvale/model/hashing/RotatingDisks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "filesystem/FileAccess.h"

namespace Sumvale {

namespace {

namespace fs = std::filesystem;

// Deep enough for any stack of device-mapper and md devices; a loop in sysfs cannot hang us.
constexpr int DeepestStack = 8;

std::atomic<DiskKind>& ForcedKind() {
    static std::atomic<DiskKind> kind{DiskKind::Machine};
    return kind;
}

std::string DeviceNumber(dev_t Device) {
    return std::to_string(major(Device)) + ":" + std::to_string(minor(Device));
}

// The sysfs folder of the block device a link names, the whole disk's for a partition (only the
// disk has a queue); empty when there is none.
fs::path DiskFolder(const fs::path& Link) {
    std::error_code error;
    fs::path folder = fs::canonical(Link, error);
    if (error)
        return {};
    if (fs::exists(folder / "partition", error))
        folder = folder.parent_path();
    return folder;
}

bool FlagSet(const fs::path& File) {
    std::ifstream in(File);
    char flag = 0;
    in >> flag;
    return flag == '1';
}

// A device stacked on others (device-mapper, md) seeks when any device beneath it does, whatever
// it says of itself. A loop device says what its backing file's disk is.
bool RotatingDisk(const fs::path& Folder, int Depth) {
    if (FlagSet(Folder / "queue" / "rotational"))
        return true;
    std::error_code error;
    fs::directory_iterator below(Folder / "slaves", error);
    for (; !error && Depth < DeepestStack && below != fs::directory_iterator();
         below.increment(error)) {
        const fs::path disk = DiskFolder(below->path());
        if (!disk.empty() && RotatingDisk(disk, Depth + 1))
            return true;
    }
    return false;
}

// The block device a file system names as its mount's source, for one whose files carry a number
// of no block device (btrfs gives each volume such a number); nothing for a file system on no
// device of this machine (tmpfs, a network or FUSE file system, an overlay).
std::optional<dev_t> MountedDevice(dev_t Device) {
    std::ifstream table("/proc/self/mountinfo");
    const std::string number = DeviceNumber(Device);
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string id, parent, numbers;
        fields >> id >> parent >> numbers;
        const auto dash = line.find(" - ");
        if (numbers != number || dash == std::string::npos)
            continue;
        std::istringstream rest(line.substr(dash + 3));
        std::string type, source;
        rest >> type >> source;
        struct stat status {};
        if (source.starts_with('/') && ::stat(source.c_str(), &status) == 0 &&
            S_ISBLK(status.st_mode))
            return status.st_rdev;
    }
    return std::nullopt;
}

fs::path BlockDeviceFolder(dev_t Device) {
    return DiskFolder("/sys/dev/block/" + DeviceNumber(Device));
}

// cachestat (Linux 6.5), which this system's headers do not declare yet: the pages of a range
// of an open file in the page cache. It tells only a process that owns the file or may write it;
// an older kernel does not tell at all (ENOSYS). Either way the pages count as not cached.
#if defined(__NR_cachestat)
constexpr long CacheStatCall = __NR_cachestat;
#elif defined(__x86_64__) || defined(__aarch64__)
constexpr long CacheStatCall = 451;
#else
constexpr long CacheStatCall = -1;
#endif

struct CacheStatRange {
    std::uint64_t Offset;
    std::uint64_t Length; // 0: to the end of the file
};

struct CacheStatCounts {
    std::uint64_t Cached, Dirty, Writeback, Evicted, RecentlyEvicted;
};

// Also for an empty file, which is not read at all.
bool AllCached(int File, std::int64_t Length) {
    if (Length == 0)
        return true;
    const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    CacheStatRange range{0, 0};
    CacheStatCounts counts{};
    return ::syscall(CacheStatCall, File, &range, &counts, 0) == 0 &&
           counts.Cached >= (static_cast<std::uint64_t>(Length) + page - 1) / page;
}

} // namespace

std::optional<dev_t> RotatingDisks::ReadAloneOn(const std::string& Path) {
    const DiskKind forced = ForcedKind().load();
    struct stat status {};
    if (forced == DiskKind::Solid || ::stat(Path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    if (forced == DiskKind::Machine && (!IsRotating(status.st_dev) || AllInPageCache(Path)))
        return std::nullopt;
    return status.st_dev;
}

std::optional<dev_t> RotatingDisks::ReadAloneOn(dev_t Device, int File, std::int64_t Length) {
    const DiskKind forced = ForcedKind().load();
    if (forced == DiskKind::Solid ||
        (forced == DiskKind::Machine && (!IsRotating(Device) || AllCached(File, Length))))
        return std::nullopt;
    return Device;
}

bool RotatingDisks::AllInPageCache(const std::string& Path) {
    struct stat status {};
    const int file = QvFileSystem::OpenRegularFile(Path, O_RDONLY, 0, 0666, &status);
    if (file < 0)
        return true;
    const bool cached = AllCached(file, status.st_size);
    ::close(file);
    return cached;
}

bool RotatingDisks::IsRotating(dev_t Device) {
    std::lock_guard guard(mLock);
    if (const auto known = mRotating.find(Device); known != mRotating.end())
        return known->second;
    fs::path disk = BlockDeviceFolder(Device);
    if (disk.empty())
        if (const std::optional<dev_t> mounted = MountedDevice(Device))
            disk = BlockDeviceFolder(*mounted);
    const bool rotating = !disk.empty() && RotatingDisk(disk, 0);
    mRotating.emplace(Device, rotating);
    return rotating;
}

namespace testhooks {
void ForceDiskKind(DiskKind Kind) {
    ForcedKind().store(Kind);
}
} // namespace testhooks

} // namespace Sumvale
