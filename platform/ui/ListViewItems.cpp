/*
 * Adapts items and columns counted from 1 to Qt's table model, which counts from 0. Item indexes
 * pass through RowOf and cell columns through CheckColumn before a row is touched, and setters of
 * shown values emit dataChanged so that the views ask data() again. Rows hold plain values only:
 * the text, brush, font and picture that Qt wants are made in data() on request. Rows and columns
 * are added between Qt's begin and end calls, which keeps attached views and their selection in
 * step.
 */
#include "platform/ui/ListViewItems.h"

#include <QBrush>
#include <QFile>
#include <QFont>
#include <QIcon>

#include "platform/core/RuntimeErrors.h"

namespace platform::ui {

namespace {

// One shared blank cell that outlives every call, so Cell can return a reference even where the
// row stores nothing.
const ListViewCell& EmptyCell() {
    static const ListViewCell empty;
    return empty;
}

QString Shown(const std::string& text) {
    return QFile::decodeName(QByteArray::fromStdString(text));
}

} // namespace

int ListViewItems::AddColumn(const std::string& key, const std::string& heading, int width) {
    // The first call gives position 1 and only announces a changed header 0; the second gives 2
    // and inserts Qt column 1. columnCount is 1 both before and after the first call, so
    // announcing an insertion there would put the views one column ahead of the model.
    const int position = ColumnCount() + 1;
    // Column 1 exists before any is added; only later ones are new to the views.
    const bool inserted = position > 1;
    if (inserted)
        beginInsertColumns({}, position - 1, position - 1);
    mColumns.Add(Column{heading, width}, key);
    if (inserted)
        endInsertColumns();
    else
        emit headerDataChanged(Qt::Horizontal, 0, 0);
    return position;
}

int ListViewItems::ColumnCount() const {
    return mColumns.Count();
}

int ListViewItems::ColumnPosition(std::string_view key) const {
    return mColumns.Find(key);
}

const std::string& ListViewItems::ColumnKey(int column) const {
    return mColumns.KeyAt(mColumns.Resolve(Variant(column)));
}

const std::string& ListViewItems::ColumnHeading(int column) const {
    return mColumns.Item(Variant(column)).Heading;
}

int ListViewItems::ColumnWidth(int column) const {
    return mColumns.Item(Variant(column)).Width;
}

int ListViewItems::Count() const {
    return static_cast<int>(mRows.size());
}

int ListViewItems::Add(const std::string& text, int icon, int smallIcon) {
    const int row = Count();
    beginInsertRows({}, row, row);
    // The row starts with its text cell in place, which is why Text can take front() without a
    // check.
    mRows.push_back(Row{{ListViewCell{text}}, {}, icon, smallIcon});
    endInsertRows();
    return row + 1;
}

void ListViewItems::Clear() {
    beginResetModel();
    // Columns and the image list stay; the reset makes the views forget their row positions and
    // the selection with them.
    mRows.clear();
    endResetModel();
}

int ListViewItems::RowOf(int index) const {
    if (index < 1 || index > Count())
        runtime::Raise(runtime::SubscriptOutOfRange, "ListView");
    return index - 1;
}

const std::string& ListViewItems::Text(int index) const {
    return At(index).Cells.front().Text;
}

const std::string& ListViewItems::Tag(int index) const {
    return At(index).Tag;
}

void ListViewItems::SetTag(int index, std::string tag) {
    // The tag is not drawn, so no view needs telling.
    At(index).Tag = std::move(tag);
}

int ListViewItems::Icon(int index) const {
    return At(index).Icon;
}

void ListViewItems::SetIcon(int index, int image) {
    At(index).Icon = image;
    // Sent even when the current view draws the small icon; data() then simply answers with the
    // same picture.
    Changed(index, 1, Qt::DecorationRole);
}

int ListViewItems::SmallIcon(int index) const {
    return At(index).SmallIcon;
}

void ListViewItems::SetSmallIcon(int index, int image) {
    At(index).SmallIcon = image;
    Changed(index, 1, Qt::DecorationRole);
}

const ListViewCell& ListViewItems::Cell(int index, int column) const {
    const Row& row = At(index);
    CheckColumn(column);
    // With three columns and a row of one cell, column 3 reads the shared blank cell; reading
    // never lengthens the row.
    return static_cast<std::size_t>(column) <= row.Cells.size() ? row.Cells[column - 1]
                                                                : EmptyCell();
}

void ListViewItems::SetCellText(int index, int column, std::string text) {
    WritableCell(index, column).Text = std::move(text);
    Changed(index, column, Qt::DisplayRole);
}

void ListViewItems::SetCellForeColor(int index, int column, OLE_COLOR color) {
    ListViewCell& cell = WritableCell(index, column);
    cell.ForeColor = color;
    // The flag is needed because colour 0 is a real colour, black, and cannot stand for "not set".
    cell.HasForeColor = true;
    Changed(index, column, Qt::ForegroundRole);
}

void ListViewItems::SetCellBold(int index, int column, bool bold) {
    WritableCell(index, column).Bold = bold;
    Changed(index, column, Qt::FontRole);
}

void ListViewItems::ShowImages(std::shared_ptr<ImageList> images, bool large) {
    mImages = std::move(images);
    mLargeImages = large;
    // An empty list has no last row to name: Count() - 1 would be -1, which gives an invalid
    // index.
    if (!mRows.empty())
        emit dataChanged(index(0, 0), index(Count() - 1, 0), {Qt::DecorationRole});
}

int ListViewItems::rowCount(const QModelIndex& parent) const {
    // A valid parent is an item, and items have no children; without this the tree view would find
    // the whole list again under each row.
    return parent.isValid() ? 0 : Count();
}

int ListViewItems::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(ColumnCount(), 1);
}

QVariant ListViewItems::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count())
        return {};
    const Row& row = mRows[static_cast<std::size_t>(index.row())];
    const std::size_t column = static_cast<std::size_t>(index.column());
    const ListViewCell& cell = column < row.Cells.size() ? row.Cells[column] : EmptyCell();
    switch (role) {
    case Qt::DisplayRole:
        return Shown(cell.Text);
    case Qt::ToolTipRole: // the whole text where the view has no room for it
        return cell.Text.empty() ? QVariant() : QVariant(Shown(cell.Text));
    case Qt::DecorationRole:
        return column == 0 ? Decoration(row) : QVariant();
    case Qt::ForegroundRole:
        return cell.HasForeColor ? QVariant(QBrush(TranslateColor(cell.ForeColor))) : QVariant();
    case Qt::FontRole: {
        if (!cell.Bold)
            return {};
        // Only the weight is set: the view's own font fills in the rest.
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    default:
        return {};
    }
}

QVariant ListViewItems::headerData(int section, Qt::Orientation orientation, int role) const {
    // The section check matters before any column is added: columnCount still says 1, but there is
    // no heading to read.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= ColumnCount())
        return {};
    return Shown(ColumnHeading(section + 1));
}

ListViewItems::Row& ListViewItems::At(int index) {
    return mRows[static_cast<std::size_t>(RowOf(index))];
}

const ListViewItems::Row& ListViewItems::At(int index) const {
    return mRows[static_cast<std::size_t>(RowOf(index))];
}

void ListViewItems::CheckColumn(int column) const {
    if (column < 1 || column > std::max(ColumnCount(), 1))
        runtime::Raise(runtime::SubscriptOutOfRange, "ListView");
}

ListViewCell& ListViewItems::WritableCell(int index, int column) {
    Row& row = At(index);
    CheckColumn(column);
    // Writing column 3 of a row with one cell grows it to three, leaving column 2 blank. The index
    // and column are checked first, so a refused write never changes the row. The returned
    // reference holds only until the row's cells grow again.
    if (row.Cells.size() < static_cast<std::size_t>(column))
        row.Cells.resize(static_cast<std::size_t>(column));
    return row.Cells[static_cast<std::size_t>(column - 1)];
}

void ListViewItems::Changed(int index, int column, int role) {
    const QModelIndex changed = this->index(index - 1, column - 1);
    emit dataChanged(changed, changed, {role});
}

QVariant ListViewItems::Decoration(const Row& row) const {
    const int image = mLargeImages ? row.Icon : row.SmallIcon;
    // Index 0 and an index past the end of the list both show no picture rather than raise an
    // error, so items may keep their indexes while the list is absent or shorter.
    if (!mImages || image < 1 || image > mImages->ListImages().Count())
        return {};
    // The list holds bitmaps as well as icons.
    const auto picture = mImages->ListImages().Item(image);
    return picture->Type() == vbPicTypeIcon ? picture->Icon() : QIcon(picture->Pixmap());
}

} // namespace platform::ui
