// Serving the window's messages while a run works: a conversation from outside (a screen
// reader's requests, each sent once the one before was answered) is served as long as it goes
// on, within a budget; with nothing from outside the pass returns at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include "sumvale/mainwindow/WaitingMessages.h"

namespace Sumvale::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Sends Count requests to the main thread from a thread of its own, each once the one before
// was answered (or Stop was set), a little apart.
class Caller {
public:
    explicit Caller(int Count) : mThread([this, Count] { Call(Count); }) {}
    ~Caller() {
        Stop = true;
        mThread.join();
    }
    Caller(const Caller&) = delete;
    Caller& operator=(const Caller&) = delete;

    // Until the first request waits to be served.
    void WaitForFirst() const {
        while (Sent == 0)
            std::this_thread::yield();
    }

    std::atomic<int> Sent{0};
    std::atomic<int> Answered{0};
    std::atomic<bool> Stop{false};

private:
    void Call(int Count) {
        for (int request = 0; request < Count && !Stop; ++request) {
            QMetaObject::invokeMethod(
                &mReceiver, [this] { ++Answered; }, Qt::QueuedConnection);
            ++Sent;
            while (Answered < Sent && !Stop)
                std::this_thread::yield();
            std::this_thread::sleep_for(200us);
        }
    }

    QObject mReceiver; // lives on the main thread, which answers
    std::thread mThread;
};

TEST(WaitingMessagesTest, AConversationIsServedWhileItGoesOn) {
    Caller caller(50);
    caller.WaitForFirst();
    ServeWaitingMessages(100ms, 60s);
    EXPECT_EQ(caller.Answered, 50);
}

TEST(WaitingMessagesTest, AConversationIsServedNoLongerThanTheBudget) {
    Caller caller(1000000);
    caller.WaitForFirst();
    const auto start = Clock::now();
    ServeWaitingMessages(100ms, 50ms);
    const auto spent = Clock::now() - start;
    caller.Stop = true;
    EXPECT_LT(spent, 2s); // the budget and one span, with room for a loaded machine
    EXPECT_GE(caller.Answered, 1);
    EXPECT_LT(caller.Answered, 1000000);
}

TEST(WaitingMessagesTest, WithNothingFromOutsideThePassReturnsAtOnce) {
    QCoreApplication::processEvents();
    const auto start = Clock::now();
    ServeWaitingMessages(2s, 60s);
    EXPECT_LT(Clock::now() - start, 1s); // it never waits for the next message
}

} // namespace
} // namespace Sumvale::test
