// The list view control: items (ListViewItems, a model) shown as large icons, small icons, a
// list or a report with columns. In the icon view items show the `Icons` list at their `Icon`
// index, in the others the `SmallIcons` list at their `SmallIcon` index; without an attached
// list they show none. Several items may be selected; selections survive a change of view.
#pragma once

#include <memory>

#include <QWidget>

#include "platform/ui/ImageList.h"
#include "platform/ui/ListViewItems.h"

class QAbstractItemView;
class QItemSelectionModel;
class QListView;
class QStackedLayout;
class QTreeView;

namespace platform::ui {

enum ListViewConstants : int {
    lvwIcon = 0,
    lvwSmallIcon = 1,
    lvwList = 2,
    lvwReport = 3,
};

class ListView : public QWidget {
public:
    explicit ListView(QWidget* parent = nullptr);

    ListViewItems& Items() { return mItems; }
    const ListViewItems& Items() const { return mItems; }

    // lvwList until set; another value raises the runtime's invalid-property-value error.
    ListViewConstants View() const { return mView; }
    void SetView(int view);

    std::shared_ptr<ImageList> Icons() const { return mIcons; }
    void SetIcons(std::shared_ptr<ImageList> images);
    std::shared_ptr<ImageList> SmallIcons() const { return mSmallIcons; }
    void SetSmallIcons(std::shared_ptr<ImageList> images);

    // Whether the item (1 to Count) is selected; another index raises the subscript error.
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);

    // The one selection of every view: its selectionChanged tells each change, by the user or
    // the program.
    QItemSelectionModel* SelectionModel() const;

    // The Qt view that shows the items now, for what callers hook onto it (clicks, menus).
    QAbstractItemView* ItemView() const;

private:
    void ShowImages();
    void SizeNewColumns(int first, int last);

    ListViewItems mItems;
    ListViewConstants mView = lvwList;
    std::shared_ptr<ImageList> mIcons;
    std::shared_ptr<ImageList> mSmallIcons;
    QStackedLayout* mStack = nullptr;
    QListView* mListView = nullptr;
    QTreeView* mReportView = nullptr;
};

} // namespace platform::ui
