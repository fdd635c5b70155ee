// The standard picture object: a type, a size in HiMetric units (hundredths of a millimetre)
// and a handle, over a Qt pixmap or icon.
#pragma once

#include <cstdint>
#include <memory>

#include <QIcon>
#include <QPixmap>

#include "platform/ui/Persistable.h"

namespace platform::ui {

enum PictureType : std::int16_t {
    vbPicTypeNone = 0,
    vbPicTypeBitmap = 1,
    vbPicTypeMetafile = 2,
    vbPicTypeIcon = 3,
    vbPicTypeEMetafile = 4,
};

// HiMetric units at 96 pixels to the inch, the density twips assume (15 twips a pixel).
double HiMetricToPixels(double himetric);
std::int32_t PixelsToHiMetric(int pixels);

class StdPicture : public Persistable {
public:
    StdPicture() = default; // an empty picture (type none)

    static std::shared_ptr<StdPicture> FromPixmap(const QPixmap& pixmap);
    // An icon picture; `size` is the icon's own size in pixels.
    static std::shared_ptr<StdPicture> FromIcon(const QIcon& icon, QSize size = {32, 32});

    std::int16_t Type() const { return mType; }
    std::int32_t Width() const { return mWidth; }   // HiMetric
    std::int32_t Height() const { return mHeight; } // HiMetric
    // A number that names this picture while it lives; 0 for an empty picture.
    std::uint32_t Handle() const { return mHandle; }

    const QIcon& Icon() const { return mIcon; }
    // The picture at its own size (an icon rendered at its size).
    QPixmap Pixmap() const;

    std::shared_ptr<Persistable> CloneForBag() const override;

private:
    void Assign(std::int16_t type, QSize pixels);

    std::int16_t mType = vbPicTypeNone;
    std::int32_t mWidth = 0;
    std::int32_t mHeight = 0;
    std::uint32_t mHandle = 0;
    QPixmap mPixmap;
    QIcon mIcon;
    QSize mPixelSize;
};

} // namespace platform::ui
