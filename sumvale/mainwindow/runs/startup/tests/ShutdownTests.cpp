// The window's way out and the session's requests: a save request writes and changes nothing
// else; quitting cancels and passes the close rules; unloading writes and closes, once.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "filesystem/FileStatus.h"
#include "platform/testing/ScopedVariable.h"
#include "sumvale/mainwindow/runs/MainSettings.h"
#include "sumvale/mainwindow/runs/WindowState.h"
#include "sumvale/mainwindow/runs/startup/Shutdown.h"
#include "sumvale/mainwindow/runs/startup/StartupCache.h"
#include "sumvale/mainwindow/runs/tests/FreshSettings.h"
#include "sumvale/mainwindow/runs/tests/TempFolder.h"
#include "sumvale/model/cache/SmartCache.h"

namespace Sumvale::test {
namespace {

// What the run found of the file; the cache takes it as given.
const PerfectFile Found{{1, 1720094829, 0}, {}};

class ShutdownTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        ForgetSettings();
        State.Settings = {2, false, false};
        State.mobjSmartCache = std::make_shared<SmartCache>();
        ASSERT_TRUE(State.mobjSmartCache->OpenDatabase(PathOf("Cache")));
        mFile = WriteFile("files/a.txt");
        State.mobjSmartCache->SetIsCached(mFile, true, Found); // found perfect, not written yet
    }

    void StartRun() {
        State.Busy = true;
        State.mobjFileStatus = std::make_shared<QvFileSystem::FileStatus>();
    }
    bool RunCancelled() const {
        return State.mblnCancel || (State.mobjFileStatus && State.mobjFileStatus->Cancelled());
    }
    // What another copy of the program would find in the cache's files.
    bool CachedOnDisk() const {
        SmartCache other;
        return other.OpenDatabase(PathOf("Cache")) && other.IsCached(mFile, Found);
    }
    // The settings as the next start would read them.
    static MainSettings Stored() {
        MainSettings settings;
        LoadUserSettings(settings.ButtonStyle, settings.Sounds);
        settings.UseCache = LoadUseCache();
        return settings;
    }
    static bool SameSettings(const MainSettings& a, const MainSettings& b) {
        return a.ButtonStyle == b.ButtonStyle && a.Sounds == b.Sounds && a.UseCache == b.UseCache;
    }

    WindowState State;
    Shutdown Session{State};
    std::string mFile;
};

TEST_F(ShutdownTest, SaveRequestWritesSettingsAndCacheAndChangesNothingElse) {
    StartRun();
    ASSERT_FALSE(CachedOnDisk());
    for (int request = 0; request < 2; ++request) { // checkpoints come again and again
        Session.SaveRequested();
        EXPECT_TRUE(SameSettings(Stored(), State.Settings));
        EXPECT_TRUE(CachedOnDisk());
        ASSERT_NE(State.mobjSmartCache, nullptr);
        EXPECT_TRUE(State.mobjSmartCache->IsDatabaseOpen());
        EXPECT_TRUE(State.Busy);
        EXPECT_FALSE(RunCancelled());
        EXPECT_FALSE(Session.PassesCloseRules());
    }
    // Later changes reach the store at the next request, or at the unload.
    State.Settings.Sounds = true;
    Session.SaveRequested();
    EXPECT_TRUE(Stored().Sounds);
}

TEST_F(ShutdownTest, QuittingCancelsABusyRunAndPassesTheCloseRules) {
    Session.Quitting();
    EXPECT_TRUE(Session.PassesCloseRules());
    EXPECT_FALSE(RunCancelled()); // nothing was running

    StartRun();
    Session.Quitting();
    EXPECT_TRUE(State.mblnCancel);
    EXPECT_TRUE(State.mobjFileStatus->Cancelled());
    // Quitting itself writes nothing: the unload does.
    EXPECT_FALSE(CachedOnDisk());
}

TEST_F(ShutdownTest, UnloadWritesSettingsAndClosesTheCacheOnce) {
    EXPECT_TRUE(Session.Unload());
    EXPECT_EQ(State.mobjSmartCache, nullptr);
    EXPECT_TRUE(CachedOnDisk());
    EXPECT_TRUE(SameSettings(Stored(), State.Settings));

    State.Settings.ButtonStyle = 3;
    EXPECT_FALSE(Session.Unload());
    Session.SaveRequested();
    EXPECT_EQ(Stored().ButtonStyle, 2);
}

TEST_F(ShutdownTest, StartupCacheOpensOnlyInTheUsersDataFolder) {
    {
        const platform::testing::ScopedVariable data("XDG_DATA_HOME", PathOf("data").c_str());
        SmartCache cache;
        EXPECT_TRUE(OpenStartupCache(cache));
        EXPECT_TRUE(cache.IsDatabaseOpen());
        EXPECT_TRUE(std::filesystem::is_directory(PathOf("data/Sumvale/Cache")));
    }
    // No data folder of the user's (HOME unset or not absolute): no cache, and no folder made
    // below the current one or the root.
    const platform::testing::ScopedVariable noData("XDG_DATA_HOME", nullptr);
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        const platform::testing::ScopedVariable variable("HOME", home);
        SmartCache cache;
        EXPECT_FALSE(OpenStartupCache(cache)) << (home ? home : "(unset)");
        EXPECT_FALSE(cache.IsDatabaseOpen());
    }
    EXPECT_FALSE(std::filesystem::exists("relative"));
}

} // namespace
} // namespace Sumvale::test
