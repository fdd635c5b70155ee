// The library's errors as the tests expect them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/testing/RaisedError.h"

namespace QvFileSystem::tests {

using platform::testing::RaisedError;

// Expects the library error 0x80040000 + n from the source, with the text.
inline void ExpectLibraryError(const std::function<void()>& call, std::uint32_t n,
                               const std::string& source, const std::string& text) {
    platform::testing::ExpectComError(call, platform::ComErrorBase + n, source, text);
}

} // namespace QvFileSystem::tests
