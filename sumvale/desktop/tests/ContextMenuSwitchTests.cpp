// The context-menu switch: when the store or one desktop file cannot follow, the store and the
// files are put back as they were, so the switch, the store and the desktop agree.
#include <array>
#include <functional>

#include "context/tests/DesktopFixture.h"
#include "filesystem/FileAccess.h"
#include "sumvale/desktop/ContextMenus.h"
#include "sumvale/model/files/WholeFileWriter.h"

namespace fs = std::filesystem;
namespace reg = platform::reg;

namespace {

// Takes a snapshot of the store's keys and the desktop's files in one value, so that a test can
// compare the state after a failed switch with the one before it.
class ContextMenuSwitchTest : public DesktopFixture {
protected:
    // The faults are set through free functions and would outlive this object. A test that stops
    // at a failed ASSERT skips its own clearing, so this one keeps its faults from the next test.
    // It comes before the base class's TearDown so that the base cleans up without them.
    void TearDown() override {
        reg::testhooks::SetFaultHook({});
        Sumvale::testhooks::ClearWholeFileFaults();
        QvFileSystem::testhooks::ClearOpenFaults();
        DesktopFixture::TearDown();
    }
    std::string Programs() const { return PathOf("programs") + "/"; }
    std::string NemoAction() const {
        return PathOf("data/nemo/actions/quorvane-sumvale-split.nemo_action");
    }
    // The store's handler keys and every file below the data folder.
    std::pair<std::array<std::string, 2>, std::map<std::string, std::string>> Desktop() const {
        return {{DefaultOf(reg::HKEY_CLASSES_ROOT, FilesKey),
                 DefaultOf(reg::HKEY_CLASSES_ROOT, FoldersKey)},
                Listing(PathOf("data"))};
    }
};

TEST_F(ContextMenuSwitchTest, AFailureLeavesTheStoreAndTheFilesAsTheyWere) {
    const struct {
        const char* Case;
        bool On;                    // the switch's state before
        const char* FolderKey;      // the folders' key before (nullptr: none)
        std::function<void()> Fail; // what goes wrong
    } cases[] = {
        {"a menu entry cannot be written", false, nullptr,
         [this] {
             // The fault names this one file, so the other entries can still be written and then
             // have to be taken back.
             Sumvale::testhooks::FailWholeFile(Sumvale::testhooks::WholeFileFault::Rename,
                                               NemoAction());
         }},
        {"a menu entry cannot be written, the folders' key there", false, "{OLD}",
         [this] {
             Sumvale::testhooks::FailWholeFile(Sumvale::testhooks::WholeFileFault::Write,
                                               NemoAction());
         }},
        {"the store refuses the keys", false, nullptr,
         [] {
             // Only Set is refused. The hook answers ERROR_SUCCESS to the other calls, so deleting
             // keys on the way back is not held up.
             reg::testhooks::SetFaultHook([](reg::Call call, reg::HKEY) {
                 return call == reg::Call::Set ? reg::ERROR_ACCESS_DENIED : reg::ERROR_SUCCESS;
             });
         }},
        {"a menu entry cannot be read to remove it", true, nullptr,
         [this] { QvFileSystem::testhooks::FailOpenOf(NemoAction()); }},
        {"the store refuses to delete the keys", true, nullptr,
         [] {
             reg::testhooks::SetFaultHook([](reg::Call call, reg::HKEY) {
                 return call == reg::Call::DeleteKey ? reg::ERROR_ACCESS_DENIED
                                                     : reg::ERROR_SUCCESS;
             });
         }},
    };
    for (const auto& test : cases) {
        if (test.On) {
            ASSERT_TRUE(Sumvale::SwitchContextMenus(true, Programs()).Done) << test.Case;
        }
        // A folders' key alone does not count as registered menus: the check below still expects
        // false with {OLD} in place. The failed switch has to leave this very value behind, not
        // just some key.
        if (test.FolderKey)
            SetDefault(reg::HKEY_CLASSES_ROOT, FoldersKey, test.FolderKey);
        // Brings the files in line with the keys just set, so that the snapshot shows a settled
        // desktop.
        ASSERT_TRUE(Sumvale::SyncDesktopFiles(Programs()).Done) << test.Case;
        const auto before = Desktop();
        ASSERT_EQ(Sumvale::ContextMenusRegistered(), test.On) << test.Case;

        // The fault is set only after the snapshot, because the setup above goes through the same
        // calls and would fail as well.
        test.Fail();
        EXPECT_FALSE(Sumvale::SwitchContextMenus(!test.On, Programs()).Done) << test.Case;
        EXPECT_EQ(Sumvale::ContextMenusRegistered(), test.On) << test.Case;
        EXPECT_EQ(Desktop(), before) << test.Case;

        // Once nothing stands in the way, the same switch goes through, and back.
        reg::testhooks::SetFaultHook({});
        Sumvale::testhooks::ClearWholeFileFaults();
        QvFileSystem::testhooks::ClearOpenFaults();
        EXPECT_TRUE(Sumvale::SwitchContextMenus(!test.On, Programs()).Done) << test.Case;
        EXPECT_EQ(Exists(NemoAction()), !test.On) << test.Case;
        EXPECT_TRUE(Sumvale::SwitchContextMenus(test.On, Programs()).Done) << test.Case;
        // Each case ends switched off, whatever it began with, so that the next one starts without
        // menu entries.
        ASSERT_TRUE(Sumvale::SwitchContextMenus(false, Programs()).Done) << test.Case;
        EXPECT_FALSE(Exists(PathOf("data/nemo"))) << test.Case;
    }
}

} // namespace
