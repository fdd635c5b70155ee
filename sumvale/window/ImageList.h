// The image list that a list view shows its item images from: pictures of one size at 1-based
// positions.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/StdPicture.h"

namespace Sumvale {

class ListImageItems {
public:
    void Clear();
    // Inserts the picture at position index (1 to Count + 1); an empty picture raises the
    // runtime's invalid-property-value error, another position its subscript error.
    void Add(int index, std::shared_ptr<platform::ui::StdPicture> picture);
    int Count() const;
    // The picture at position index (1 to Count); another position raises the subscript error.
    std::shared_ptr<platform::ui::StdPicture> Item(int index) const;

private:
    std::vector<std::shared_ptr<platform::ui::StdPicture>> mImages;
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

} // namespace Sumvale
