/*
 * Tests how a folder's files get into a list view, with real files in a temporary folder. The
 * fixture replaces the icon service with one that answers a plain colour for each known extension
 * and records the names it was asked for. A test can therefore fill the list, read the centre
 * pixel of an item's image and tell which icon the item got, and compare the recorded names with
 * the texts shown.
 */
#include <gtest/gtest.h>

#include <map>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/ComError.h"
#include "sumvale/formhelpers/FileListView.h"
#include "sumvale/formhelpers/Pictures.h"
#include "sumvale/formhelpers/tests/TestMainWindow.h"
#include "sumvale/model/splitting/CombineFileFilter.h"

using namespace Sumvale;
using platform::ui::ImageList;
using platform::ui::ListView;
using Sumvale::test::SolidIcon;

namespace {

// File types the desktop knows in these tests, each with its own colour; any other type has no
// icon and must show the main window's (blue) one.
const std::map<std::string, Qt::GlobalColor> TypeColours = {
    {".txt", Qt::red},  {".png", Qt::green},   {".iso", Qt::yellow},
    {".img", Qt::cyan}, {".md5", Qt::magenta},
};

// Takes the text from the last dot on, case kept: ".hidden.txt" gives ".txt", and a name without a
// dot gives an empty text, which has no colour in the table.
std::string Extension(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

class FileListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mFolder.isValid());
        // The service holds a pointer to this fixture, so TearDown must remove it before the
        // fixture goes.
        SetShellIconService([this](const std::string& name, bool) {
            mAsked.push_back(name);
            const auto type = TypeColours.find(Extension(name));
            return type == TypeColours.end() ? QIcon() : SolidIcon(type->second);
        });
    }
    void TearDown() override { SetShellIconService({}); }

    // The path in the bytes of the file system, the form in which the recorded names are compared.
    std::string Folder() const { return QFile::encodeName(mFolder.path()).toStdString(); }

    // A name may include a subfolder, which must exist already. A failed assertion here leaves
    // only this method; the test itself goes on.
    void Write(const std::string& name, const std::string& content = "data") {
        QFile file(mFolder.filePath(QString::fromStdString(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
    }

    // The centre colour of the image that item `row` shows from the attached list.
    QColor ImageColour(int row, bool large) const {
        // An image list of the wanted size must be attached, as the pointer is used unchecked.
        const auto& images = large ? mView.Icons() : mView.SmallIcons();
        // Rows count from 0 but items from 1, and the item holds the number of its image in the
        // list.
        const int index = large ? Items().Icon(row + 1) : Items().SmallIcon(row + 1);
        const QPixmap pixmap = images->ListImages().Item(index)->Pixmap();
        return pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2);
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (int index = 1; index <= Items().Count(); ++index)
            texts.push_back(Items().Text(index));
        return texts;
    }

    const platform::ui::ListViewItems& Items() const { return mView.Items(); }

    test::TestMainWindow mMain;
    QTemporaryDir mFolder;
    ListView mView;
    std::shared_ptr<ImageList> mImages = std::make_shared<ImageList>();
    std::vector<std::string> mAsked;
};

} // namespace

TEST(IsPlainFile, FolderSystemAndHiddenBitsMakeAnEntryNoPlainFile) {
    EXPECT_TRUE(IsPlainFile(0));
    // These bits add up to 289, which shares none with 16, 4 or 2, so the entry still counts as
    // plain.
    EXPECT_TRUE(IsPlainFile(1 | 32 | 256)); // read-only, archive, temporary
    // Folder, system and hidden in turn: each bit alone is enough to refuse the entry.
    for (const int bit : {16, 4, 2})
        EXPECT_FALSE(IsPlainFile(bit)) << bit;
}

TEST_F(FileListViewTest, ListsPlainFilesWithTheIconOfTheirTypeAtTheSamePosition) {
    ASSERT_TRUE(QDir(mFolder.path()).mkdir("sub"));
    // Written out of order, so the expected texts also prove the sorting. The last two must stay
    // out: one is hidden, the other lies in a subfolder.
    for (const char* name : {"b.png", "a.txt", "c.unknown", ".hidden.txt", "sub/inner.txt"})
        Write(name);
    // Both rounds use the same view and image list, so the second also proves that old items and
    // images are replaced: the counts stay at 3 instead of reaching 6.
    for (const bool large : {false, true}) {
        mAsked.clear();
        FillFileListView(Folder(), mView, mImages, large);
        EXPECT_EQ(Texts(), (std::vector<std::string>{"a.txt", "b.png", "c.unknown"}));
        // One request for each listed file, by full path and in list order; the hidden file is
        // never asked about.
        EXPECT_EQ(mAsked, (std::vector<std::string>{Folder() + "/a.txt", Folder() + "/b.png",
                                                    Folder() + "/c.unknown"}));
        EXPECT_EQ(mImages->ImageWidth(), large ? 32 : 16);
        EXPECT_EQ(mImages->ImageHeight(), large ? 32 : 16);
        EXPECT_EQ(mImages->ListImages().Count(), 3);
        EXPECT_EQ(large ? mView.Icons() : mView.SmallIcons(), mImages);
        for (int index = 1; index <= 3; ++index) {
            EXPECT_EQ(large ? Items().Icon(index) : Items().SmallIcon(index), index);
            // The size that was not asked for has no image, which reads as 0.
            EXPECT_EQ(large ? Items().SmallIcon(index) : Items().Icon(index), 0);
            EXPECT_EQ(Items().Tag(index), "");
            EXPECT_FALSE(mView.Selected(index));
        }
        EXPECT_EQ(ImageColour(0, large), QColor(Qt::red));
        EXPECT_EQ(ImageColour(1, large), QColor(Qt::green));
        EXPECT_EQ(ImageColour(2, large), QColor(Qt::blue)) << "no icon: the main window's";
    }
}

TEST_F(FileListViewTest, AFolderWithoutPlainFilesGivesAnEmptyListWithoutImages) {
    Write("a.txt");
    // Filled once first, so that the empty results below come from clearing and not from a list
    // that never held anything.
    FillFileListView(Folder(), mView, mImages, false);
    ASSERT_EQ(Items().Count(), 1);

    ASSERT_TRUE(QFile::remove(mFolder.filePath("a.txt")));
    ASSERT_TRUE(QDir(mFolder.path()).mkdir("only a folder"));
    Write(".hidden.txt");
    FillFileListView(Folder(), mView, mImages, false);
    EXPECT_EQ(Items().Count(), 0);
    // The view lets go of the image list, and the list itself is emptied too.
    EXPECT_EQ(mView.SmallIcons(), nullptr);
    EXPECT_EQ(mImages->ListImages().Count(), 0);
}

TEST_F(FileListViewTest, TheCombineFilterListsSplitSetsUnderTheSplitFileSelectedAndTagged) {
    // A checksum line alone does not make a split set; plain.md5 holds just this and keeps its own
    // name.
    const std::string line = "d41d8cd98f00b204e9800998ecf8427e *piece.000\r\n";
    Write("one.md5", "; File that was split by Sumvale: \"big file.iso\"\r\n" + line);
    Write("plain.md5", line);
    // The header counts in lower case, after another comment sign and without quotes, and the
    // extension counts in upper case.
    Write("two.MD5", "# file that was split by sumvale: disk.img\r\n" + line);
    Write(".hidden.md5", "; File that was split by Sumvale: hidden.img\r\n" + line);
    Write("notes.txt");
    ASSERT_TRUE(QDir(mFolder.path()).mkdir("folder.md5"));
    CombineFileFilter filter;
    FillFileListView(Folder(), mView, mImages, false, &filter);

    // A hidden set is listed like any other; a folder named like a checksum file is not.
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"hidden.img", "big file.iso", "plain.md5", "disk.img"}));
    struct Expected {
        std::string tag;
        bool selected;
        Qt::GlobalColor colour;
    };
    // Rows follow the names of the checksum files, not the names shown, so "hidden.img" from
    // .hidden.md5 stands before "big file.iso" from one.md5. The tag keeps the real file name, and
    // the colour belongs to the shown name: yellow for .iso, not magenta for .md5.
    const std::vector<Expected> expected = {{".hidden.md5", true, Qt::cyan},
                                            {"one.md5", true, Qt::yellow},
                                            {"", false, Qt::magenta},
                                            {"two.MD5", true, Qt::cyan}};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(Items().Tag(row + 1), expected[row].tag) << row;
        EXPECT_EQ(mView.Selected(row + 1), expected[row].selected) << row;
        EXPECT_EQ(Items().SmallIcon(row + 1), row + 1) << row;
        EXPECT_EQ(ImageColour(row, false), QColor(expected[row].colour)) << row;
    }
    // Icons are asked for by the name shown, never for the unapproved entries.
    EXPECT_EQ(mAsked,
              (std::vector<std::string>{"hidden.img", "big file.iso", "plain.md5", "disk.img"}));
}

TEST_F(FileListViewTest, AMissingFolderRaisesAndLeavesTheListAlone) {
    Write("a.txt");
    FillFileListView(Folder(), mView, mImages, false);
    // The list is filled beforehand, so the count of 1 afterwards shows that the error comes
    // before anything is cleared.
    EXPECT_THROW(FillFileListView(Folder() + "/missing", mView, mImages, false),
                 platform::ComError);
    EXPECT_EQ(Items().Count(), 1);
}
