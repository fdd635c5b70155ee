// Icons of file types, pictures made from icon handles, and the program's own icons.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QIcon>

#include "platform/ui/IconHandles.h"
#include "platform/ui/StdPicture.h"

namespace Sumvale {

// The program's status icons, by resource number; the comment gives the key under which the
// main window keeps each in the image list of its results.
enum ResourceIconConstants : int {
    sumIconCorrupt = 101,    // "corrupt"
    sumIconMissing = 102,    // "missing"
    sumIconLocked = 103,     // "locked"
    sumIconGeneral = 104,    // "general"
    sumIconPerfect = 105,    // "perfect"
    sumIconPerfectAll = 106, // "perfectall"
};

// The icon of a file type, found by the name alone (the file need not exist); a null icon when
// there is none. Tests replace it.
using ShellIconService = std::function<QIcon(const std::string& name, bool large)>;

// Replaces the service; an empty function restores the desktop's icons.
void SetShellIconService(ShellIconService service);

// The icon handle for the type of the name, 32 by 32 when large, else 16 by 16; the default
// handle when there is none. The caller owns the handle.
platform::ui::IconHandle GetShellIcon(const std::string& name, bool large,
                                      platform::ui::IconHandle defaultHandle);

// A picture that owns the icon of the handle, or nullptr when the handle names none. The
// handle 0 raises the module's invalid-handle error, a kind other than an icon its
// invalid-enumeration error (the handle is checked first).
std::shared_ptr<platform::ui::StdPicture> CreatePictureFromHandle(platform::ui::IconHandle handle,
                                                                  int kind);

std::shared_ptr<platform::ui::StdPicture> IconToPicture(platform::ui::IconHandle handle);

// One of the program's status icons as a 16 by 16 picture; another number raises the module's
// unexpected error.
std::shared_ptr<platform::ui::StdPicture> LoadResourceIcon(int resourceNumber);

// The program's main icon.
QIcon MainIcon();

} // namespace Sumvale
