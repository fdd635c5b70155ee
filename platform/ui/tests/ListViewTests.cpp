// The list view: images of the attached lists, the report view's columns and cells, selection.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QBrush>
#include <QFont>
#include <QIcon>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QTreeView>

#include "platform/core/ComError.h"
#include "platform/core/RuntimeErrors.h"
#include "platform/testing/RaisedError.h"
#include "platform/ui/ListView.h"

using namespace platform::ui;

namespace {

QIcon SolidIcon(Qt::GlobalColor colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

std::shared_ptr<StdPicture> SolidBitmap(Qt::GlobalColor colour) {
    QPixmap bitmap(16, 16);
    bitmap.fill(colour);
    return StdPicture::FromPixmap(bitmap);
}

// Reduces the error that a call raises to its number, for comparison with the constants in
// platform::runtime.
std::uint32_t ErrorOf(const std::function<void()>& call) {
    return platform::testing::RaisedError(call).Number();
}

// What the model hands a view for the cell of item `index` in `column`.
QVariant Shown(const ListView& view, int index, int column, int role) {
    const ListViewItems& items = view.Items();
    // Items and columns count from 1 in the list view but from 0 in the Qt model: item 2, column 1
    // is row 1, column 0.
    return items.data(items.index(index - 1, column - 1), role);
}

// The test pictures are of one colour, so the pixel in the middle of 16 by 16 is enough to tell
// which one was used.
QColor Centre(const QVariant& decoration) {
    return decoration.value<QIcon>().pixmap(16, 16).toImage().pixelColor(8, 8);
}

// A report of results: file name, status and size, as the main window's results list.
class ReportTest : public ::testing::Test {
protected:
    // The order of the calls gives the positions: file is column 1, status 2 and size 3.
    void SetUp() override {
        view.SetView(lvwReport);
        view.Items().AddColumn("file", "File", 200);
        view.Items().AddColumn("status", "Status", 90);
        view.Items().AddColumn("size", "Size (Bytes)", 80);
    }

    ListView view;
};

} // namespace

TEST(ListView, ItemsShowBitmapAndIconPicturesOfTheAttachedList) {
    ListView view;
    auto images = std::make_shared<ImageList>();
    images->ListImages().Add(1, SolidBitmap(Qt::green));
    images->ListImages().Add(2, StdPicture::FromIcon(SolidIcon(Qt::red), {16, 16}));
    view.SetSmallIcons(images);
    // The third argument is the number of the small image. The list holds two images, so item 3
    // refers to one that does not exist and gets no decoration instead of an error.
    for (int index : {1, 2, 3})
        view.Items().Add("file", 0, index);
    EXPECT_EQ(Centre(Shown(view, 1, 1, Qt::DecorationRole)), QColor(Qt::green));
    EXPECT_EQ(Centre(Shown(view, 2, 1, Qt::DecorationRole)), QColor(Qt::red));
    EXPECT_FALSE(Shown(view, 3, 1, Qt::DecorationRole).isValid()) << "no such image";
}

TEST(ListView, OnlyTheIconViewShowsTheLargeIcons) {
    ListView view;
    auto large = std::make_shared<ImageList>();
    large->SetImageWidth(32);
    large->SetImageHeight(32);
    large->ListImages().Add(1, SolidBitmap(Qt::blue));
    auto small = std::make_shared<ImageList>();
    small->ListImages().Add(1, SolidBitmap(Qt::yellow));
    view.SetIcons(large);
    view.SetSmallIcons(small);
    view.Items().Add("file", 1, 1);
    // Both lists have an image 1 in a different colour, so the colour shows which list was used:
    // blue for lvwIcon, yellow for the other three. The icon size changes along with the list,
    // from 32 to 16 pixels.
    for (const int shown : {lvwIcon, lvwSmallIcon, lvwList, lvwReport}) {
        view.SetView(shown);
        EXPECT_EQ(Centre(Shown(view, 1, 1, Qt::DecorationRole)),
                  QColor(shown == lvwIcon ? Qt::blue : Qt::yellow))
            << shown;
        EXPECT_EQ(view.ItemView()->iconSize(), shown == lvwIcon ? QSize(32, 32) : QSize(16, 16));
    }
    // The loop ended with lvwReport, and the refused value must leave that view in place.
    EXPECT_EQ(ErrorOf([&] { view.SetView(4); }), platform::runtime::InvalidPropertyValue);
    EXPECT_EQ(view.View(), lvwReport);
}

TEST(ImageList, KeysNameTheirPicturesWhereverTheyMove) {
    ImageList images;
    images.ListImages().Add(1, SolidBitmap(Qt::red), "corrupt");
    // Inserting at 1 moves the picture already there to 2, and its key has to move with it. The
    // third picture has no key and takes position 3.
    images.ListImages().Add(1, SolidBitmap(Qt::green), "perfect");
    images.ListImages().Add(3, SolidBitmap(Qt::gray));
    // Keys are compared without regard to case, which is also why "Corrupt" clashes with "corrupt"
    // below. A key that is not found gives 0, which is no valid position.
    EXPECT_EQ(images.ListImages().IndexOf("PERFECT"), 1);
    EXPECT_EQ(images.ListImages().IndexOf("corrupt"), 2);
    EXPECT_EQ(images.ListImages().IndexOf("missing"), 0);
    EXPECT_EQ(images.ListImages().IndexOf(""), 0);
    EXPECT_EQ(ErrorOf([&] { images.ListImages().Add(1, SolidBitmap(Qt::red), "Corrupt"); }),
              platform::runtime::KeyAlreadyAssociated);
    // The refused picture was not added.
    EXPECT_EQ(images.ListImages().Count(), 3);
}

TEST_F(ReportTest, ColumnsAreFoundByKeyAndShowTheirHeadingsAtTheirWidths) {
    EXPECT_EQ(view.Items().ColumnPosition("STATUS"), 2);
    EXPECT_EQ(view.Items().ColumnPosition("size"), 3);
    EXPECT_EQ(view.Items().ColumnPosition("date"), 0);
    EXPECT_EQ(view.Items().ColumnKey(1), "file");
    // The report view must be a QTreeView, as the column widths are read from it.
    auto* report = qobject_cast<QTreeView*>(view.ItemView());
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(view.Items().columnCount(), 3);
    const char* headings[] = {"File", "Status", "Size (Bytes)"};
    const int widths[] = {200, 90, 80};
    for (int column = 0; column < 3; ++column) {
        // The model's header counts columns from 0, while ColumnHeading counts from 1; 4 is
        // therefore the first position past the three columns.
        EXPECT_EQ(view.Items().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                  headings[column]);
        EXPECT_EQ(report->columnWidth(column), widths[column]);
    }
    EXPECT_EQ(ErrorOf([&] { view.Items().ColumnHeading(4); }),
              platform::runtime::SubscriptOutOfRange);
}

TEST_F(ReportTest, CellsKeepTextColourAndBoldnessEachOnItsOwn) {
    const int row = view.Items().Add("big file.iso", 0, 1);
    const int status = view.Items().ColumnPosition("status");
    view.Items().SetCellText(row, status, "Corrupt");
    // The colour has red in its lowest byte, so 0xFF is red; read as a Qt RGB value it would be
    // blue.
    view.Items().SetCellForeColor(row, status, 0xFF);
    view.Items().SetCellBold(row, status, true);
    view.Items().SetCellText(row, view.Items().ColumnPosition("size"), "1,024");

    EXPECT_EQ(view.Items().Text(row), "big file.iso");
    EXPECT_EQ(Shown(view, row, 1, Qt::DisplayRole).toString(), "big file.iso");
    EXPECT_EQ(Shown(view, row, 2, Qt::DisplayRole).toString(), "Corrupt");
    EXPECT_EQ(Shown(view, row, 2, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_TRUE(Shown(view, row, 2, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(Shown(view, row, 3, Qt::DisplayRole).toString(), "1,024");
    // Cells without a colour or boldness of their own return no value for these roles, so the
    // view's own look applies to them.
    for (const int plain : {1, 3}) {
        EXPECT_FALSE(Shown(view, row, plain, Qt::ForegroundRole).isValid()) << plain;
        EXPECT_FALSE(Shown(view, row, plain, Qt::FontRole).isValid()) << plain;
    }
    EXPECT_FALSE(Shown(view, row, 2, Qt::DecorationRole).isValid()) << "images in column 1 only";

    // Column 1 is the item itself: writing its cell changes the item's text.
    view.Items().SetCellText(row, 1, "renamed.iso");
    EXPECT_EQ(view.Items().Text(row), "renamed.iso");
    // Taking the boldness away leaves no font behind, and the cell's text is not touched.
    view.Items().SetCellBold(row, status, false);
    EXPECT_FALSE(Shown(view, row, 2, Qt::FontRole).isValid());
    EXPECT_EQ(view.Items().Cell(row, status).Text, "Corrupt");
}

TEST_F(ReportTest, AnItemOrCellOutsideTheListRaisesTheSubscriptError) {
    view.Items().Add("a");
    EXPECT_EQ(view.Items().Cell(1, 3).Text, "") << "a sub-item never written reads empty";
    // With one item and three columns, valid items are just 1 and valid columns 1 to 3. The calls
    // try 0 and the first number past the end, for reading and writing and for the selection.
    const std::vector<std::function<void()>> calls = {
        [&] { view.Items().Text(0); },
        [&] { view.Items().Text(2); },
        [&] { view.Items().SetCellText(1, 4, "x"); },
        [&] { view.Items().SetCellBold(1, 0, true); },
        [&] { view.Items().SetSmallIcon(2, 1); },
        [&] { view.SetSelected(2, true); },
        [&] { view.Selected(0); },
    };
    // The position in the table is printed on failure, since the calls themselves cannot be.
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(ErrorOf(calls[i]), platform::runtime::SubscriptOutOfRange) << i;
}

TEST_F(ReportTest, SelectionSurvivesAChangeOfViewAndClearingEmptiesTheList) {
    for (const char* name : {"a", "b", "c"})
        view.Items().Add(name);
    int changes = 0;
    // Connected before the view changes, so this also checks that the selection model is kept
    // rather than replaced.
    QObject::connect(view.SelectionModel(), &QItemSelectionModel::selectionChanged,
                     [&] { ++changes; });
    view.SetSelected(1, true);
    view.SetSelected(3, true);
    view.SetSelected(1, false);
    view.SetView(lvwList);
    // Three calls of SetSelected make three changes; switching the view adds none.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(view.ItemView()->selectionModel(), view.SelectionModel());
    EXPECT_FALSE(view.Selected(1));
    EXPECT_FALSE(view.Selected(2));
    EXPECT_TRUE(view.Selected(3));
    view.Items().SetTag(3, "c.md5");
    EXPECT_EQ(view.Items().Tag(3), "c.md5");

    // Clearing must drop selection and tags together with the items: the next item gets index 1
    // again and starts unselected and without a tag.
    view.Items().Clear();
    EXPECT_EQ(view.Items().Count(), 0);
    EXPECT_EQ(view.Items().rowCount(), 0);
    EXPECT_EQ(view.Items().Add("d"), 1);
    EXPECT_FALSE(view.Selected(1));
    EXPECT_EQ(view.Items().Tag(1), "");
}
