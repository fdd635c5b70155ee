/*
 * Tests message boxes and the folder browser with recorders in place of real dialogs. The fixture
 * supplies a main window whose tray icon is switched on or off beforehand; a watcher reads its
 * state while a box is up, and the test reads it again afterwards.
 */
#include <gtest/gtest.h>

#include "platform/core/ComError.h"
#include "platform/testing/DialogRecorders.h"
#include "platform/testing/RaisedError.h"
#include "platform/ui/MessageBox.h"
#include "sumvale/formhelpers/Messages.h"
#include "sumvale/formhelpers/tests/TestMainWindow.h"

using namespace Sumvale;
using namespace platform::ui;

namespace {

class MessageTest : public ::testing::Test {
protected:
    void TearDown() override { SetMessageBoxService({}); }

    test::TestMainWindow mMain;
    // Refers into mMain, so it must be declared after it.
    QvSystemTray::SystemTray& mTray = mMain.tryMain();
};

} // namespace

TEST_F(MessageTest, TheTrayIconIgnoresClicksWhileTheBoxIsUpAndGetsItsEnabledBack) {
    // The round with false proves that the old value comes back, not simply that the icon is
    // enabled.
    for (const bool enabledBefore : {true, false}) {
        mTray.SetEnabled(enabledBefore);
        platform::testing::MessageBoxRecorder boxes(vbNo);
        const auto& shown = boxes.Requests();
        // Starts as true, so the check below also fails if the watcher never runs.
        bool enabledDuring = true;
        boxes.SetWatcher([&](const MessageRequest&) { enabledDuring = mTray.Enabled(); });
        EXPECT_EQ(ShowMessage("Delete the corrupt files?", vbYesNo | vbQuestion), vbNo);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Prompt, "Delete the corrupt files?");
        EXPECT_EQ(shown[0].Style, vbYesNo | vbQuestion);
        EXPECT_EQ(shown[0].Title, "Sumvale");
        EXPECT_FALSE(enabledDuring);
        EXPECT_EQ(mTray.Enabled(), enabledBefore);
    }
}

TEST_F(MessageTest, AFailingBoxStillGivesTheTrayIconItsEnabledBack) {
    mTray.SetEnabled(true);
    // A service that throws leaves ShowMessage by exception, the path on which the tray state
    // could be lost.
    SetMessageBoxService([](const MessageRequest&) -> int {
        throw platform::ComError(0x80040001u, "test", "box failed");
    });
    EXPECT_THROW(ShowMessage("text", vbOKOnly), platform::ComError);
    EXPECT_TRUE(mTray.Enabled());
}

TEST_F(MessageTest, TheFolderBrowserIsOwnedByTheMainWindowAndCancelGivesEmptyText) {
    platform::testing::FolderBrowserRecorder browser("/home/user/some folder");
    const auto& asked = browser.Requests();
    EXPECT_EQ(BrowseForFolder("Select the base path", false), "/home/user/some folder");
    browser.SetFolder(""); // cancelled
    EXPECT_EQ(BrowseForFolder("Select a folder", true), "");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].Owner, mMain.hWnd());
    EXPECT_EQ(asked[0].Title, "Select the base path");
    EXPECT_FALSE(asked[0].FileSystemOnly);
    EXPECT_TRUE(asked[1].FileSystemOnly);
}

// Uses no fixture, because a TestMainWindow would supply the very window whose absence is tested.
TEST(MainWindow, HelpersThatNeedItRaiseTheUnexpectedErrorWithoutOne) {
    const platform::ComError error =
        platform::testing::RaisedError([] { BrowseForFolder("title", false); });
    EXPECT_EQ(error.Number(), 0x80040001u);
    EXPECT_EQ(error.Source(), "modMain");
}
