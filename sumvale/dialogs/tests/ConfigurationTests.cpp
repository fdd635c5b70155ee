// The configuration dialog over a stand-in main window, a fresh registry store and XDG folders of
// its own; "Associate Files..." runs the built QvCleanup.
#include <cstdlib>
#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "context/tests/DesktopFixture.h"
#include "platform/registry/RegistryStore.h"
#include "platform/testing/TemporaryFolder.h"
#include "sumvale/dialogs/frmConfiguration.h"
#include "sumvale/dialogs/tests/DialogFixture.h"
#include "sumvale/model/program/ProgramFiles.h"

using namespace Sumvale;
using namespace Sumvale::test;
namespace reg = platform::reg;

namespace {

// What the cache records of a file found perfect.
const Sumvale::PerfectFile Checked{{1, 1720094829, 0}, {}};

// SetUp points the two XDG variables into mHome for one test, and TearDown puts the process's own
// values back, since later tests in the same process would otherwise inherit the changed ones.
class ConfigurationTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        setenv("XDG_DATA_HOME", mHome.PathOf("data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", mHome.PathOf("config").c_str(), 1);
        reg::ResetStore();
    }
    void TearDown() override {
        reg::ResetStore();
        setenv("XDG_DATA_HOME", mData.c_str(), 1);
        setenv("XDG_CONFIG_HOME", mConfig.c_str(), 1);
        DialogTest::TearDown();
    }

    // The built programs, QvCleanup and QvShellHost among them.
    static std::string Programs() { return std::string(std::getenv("QV_BIN_DIR")) + "/"; }

    // Opens the key instead of creating it, so asking does not change the answer; whatever error
    // the open returns counts as missing.
    static bool KeyExists(const std::string& path) {
        reg::HKEY key = 0;
        if (reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, path.c_str(), &key) != 0)
            return false;
        reg::RegCloseKey(key);
        return true;
    }

    // Reduces the recorded boxes to their texts, so that one comparison checks their number, order
    // and wording together.
    std::vector<std::string> Prompts() const {
        std::vector<std::string> prompts;
        for (const auto& message : messages)
            prompts.push_back(message.Prompt);
        return prompts;
    }

    platform::testing::TemporaryFolder mHome;

private:
    // Read when the fixture is constructed, which GoogleTest does before SetUp, so these hold the
    // values from before the change. Both variables must be set in the environment of the test
    // run, because a std::string cannot be made from the null pointer that getenv returns
    // otherwise.
    const std::string mData = std::getenv("XDG_DATA_HOME");
    const std::string mConfig = std::getenv("XDG_CONFIG_HOME");
};

} // namespace

TEST_F(ConfigurationTest, LoadsTheMainWindowsSettingsIntoItsThreeFramesAndFiveButtons) {
    // Besides the four styles, the rows run through all four pairs of the two check boxes, so a
    // dialog that mixed up sounds and cache would fail in the first two rows.
    const struct {
        QvInterface::QvButtonStyleConstants Style;
        const char* Entry;
        bool Sounds;
        bool UseCache;
    } cases[] = {
        {QvInterface::qviButtonStyleStandard, "Standard", true, false},
        {QvInterface::qviButtonStyleFlat, "Flat", false, true},
        {QvInterface::qviButtonStyleSlim, "Slim", true, true},
        {QvInterface::qviButtonStyleClean, "Clean", false, false},
    };
    for (const auto& c : cases) {
        // The main window is set before the dialog is constructed, and the dialog is not shown in
        // this test, so the constructor must already have loaded the settings.
        main.Style = c.Style;
        main.SoundsOn = c.Sounds;
        main.UseCacheOn = c.UseCache;
        frmConfiguration dialog(Programs());
        EXPECT_EQ(dialog.cboStyle->currentText(), c.Entry);
        EXPECT_EQ(dialog.chkSounds->isChecked(), c.Sounds);
        EXPECT_EQ(dialog.chkRemember->isChecked(), c.UseCache);
        for (QvInterface::Button* button : {dialog.cmdOK, dialog.cmdCancel, dialog.cmdFlushCache,
                                            dialog.cmdAssociateFiles, dialog.cmdContextMenus})
            EXPECT_EQ(button->Style(), c.Style) << button->Caption();
    }

    frmConfiguration dialog(Programs());
    EXPECT_EQ(dialog.windowTitle(), "Configuration");
    EXPECT_EQ(dialog.cboStyle->count(), 4);
    EXPECT_EQ(dialog.lblStyle->text(), "&Style:");
    EXPECT_EQ(dialog.lblStyle->buddy(), dialog.cboStyle);
    EXPECT_EQ(dialog.fraGeneral->title(), "General");
    EXPECT_EQ(dialog.fraCache->title(), "Cache");
    EXPECT_EQ(dialog.fraShellExtensions->title(), "Shell Extensions");
    EXPECT_EQ(dialog.chkSounds->text(), "&Use system sounds.");
    EXPECT_EQ(dialog.chkRemember->text(),
              "&Remember files that are perfect and don't recheck them.");
    EXPECT_EQ(dialog.cmdFlushCache->Caption(), "Flush &Cache...");
    EXPECT_EQ(dialog.cmdAssociateFiles->Caption(), "Associate &Files...");
    EXPECT_EQ(dialog.cmdContextMenus->Caption(), "Enable Context &Menus...");
    // Every control lies inside its frame, and the frames and buttons inside the window.
    for (QWidget* parent :
         {static_cast<QWidget*>(&dialog), static_cast<QWidget*>(dialog.fraGeneral),
          static_cast<QWidget*>(dialog.fraCache),
          static_cast<QWidget*>(dialog.fraShellExtensions)}) {
        // Only direct children are taken, because geometry() is relative to the immediate parent
        // and can be compared with that parent's rect() alone.
        for (QWidget* control : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(parent->rect().contains(control->geometry()))
                << control->objectName().toStdString();
    }
}

TEST_F(ConfigurationTest, OkAppliesTheSettingsCancelAndTheCloseBoxDoNot) {
    // Each starting value differs from what change() sets, Slim against Clean and on against off,
    // so a setting applied by mistake cannot go unnoticed.
    main.Style = QvInterface::qviButtonStyleSlim;
    main.SoundsOn = true;
    main.UseCacheOn = true;
    const auto change = [](frmConfiguration& dialog) {
        dialog.cboStyle->setCurrentIndex(3);
        dialog.chkSounds->setChecked(false);
        dialog.chkRemember->setChecked(false);
    };
    // The two ways that reject the changes come before OK, because OK alters the main window and
    // the values to compare with would be gone.
    for (const bool byCloseBox : {false, true}) {
        frmConfiguration dialog(Programs());
        ShowAndDo(dialog, [&] {
            change(dialog);
            if (byCloseBox)
                dialog.close();
            else
                Click(dialog.cmdCancel);
        });
        EXPECT_EQ(main.Style, QvInterface::qviButtonStyleSlim);
        EXPECT_TRUE(main.SoundsOn);
        EXPECT_TRUE(main.UseCacheOn);
    }

    frmConfiguration dialog(Programs());
    ShowAndDo(dialog, [&] {
        change(dialog);
        Click(dialog.cmdOK);
    });
    EXPECT_EQ(main.Style, QvInterface::qviButtonStyleClean);
    EXPECT_FALSE(main.SoundsOn);
    EXPECT_FALSE(main.UseCacheOn);
}

TEST_F(ConfigurationTest, FlushCacheEmptiesTheCacheAndTheMainWindowsCacheStartsAfresh) {
    const std::string cache = CacheFolderPath();
    main.Cache = std::make_shared<SmartCache>();
    ASSERT_TRUE(main.Cache->OpenDatabase(cache));
    const std::string checked = mHome.WriteFile("files/a.txt", "a");
    main.Cache->SetIsCached(checked, true, Checked);
    // FlushList writes the pending entry to disk, unlike the dialog's Flush Cache, which deletes;
    // without it the folder check below could pass on a cache that had no files yet.
    ASSERT_TRUE(main.Cache->FlushList());

    frmConfiguration dialog(Programs());
    ShowAndDo(dialog, [&] {
        Click(dialog.cmdFlushCache);
        Click(dialog.cmdCancel); // the flush stays done
    });
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Cache has been flushed."});
    EXPECT_EQ(messages[0].Style, platform::ui::vbInformation | platform::ui::vbOKOnly);
    EXPECT_EQ(messages[0].Title, "Sumvale");
    EXPECT_FALSE(trayDuringMessages[0]);
    EXPECT_EQ(platform::testing::TemporaryFolder::NamesIn(cache), std::vector<std::string>{});
    EXPECT_TRUE(main.Cache->IsDatabaseOpen());
    // The same object that recorded the file as perfect is asked again, which shows that its
    // memory was emptied along with the folder.
    EXPECT_FALSE(main.Cache->IsCached(checked, Checked));
}

TEST_F(ConfigurationTest, AssociateFilesAsksFirstThenHasQvCleanupRegisterTheFileType) {
    frmConfiguration dialog(Programs());
    // The answers are used in order: Cancel for the first question, OK for the second and OK for
    // the closing "Complete." box. They are queued before the show, because ShowAndDo returns only
    // after the dialog has closed.
    boxes.QueueAnswers({platform::ui::vbCancel, platform::ui::vbOK, platform::ui::vbOK});
    ShowAndDo(dialog, [&] {
        Click(dialog.cmdAssociateFiles); // answered Cancel: nothing runs
        EXPECT_FALSE(KeyExists(".md5"));
        Click(dialog.cmdAssociateFiles);
        Click(dialog.cmdCancel);
    });
    const std::string question = "Are you sure you want to associate MD5 files with Sumvale?";
    EXPECT_EQ(Prompts(), (std::vector<std::string>{question, question, "Complete."}));
    EXPECT_EQ(messages[0].Style, platform::ui::vbOKCancel | platform::ui::vbQuestion);
    EXPECT_EQ(messages[2].Style, platform::ui::vbInformation | platform::ui::vbOKOnly);
    // QvCleanup ran as a process of its own, so the keys it made are looked up only after this
    // process has reset its own view of the store.
    reg::ResetStore();
    EXPECT_TRUE(KeyExists("Quorvane.Sumvale.1.0.0.md5\\Shell\\Open\\Command"));
    EXPECT_TRUE(
        std::filesystem::exists(mHome.PathOf("data/applications/quorvane-sumvale.desktop")));
}

TEST_F(ConfigurationTest, TheContextMenuSwitchGoesBothWaysAndTheMenuEntriesFollow) {
    const std::string menu = mHome.PathOf("data/kio/servicemenus/quorvane-sumvale.desktop");
    frmConfiguration dialog(Programs());
    ShowAndDo(dialog, [&] {
        Click(dialog.cmdContextMenus);
        EXPECT_EQ(dialog.cmdContextMenus->Caption(), "Disable &Context Menus");
        // Checked while the dialog is still open: the switch acts at the press and does not wait
        // for OK.
        EXPECT_TRUE(KeyExists(FilesKey));
        EXPECT_TRUE(std::filesystem::exists(menu));
        Click(dialog.cmdContextMenus);
        EXPECT_EQ(dialog.cmdContextMenus->Caption(), "Enable &Context Menus");
        EXPECT_FALSE(KeyExists(FilesKey));
        EXPECT_FALSE(std::filesystem::exists(menu));
        Click(dialog.cmdCancel); // switched is switched
    });
    EXPECT_EQ(Prompts(), (std::vector<std::string>{
                             "Context menus are now enabled.\r\n\r\nYour system may "
                             "require a reboot to finish enabling the context menus.",
                             "Context menus are now disabled.\r\n\r\nYour system may "
                             "require a reboot to finish disabling the context menus."}));

    // The next opening reads the store again.
    reg::HKEY key = 0;
    // The second press deleted the key, so it is made again here without a value; its presence
    // alone makes a new dialog offer Disable.
    ASSERT_EQ(reg::RegCreateKeyEx(reg::HKEY_CLASSES_ROOT, FilesKey.c_str(), &key), 0);
    reg::RegCloseKey(key);
    frmConfiguration again(Programs());
    // A new dialog starts with the opening caption, with the ellipsis and the mnemonic on M; the
    // captions after a press have no ellipsis and the mnemonic on C.
    EXPECT_EQ(again.cmdContextMenus->Caption(), "Disable Context &Menus...");
}
