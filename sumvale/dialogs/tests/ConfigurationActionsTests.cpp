// What the configuration dialog does: its style list, the cache flush, the association through
// QvCleanup and the context-menu switch, on a fresh store and fresh XDG folders.
#include <sys/stat.h>

#include <filesystem>

#include "context/tests/DesktopFixture.h"
#include "platform/core/MessageBoxCodes.h"
#include "sumvale/desktop/CacheFiles.h"
#include "sumvale/dialogs/ConfigurationActions.h"
#include "sumvale/model/cache/SmartCache.h"
#include "sumvale/model/files/FileNumbers.h"

using namespace Sumvale;
namespace fs = std::filesystem;
namespace reg = platform::reg;

namespace {

// What the cache records of a file found perfect.
const Sumvale::PerfectFile Checked{{1, 1720094829, 0}, {}};

constexpr int Told = platform::vbInformation | platform::vbOKOnly;
constexpr int Failed = platform::vbCritical | platform::vbOKOnly;

class ConfigurationActionsTest : public DesktopFixture {
protected:
    void TearDown() override {
        reg::testhooks::SetFaultHook({});
        Sumvale::testhooks::ClearFileFaults();
        DesktopFixture::TearDown();
    }

    // The folder of the programs, with its closing '/'.
    std::string Programs() const { return PathOf("programs") + "/"; }
    // The file manager's menu entry for Dolphin, one of those that follow the switch.
    std::string ServiceMenu() const {
        return PathOf("data/kio/servicemenus/quorvane-sumvale.desktop");
    }
    // A stand-in QvCleanup in the programs' folder that notes its arguments and ends with the
    // given status.
    void PlaceCleanup(int status) {
        const std::string path =
            WriteFile("programs/QvCleanup",
                      "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/arguments\"\nexit " +
                          std::to_string(status) + "\n");
        ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
    }
    static void FailStoreCalls(reg::Call failing) {
        reg::testhooks::SetFaultHook([failing](reg::Call call, reg::HKEY) {
            return call == failing ? reg::ERROR_ACCESS_DENIED : reg::ERROR_SUCCESS;
        });
    }
};

} // namespace

TEST(ConfigurationStyles, TheListShowsEachStyleAndGivesItBack) {
    EXPECT_EQ(std::vector<std::string>(ButtonStyleEntries.begin(), ButtonStyleEntries.end()),
              (std::vector<std::string>{"Standard", "Flat", "Slim", "Clean"}));
    const struct {
        std::int32_t Style;
        int Entry;
    } shown[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {0, 0}, {5, 0}, {-1, 0}};
    for (const auto& c : shown)
        EXPECT_EQ(ButtonStyleEntry(c.Style), c.Entry) << c.Style;
    for (int entry = 0; entry < 4; ++entry)
        EXPECT_EQ(ButtonStyleOfEntry(entry), entry + 1);
    EXPECT_EQ(ButtonStyleOfEntry(-1), 1); // nothing chosen
}

TEST_F(ConfigurationActionsTest, FlushDeletesTheListsAndTheIndexAndKeepsTheFolder) {
    const std::string cache = PathOf("data/Sumvale/Cache");
    WriteFile("data/Sumvale/Cache/Cache.txt", "1.txt:/A/\r\n2.txt:/B/\r\nnot a list line\r\n");
    WriteFile("data/Sumvale/Cache/1.txt", "a\r\n");
    WriteFile("data/Sumvale/Cache/2.txt", "b\r\n");
    WriteFile("data/Sumvale/Cache/other.txt", "stays");
    const ConfigurationMessage flushed{"Cache has been flushed.", Told};
    EXPECT_EQ(FlushCache(nullptr, cache), flushed);
    EXPECT_EQ(NamesIn(cache), std::vector<std::string>{"other.txt"});

    // Without an index (or without a cache folder) there is nothing to do, and that is said too.
    EXPECT_EQ(FlushCache(nullptr, cache), flushed);
    EXPECT_EQ(FlushCache(nullptr, PathOf("nowhere")), flushed);
}

TEST_F(ConfigurationActionsTest, AnIndexThatCannotBeReadIsReportedAndStays) {
    const std::string cache = PathOf("data/Sumvale/Cache");
    WriteFile("data/Sumvale/Cache/Cache.txt", "1.txt:/A/\r\n");
    WriteFile("data/Sumvale/Cache/1.txt", "a\r\n");
    Sumvale::testhooks::FailFileOperation(Sumvale::FileOperation::Read, cache + "/Cache.txt");
    EXPECT_EQ(FlushCache(nullptr, cache),
              (ConfigurationMessage{"Cache could not be flushed.",
                                    platform::vbExclamation | platform::vbOKOnly}));
    EXPECT_EQ(NamesIn(cache), (std::vector<std::string>{"1.txt", "Cache.txt"}));
}

TEST_F(ConfigurationActionsTest, TheOpenCacheForgetsWhatItHadReadAndStaysOpen) {
    const std::string cache = PathOf("data/Sumvale/Cache");
    const std::string checked = WriteFile("files/a.txt", "a");
    fs::create_directories(cache);
    SmartCache open;
    ASSERT_TRUE(open.OpenDatabase(cache));
    open.SetIsCached(checked, true, Checked);
    ASSERT_TRUE(open.FlushList());
    ASSERT_TRUE(open.IsCached(checked, Checked));

    FlushCache(&open, cache);
    EXPECT_TRUE(open.IsDatabaseOpen());
    EXPECT_EQ(open.Database(), cache);
    EXPECT_FALSE(open.IsCached(checked, Checked));

    // What the cache had not written yet goes too.
    open.SetIsCached(checked, true, Checked);
    FlushCache(&open, cache);
    EXPECT_FALSE(open.IsCached(checked, Checked));
}

TEST_F(ConfigurationActionsTest, AssociationWaitsForQvCleanupAndReportsItsResult) {
    EXPECT_EQ(AssociateQuestion(), "Are you sure you want to associate MD5 files with Sumvale?");
    const ConfigurationMessage failed{"MD5 files could not be associated with Sumvale.", Failed};

    // No QvCleanup beside the program: it cannot be started.
    fs::create_directories(Programs());
    EXPECT_EQ(AssociateFiles(Programs()), failed);

    PlaceCleanup(0);
    EXPECT_EQ(AssociateFiles(Programs()), (ConfigurationMessage{"Complete.", Told}));
    EXPECT_EQ(ReadWholeFile(PathOf("programs/arguments")), "/Install /Overwrite\n");

    // It ran but could not write everything.
    PlaceCleanup(1);
    EXPECT_EQ(AssociateFiles(Programs()), failed);
}

TEST_F(ConfigurationActionsTest, TheSwitchReadsTheKeyForFilesAndRepairsIt) {
    ContextMenuSwitch off;
    EXPECT_FALSE(off.On());
    EXPECT_EQ(off.Caption(), "Enable Context &Menus...");
    EXPECT_FALSE(KeyExists(reg::HKEY_CLASSES_ROOT, FilesKey)); // looking creates nothing

    // Only the key for files counts; its value is written again.
    SetDefault(reg::HKEY_CLASSES_ROOT, FilesKey, "{CHANGED}");
    ContextMenuSwitch on;
    EXPECT_TRUE(on.On());
    EXPECT_EQ(on.Caption(), "Disable Context &Menus...");
    EXPECT_EQ(DefaultOf(reg::HKEY_CLASSES_ROOT, FilesKey), ClassId);
    EXPECT_FALSE(KeyExists(reg::HKEY_CLASSES_ROOT, FoldersKey));
}

TEST_F(ConfigurationActionsTest, SwitchingOffAndOnChangesBothKeysAndTheDesktopFiles) {
    SetDefault(reg::HKEY_CLASSES_ROOT, FilesKey, ClassId); // the folders' key is missing
    ContextMenuSwitch menus;
    ASSERT_TRUE(menus.On());

    EXPECT_EQ(menus.Toggle(Programs()),
              (ConfigurationMessage{"Context menus are now disabled.\r\n\r\nYour system may "
                                    "require a reboot to finish disabling the context menus.",
                                    Told}));
    EXPECT_FALSE(menus.On());
    EXPECT_EQ(menus.Caption(), "Enable &Context Menus");
    EXPECT_FALSE(KeyExists(reg::HKEY_CLASSES_ROOT, FilesKey));
    EXPECT_FALSE(Exists(ServiceMenu()));

    EXPECT_EQ(menus.Toggle(Programs()),
              (ConfigurationMessage{"Context menus are now enabled.\r\n\r\nYour system may "
                                    "require a reboot to finish enabling the context menus.",
                                    Told}));
    EXPECT_TRUE(menus.On());
    EXPECT_EQ(menus.Caption(), "Disable &Context Menus");
    EXPECT_EQ(DefaultOf(reg::HKEY_CLASSES_ROOT, FilesKey), ClassId);
    EXPECT_EQ(DefaultOf(reg::HKEY_CLASSES_ROOT, FoldersKey), ClassId);
    EXPECT_NE(ReadWholeFile(ServiceMenu()).find(Programs() + "QvShellHost"), std::string::npos);
}

TEST_F(ConfigurationActionsTest, ASwitchThatFailsSaysSoAndKeepsItsState) {
    ContextMenuSwitch menus;
    const ConfigurationMessage notEnabled{"Context menus could not be enabled.", Failed};

    // The store refuses to make the keys.
    FailStoreCalls(reg::Call::Create);
    EXPECT_EQ(menus.Toggle(Programs()), notEnabled);
    EXPECT_FALSE(menus.On());
    EXPECT_EQ(menus.Caption(), "Enable Context &Menus...");
    reg::testhooks::SetFaultHook({});
    EXPECT_FALSE(Exists(ServiceMenu()));

    // The keys are written but a menu entry cannot be: something else stands in its place. The
    // keys are taken back, so the store agrees with the switch.
    fs::create_directories(ServiceMenu());
    EXPECT_EQ(menus.Toggle(Programs()), notEnabled);
    EXPECT_FALSE(KeyExists(reg::HKEY_CLASSES_ROOT, FilesKey));
    EXPECT_FALSE(Exists(PathOf("data/nemo")));
    EXPECT_FALSE(menus.On());
    fs::remove(ServiceMenu());

    // A program folder that the entries cannot carry: the message says why.
    EXPECT_EQ(menus.Toggle(PathOf("<programs>") + "/"),
              (ConfigurationMessage{"Context menus could not be enabled.\r\n\r\nThe desktop "
                                    "entries could not be written: the name of the program's "
                                    "folder holds the character \"<\".",
                                    Failed}));
    EXPECT_FALSE(KeyExists(reg::HKEY_CLASSES_ROOT, FilesKey));
    EXPECT_FALSE(menus.On());
    ASSERT_EQ(menus.Toggle(Programs()).Style, Told); // once it can, the same press does it
    ASSERT_TRUE(menus.On());

    // The store refuses to delete them.
    FailStoreCalls(reg::Call::DeleteKey);
    EXPECT_EQ(menus.Toggle(Programs()),
              (ConfigurationMessage{"Context menus could not be disabled.", Failed}));
    EXPECT_TRUE(menus.On());
    EXPECT_EQ(menus.Caption(), "Disable &Context Menus");
    EXPECT_TRUE(KeyExists(reg::HKEY_CLASSES_ROOT, FilesKey));
    EXPECT_TRUE(Exists(ServiceMenu()));
}
