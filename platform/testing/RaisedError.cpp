/*
 * Runs a call and hands back the ComError it throws, so that its parts can be compared; exceptions
 * of other types pass through to the caller.
 */
#include "platform/testing/RaisedError.h"

#include <gtest/gtest.h>

namespace platform::testing {

platform::ComError RaisedError(const std::function<void()>& call) {
    try {
        call();
    } catch (const platform::ComError& error) {
        return error;
    }
    // This records the failure without leaving the function, so a value must still be returned.
    ADD_FAILURE() << "no error was raised";
    return platform::ComError(0, "", "");
}

void ExpectComError(const std::function<void()>& call, std::uint32_t number,
                    const std::string& source, const std::string& description) {
    const platform::ComError error = RaisedError(call);
    // The expected text is added to the message to show which error was being checked.
    EXPECT_EQ(error.Number(), number) << description;
    EXPECT_EQ(error.Source(), source) << description;
    EXPECT_EQ(error.Description(), description);
}

} // namespace platform::testing
