// The items of a list view as one table model: every item is a row of plain values (its text,
// its sub-items under the columns, images, tag), never a widget of its own, so a list of a
// million rows stays light. Items and columns count from 1.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractTableModel>

#include "platform/core/KeyedCollection.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/OleColor.h"

namespace platform::ui {

// One cell: the item's own text in column 1, a sub-item in a later column.
struct ListViewCell {
    std::string Text;
    OLE_COLOR ForeColor = 0;
    bool HasForeColor = false; // else the list's own text colour
    bool Bold = false;
};

class ListViewItems : public QAbstractTableModel {
public:
    // Columns, in the order added: column 1 shows the items' texts, column n their sub-items
    // under it. Keys are matched ignoring ASCII letter case; the width is in pixels.
    int AddColumn(const std::string& key, const std::string& heading, int width);
    int ColumnCount() const;
    // The position of the column with the key; 0 when there is none.
    int ColumnPosition(std::string_view key) const;
    const std::string& ColumnKey(int column) const;
    const std::string& ColumnHeading(int column) const;
    int ColumnWidth(int column) const;

    int Count() const;
    // Appends an item with the text (a file name in the file system's encoding) and the image
    // indexes of its large and small icons (0 for none); returns its index.
    int Add(const std::string& text, int icon = 0, int smallIcon = 0);
    void Clear();

    // An index outside 1 to Count raises the runtime's subscript error, and so does a column
    // outside 1 to the number of columns (1 when there are none).
    int RowOf(int index) const; // the model's row of the item
    const std::string& Text(int index) const;
    const std::string& Tag(int index) const;
    void SetTag(int index, std::string tag);
    int Icon(int index) const;
    void SetIcon(int index, int image);
    int SmallIcon(int index) const;
    void SetSmallIcon(int index, int image);

    // A sub-item never written reads as empty text in the list's own colour, not bold.
    const ListViewCell& Cell(int index, int column) const;
    void SetCellText(int index, int column, std::string text);
    void SetCellForeColor(int index, int column, OLE_COLOR color);
    void SetCellBold(int index, int column, bool bold);

    // The image list the items show their pictures from, at their Icon index when large, else
    // at their SmallIcon index; the list view sets it as its view changes.
    void ShowImages(std::shared_ptr<ImageList> images, bool large);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Column {
        std::string Heading;
        int Width = 0;
    };
    struct Row {
        std::vector<ListViewCell> Cells; // only as many as written, the text's always
        std::string Tag;
        int Icon = 0;
        int SmallIcon = 0;
    };

    Row& At(int index);
    const Row& At(int index) const;
    void CheckColumn(int column) const;
    ListViewCell& WritableCell(int index, int column);
    void Changed(int index, int column, int role);
    QVariant Decoration(const Row& row) const;

    KeyedCollection<Column> mColumns{"ListView"};
    std::deque<Row> mRows; // grows without moving what it holds
    std::shared_ptr<ImageList> mImages;
    bool mLargeImages = false;
};

} // namespace platform::ui
