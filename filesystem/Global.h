// The library's global items: its About box and a conversion of signed 32-bit values.
#pragma once

#include <cstdint>

#include "platform/core/Variant.h"

namespace QvFileSystem {

class Global {
public:
    // Shows the library's About box modally and returns when the user has closed it.
    static void AboutFileSystem();
    // The same 32-bit integer for 0 and above; below 0 the double Value + 2^32.
    static platform::Variant UnsignedLong(std::int32_t Value);
};

} // namespace QvFileSystem
