/*
 * Stores a tag and two image indexes in each item's data and derives the visible icon from them.
 * AddItem shows the image of the new item, and setting an image list goes through ShowImages to
 * refresh every item. The view mode decides, at that moment, which list and which index count.
 * Indexes stay stored while no image matches them, so items can be added before the lists are
 * attached.
 */
#include "sumvale/window/ListView.h"

#include <QFile>

namespace Sumvale {

namespace {

// Qt leaves the roles from Qt::UserRole upwards to applications, so these do not collide with its
// own item data.
enum ItemRole : int {
    TagRole = Qt::UserRole,
    IconRole,
    SmallIconRole,
};

} // namespace

ListView::ListView(QWidget* parent) : QListWidget(parent) {
    // Several files are picked at once, and a filter may start several selected.
    setSelectionMode(ExtendedSelection);
}

void ListView::SetIcons(std::shared_ptr<ImageList> images) {
    mIcons = std::move(images);
    ShowImages();
}

void ListView::SetSmallIcons(std::shared_ptr<ImageList> images) {
    mSmallIcons = std::move(images);
    ShowImages();
}

QListWidgetItem* ListView::AddItem(const std::string& text, int icon, int smallIcon) {
    auto* item = new QListWidgetItem(QFile::decodeName(text.c_str()));
    item->setData(IconRole, icon);
    item->setData(SmallIconRole, smallIcon);
    // Needs both indexes stored first, since it reads them back from the item.
    ShowImage(*item);
    // The list widget takes ownership of the item here; the pointer returned is for access only.
    addItem(item);
    return item;
}

// Reverses the decodeName of AddItem, giving the name in the file system's encoding again.
std::string ListView::Text(const QListWidgetItem& item) {
    return QFile::encodeName(item.text()).toStdString();
}

std::string ListView::Tag(const QListWidgetItem& item) {
    // An item without a tag gives empty text.
    return item.data(TagRole).toByteArray().toStdString();
}

void ListView::SetTag(QListWidgetItem& item, const std::string& tag) {
    // A byte array keeps the tag's bytes as they are, with no conversion to Unicode and back.
    item.setData(TagRole, QByteArray::fromStdString(tag));
}

int ListView::Icon(const QListWidgetItem& item) {
    return item.data(IconRole).toInt();
}

int ListView::SmallIcon(const QListWidgetItem& item) {
    return item.data(SmallIconRole).toInt();
}

void ListView::ShowImages() {
    // Without a list the icon size stays as it was, but the loop still runs and clears the old
    // icons.
    const ImageList* images = viewMode() == IconMode ? mIcons.get() : mSmallIcons.get();
    if (images)
        setIconSize(QSize(images->ImageWidth(), images->ImageHeight()));
    for (int row = 0; row < count(); ++row)
        ShowImage(*item(row));
}

void ListView::ShowImage(QListWidgetItem& item) const {
    const bool large = viewMode() == IconMode;
    const ImageList* images = large ? mIcons.get() : mSmallIcons.get();
    const int index = large ? Icon(item) : SmallIcon(item);
    // Index 0 means no image. Testing the range here keeps Item from raising its subscript error,
    // and setting an empty icon removes one shown earlier.
    if (!images || index < 1 || index > images->ListImages().Count()) {
        item.setIcon(QIcon());
        return;
    }
    // The list holds bitmaps as well as icons.
    const auto picture = images->ListImages().Item(index);
    item.setIcon(picture->Type() == platform::ui::vbPicTypeIcon ? picture->Icon()
                                                                : QIcon(picture->Pixmap()));
}

} // namespace Sumvale
