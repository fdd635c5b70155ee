// The main window in the notification area, through the recording tray back end: hiding to the
// tray, clicks that bring it back, the tray menu, "M&inimize On Close" with Exit, clicks ignored
// while a box or a run is open, the fallback without a tray; the configuration button; the hover
// colours of the window's buttons.
#include <QComboBox>
#include <QMenu>

#include "sumvale/dialogs/frmConfiguration.h"
#include "sumvale/mainwindow/OwnedDialogs.h"
#include "sumvale/mainwindow/tests/MainWindowFixture.h"
#include "systemtray/tests/RecordingTrayIcon.h"

namespace Sumvale::test {
namespace {

using namespace QvSystemTray;

class TrayWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        WriteFile("a.txt");
        WriteFile("list.md5", "d41d8cd98f00b204e9800998ecf8427e *a.txt\r\n");
    }

    QMenu* TrayMenu() const { return Window->findChild<QMenu*>("mnuTray"); }
    void Choose(const char* Entry) const {
        QAction* action = TrayMenu()->findChild<QAction*>(Entry);
        ASSERT_NE(action, nullptr) << Entry;
        action->trigger();
    }
    void Mouse(std::uint32_t Message) const { Trays.Log->Mouse(Message); }
    bool Hidden() const { return !Window->isVisible(); }
    bool Normal() const { return Window->isVisible() && !Window->isMinimized(); }
    bool IconShown() const {
        return !Trays.Log->Calls.empty() && Trays.Log->Calls.back().Message != NIM_DELETE;
    }

    // Goes to the progress page with a verification that does nothing but `Run`.
    void ToProgressPage(std::function<void(RunContext&)> Run = [](RunContext&) {}) {
        ReplaceRun("open", std::move(Run));
        Window->optActionOpen->click();
        Press(Window->cmdNext);
        Window->txtFile->setText(QString::fromStdString(PathOf("list.md5")));
        Press(Window->cmdNext);
    }

    QvSystemTray::testing::TrayRecorder Trays;
};

TEST_F(TrayWindowTest, ClicksOnTheIconBringTheWindowBackAndARightClickOffersTheMenu) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Window->tryMain().IconInTray());
    ASSERT_NE(TrayMenu(), nullptr);
    std::vector<std::string> entries;
    for (QAction* action : TrayMenu()->actions())
        entries.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    EXPECT_EQ(entries, (std::vector<std::string>{"&Minimize To Tray", "-", "E&xit"}));
    EXPECT_EQ(TrayMenu()->title(), "Context: Tray");

    Choose("mnuTrayMinimizeToTray");
    EXPECT_TRUE(Hidden());
    EXPECT_TRUE(Window->isMinimized());
    EXPECT_TRUE(IconShown());

    Mouse(WM_MBUTTONDOWN); // the middle button does nothing
    EXPECT_TRUE(Hidden());
    Mouse(WM_LBUTTONUP); // releases and moves neither
    Mouse(WM_MOUSEMOVE);
    EXPECT_TRUE(Hidden());

    Mouse(WM_LBUTTONDOWN);
    EXPECT_TRUE(Normal());
    EXPECT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    EXPECT_FALSE(TrayMenu()->isVisible());

    // A right click brings a merely minimised window back too. The menu is the icon's own: the
    // desktop opens it with the click, the window does not pop it up a second time.
    Window->showMinimized();
    Mouse(WM_RBUTTONDOWN);
    EXPECT_TRUE(Normal());
    EXPECT_EQ(Trays.Log->Menu, TrayMenu());
    EXPECT_FALSE(TrayMenu()->isVisible());
}

TEST_F(TrayWindowTest, TheTrayMenuOffersItsEntriesGreyedWhileTheIconIgnoresClicks) {
    ASSERT_TRUE(Start());
    const auto entriesEnabled = [this] {
        std::vector<bool> states;
        for (QAction* action : TrayMenu()->actions())
            states.push_back(action->isEnabled());
        return states;
    };
    Window->tryMain().SetEnabled(false); // as while a box or a run is open
    emit TrayMenu()->aboutToShow();
    EXPECT_EQ(entriesEnabled(), (std::vector<bool>{false, false, false}));
    Choose("mnuTrayExit");
    EXPECT_NE(Window->PerfectFileCache(), nullptr); // a greyed Exit does nothing

    Window->tryMain().SetEnabled(true);
    emit TrayMenu()->aboutToShow();
    EXPECT_EQ(entriesEnabled(), (std::vector<bool>{true, true, true}));
}

TEST_F(TrayWindowTest, MinimizeOnCloseHidesTheProgressPageAndExitClearsItAndCloses) {
    ASSERT_TRUE(Start());
    ToProgressPage();
    ASSERT_EQ(Step(), "progress");
    EXPECT_FALSE(Window->MinimizeOnClose()); // unchecked at every start

    Window->SetMinimizeOnClose(true);
    EXPECT_FALSE(Window->close());
    EXPECT_TRUE(Hidden());
    EXPECT_TRUE(IconShown());
    Mouse(WM_LBUTTONDOWN);
    EXPECT_TRUE(Normal());
    Press(Window->cmdClose); // the Close button asks the same
    EXPECT_TRUE(Hidden());

    // While a run is busy Exit clears the mark, but the close is refused.
    Window->State().Busy = true;
    Choose("mnuTrayExit");
    EXPECT_FALSE(Window->MinimizeOnClose());
    EXPECT_NE(Window->PerfectFileCache(), nullptr); // not unloaded
    Window->State().Busy = false;

    Window->SetMinimizeOnClose(true);
    Choose("mnuTrayExit");
    EXPECT_FALSE(Window->MinimizeOnClose());
    EXPECT_EQ(Window->PerfectFileCache(), nullptr); // unloaded: settings and cache written
    EXPECT_TRUE(Hidden());
}

TEST_F(TrayWindowTest, ClicksAreIgnoredWhileTheConfigurationDialogOrARunIsOpen) {
    ASSERT_TRUE(Start());
    Window->tryMain().SetEnabled(false); // afterwards the icon answers, whatever it did before
    bool hiddenDuringDialog = false;
    WhenModalShows([&](QWidget* Modal) {
        EXPECT_EQ(Modal->windowTitle(), "Configuration");
        EXPECT_FALSE(Window->tryMain().Enabled());
        HideToTray(*Window);
        Mouse(WM_LBUTTONDOWN);
        Mouse(WM_RBUTTONDOWN);
        hiddenDuringDialog = Hidden() && !TrayMenu()->isVisible();
        Modal->close();
    });
    Press(Window->cmdConfiguration);
    EXPECT_TRUE(hiddenDuringDialog);
    EXPECT_TRUE(Window->tryMain().Enabled());
    Mouse(WM_LBUTTONDOWN);
    EXPECT_TRUE(Normal());

    bool hiddenDuringRun = false;
    ToProgressPage([&](RunContext&) {
        HideToTray(*Window);
        Mouse(WM_LBUTTONDOWN);
        hiddenDuringRun = Hidden();
    });
    EXPECT_TRUE(hiddenDuringRun);
    Mouse(WM_LBUTTONDOWN);
    EXPECT_TRUE(Normal());
}

TEST_F(TrayWindowTest, WithoutANotificationAreaHidingOnlyMinimises) {
    Trays.Log->Available = false;
    Trays.Log->Accept = false;
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Window->tryMain().IconInTray());
    Choose("mnuTrayMinimizeToTray");
    EXPECT_TRUE(Window->isVisible()); // still on the taskbar, so it can come back
    EXPECT_TRUE(Window->isMinimized());
    ToProgressPage();
    Window->showNormal();
    Window->SetMinimizeOnClose(true);
    EXPECT_FALSE(Window->close());
    EXPECT_TRUE(Window->isVisible());
    EXPECT_TRUE(Window->isMinimized());
}

TEST_F(TrayWindowTest, TheConfigurationButtonAppliesTheDialogsSettingsToTheWindow) {
    ASSERT_TRUE(Start());
    Window->SetSounds(true);
    WhenModalShows([](QWidget* Modal) {
        auto* dialog = static_cast<frmConfiguration*>(Modal);
        EXPECT_EQ(dialog->parentWidget()->objectName(), "frmMain");
        dialog->cboStyle->setCurrentIndex(3);
        dialog->chkSounds->setChecked(false);
        dialog->cmdOK->Click();
    });
    Press(Window->cmdConfiguration);
    EXPECT_EQ(Window->ButtonStyle(), QvInterface::qviButtonStyleClean);
    EXPECT_EQ(Window->cmdNext->Style(), QvInterface::qviButtonStyleClean);
    EXPECT_FALSE(Window->Sounds());
    EXPECT_TRUE(Window->UseCache());
}

TEST_F(TrayWindowTest, EveryButtonOfTheWindowLightsUpUnderTheMouseInTheCleanStyleOnly) {
    ASSERT_TRUE(Start());
    constexpr std::uint32_t face = 0x8000000F;
    for (const std::int32_t style : {4, 1, 2, 3}) {
        Window->SetButtonStyle(style);
        std::vector<std::string> names;
        for (QWidget* child : Window->findChildren<QWidget*>()) {
            auto* button = dynamic_cast<QvInterface::Button*>(child);
            if (button == nullptr)
                continue;
            names.push_back(button->objectName().toStdString());
            button->MouseEnter.Raise();
            EXPECT_EQ(button->BackColor() != face, style == 4) << names.back() << " " << style;
            button->MouseExit.Raise();
            EXPECT_EQ(button->BackColor(), face) << names.back();
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"btnAction", "cmdBack", "cmdClose",
                                                   "cmdCompatibleWithNote", "cmdConfiguration",
                                                   "cmdFileBrowse", "cmdJump", "cmdNext",
                                                   "cmdSourceTreeFolderBrowse"}));
    }
}

} // namespace
} // namespace Sumvale::test
