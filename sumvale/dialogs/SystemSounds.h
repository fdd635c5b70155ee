// The system sounds the program plays. Tests replace the player to hear them without a desktop.
#pragma once

#include <functional>

namespace Sumvale {

// The "SystemAsterisk" sound, played without waiting: the desktop's bell.
void PlayAsterisk();

// Replaces what PlayAsterisk does; an empty function restores the bell.
void SetAsteriskPlayer(std::function<void()> player);

} // namespace Sumvale
