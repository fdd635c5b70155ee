/*
 * Passes message boxes to a replaceable handler, or prints them when there is none.
 */
#include "platform/shellext/ShellMessage.h"

#include <cstdio>
#include <mutex>

namespace platform::shellext {

namespace {
constexpr int AnswerOK = 1;

std::mutex gLock;
ShellMessageHandler gHandler;
} // namespace

void SetShellMessageHandler(ShellMessageHandler handler) {
    std::lock_guard lock(gLock);
    gHandler = std::move(handler);
}

int ShellMessageBox(const std::string& prompt, int style, const std::string& title) {
    ShellMessageHandler handler;
    {
        std::lock_guard lock(gLock);
        // Copied under the lock but called outside it, so a handler may show another box or
        // replace itself without deadlocking on the non-recursive mutex.
        handler = gHandler;
    }
    if (handler)
        return handler(prompt, style, title);
    std::fprintf(stderr, "%s: %s\n", title.c_str(), prompt.c_str());
    return AnswerOK;
}

} // namespace platform::shellext
