#include "platform/ui/IconHandles.h"

#include <map>

namespace platform::ui {

namespace {

struct HandleTable {
    IconHandle Last = 0;
    std::map<IconHandle, HandleIcon> Icons;
};

// Window code runs on one thread only, so the table takes no lock.
HandleTable& Table() {
    static HandleTable table;
    return table;
}

} // namespace

IconHandle CreateIconHandle(const QIcon& icon, QSize size) {
    if (icon.isNull())
        return 0;
    HandleTable& table = Table();
    // Handles are never reused, so a stale one names nothing.
    const IconHandle handle = ++table.Last;
    table.Icons.emplace(handle, HandleIcon{icon, size});
    return handle;
}

std::optional<HandleIcon> TakeIconHandle(IconHandle handle) {
    auto node = Table().Icons.extract(handle);
    if (node.empty())
        return std::nullopt;
    return std::move(node.mapped());
}

bool DestroyIcon(IconHandle handle) {
    return Table().Icons.erase(handle) != 0;
}

} // namespace platform::ui
