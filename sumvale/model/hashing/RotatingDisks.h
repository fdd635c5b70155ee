// Which files are read one at a time: two reads at once make a rotating disk seek between them,
// so a file that must come from such a disk waits until the disk has no other reader. A file
// whose bytes all lie in the page cache does not touch its disk and is read beside the others.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Sumvale {

// What the disks are taken to be: as the machine says, or all of one kind (tests).
enum class DiskKind { Machine, Rotating, Solid };

class RotatingDisks {
public:
    // The device whose reads the file must take alone; nothing when it may be read beside other
    // files (a solid-state disk, no block device, all its bytes cached, or no file there at all).
    // Safe to call from several threads at once.
    std::optional<dev_t> ReadAloneOn(const std::string& Path);
    // The same for a file open as File, of Length bytes on Device, asked on that descriptor: the
    // hash that opened it learns it without opening the file a second time.
    std::optional<dev_t> ReadAloneOn(dev_t Device, int File, std::int64_t Length);

    // True when every byte of the file is known to lie in the page cache, so reading it needs no
    // disk; also for an empty file and for a path that cannot be opened, since neither is read.
    static bool AllInPageCache(const std::string& Path);

private:
    bool IsRotating(dev_t Device);

    std::mutex mLock;
    std::map<dev_t, bool> mRotating; // what each device seen in this run was found to be
};

namespace testhooks {
// From now on every disk is taken to be of this kind (Rotating: every file is read alone, cached
// or not); DiskKind::Machine asks the machine again.
void ForceDiskKind(DiskKind Kind);
} // namespace testhooks

} // namespace Sumvale
