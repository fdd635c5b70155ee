// The caption and the failure messages of the context menu's handler, which its host shows too
// when it cannot reach the handler at all.
#pragma once

namespace Sumvale {

inline constexpr const char* ContextTitle = "Sumvale Context";
inline constexpr const char* CommandFailedMessage = "Failed to generate a Sumvale context command.";
inline constexpr const char* LaunchFailedMessage = "Sumvale could not be launched.";

} // namespace Sumvale
