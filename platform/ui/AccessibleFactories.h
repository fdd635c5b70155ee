// Factories that give Qt's accessibility the interfaces of our own widgets.
#pragma once

#include <QAccessible>

namespace platform::ui {

// Installs Factory the first time it is given; later calls with the same factory do nothing, so
// every widget may ask for it as it is made.
void InstallAccessibleFactory(QAccessible::InterfaceFactory Factory);

// The factory that gives a widget of class Widget the interface Accessible (made from the
// widget), and nothing to any other object.
template <typename Widget, typename Accessible>
QAccessibleInterface* AccessibleFactory(const QString&, QObject* Object) {
    if (auto* widget = dynamic_cast<Widget*>(Object))
        return new Accessible(widget);
    return nullptr;
}

} // namespace platform::ui
