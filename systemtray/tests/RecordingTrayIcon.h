// A tray back end for tests: it writes down every request the control makes, answers as the
// test says, and lets the test raise the icon's mouse messages as a desktop would.
#pragma once

#include <memory>
#include <vector>

#include "systemtray/SystemTray.h"

namespace QvSystemTray::testing {

struct TrayCall {
    NotifyIconMessage Message;
    NotifyIconData Data;
};

// What the recording back end saw, and how it answers; shared with the test because the
// control owns the back end.
struct TrayLog {
    std::vector<TrayCall> Calls;
    bool Accept = true;
    bool Available = true;
    TrayIcon* Icon = nullptr;
    QMenu* Menu = nullptr;

    // A mouse message on the icon, as the desktop sends it (one of TrayMouseMessage).
    void Mouse(std::uint32_t message) const { Icon->MouseMessage.Raise(message); }
};

class RecordingTrayIcon : public TrayIcon {
public:
    explicit RecordingTrayIcon(std::shared_ptr<TrayLog> log) : mLog(std::move(log)) {
        mLog->Icon = this;
    }
    ~RecordingTrayIcon() override { mLog->Icon = nullptr; }

    bool Notify(NotifyIconMessage message, const NotifyIconData& data, const QIcon&) override {
        mLog->Calls.push_back({message, data});
        return mLog->Accept;
    }
    bool TrayAvailable() const override { return mLog->Available; }
    void SetMenu(QMenu* menu) override { mLog->Menu = menu; }

private:
    std::shared_ptr<TrayLog> mLog;
};

// While it lives, every tray control made without a back end of its own records into Log.
class TrayRecorder {
public:
    TrayRecorder() {
        SetTrayIconMaker([log = Log] { return std::make_unique<RecordingTrayIcon>(log); });
    }
    ~TrayRecorder() { SetTrayIconMaker({}); }
    TrayRecorder(const TrayRecorder&) = delete;
    TrayRecorder& operator=(const TrayRecorder&) = delete;

    std::shared_ptr<TrayLog> Log = std::make_shared<TrayLog>();
};

} // namespace QvSystemTray::testing
