// Enumerations of the Button control.
#pragma once

#include <cstdint>

namespace QvInterface {

// Numbers the button's drawing styles from 1 but its focus styles from 0, so zero is not a valid
// drawing style.
enum QvButtonStyleConstants : std::int32_t {
    qviButtonStyleStandard = 1,
    qviButtonStyleFlat = 2,
    qviButtonStyleSlim = 3,
    qviButtonStyleClean = 4,
};

enum QvButtonFocusStyleConstants : std::int32_t {
    qviButtonFocusStyleNone = 0,
    qviButtonFocusStyleRectangle = 1,
};

} // namespace QvInterface
