// A running MD5 digest that a caller feeds piece by piece. The arithmetic is done by libQvMD5.so
// on the context held here.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/Variant.h"

namespace QvFileSystem {

class MD5Generator {
public:
    // Starts a digest; a missing libQvMD5.so is reported by the first later call instead.
    MD5Generator();

    void Reset();
    // The digest of everything fed since Reset, as 16 bytes; the running digest goes on.
    platform::Variant Value() const;
    void Process(std::string& Value);

    // Feeds bytes without making a text of them first.
    void ProcessBytes(const unsigned char* Bytes, std::size_t Count);

private:
    alignas(8) unsigned char mContext[88] = {};
};

} // namespace QvFileSystem
