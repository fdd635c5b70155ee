/*
 * Sizes the columns of a table view from within its painting: the first stretches, the other two
 * start at a designed width and grow on demand. Painting a cell records a larger need in mWanted
 * and queues one ApplyWanted, which resizes after the paint. Reset forgets the needs and restores
 * the starting widths.
 */
#include "sumvale/mainwindow/ResultsColumns.h"

#include <algorithm>

#include <QHeaderView>
#include <QMetaObject>
#include <QTableView>

#include "platform/ui/Twips.h"

namespace Sumvale {

using platform::ui::TwipsToPixels;

ResultsColumns::ResultsColumns(QTableView* View) : QStyledItemDelegate(View), mView(View) {
    QHeaderView* columns = mView->horizontalHeader();
    columns->setStretchLastSection(false);
    columns->setSectionResizeMode(0, QHeaderView::Stretch);
    columns->setSectionResizeMode(1, QHeaderView::Interactive);
    columns->setSectionResizeMode(2, QHeaderView::Interactive);
    // The heading's own hint is the lower limit, so a wide font does not cut the heading.
    mDesigned[1] = std::max(TwipsToPixels(1800), columns->sectionSizeHint(1));
    mDesigned[2] = std::max(TwipsToPixels(1500), columns->sectionSizeHint(2));
    Reset();
}

void ResultsColumns::Reset() {
    for (int column = 1; column < 3; ++column) {
        mWanted[column] = 0;
        mView->horizontalHeader()->resizeSection(column, mDesigned[column]);
    }
}

void ResultsColumns::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                           const QModelIndex& Index) const {
    const int column = Index.column();
    if (column > 0 && column < 3) {
        const int needed = sizeHint(Option, Index).width();
        // A need already recorded is not asked for again, so a column that the user narrows is not
        // widened back by the same cell.
        if (needed > mView->columnWidth(column) && needed > mWanted[column]) {
            mWanted[column] = needed;
            if (!mPosted) {
                mPosted = true;
                // Resizing here would change the layout in the middle of a paint, so it is queued.
                QMetaObject::invokeMethod(
                    mView, [this] { ApplyWanted(); }, Qt::QueuedConnection);
            }
        }
    }
    QStyledItemDelegate::paint(Painter, Option, Index);
}

void ResultsColumns::ApplyWanted() const {
    mPosted = false;
    for (int column = 1; column < 3; ++column)
        if (mWanted[column] > mView->columnWidth(column))
            mView->horizontalHeader()->resizeSection(column, mWanted[column]);
}

} // namespace Sumvale
