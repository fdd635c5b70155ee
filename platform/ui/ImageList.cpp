/*
 * Keeps the pictures in a vector whose order is their numbering, so a 1-based position is just the
 * offset plus one. Arguments are checked before the vector changes, and an insertion in the middle
 * renumbers the pictures after it.
 */
#include "platform/ui/ImageList.h"

#include "platform/core/AsciiText.h"
#include "platform/core/RuntimeErrors.h"

namespace platform::ui {

void ListImageItems::Clear() {
    mImages.clear();
}

void ListImageItems::Add(int index, std::shared_ptr<StdPicture> picture, const std::string& key) {
    if (index < 1 || index > Count() + 1)
        runtime::Raise(runtime::SubscriptOutOfRange);
    if (!picture || picture->Type() <= vbPicTypeNone)
        runtime::Raise(runtime::InvalidPropertyValue);
    // IndexOf gives 0 for an empty key, so pictures without a key never clash.
    if (IndexOf(key) != 0)
        runtime::Raise(runtime::KeyAlreadyAssociated);
    // With three pictures, index 2 inserts at offset 1 and the old second becomes the third; index
    // 4 appends.
    mImages.insert(mImages.begin() + (index - 1), Entry{std::move(picture), key});
}

int ListImageItems::Count() const {
    return static_cast<int>(mImages.size());
}

std::shared_ptr<StdPicture> ListImageItems::Item(int index) const {
    if (index < 1 || index > Count())
        runtime::Raise(runtime::SubscriptOutOfRange);
    return mImages[index - 1].Picture;
}

int ListImageItems::IndexOf(std::string_view key) const {
    if (key.empty())
        return 0;
    for (std::size_t i = 0; i < mImages.size(); ++i) {
        if (SameKey(mImages[i].Key, key))
            return static_cast<int>(i + 1);
    }
    return 0;
}

} // namespace platform::ui
