/*
 * Carries one running value from run to run and call to call, so text may arrive in pieces; Value
 * complements a copy, so reading it midway disturbs nothing.
 */
#include "filesystem/CRCGenerator.h"

#include <bit>

#include "filesystem/HashLibraries.h"
#include "filesystem/LibraryErrors.h"
#include "platform/core/ComError.h"

namespace QvFileSystem {

platform::Variant CRCGenerator::Value() const {
    return platform::Variant(std::bit_cast<std::int32_t>(~mRunning));
}

void CRCGenerator::Process(std::string& Value) {
    ProcessBytes(reinterpret_cast<const unsigned char*>(Value.data()), Value.size());
}

void CRCGenerator::ProcessBytes(const unsigned char* Bytes, std::size_t Count) {
    const CRC32Functions* crc = CRC32Library();
    if (crc == nullptr)
        platform::RaiseComError(LibraryMissing, "CRCGenerator",
                                MissingLibraryText(CRC32LibraryFile));
    // UpdateCRC takes a 32-bit length while Count may be larger, hence the runs; each starts from
    // the value the last one left.
    FeedInRuns(Bytes, Count, [&](const unsigned char* run, std::uint32_t length) {
        mRunning = crc->UpdateCRC(mRunning, run, length);
    });
}

} // namespace QvFileSystem
