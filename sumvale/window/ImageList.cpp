/*
 * Keeps shared pictures in a vector behind positions that start at 1, and raises runtime errors
 * for positions or pictures it cannot accept.
 */
#include "sumvale/window/ImageList.h"

#include "platform/core/RuntimeErrors.h"

namespace Sumvale {

void ListImageItems::Clear() {
    mImages.clear();
}

void ListImageItems::Add(int index, std::shared_ptr<platform::ui::StdPicture> picture) {
    // Count() + 1 appends; a lower position moves the later pictures up by one, which changes
    // their indexes.
    if (index < 1 || index > Count() + 1)
        platform::runtime::Raise(platform::runtime::SubscriptOutOfRange);
    // Both checks come before the insertion, so a refused call leaves the list as it was.
    if (!picture || picture->Type() <= platform::ui::vbPicTypeNone)
        platform::runtime::Raise(platform::runtime::InvalidPropertyValue);
    mImages.insert(mImages.begin() + (index - 1), std::move(picture));
}

int ListImageItems::Count() const {
    return static_cast<int>(mImages.size());
}

std::shared_ptr<platform::ui::StdPicture> ListImageItems::Item(int index) const {
    if (index < 1 || index > Count())
        platform::runtime::Raise(platform::runtime::SubscriptOutOfRange);
    return mImages[index - 1];
}

} // namespace Sumvale
