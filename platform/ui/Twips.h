// Form coordinates are designed in twips; Qt works in device-independent pixels.
#pragma once

namespace platform::ui {

inline constexpr int TwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) {
    return (twips + (twips >= 0 ? TwipsPerPixel / 2 : -TwipsPerPixel / 2)) / TwipsPerPixel;
}
constexpr int PixelsToTwips(int pixels) {
    return pixels * TwipsPerPixel;
}

} // namespace platform::ui
