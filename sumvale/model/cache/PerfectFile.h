// A file as the perfect-file cache vouches for it.
#pragma once

#include "sumvale/model/checksums/ChecksumText.h"
#include "sumvale/model/files/FileHelpers.h"

namespace Sumvale {

// Found perfect while it had this stamp, against this digest.
struct PerfectFile {
    FileStamp Stamp;
    MD5Digest Digest{};
};

} // namespace Sumvale
