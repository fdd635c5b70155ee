/*
 * Tests the way from an icon to a handle and on to a picture, with attention to who owns the
 * handle at each step. Solid colours and fixed sizes make the results easy to tell apart, and
 * errors are compared by number and source. The fixture removes any replaced icon service after
 * each test, so that the next one starts with the desktop's icons.
 */
#include <gtest/gtest.h>

#include <QPixmap>

#include "platform/core/ComError.h"
#include "platform/testing/RaisedError.h"
#include "sumvale/formhelpers/Pictures.h"

using namespace Sumvale;
using platform::ui::CreateIconHandle;
using platform::ui::DestroyIcon;
using platform::ui::IconHandle;
using platform::ui::StdPicture;

namespace {

QIcon Solid(Qt::GlobalColor colour) {
    QPixmap pixmap(32, 32);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Runs a call that must fail and returns its error number, checking on the way that the error
// names the module as its source.
std::uint32_t RaisedNumber(const std::function<void()>& call) {
    const platform::ComError error = platform::testing::RaisedError(call);
    EXPECT_EQ(error.Source(), "modMain");
    return error.Number();
}

class PictureTest : public ::testing::Test {
protected:
    void TearDown() override { SetShellIconService({}); }
};

} // namespace

TEST_F(PictureTest, CreatePictureFromHandleChecksTheHandleBeforeTheKind) {
    const IconHandle handle = CreateIconHandle(Solid(Qt::red), {16, 16});
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(RaisedNumber([&] { CreatePictureFromHandle(handle, 1); }), 0x80040002u);
    // Both arguments are wrong here; the handle's error wins, which proves the order of the
    // checks.
    EXPECT_EQ(RaisedNumber([&] { CreatePictureFromHandle(0, 1); }), 0x80040004u);
    EXPECT_EQ(RaisedNumber([&] { IconToPicture(0); }), 0x80040004u);
    // The refused call did not take the handle over, so the test still owns it and must free it.
    DestroyIcon(handle);
}

TEST_F(PictureTest, APictureTakesOverTheHandle) {
    const IconHandle handle = CreateIconHandle(Solid(Qt::blue), {16, 16});
    const auto picture = IconToPicture(handle);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Type(), platform::ui::vbPicTypeIcon);
    EXPECT_EQ(picture->Pixmap().size(), QSize(16, 16));
    EXPECT_EQ(picture->Pixmap().toImage().pixelColor(8, 8), QColor(Qt::blue));
    // The picture owns the icon now: the handle names nothing any more.
    EXPECT_FALSE(DestroyIcon(handle));
    // A handle that is not 0 but names no icon gives nullptr, whereas 0 raises an error.
    EXPECT_EQ(IconToPicture(handle), nullptr);
}

TEST_F(PictureTest, GetShellIconAsksByNameAndSizeAndFallsBackToTheDefault) {
    std::vector<std::pair<std::string, bool>> asked;
    SetShellIconService([&](const std::string& name, bool large) {
        asked.emplace_back(name, large);
        return name.ends_with(".txt") ? Solid(Qt::green) : QIcon();
    });
    const IconHandle large = GetShellIcon("/no/such/folder/notes.txt", true, 0);
    const IconHandle small = GetShellIcon("notes.txt", false, 0);
    // The default comes back as it is; 77 need not name a real icon.
    EXPECT_EQ(GetShellIcon("archive.unknown", false, 77), 77u);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], std::make_pair(std::string("/no/such/folder/notes.txt"), true));
    EXPECT_EQ(asked[1].second, false);
    ASSERT_NE(large, 0u);
    ASSERT_NE(small, 0u);
    // The pictures take both handles over, so the test has none left to destroy. The service's
    // icon is 32 by 32 in both cases, so the small size comes from GetShellIcon.
    EXPECT_EQ(IconToPicture(large)->Pixmap().size(), QSize(32, 32));
    EXPECT_EQ(IconToPicture(small)->Pixmap().size(), QSize(16, 16));
}

TEST_F(PictureTest, TheDesktopGivesIconsByTypeForFilesThatDoNotExist) {
    // No service is set here, so the answer comes from the desktop, by the extension alone.
    const IconHandle handle = GetShellIcon("/no/such/folder/picture.png", false, 0);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(IconToPicture(handle)->Type(), platform::ui::vbPicTypeIcon);
}

TEST_F(PictureTest, TheSixStatusIconsLoadAsSmallIconPictures) {
    std::vector<QImage> images;
    // Relies on the numbers running from 101 to 106 without a gap; 107, tried below, is the first
    // one past the end.
    for (int number = sumIconCorrupt; number <= sumIconPerfectAll; ++number) {
        const auto picture = LoadResourceIcon(number);
        ASSERT_TRUE(picture) << number;
        EXPECT_EQ(picture->Type(), platform::ui::vbPicTypeIcon) << number;
        const QImage image = picture->Pixmap().toImage();
        EXPECT_EQ(image.size(), QSize(16, 16)) << number;
        // Each image is compared with those before it, so two status numbers that led to the same
        // drawing would be noticed.
        for (const QImage& other : images)
            EXPECT_NE(image, other) << number << " looks like another icon";
        images.push_back(image);
    }
    EXPECT_EQ(RaisedNumber([] { LoadResourceIcon(107); }), 0x80040001u);
    EXPECT_FALSE(MainIcon().isNull());
}
