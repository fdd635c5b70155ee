/*
 * Feeds a results table from one of two stores: rows kept here in mRows, or a shared source that
 * is asked for a row when it is needed. SetRow, SourceChanged and ShowRow note what changed in one
 * row range, and a single queued ShowChanges tells the view about it. ShowSource and Clear switch
 * the store under a model reset and drop the cached row and the noted changes, since both refer to
 * the old rows. While changes are held nothing is queued, and the run's display calls ShowChanges
 * itself.
 */
#include "sumvale/mainwindow/ResultsModel.h"

#include <QAbstractItemView>
#include <QMetaObject>

#include "sumvale/formhelpers/ShownText.h"
#include "sumvale/mainwindow/runs/WindowErrors.h"

namespace Sumvale {

namespace {

// Red sits in the lowest byte and blue in the third: 0x0000FF gives red, 0xFF0000 gives blue.
QColor FromBGR(std::int32_t Color) {
    return QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
}

} // namespace

ResultsModel::ResultsModel(QObject* Parent) : QAbstractTableModel(Parent) {
    mBold.setBold(true);
}

void ResultsModel::Clear() {
    beginResetModel();
    mRows.clear();
    mSource.reset();
    mSourceCount = 0;
    mCachedIndex = -1;
    mFirstChanged = mLastChanged = mRowToShow = -1;
    endResetModel();
}

std::int32_t ResultsModel::Count() const {
    // The source's count is the one taken in ShowSource. The view has to be told of every change
    // in row count, so a source that grows must be shown again.
    return mSource ? mSourceCount : static_cast<std::int32_t>(mRows.size());
}

void ResultsModel::SetRow(std::int32_t Index, const ResultRow& Row) {
    // Rows of a source belong to it and cannot be set here. Index may equal Count(), which
    // appends, but a gap is refused.
    if (mSource || Index < 0 || Index > Count())
        RaiseUnexpected();
    if (Index == Count()) {
        // An added row is announced at once, because the view's row count must match the model's;
        // a replaced row can wait for ShowChanges.
        beginInsertRows({}, Index, Index);
        mRows.push_back(Row);
        endInsertRows();
        return;
    }
    mRows[static_cast<std::size_t>(Index)] = Row;
    Changed(Index, Index);
}

ResultRow ResultsModel::Row(std::int32_t Index) const {
    if (Index < 0 || Index >= Count())
        RaiseUnexpected();
    return mSource ? mSource->Row(Index) : mRows[static_cast<std::size_t>(Index)];
}

void ResultsModel::ShowSource(std::shared_ptr<const ResultSource> Source) {
    beginResetModel();
    mRows.clear();
    mSource = std::move(Source);
    mSourceCount = mSource ? mSource->RowCount() : 0;
    mCachedIndex = -1;
    mFirstChanged = mLastChanged = mRowToShow = -1;
    endResetModel();
}

void ResultsModel::SourceChanged(std::int32_t First, std::int32_t Last) {
    if (!mSource)
        RaiseUnexpected();
    // Clips the range to the existing rows: with 10 rows, -2 to 99 becomes 0 to 9. A range wholly
    // outside ends up reversed and Changed ignores it.
    Changed(std::max(First, 0), std::min(Last, mSourceCount - 1));
}

void ResultsModel::ShowRow(std::int32_t Index) {
    if (Index < 0 || Index >= Count())
        return;
    mRowToShow = Index;
    // Marking the row as changed is also what queues the ShowChanges that scrolls to it.
    Changed(Index, Index);
}

void ResultsModel::Changed(std::int32_t First, std::int32_t Last) {
    if (First > Last)
        return;
    // The cached copy may be out of date now, so the next CachedRow reads it from the source
    // again.
    if (First <= mCachedIndex && mCachedIndex <= Last)
        mCachedIndex = -1;
    // Changes merge into one covering range: row 3 and then row 8 give 3 to 8. -1 means none yet,
    // which min would wrongly keep, hence the test.
    mFirstChanged = mFirstChanged < 0 ? First : std::min(mFirstChanged, First);
    mLastChanged = std::max(mLastChanged, Last);
    PostShowing();
}

void ResultsModel::PostShowing() {
    if (mShowingPosted || mHeld)
        return;
    mShowingPosted = true;
    QMetaObject::invokeMethod(
        this, [this] { ShowChanges(); }, Qt::QueuedConnection);
}

void ResultsModel::HoldChanges(bool Hold) {
    mHeld = Hold;
    // On release this queues what gathered meanwhile; on hold PostShowing returns without doing
    // anything.
    if (mFirstChanged >= 0 || mRowToShow >= 0)
        PostShowing();
}

void ResultsModel::ShowChanges() {
    // Also called directly, perhaps with a queued call still pending; that one then finds the
    // range and the row cleared and does nothing unless more has changed.
    mShowingPosted = false;
    if (mFirstChanged >= 0 && mLastChanged < Count())
        emit dataChanged(index(mFirstChanged, 0), index(mLastChanged, 2));
    mFirstChanged = mLastChanged = -1;
    if (mView && mRowToShow >= 0 && mRowToShow < Count())
        mView->scrollTo(index(mRowToShow, 0));
    mRowToShow = -1;
}

// With a source, the reference points at the one cached row and changes with the next call for
// another index, so use it before asking again.
const ResultRow& ResultsModel::CachedRow(std::int32_t Index) const {
    if (!mSource)
        return mRows[static_cast<std::size_t>(Index)];
    if (Index != mCachedIndex) {
        mCached = mSource->Row(Index);
        mCachedIndex = Index;
    }
    return mCached;
}

int ResultsModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : Count();
}

int ResultsModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : 3;
}

QVariant ResultsModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || Index.row() >= Count())
        return {};
    const ResultRow& row = CachedRow(Index.row());
    const int column = Index.column();
    switch (Role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: // the whole name where the list has no room for it
        if (column == 0)
            return ShownName(row.File);
        if (Role == Qt::ToolTipRole)
            return {};
        return QString::fromStdString(column == 1 ? row.Status : row.Size);
    case Qt::DecorationRole:
        if (column == 0) {
            auto icon = mIcons.find(row.IconKey);
            if (icon != mIcons.end())
                return icon->second;
        }
        return {};
    case Qt::ForegroundRole:
        // A negative colour means the row has none of its own, and the view's text colour applies.
        if (column == 1 && row.Color >= 0)
            return FromBGR(row.Color);
        return {};
    case Qt::FontRole:
        if ((column == 0 && row.FileBold) || (column == 1 && row.Bold))
            return mBold;
        return {};
    default:
        return {};
    }
}

QVariant ResultsModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole)
        return {};
    static const char* const Headings[] = {"File", "Status", "Size (Bytes)"};
    return Section >= 0 && Section < 3 ? QString::fromUtf8(Headings[Section]) : QVariant();
}

} // namespace Sumvale
