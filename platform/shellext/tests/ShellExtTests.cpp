// The shell's side of the layer: a selection as dropped files, menus and check-mark pictures.
#include <gtest/gtest.h>

#include "platform/shellext/Bitmap.h"
#include "platform/shellext/DataObject.h"
#include "platform/shellext/Menu.h"

using namespace platform::shellext;

namespace {

TEST(DataObjectTest, GivesTheSelectionAsDroppedFilesReadWholeOrCut) {
    DataObject selection({"/srv/a.iso", "/srv/folder"});
    STGMEDIUM medium;
    FORMATETC text{1, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // Format 1 is refused even though the other fields of the request match the one accepted
    // below.
    EXPECT_EQ(selection.GetData(&text, &medium), DV_E_FORMATETC);
    FORMATETC drop{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    ASSERT_EQ(selection.GetData(&drop, &medium), S_OK);
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    EXPECT_EQ(DragQueryFile(medium.hGlobal, 0xFFFFFFFFu, nullptr, 0), 2u);
    // Without a buffer the call gives the name's length, not counting the closing null:
    // "/srv/a.iso" has 10 characters.
    EXPECT_EQ(DragQueryFile(medium.hGlobal, 0, nullptr, 0), 10u);
    char buffer[8];
    // Eight bytes hold seven characters and the closing null, so the name is cut to "/srv/a." and
    // 7 is returned.
    EXPECT_EQ(DragQueryFile(medium.hGlobal, 0, buffer, sizeof buffer), 7u);
    EXPECT_STREQ(buffer, "/srv/a.");
    // With two files the last index is 1, so index 2 yields nothing.
    EXPECT_EQ(DragQueryFile(medium.hGlobal, 2, buffer, sizeof buffer), 0u);
    ReleaseStgMedium(&medium);
    EXPECT_EQ(medium.hGlobal, nullptr);
}

TEST(MenuTest, InsertsByPositionOrCommandAndKeepsPictures) {
    Menu menu;
    EXPECT_TRUE(InsertMenu(&menu, 0, MF_BYPOSITION, 10, "a"));
    // A position past the end appends: 99 puts "c" after the only item.
    EXPECT_TRUE(InsertMenu(&menu, 99, MF_BYPOSITION, 11, "c"));
    // By command, 11 names the item with that id and the new one goes in front of it, giving a, b,
    // c.
    EXPECT_TRUE(InsertMenu(&menu, 11, MF_BYCOMMAND, 12, "b"));
    EXPECT_FALSE(InsertMenu(&menu, 77, MF_BYCOMMAND, 13, "x"));
    // Position 1 lies between "a" and "b"; a separator drops the text it is given.
    EXPECT_TRUE(InsertMenu(&menu, 1, MF_BYPOSITION | MF_SEPARATOR, 0, "ignored"));
    ASSERT_EQ(menu.Items().size(), 4u);
    EXPECT_EQ(menu.Items()[0].Text, "a");
    EXPECT_EQ(menu.Items()[1].Text, "");
    EXPECT_EQ(menu.Items()[2].Text, "b");
    EXPECT_EQ(menu.Items()[3].Id, 11u);

    // Two pixels of 24 bits take 2 * 3 = 6 bytes a row.
    BITMAP description{0, 2, 2, 6, 1, 24};
    HBITMAP picture = CreateBitmapIndirect(description);
    EXPECT_TRUE(SetMenuItemBitmaps(&menu, 0, MF_BYPOSITION, picture, picture));
    EXPECT_FALSE(SetMenuItemBitmaps(&menu, 9, MF_BYPOSITION, picture, picture));
    // The item has to keep its own share of the picture, since the test gives up its handle here.
    picture.reset();
    EXPECT_TRUE(menu.Items()[0].Checked);
}

TEST(BitmapTest, StretchCopiesEachTargetPixelFromTheSourcePixelUnderIt) {
    EXPECT_EQ(CreateBitmapIndirect(BITMAP{0, 2, 2, 5, 1, 24}), nullptr); // rows too narrow
    EXPECT_EQ(CreateBitmapIndirect(BITMAP{0, 0, 2, 6, 1, 24}), nullptr);
    // A row of 8 bytes is wide enough for two 32-bit pixels, so it is the depth that is refused.
    EXPECT_EQ(CreateBitmapIndirect(BITMAP{0, 2, 2, 8, 1, 32}), nullptr);
    HBITMAP source = CreateBitmapIndirect(BITMAP{0, 2, 2, 6, 1, 24});
    source->SetPixel(0, 0, 0x112233);
    source->SetPixel(1, 0, 0x445566);
    source->SetPixel(0, 1, 0x778899);
    source->SetPixel(1, 1, 0xAABBCC);
    HBITMAP target = CreateBitmapIndirect(BITMAP{0, 4, 3, 12, 1, 24});
    // Going from 2x2 to 4x3, column 1 falls on 1 * 2 / 4 = 0, column 3 on 3 * 2 / 4 = 1 and row 2
    // on 2 * 2 / 3 = 1, rounded down.
    StretchBlt(*target, *source);
    EXPECT_EQ(target->Pixel(0, 0), 0x112233u);
    EXPECT_EQ(target->Pixel(1, 0), 0x112233u);
    EXPECT_EQ(target->Pixel(3, 0), 0x445566u);
    EXPECT_EQ(target->Pixel(0, 2), 0x778899u);
    EXPECT_EQ(target->Pixel(3, 2), 0xAABBCCu);
    // Column 4 is just outside a target four pixels wide and reads as 0.
    EXPECT_EQ(target->Pixel(4, 0), 0u);
}

} // namespace
