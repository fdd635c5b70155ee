/*
 * Raises Tick from a QTimer that runs only while enabled, with a positive interval and manual
 * ticks off. Setting the interval or enabled state, even to the same value, starts the wait anew.
 */
#include "platform/ui/Timer.h"

#include <QTimer>

namespace platform::ui {

namespace {
bool gManual = false;
}

Timer::Timer(int interval) : mInterval(interval), mTimer(std::make_unique<QTimer>()) {
    QObject::connect(mTimer.get(), &QTimer::timeout, [this] { Fire(); });
}

Timer::~Timer() = default;

void Timer::SetInterval(int value) {
    mInterval = value;
    Restart();
}

void Timer::SetEnabled(bool value) {
    mEnabled = value;
    Restart();
}

void Timer::Fire() {
    if (mEnabled)
        Tick.Raise();
}

void Timer::Restart() {
    mTimer->stop();
    if (mEnabled && mInterval > 0 && !gManual)
        mTimer->start(mInterval);
}

// Restart reads this flag, so set it before enabling timers.
void Timer::SetManualTicks(bool manual) {
    gManual = manual;
}
bool Timer::ManualTicks() {
    return gManual;
}

} // namespace platform::ui
