// Device-independent pictures for menu check marks: a description shaped like the system's
// BITMAP record, pixel rows of a whole number of 16-bit words, and a stretching copy.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::shellext {

struct BITMAP {
    std::int32_t bmType = 0;
    std::int32_t bmWidth = 0;
    std::int32_t bmHeight = 0;
    std::int32_t bmWidthBytes = 0;
    std::uint16_t bmPlanes = 1;
    std::uint16_t bmBitsPixel = 24;
};

// One picture of 24 bits a pixel (blue, green, red bytes), rows top to bottom.
class Bitmap {
public:
    explicit Bitmap(const BITMAP& description);
    const BITMAP& Description() const { return mDescription; }
    // 0x00RRGGBB of a pixel; 0 outside the picture.
    std::uint32_t Pixel(std::int32_t x, std::int32_t y) const;
    void SetPixel(std::int32_t x, std::int32_t y, std::uint32_t rgb);

private:
    BITMAP mDescription;
    std::vector<std::uint8_t> mBits;
};

using HBITMAP = std::shared_ptr<Bitmap>;

// A new blank picture; null when the sizes are not positive, the pixels are not 24 bits, there
// is not one plane or the rows are narrower than their pixels.
HBITMAP CreateBitmapIndirect(const BITMAP& description);

// Copies the whole source onto the whole target, each target pixel taking the source pixel
// that falls on it (a plain copy, no blending).
void StretchBlt(Bitmap& target, const Bitmap& source);

// The display's text metrics that check marks are sized by: the shell sets them.
struct TEXTMETRIC {
    std::int32_t tmHeight = 16;
    std::int32_t tmMaxCharWidth = 16;
};

TEXTMETRIC DisplayTextMetrics();
void SetDisplayTextMetrics(const TEXTMETRIC& metrics);

} // namespace platform::shellext
