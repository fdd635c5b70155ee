// A checksum file read into a line detector, as the list reader and the verification run read
// it: every entry line in file order, a line too long to be read as an invalid one; comment
// lines go to the caller. The file is read in large chunks: a list of a million lines costs a
// few system calls, and a file without line breaks is read as fast as any other. The chunks are
// cut at their last line break and read into lines on several threads, a batch at a time, so
// that no more than a batch of chunks is held.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "sumvale/model/checksums/MD5LineDetector.h"

namespace Sumvale {

// Reads the file at Path into Detector, then settles its ambiguous lines (Redetermine). Comment,
// when given, gets every comment line as it stands. Between, when given, runs between two chunks
// read; when it answers false the reading stops there: the line that chunk cut off is left out
// and the result is false. The file stream's failures are raised.
bool ReadChecksumList(const std::string& Path, MD5LineDetector& Detector,
                      const std::function<void(std::string_view)>& Comment = {},
                      const std::function<bool()>& Between = {});

namespace testhooks {
// From now on the file is read in chunks of Bytes (0: the usual size again), so that a small
// file is cut as a large one is.
void ForceChunkBytes(std::int64_t Bytes);
} // namespace testhooks

} // namespace Sumvale
