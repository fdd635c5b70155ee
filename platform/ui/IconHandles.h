// Icon handles as the shell hands them out: a number that names an icon until the icon is
// destroyed or handed to a picture, which then owns it. 0 names no icon.
#pragma once

#include <cstdint>
#include <optional>

#include <QIcon>
#include <QSize>

namespace platform::ui {

using IconHandle = std::uint32_t;

struct HandleIcon {
    QIcon Icon;
    QSize Size;
};

// A new handle for the icon at its own size; a null icon gets no handle (0).
IconHandle CreateIconHandle(const QIcon& icon, QSize size);

// Takes the icon out of the table, so its new owner holds it; nothing for an unknown handle.
std::optional<HandleIcon> TakeIconHandle(IconHandle handle);

// Frees the handle; false when it names no icon.
bool DestroyIcon(IconHandle handle);

} // namespace platform::ui
