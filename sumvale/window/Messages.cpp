#include "sumvale/window/Messages.h"

#include "platform/ui/MessageBox.h"
#include "sumvale/model/ProgramInfo.h"
#include "sumvale/window/MainWindowServices.h"
#include "systemtray/SystemTray.h"

namespace Sumvale {

namespace {

// Puts the tray icon's Enabled back as it was, on every way out.
class TrayClicksOff {
public:
    explicit TrayClicksOff(QvSystemTray::SystemTray& tray) : mTray(tray), mWas(tray.Enabled()) {
        mTray.SetEnabled(false);
    }
    ~TrayClicksOff() { mTray.SetEnabled(mWas); }
    TrayClicksOff(const TrayClicksOff&) = delete;
    TrayClicksOff& operator=(const TrayClicksOff&) = delete;

private:
    QvSystemTray::SystemTray& mTray;
    bool mWas;
};

} // namespace

int ShowMessage(const std::string& prompt, int style) {
    TrayClicksOff quiet(MainWindow().tryMain());
    return platform::ui::MsgBox(prompt, style, ProgramTitle);
}

} // namespace Sumvale
