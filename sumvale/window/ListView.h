// The list view of the main window's source page: a QListWidget whose items show images of an
// attached image list by 1-based index, and carry a tag text. In icon mode items show the
// `Icons` list at their `Icon` index, otherwise the `SmallIcons` list at their `SmallIcon`
// index; without an attached list they show none.
#pragma once

#include <memory>
#include <string>

#include <QListWidget>

#include "sumvale/window/ImageList.h"

namespace Sumvale {

class ListView : public QListWidget {
public:
    explicit ListView(QWidget* parent = nullptr);

    std::shared_ptr<ImageList> Icons() const { return mIcons; }
    void SetIcons(std::shared_ptr<ImageList> images);
    std::shared_ptr<ImageList> SmallIcons() const { return mSmallIcons; }
    void SetSmallIcons(std::shared_ptr<ImageList> images);

    // Appends an item; `icon` and `smallIcon` are image indexes, 0 for none. The text is a file
    // name in the file system's encoding.
    QListWidgetItem* AddItem(const std::string& text, int icon, int smallIcon);

    static std::string Text(const QListWidgetItem& item);
    static std::string Tag(const QListWidgetItem& item);
    static void SetTag(QListWidgetItem& item, const std::string& tag);
    static int Icon(const QListWidgetItem& item);
    static int SmallIcon(const QListWidgetItem& item);

private:
    void ShowImages();
    void ShowImage(QListWidgetItem& item) const;

    std::shared_ptr<ImageList> mIcons;
    std::shared_ptr<ImageList> mSmallIcons;
};

} // namespace Sumvale
