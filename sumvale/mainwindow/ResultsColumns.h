// The columns of the results list lvwProgress: the file names take the room that the status
// texts and sizes leave them, so the list never scrolls sideways; a status or size column widens
// as soon as a row it shows needs more room than it has, since the status texts of the runs are
// wider in the faces here than designed.
#pragma once

#include <QStyledItemDelegate>

class QTableView;

namespace Sumvale {

class ResultsColumns : public QStyledItemDelegate {
public:
    explicit ResultsColumns(QTableView* View);

    // Back to the designed widths, for a new run.
    void Reset();

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override;

private:
    // Widens the columns asked for once the view has painted.
    void ApplyWanted() const;

    QTableView* mView;
    int mDesigned[3] = {};
    mutable int mWanted[3] = {};
    mutable bool mPosted = false;
};

} // namespace Sumvale
