// Factories that give Qt's accessibility the interfaces of our own widgets.
#pragma once

#include <QAccessible>

namespace platform::ui {

// Installs Factory the first time it is given; later calls with the same factory do nothing, so
// every widget may ask for it as it is made.
void InstallAccessibleFactory(QAccessible::InterfaceFactory Factory);

} // namespace platform::ui
