/*
 * Checks ShowMessage and BrowseForFolder through replaced message-box and folder-browser services,
 * so no dialog opens and the requests can be examined. The fixture's main window supplies the tray
 * control whose Enabled is watched. The last test goes without the fixture, because it needs the
 * helpers to find no main window.
 */
#include "sumvale/window/FolderBrowser.h"
#include "sumvale/window/Messages.h"
#include "sumvale/window/tests/TestMainWindow.h"

#include "platform/core/ComError.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

using namespace Sumvale;
using namespace platform::ui;

namespace {

class MessageTest : public ::testing::Test {
protected:
    // The services outlive a test, and those set below hold locals of the test body by reference,
    // so one left in place would refer to dead variables.
    void TearDown() override {
        SetMessageBoxService({});
        SetFolderBrowserService({});
    }

    test::TestMainWindow mMain;
    // Declared after mMain, because its initialiser already calls it.
    QvSystemTray::SystemTray& mTray = mMain.tryMain();
};

} // namespace

TEST_F(MessageTest, TheTrayIconIgnoresClicksWhileTheBoxIsUpAndGetsItsEnabledBack) {
    // Both starting values are needed: with true alone, a guard that simply enabled the icon at
    // the end would pass.
    for (const bool enabledBefore : {true, false}) {
        mTray.SetEnabled(enabledBefore);
        std::vector<MessageRequest> shown;
        bool enabledDuring = true;
        SetMessageBoxService([&](const MessageRequest& request) {
            shown.push_back(request);
            enabledDuring = mTray.Enabled();
            return vbNo;
        });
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
    // The return type is spelled out because a lambda that only throws would be deduced as void.
    SetMessageBoxService([](const MessageRequest&) -> int {
        throw platform::ComError(0x80040001u, "test", "box failed");
    });
    EXPECT_THROW(ShowMessage("text", vbOKOnly), platform::ComError);
    EXPECT_TRUE(mTray.Enabled());
}

TEST_F(MessageTest, TheFolderBrowserIsOwnedByTheMainWindowAndCancelGivesEmptyText) {
    std::vector<FolderBrowseRequest> asked;
    std::string answer = "/home/user/some folder";
    SetFolderBrowserService([&](const FolderBrowseRequest& request) {
        asked.push_back(request);
        return answer;
    });
    EXPECT_EQ(BrowseForFolder("Select the base path", false), "/home/user/some folder");
    // The service holds answer by reference, so this changes what the next call returns.
    answer.clear(); // cancelled
    EXPECT_EQ(BrowseForFolder("Select a folder", true), "");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].Owner, mMain.hWnd());
    EXPECT_EQ(asked[0].Title, "Select the base path");
    EXPECT_FALSE(asked[0].FileSystemOnly);
    EXPECT_TRUE(asked[1].FileSystemOnly);
}

TEST(MainWindow, HelpersThatNeedItRaiseTheUnexpectedErrorWithoutOne) {
    try {
        BrowseForFolder("title", false);
        FAIL() << "no error raised";
    } catch (const platform::ComError& e) {
        EXPECT_EQ(e.Number(), 0x80040001u);
        EXPECT_EQ(e.Source(), "modMain");
    }
}
