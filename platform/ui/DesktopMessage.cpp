/*
 * Judges from the environment whether a desktop can be used, but routes each message by whether a
 * QApplication exists. The object from StartDesktopApplication must therefore stay alive for as
 * long as boxes are wanted.
 */
#include "platform/ui/DesktopMessage.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <QApplication>

#include "platform/ui/ApplicationStart.h"
#include "platform/ui/MessageBox.h"

namespace platform::ui {

namespace {
// A variable set to empty text counts as unset.
bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}
} // namespace

bool DesktopAvailable() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // A prefix test, because Qt accepts options after the platform's name.
    if (platform && (std::string_view(platform).starts_with("offscreen") ||
                     std::string_view(platform).starts_with("minimal")))
        return false;
    return Named("DISPLAY") || Named("WAYLAND_DISPLAY");
}

std::unique_ptr<QApplication> StartDesktopApplication(const char* ProgramName) {
    if (!DesktopAvailable())
        return nullptr;
    return MakeApplication(ProgramName);
}

int ShowDesktopMessage(const std::string& prompt, int style, const std::string& title) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return MsgBox(prompt, style, title);
    std::fprintf(stderr, "%s: %s\n", title.c_str(), prompt.c_str());
    return vbOK;
}

} // namespace platform::ui
