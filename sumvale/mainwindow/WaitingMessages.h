// Letting the window's messages through while a run works: what waits is served at once, and
// while a screen reader or the user is at work (their requests and input keep coming), what
// follows is served too for a short while, so a walk of the window's accessibility tree, whose
// every request waits for the answer to the one before, is not held up by the run between two
// requests.
#pragma once

#include <chrono>

namespace Sumvale {

// Handles the waiting messages; when they held input or requests from outside (accessibility
// requests come as queued calls), goes on handling what comes for spans of Gap, until a span
// brings nothing from outside or Budget is spent.
void ServeWaitingMessages(std::chrono::milliseconds Gap, std::chrono::milliseconds Budget);

} // namespace Sumvale
