/*
 * Maps a two-value Appearance onto the base button's style and persists it in place of that style.
 * Loading uses the public setter, so a stored value is checked and announced like one set by a
 * caller.
 */
#include "interface/IButton.h"

namespace QvInterface {

using platform::Variant;
using platform::ui::PropertyBag;

namespace {
const char* const kAppearance = "Appearance";
}

IButton::IButton(QWidget* parent)
    : Button(parent, {"IButton", 5, "An unexpected error has occurred .", false, false}) {}

void IButton::SetAppearance(std::int32_t value) {
    if (value != 0 && value != 1)
        return InvalidPropertyValue();
    StoreStyle(value == 0 ? qviButtonStyleStandard : qviButtonStyleFlat);
    PropertyChanged(DISPID_Appearance, kAppearance);
}

void IButton::OnMnemonic(int key) {
    if (key == 13 || key == 27)
        DeliverClick();
}

// Flat needs both the rectangle focus style and flag 2, the default-frame flag; otherwise flag 4
// alone decides and FocusStyle is ignored.
bool IButton::FocusRectangleWanted(int flags) const {
    if (Style() == qviButtonStyleFlat)
        return FocusStyle() == qviButtonFocusStyleRectangle && (flags & 2);
    return flags & 4;
}

void IButton::LoadStyle(const PropertyBag& bag) {
    SetAppearance(bag.ReadProperty(kAppearance, Variant(std::int32_t{0})).ToLong());
}

void IButton::SaveStyle(PropertyBag& bag) const {
    bag.WriteProperty(kAppearance, Variant(Appearance()), Variant(std::int32_t{0}));
}

} // namespace QvInterface
