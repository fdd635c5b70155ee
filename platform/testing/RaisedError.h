// The error a call raises, for tests that check number, source and text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/ComError.h"

namespace platform::testing {

// The error the call raises; when it raises none, a test failure and an error numbered 0.
platform::ComError RaisedError(const std::function<void()>& call);

// Expects the call to raise the error with this number, source and text.
void ExpectComError(const std::function<void()>& call, std::uint32_t number,
                    const std::string& source, const std::string& description);

} // namespace platform::testing
