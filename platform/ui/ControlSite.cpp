/*
 * Stores an extender property before announcing it by name, since a container handling the notice
 * may read the site back, as FormHost does for Default and Cancel; Visible also reaches the
 * control first.
 */
#include "platform/ui/ControlSite.h"

#include "platform/ui/Control.h"

namespace platform::ui {

ControlSite::ControlSite(Container& container, Control& control, std::string name)
    : mContainer(container), mControl(control), mName(std::move(name)) {}

void ControlSite::SetVisible(bool value) {
    mVisible = value;
    mControl.setVisible(value);
    mContainer.ExtenderChanged(*this, "Visible");
}

void ControlSite::SetDefault(bool value) {
    mDefault = value;
    mContainer.ExtenderChanged(*this, "Default");
}

void ControlSite::SetCancel(bool value) {
    mCancel = value;
    mContainer.ExtenderChanged(*this, "Cancel");
}

} // namespace platform::ui
