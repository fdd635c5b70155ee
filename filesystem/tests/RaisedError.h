// The error a call raises, for tests that check number, source and text together.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/ComError.h"

namespace QvFileSystem::tests {

inline platform::ComError RaisedError(const std::function<void()>& call) {
    try {
        call();
    } catch (const platform::ComError& error) {
        return error;
    }
    ADD_FAILURE() << "no error was raised";
    return platform::ComError(0, "", "");
}

// Expects the library error 0x80040000 + n from the source, with the text.
inline void ExpectLibraryError(const std::function<void()>& call, std::uint32_t n,
                               const std::string& source, const std::string& text) {
    const auto error = RaisedError(call);
    EXPECT_EQ(error.Number(), platform::ComErrorBase + n) << text;
    EXPECT_EQ(error.Source(), source);
    EXPECT_EQ(error.Description(), text);
}

} // namespace QvFileSystem::tests
