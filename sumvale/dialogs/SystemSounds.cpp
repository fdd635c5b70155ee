/*
 * Keeps one replaceable function as the sound; PlayAsterisk calls whichever is set, at first the
 * bell.
 */
#include "sumvale/dialogs/SystemSounds.h"

#include <QApplication>

namespace Sumvale {

namespace {

// Made on the first call, so the order in which files initialise does not matter.
std::function<void()>& Player() {
    static std::function<void()> player = [] { QApplication::beep(); };
    return player;
}

} // namespace

void PlayAsterisk() {
    Player()();
}

void SetAsteriskPlayer(std::function<void()> player) {
    Player() = player ? std::move(player) : [] { QApplication::beep(); };
}

} // namespace Sumvale
