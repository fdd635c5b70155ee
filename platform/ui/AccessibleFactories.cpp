/*
 * Keeps a process-wide list of the factories already handed to Qt and passes on only new ones.
 */
#include "platform/ui/AccessibleFactories.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform::ui {

void InstallAccessibleFactory(QAccessible::InterfaceFactory Factory) {
    static std::mutex guard;
    static std::vector<QAccessible::InterfaceFactory> installed;
    // The lock spans search and insertion, so two threads cannot both find the same factory
    // missing.
    const std::lock_guard lock(guard);
    if (std::find(installed.begin(), installed.end(), Factory) != installed.end())
        return;
    installed.push_back(Factory);
    QAccessible::installFactory(Factory);
}

} // namespace platform::ui
