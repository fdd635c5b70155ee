/*
 * Checks how Event calls its handlers: their order, arguments passed by reference, errors they
 * throw, and connections that change during a Raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"

TEST(Event, HandlersRunInConnectionOrderAndAnswerByReference) {
    platform::Event<int&> event;
    std::vector<std::string> calls;
    event.Connect([&](int& answer) {
        calls.push_back("first");
        answer = 1;
    });
    event.Connect([&](int& answer) {
        // Recording the answer shows that the second handler sees the 1 left by the first.
        calls.push_back("second:" + std::to_string(answer));
        answer = 2;
    });
    int answer = 0;
    event.Raise(answer);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second:1"}));
    EXPECT_EQ(answer, 2);
}

TEST(Event, DisconnectDuringRaiseStopsLaterHandlers) {
    platform::Event<> event;
    int laterCalls = 0;
    // Declared ahead so that the first handler can capture it by reference; the real connection is
    // assigned before Raise runs.
    platform::Event<>::Connection later = 0;
    event.Connect([&] { event.Disconnect(later); });
    later = event.Connect([&] { ++laterCalls; });
    event.Connect([&] { event.Connect([&] { ++laterCalls; }); });
    event.Raise();
    EXPECT_EQ(laterCalls, 0);
    event.Raise();
    // Only the handler added during the first Raise counts here; the one added during the second
    // has not run yet.
    EXPECT_EQ(laterCalls, 1);
}

TEST(Event, HandlerErrorsReachTheRaiser) {
    platform::Event<> event;
    event.Connect([] { throw std::runtime_error("handler"); });
    EXPECT_THROW(event.Raise(), std::runtime_error);
}
