// The image list that a list view shows its item images from: pictures of one size at 1-based
// positions, each with an optional key.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/StdPicture.h"

namespace platform::ui {

class ListImageItems {
public:
    void Clear();
    // Inserts the picture at position index (1 to Count + 1) under the key (empty for none); an
    // empty picture raises the runtime's invalid-property-value error, another position its
    // subscript error, a key already given its key-already-associated error.
    void Add(int index, std::shared_ptr<StdPicture> picture, const std::string& key = {});
    int Count() const;
    // The picture at position index (1 to Count); another position raises the subscript error.
    std::shared_ptr<StdPicture> Item(int index) const;
    // The position of the picture under the key, ASCII letter case ignored; 0 when none.
    int IndexOf(std::string_view key) const;

private:
    struct Entry {
        std::shared_ptr<StdPicture> Picture;
        std::string Key;
    };
    std::vector<Entry> mImages;
};

class ImageList {
public:
    int ImageWidth() const { return mImageWidth; }
    void SetImageWidth(int width) { mImageWidth = width; }
    int ImageHeight() const { return mImageHeight; }
    void SetImageHeight(int height) { mImageHeight = height; }
    ListImageItems& ListImages() { return mImages; }
    const ListImageItems& ListImages() const { return mImages; }

private:
    int mImageWidth = 16;
    int mImageHeight = 16;
    ListImageItems mImages;
};

} // namespace platform::ui
