// Messages of the small programs without a window (the installer, its launcher, the context
// menu's host): a message box where a desktop is there, the standard error otherwise, so a run
// from a terminal or a script never waits for a box nobody sees.
#pragma once

#include <memory>
#include <string>

#include <QApplication>

namespace platform::ui {

// True when windows can be shown: a display is named (DISPLAY or WAYLAND_DISPLAY) and Qt is
// not told to draw offscreen.
bool DesktopAvailable();

// The application object of such a program (MakeApplication), made only when a desktop is
// available; null otherwise.
std::unique_ptr<QApplication> StartDesktopApplication(const char* ProgramName);

// A message box (MsgBox) when an application object exists, else "title: prompt" on the
// standard error; the box's answer, or vbOK.
int ShowDesktopMessage(const std::string& prompt, int style, const std::string& title);

} // namespace platform::ui
