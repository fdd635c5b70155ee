/*
 * Keeps 24-bit pictures in one byte buffer and scales them by picking the nearest earlier source
 * pixel. CreateBitmapIndirect checks a description before a Bitmap allocates from it, and pixel
 * access then tests coordinates against that same description. The text metrics are separate state
 * shared by the whole process, copied in and out under a lock.
 */
#include "platform/shellext/Bitmap.h"

#include <mutex>

namespace platform::shellext {

namespace {
constexpr std::int32_t BytesPerPixel = 3;

std::mutex gMetricsLock;
TEXTMETRIC gMetrics;

// Where a pixel of the picture (inside it) starts, taken in the size type so that no product
// overflows on the way.
std::size_t PixelOffset(const BITMAP& description, std::int32_t x, std::int32_t y) {
    // With rows of 16 bytes, pixel (2, 1) starts at 1 * 16 + 2 * 3 = 22.
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(description.bmWidthBytes) +
           static_cast<std::size_t>(x) * BytesPerPixel;
}
} // namespace

// Tests nothing itself: sizes must be positive and a row at least three bytes a pixel wide, as
// CreateBitmapIndirect demands, or the pixel offsets would not fit the buffer.
Bitmap::Bitmap(const BITMAP& description)
    : mDescription(description), mBits(static_cast<std::size_t>(description.bmWidthBytes) *
                                           static_cast<std::size_t>(description.bmHeight),
                                       0) {}

std::uint32_t Bitmap::Pixel(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= mDescription.bmWidth || y >= mDescription.bmHeight)
        return 0;
    const std::size_t at = PixelOffset(mDescription, x, y);
    return static_cast<std::uint32_t>(mBits[at]) | static_cast<std::uint32_t>(mBits[at + 1]) << 8 |
           static_cast<std::uint32_t>(mBits[at + 2]) << 16;
}

void Bitmap::SetPixel(std::int32_t x, std::int32_t y, std::uint32_t rgb) {
    if (x < 0 || y < 0 || x >= mDescription.bmWidth || y >= mDescription.bmHeight)
        return;
    const std::size_t at = PixelOffset(mDescription, x, y);
    // Lowest byte first: 0x112233 is stored as 33, 22, 11, and Pixel puts it together in the same
    // order.
    mBits[at] = static_cast<std::uint8_t>(rgb);
    mBits[at + 1] = static_cast<std::uint8_t>(rgb >> 8);
    mBits[at + 2] = static_cast<std::uint8_t>(rgb >> 16);
}

HBITMAP CreateBitmapIndirect(const BITMAP& description) {
    // A width of 5 needs rows of at least 15 bytes, so 16 passes and 14 is refused.
    if (description.bmWidth <= 0 || description.bmHeight <= 0 ||
        description.bmBitsPixel != BytesPerPixel * 8 || description.bmPlanes != 1 ||
        description.bmWidthBytes < description.bmWidth * BytesPerPixel)
        return nullptr;
    return std::make_shared<Bitmap>(description);
}

void StretchBlt(Bitmap& target, const Bitmap& source) {
    const BITMAP& to = target.Description();
    const BITMAP& from = source.Description();
    for (std::int32_t y = 0; y < to.bmHeight; ++y) {
        // Multiplying before dividing keeps the fraction, and 64 bits hold the product. From 4
        // rows to 2, rows 0 and 1 take 0 and 2; from 2 to 4, the rows take 0, 0, 1, 1. As y stays
        // below the target height, the result stays below the source height.
        const std::int32_t sourceY =
            static_cast<std::int32_t>(static_cast<std::int64_t>(y) * from.bmHeight / to.bmHeight);
        for (std::int32_t x = 0; x < to.bmWidth; ++x) {
            const std::int32_t sourceX =
                static_cast<std::int32_t>(static_cast<std::int64_t>(x) * from.bmWidth / to.bmWidth);
            target.SetPixel(x, y, source.Pixel(sourceX, sourceY));
        }
    }
}

TEXTMETRIC DisplayTextMetrics() {
    std::lock_guard lock(gMetricsLock);
    return gMetrics;
}

void SetDisplayTextMetrics(const TEXTMETRIC& metrics) {
    std::lock_guard lock(gMetricsLock);
    gMetrics = metrics;
}

} // namespace platform::shellext
