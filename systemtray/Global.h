// The library's global object.
#pragma once

namespace QvSystemTray {

class Global {
public:
    // Displays information about System Tray.
    static void AboutSystemTray();
};

} // namespace QvSystemTray
