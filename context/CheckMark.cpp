#include "context/CheckMark.h"

#include <array>
#include <cstdlib>

namespace Sumvale {

using namespace platform::shellext;

namespace {

// The tick's pixels, drawn two pixels thick: a short stroke down to the right, then a long one
// up to the right.
constexpr std::array<std::array<int, 2>, 10> TickPoints{
    {{4, 8}, {5, 9}, {6, 10}, {7, 9}, {8, 8}, {9, 7}, {10, 6}, {11, 5}, {4, 7}, {6, 11}}};

bool InDisc(int x, int y) {
    // Centre 7.5, 7.5, radius 7: compared in doubled units to stay in whole numbers.
    const int dx = 2 * x + 1 - CheckMarkSize;
    const int dy = 2 * y + 1 - CheckMarkSize;
    return dx * dx + dy * dy <= 14 * 14;
}

} // namespace

HBITMAP LoadCheckMarkBitmap() {
    BITMAP description;
    description.bmWidth = CheckMarkSize;
    description.bmHeight = CheckMarkSize;
    description.bmWidthBytes = CheckMarkSize * 3;
    HBITMAP picture = CreateBitmapIndirect(description);
    for (int y = 0; y < CheckMarkSize; ++y) {
        for (int x = 0; x < CheckMarkSize; ++x)
            picture->SetPixel(x, y, InDisc(x, y) ? CheckMarkDisc : CheckMarkGround);
    }
    for (const auto& point : TickPoints) {
        picture->SetPixel(point[0], point[1], CheckMarkTick);
        picture->SetPixel(point[0], point[1] + 1, CheckMarkTick);
    }
    return picture;
}

HBITMAP ScaleMenuBitmap(const Bitmap& Source) {
    const TEXTMETRIC metrics = DisplayTextMetrics();
    BITMAP description = Source.Description();
    description.bmWidth = metrics.tmMaxCharWidth;
    description.bmHeight = metrics.tmHeight;
    // Rows are a whole number of 16-bit words.
    description.bmWidthBytes = (description.bmWidth * description.bmBitsPixel + 15) / 16 * 2;
    HBITMAP scaled = CreateBitmapIndirect(description);
    if (scaled)
        StretchBlt(*scaled, Source);
    return scaled;
}

} // namespace Sumvale
