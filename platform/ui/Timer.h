// A timer control: while Enabled, raises Tick every Interval milliseconds through the event
// loop. Tests switch all timers to manual ticks so that every tick is one they asked for.
#pragma once

#include <memory>

#include "platform/core/Event.h"

class QTimer;

namespace platform::ui {

class Timer {
public:
    explicit Timer(int interval = 0);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int Interval() const { return mInterval; }
    void SetInterval(int value);
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool value);

    // Runs one tick now, as the event loop would; nothing when the timer is stopped.
    void Fire();

    platform::Event<> Tick;

    // While true, timers do not run on their own; ticks come only through Fire.
    static void SetManualTicks(bool manual);
    static bool ManualTicks();

private:
    void Restart();

    int mInterval;
    bool mEnabled = false;
    std::unique_ptr<QTimer> mTimer;
};

} // namespace platform::ui
