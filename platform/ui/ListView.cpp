/*
 * Shows one item model through two stacked Qt views, a list view for the icon and list styles and
 * a tree view for the report, with a single selection model between them. SetView and both image
 * setters end in ShowImages, which picks the image list for the current view and hands it to the
 * model. Column widths come the other way: the model's signals carry them to the report view.
 */
#include "platform/ui/ListView.h"

#include <QListView>
#include <QStackedLayout>
#include <QTreeView>

#include "platform/core/RuntimeErrors.h"

namespace platform::ui {

ListView::ListView(QWidget* parent) : QWidget(parent) {
    mListView = new QListView(this);
    mReportView = new QTreeView(this);
    mListView->setModel(&mItems);
    mReportView->setModel(&mItems);
    // One selection, whichever view shows it.
    delete mReportView->selectionModel();
    // setModel gives a view a selection model of its own, so this must follow both calls above; a
    // later setModel would split the selection again.
    mReportView->setSelectionModel(mListView->selectionModel());
    // Rows of one height and no per-row layout keep a list of a million rows quick.
    mListView->setUniformItemSizes(true);
    mReportView->setUniformRowHeights(true);
    mReportView->setRootIsDecorated(false);
    mReportView->setItemsExpandable(false);
    mReportView->setAllColumnsShowFocus(true);
    mReportView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several files are picked at once, and a filter may start several selected.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(mListView),
                                    static_cast<QAbstractItemView*>(mReportView)}) {
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Names of one folder often share their start: the middle gives way, the end stays.
        view->setTextElideMode(Qt::ElideMiddle);
    }
    // Both signals are needed: AddColumn announces the first column as a header change and later
    // ones as insertions, and either way the report must take over the width.
    connect(&mItems, &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int first, int last) { SizeNewColumns(first, last); });
    connect(&mItems, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation, int first, int last) { SizeNewColumns(first, last); });

    mStack = new QStackedLayout(this);
    mStack->setContentsMargins(0, 0, 0, 0);
    mStack->addWidget(mListView);
    mStack->addWidget(mReportView);
    // Comes last because it switches the stack, which must already hold both views.
    SetView(lvwList);
}

void ListView::SetView(int view) {
    if (view < lvwIcon || view > lvwReport)
        runtime::Raise(runtime::InvalidPropertyValue, "ListView");
    mView = static_cast<ListViewConstants>(view);
    mListView->setViewMode(mView == lvwIcon ? QListView::IconMode : QListView::ListMode);
    // Small icons run in rows across the control, a list in columns down it.
    mListView->setFlow(mView == lvwList ? QListView::TopToBottom : QListView::LeftToRight);
    mListView->setWrapping(true);
    mListView->setResizeMode(QListView::Adjust);
    mStack->setCurrentWidget(mView == lvwReport ? static_cast<QWidget*>(mReportView) : mListView);
    ShowImages();
}

void ListView::SetIcons(std::shared_ptr<ImageList> images) {
    mIcons = std::move(images);
    ShowImages();
}

void ListView::SetSmallIcons(std::shared_ptr<ImageList> images) {
    mSmallIcons = std::move(images);
    ShowImages();
}

bool ListView::Selected(int index) const {
    return mListView->selectionModel()->isRowSelected(mItems.RowOf(index), {});
}

void ListView::SetSelected(int index, bool selected) {
    // Takes the whole row, not just column 1, because Selected asks isRowSelected, which wants the
    // row selected across its columns.
    mListView->selectionModel()->select(
        mItems.index(mItems.RowOf(index), 0),
        (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
            QItemSelectionModel::Rows);
}

QItemSelectionModel* ListView::SelectionModel() const {
    return mListView->selectionModel();
}

QAbstractItemView* ListView::ItemView() const {
    return mView == lvwReport ? static_cast<QAbstractItemView*>(mReportView) : mListView;
}

void ListView::ShowImages() {
    const bool large = mView == lvwIcon;
    const std::shared_ptr<ImageList>& images = large ? mIcons : mSmallIcons;
    // Without a list the previous icon size stays, but the null list still goes to the model so
    // that the items drop their pictures.
    if (images) {
        const QSize size(images->ImageWidth(), images->ImageHeight());
        mListView->setIconSize(size);
        mReportView->setIconSize(size);
    }
    mItems.ShowImages(images, large);
}

void ListView::SizeNewColumns(int first, int last) {
    // Qt counts columns from 0 and the items from 1, so section 0 takes ColumnWidth(1).
    for (int column = first; column <= last && column < mItems.ColumnCount(); ++column)
        mReportView->setColumnWidth(column, mItems.ColumnWidth(column + 1));
}

} // namespace platform::ui
