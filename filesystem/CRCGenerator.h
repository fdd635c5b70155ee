// A running CRC-32 that a caller feeds piece by piece. The arithmetic is done by libQvCRC32.so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Variant.h"

namespace QvFileSystem {

class CRCGenerator {
public:
    // The complement of the running value, as a signed 32-bit integer; 0 before any Process.
    platform::Variant Value() const;
    void Process(std::string& Value);
    void Reset() { mRunning = 0xFFFFFFFFu; }

    // Feeds bytes without making a text of them first.
    void ProcessBytes(const unsigned char* Bytes, std::size_t Count);

private:
    std::uint32_t mRunning = 0xFFFFFFFFu;
};

} // namespace QvFileSystem
