/*
 * Wraps a pixmap or an icon as a picture object. The factories give an empty picture for a null
 * source, never a null pointer, and otherwise let Assign set type, sizes and handle together.
 * Clones go through the same factories, so a non-empty clone gets a handle of its own.
 */
#include "platform/ui/StdPicture.h"

#include <atomic>
#include <cmath>

namespace platform::ui {

namespace {

std::uint32_t NextHandle() {
    static std::atomic<std::uint32_t> last{0x1000};
    return ++last;
}

} // namespace

double HiMetricToPixels(double himetric) {
    return himetric * 96.0 / 2540.0;
}

std::int32_t PixelsToHiMetric(int pixels) {
    // An inch is 2540 units or 96 pixels, so 32 pixels make 846.67, rounded to 847; converting
    // back gives about 32.01.
    return static_cast<std::int32_t>(std::lround(pixels * 2540.0 / 96.0));
}

std::shared_ptr<StdPicture> StdPicture::FromPixmap(const QPixmap& pixmap) {
    auto picture = std::make_shared<StdPicture>();
    if (pixmap.isNull())
        return picture;
    picture->mPixmap = pixmap;
    picture->Assign(vbPicTypeBitmap, pixmap.size());
    return picture;
}

std::shared_ptr<StdPicture> StdPicture::FromIcon(const QIcon& icon, QSize size) {
    auto picture = std::make_shared<StdPicture>();
    if (icon.isNull())
        return picture;
    picture->mIcon = icon;
    picture->Assign(vbPicTypeIcon, size);
    return picture;
}

void StdPicture::Assign(std::int16_t type, QSize pixels) {
    mType = type;
    mPixelSize = pixels;
    mWidth = PixelsToHiMetric(pixels.width());
    mHeight = PixelsToHiMetric(pixels.height());
    mHandle = NextHandle();
}

QPixmap StdPicture::Pixmap() const {
    // Icons keep no pixmap in mPixmap; one is rendered on each call.
    if (mType == vbPicTypeIcon)
        return mIcon.pixmap(mPixelSize);
    return mPixmap;
}

std::shared_ptr<Persistable> StdPicture::CloneForBag() const {
    if (mType == vbPicTypeIcon)
        return FromIcon(mIcon, mPixelSize);
    if (mType == vbPicTypeBitmap)
        return FromPixmap(mPixmap);
    return std::make_shared<StdPicture>();
}

} // namespace platform::ui
