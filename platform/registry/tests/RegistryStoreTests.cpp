/*
 * Runs the registry calls against a real SQLite file in a temporary folder and checks result
 * codes, stored bytes and the order of listings. The fixture points XDG_CONFIG_HOME at that folder
 * and resets the store, because the environment is read only when the next call opens the
 * database. Most cases work through the fixture's small helpers, which create keys, store and read
 * values and collect listings. Where several processes must share one store, a case starts the
 * RegistryStoreWriter helper, which inherits the environment and so opens the same file. A few
 * cases also open the file with SQLite directly, to hold locks or to check its integrity.
 */
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/registry/RegistryStore.h"
#include "platform/shell/Shell.h"
#include "platform/testing/TemporaryFolder.h"

using namespace platform::reg;
namespace fs = std::filesystem;

namespace {

// Copies by the string's length, so embedded NULs stay in; callers pass an explicit length for
// literals that contain them.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Each case gets a store of its own in a fresh temporary configuration folder.
class RegistryStore : public platform::testing::TemporaryFolderTest {
protected:
    // A store opened earlier in this process would stay in use despite the new variable, so it is
    // closed here; the case's first registry call then opens the new folder.
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", (mFolder + "/config").c_str(), 1);
        ResetStore();
    }
    // The hook belongs to the process and not to the fixture, so one left set would go on failing
    // calls in the next case.
    void TearDown() override {
        testhooks::SetFaultHook({});
        ResetStore();
    }

    std::string StorePath() const { return mFolder + "/config/Quorvane/registry.sqlite3"; }

    // A failure is recorded but does not end the case, since a function that returns a value
    // cannot use ASSERT. The caller closes the handle.
    HKEY Create(const char* path, HKEY root = HKEY_CURRENT_USER) {
        HKEY key = 0;
        EXPECT_EQ(RegCreateKeyEx(root, path, &key), ERROR_SUCCESS) << path;
        return key;
    }

    // A failed ASSERT leaves only this helper; the case that called it is marked as failed but
    // runs on.
    static void Set(HKEY key, const char* name, std::uint32_t type,
                    const std::vector<std::uint8_t>& data) {
        ASSERT_EQ(
            RegSetValueEx(key, name, type, data.data(), static_cast<std::uint32_t>(data.size())),
            ERROR_SUCCESS);
    }

    // Reads a value the way callers do: its size first, then a buffer of exactly that size.
    static LONG Get(HKEY key, const char* name, std::uint32_t& type,
                    std::vector<std::uint8_t>& data) {
        std::uint32_t size = 0;
        // ERROR_SUCCESS is 0, so any nonzero result goes straight back to the caller and `data`
        // keeps its old contents.
        if (LONG rc = RegQueryValueEx(key, name, &type, nullptr, &size))
            return rc;
        // For an empty value the vector's pointer may be null, which turns the second call into
        // another size query; that also succeeds, and `data` is rightly empty.
        data.assign(size, 0);
        return RegQueryValueEx(key, name, &type, data.data(), &size);
    }

    static std::vector<std::string> SubKeys(HKEY key) { return Names(key, RegEnumKeyEx); }

    static std::vector<std::string> ValueNames(HKEY key) {
        // RegEnumValue takes a fifth parameter whose default is lost when the function is passed
        // by name, so the lambda supplies the four-argument form that Names calls.
        return Names(key, [](HKEY k, std::uint32_t i, char* name, std::uint32_t* size) {
            return RegEnumValue(k, i, name, size);
        });
    }

    // Every name a listing gives, up to ERROR_NO_MORE_ITEMS.
    template <typename Enum> static std::vector<std::string> Names(HKEY key, Enum enumerate) {
        std::vector<std::string> names;
        char name[501];
        for (std::uint32_t i = 0;; ++i) {
            // The call replaces the buffer size with the name's length, so the size must be set
            // again for each index.
            std::uint32_t size = sizeof name;
            LONG rc = enumerate(key, i, name, &size);
            if (rc == ERROR_NO_MORE_ITEMS)
                return names;
            EXPECT_EQ(rc, ERROR_SUCCESS);
            names.emplace_back(name, size);
        }
    }
};

// Looks beside the running test binary, so the working directory does not matter. The result
// contains a slash, so Spawn uses it as given and does not search PATH.
std::string HelperPath() {
    return (fs::read_symlink("/proc/self/exe").parent_path() / "RegistryStoreWriter").string();
}

} // namespace

TEST_F(RegistryStore, LivesInAPrivateFileUnderTheConfigurationFolder) {
    // Opening the store creates the folder and the file, so a call has to come before the stat
    // checks.
    RegCloseKey(Create("Software"));
    struct stat file {};
    struct stat folder {};
    ASSERT_EQ(stat(StorePath().c_str(), &file), 0);
    ASSERT_EQ(stat((mFolder + "/config/Quorvane").c_str(), &folder), 0);
    // The mask drops the file type bits and leaves the permissions: the owner alone may read and
    // write.
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    // Without XDG_CONFIG_HOME the store is under ~/.config.
    ResetStore();
    unsetenv("XDG_CONFIG_HOME");
    // Copied into a string before setenv, which may invalidate the pointer getenv returned.
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", (mFolder + "/home").c_str(), 1);
    RegCloseKey(Create("Software"));
    EXPECT_TRUE(fs::exists(mFolder + "/home/.config/Quorvane/registry.sqlite3"));
    setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(RegistryStore, AFileThatIsNoStoreFailsCleanlyAndIsLeftAsItWas) {
    fs::create_directories(mFolder + "/config/Quorvane");
    const std::string junk(4096, 'x');
    std::ofstream(StorePath(), std::ios::binary) << junk;
    HKEY key = 0;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software", &key), ERROR_REGISTRY_IO_FAILED);
    std::uint32_t size = 0;
    // The second call must fail too: a failed open must not leave a half-open or newly made store
    // behind for later calls.
    EXPECT_EQ(RegQueryValueEx(HKEY_CURRENT_USER, "", nullptr, nullptr, &size),
              ERROR_REGISTRY_IO_FAILED);
    EXPECT_EQ(platform::testing::ReadWholeFile(StorePath()), junk);
}

TEST_F(RegistryStore, CreateMakesEveryMissingKeyAndNamesMatchIgnoringCase) {
    HKEY created = Create("Software\\Quorvane\\Sumvale");
    HKEY opened = 0;
    // One trailing backslash is accepted, unlike the empty path parts tried further down.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\quorvane\\SUMVALE\\", &opened),
              ERROR_SUCCESS);
    Set(created, "Button Style", REG_DWORD, {2, 0, 0, 0});
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    // Written through one handle and read through the other, which shows that both spellings
    // reached the same key.
    EXPECT_EQ(Get(opened, "BUTTON STYLE", type, data), ERROR_SUCCESS);
    EXPECT_EQ(data, (std::vector<std::uint8_t>{2, 0, 0, 0}));

    // Creating an existing path again opens it and keeps the case it was created with.
    RegCloseKey(Create("software\\QUORVANE"));
    HKEY software = Create("Software");
    EXPECT_EQ(SubKeys(software), std::vector<std::string>{"Quorvane"});
    EXPECT_EQ(SubKeys(HKEY_CURRENT_USER), std::vector<std::string>{"Software"});
    // Quotes, SQL text and a byte that is not valid UTF-8 must pass through as plain data. The
    // name lists before "Quorvane" because "i" comes before "q" when case is ignored; by raw bytes
    // "Q" (0x51) would come before "i" (0x69).
    const char* odd = "it's \"x\"); DROP TABLE keys; --\xFF";
    RegCloseKey(Create((std::string("Software\\") + odd).c_str()));
    EXPECT_EQ(SubKeys(software), (std::vector<std::string>{odd, "Quorvane"}));

    HKEY missing = 0;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Missing", &missing), ERROR_FILE_NOT_FOUND);
    // A failed open leaves the caller's handle as it was.
    EXPECT_EQ(missing, 0u);
    // Each of these has an empty part before or between separators.
    for (const char* bad : {"\\Software", "Software\\\\Quorvane", "\\"}) {
        EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, bad, &missing), ERROR_BAD_PATHNAME) << bad;
        EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, bad, &missing), ERROR_BAD_PATHNAME) << bad;
    }
    for (HKEY key : {created, opened, software})
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryStore, EachRootIsATreeOfItsOwn) {
    const HKEY roots[] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS,
                          HKEY_CURRENT_CONFIG};
    for (HKEY root : roots) {
        // The low digit of the root names its key, so HKEY_CURRENT_CONFIG gets "Tree5". Keys that
        // leaked from one root into another would show up as extra names in the second loop.
        HKEY key = Create(("Tree" + std::to_string(root & 0xF)).c_str(), root);
        Set(key, "", REG_SZ, {'x', 0});
        RegCloseKey(key);
    }
    for (HKEY root : roots)
        EXPECT_EQ(SubKeys(root), std::vector<std::string>{"Tree" + std::to_string(root & 0xF)});
}

TEST_F(RegistryStore, PerformanceAndDynamicDataOpenButHoldNothing) {
    for (HKEY root : {HKEY_PERFORMANCE_DATA, HKEY_DYN_DATA}) {
        HKEY key = 0;
        ASSERT_EQ(RegOpenKeyEx(root, "", &key), ERROR_SUCCESS);
        // Creating and writing are refused, while opening a subkey merely finds nothing, because
        // an open does not try to create it.
        EXPECT_EQ(RegCreateKeyEx(root, "Sub", &key), ERROR_ACCESS_DENIED);
        EXPECT_EQ(RegSetValueEx(root, "v", REG_SZ, reinterpret_cast<const std::uint8_t*>(""), 1),
                  ERROR_ACCESS_DENIED);
        EXPECT_EQ(RegOpenKeyEx(root, "Sub", &key), ERROR_FILE_NOT_FOUND);
        EXPECT_TRUE(SubKeys(root).empty());
        EXPECT_TRUE(ValueNames(root).empty());
    }
}

TEST_F(RegistryStore, ValuesKeepTheirTypeAndRawBytes) {
    struct Case {
        const char* Name;
        std::uint32_t Type;
        std::vector<std::uint8_t> Data;
    };
    // The explicit lengths keep the inner and final NULs: the first text is 7 bytes, with two for
    // the accented letter and one for the NUL. Type 7 has no constant in the header and must still
    // come back unchanged, as must a REG_SZ value with no bytes at all.
    const Case cases[] = {
        {"Text", REG_SZ, Bytes(std::string("h\xC3\xA9llo\0", 7))},
        {"Number", REG_DWORD, {0x78, 0x56, 0x34, 0x12}},
        {"Binary", REG_BINARY, {0, 0xFF, 0x80, 0, 0x0A, 0x0D}},
        {"Other", 7, Bytes(std::string("a\0b\0\0", 5))},
        {"Empty", REG_SZ, {}},
        {"", REG_BINARY, {1}}, // the key's default value
        // Names are data, whatever they hold.
        {"it's \"x\"); DROP TABLE vals; --", REG_SZ, {0}},
        {"\xFF\xFEnot utf-8", REG_DWORD, {1, 2, 3, 4}},
    };
    HKEY key = Create("Values");
    for (const Case& c : cases)
        Set(key, c.Name, c.Type, c.Data);
    // Reading starts only after everything is stored, so a value that overwrote another would be
    // noticed.
    for (const Case& c : cases) {
        std::uint32_t type = 0;
        std::vector<std::uint8_t> data;
        ASSERT_EQ(Get(key, c.Name, type, data), ERROR_SUCCESS) << c.Name;
        EXPECT_EQ(type, c.Type) << c.Name;
        EXPECT_EQ(data, c.Data) << c.Name;
    }

    // A buffer that is too small is refused with the size it needs.
    std::uint8_t small[2];
    std::uint32_t size = sizeof small;
    // The size goes in as 2 and comes back as 4, which is what the caller must allocate.
    EXPECT_EQ(RegQueryValueEx(key, "number", nullptr, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(RegistryStore, SubkeysListByNameIgnoringCaseAndValuesByCreation) {
    HKEY key = Create("List");
    for (const char* name : {"gamma", "Beta", "alpha2", "ALPHA"})
        RegCloseKey(Create(("List\\" + std::string(name)).c_str()));
    // Differs both from the creation order and from byte order, which would put "Beta" before
    // "alpha2". "ALPHA" comes first as the shorter of two names that otherwise match.
    EXPECT_EQ(SubKeys(key), (std::vector<std::string>{"ALPHA", "alpha2", "Beta", "gamma"}));

    for (const char* name : {"zeta", "Alpha", "mu"})
        Set(key, name, REG_SZ, {0});
    Set(key, "ZETA", REG_DWORD, {1, 0, 0, 0}); // overwriting keeps the place and the name
    EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"zeta", "Alpha", "mu"}));
    std::uint32_t type = 0;
    char name[501];
    std::uint32_t size = sizeof name;
    // Index 0 is still the value created as "zeta", now with the type of the later write.
    EXPECT_EQ(RegEnumValue(key, 0, name, &size, &type), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);

    // Four characters are too few for either name: "ALPHA" needs 6 with its NUL and "zeta" needs
    // 5, so the letters of "zeta" alone would just fit.
    char tiny[4];
    size = sizeof tiny;
    EXPECT_EQ(RegEnumKeyEx(key, 0, tiny, &size), ERROR_MORE_DATA);
    size = sizeof tiny;
    EXPECT_EQ(RegEnumValue(key, 0, tiny, &size), ERROR_MORE_DATA);
    size = sizeof name;
    // Indexes 4 and 3 are the first ones past the four subkeys and the three values.
    EXPECT_EQ(RegEnumKeyEx(key, 4, name, &size), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(RegEnumValue(key, 3, name, &size), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
}

TEST_F(RegistryStore, KeysAreDeletedOnlyWithoutSubkeysAndTakeTheirValues) {
    HKEY parent = Create("Parent");
    HKEY child = Create("Parent\\Child");
    Set(child, "v", REG_SZ, {0});
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Parent"), ERROR_ACCESS_DENIED);
    // An open handle, here `child`, does not hold a key back from deletion.
    EXPECT_EQ(RegDeleteKey(parent, "CHILD"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(parent, "Child"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED); // a root stays

    // Creating the path again makes a new key, so a value seen here would be one the deletion had
    // left behind.
    HKEY again = Create("Parent\\Child");
    EXPECT_TRUE(ValueNames(again).empty());
    EXPECT_EQ(RegDeleteValue(again, "v"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKey(again, ""), ERROR_SUCCESS); // an empty path deletes the key itself
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Parent"), ERROR_SUCCESS);
    EXPECT_TRUE(SubKeys(HKEY_CURRENT_USER).empty());
    for (HKEY key : {parent, child, again})
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryStore, AHandleToADeletedKeyFailsWithKeyDeleted) {
    HKEY key = Create("Doomed");
    HKEY other = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "doomed", &other), ERROR_SUCCESS);
    // Deleting through one handle affects the other, since both stand for the same key.
    ASSERT_EQ(RegDeleteKey(other, ""), ERROR_SUCCESS);
    RegCloseKey(Create("Doomed")); // a new key of the same name is another key

    std::uint32_t size = 0;
    char name[16];
    HKEY sub = 0;
    // A handle stays tied to the key it was opened on and does not follow the path. If it did,
    // these calls would reach the new "Doomed": the write, for example, would succeed.
    EXPECT_EQ(RegQueryValueEx(key, "", nullptr, nullptr, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(RegSetValueEx(key, "v", REG_BINARY, nullptr, 0), ERROR_KEY_DELETED);
    EXPECT_EQ(RegDeleteValue(key, "v"), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCreateKeyEx(key, "Sub", &sub), ERROR_KEY_DELETED);
    EXPECT_EQ(RegOpenKeyEx(key, "", &sub), ERROR_KEY_DELETED);
    EXPECT_EQ(RegDeleteKey(key, ""), ERROR_KEY_DELETED);
    EXPECT_EQ(RegFlushKey(key), ERROR_KEY_DELETED);
    size = sizeof name;
    EXPECT_EQ(RegEnumKeyEx(key, 0, name, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(RegEnumValue(key, 0, name, &size), ERROR_KEY_DELETED);
    // Only the key is gone; the handle itself is still open and has to be closed as usual.
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(other), ERROR_SUCCESS);
}

TEST_F(RegistryStore, HandlesAreNeverGivenTwiceAndStaleOnesFailCleanly) {
    std::set<HKEY> seen;
    // Each handle is closed before the next is opened, so a store that reused freed numbers would
    // repeat one here.
    for (int i = 0; i < 5; ++i) {
        HKEY key = Create("Handles");
        EXPECT_TRUE(seen.insert(key).second);
        // Staying below 0x80000000 keeps handles from being mistaken for predefined roots.
        EXPECT_LT(key, HKEY_CLASSES_ROOT);
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    }
    HKEY open = Create("Handles");
    ResetStore(); // handles of a closed store are stale
    HKEY stale = *seen.begin();
    std::uint32_t size = 0;
    char name[16];
    HKEY sub = 0;
    // In turn: a handle closed before the reset, one still open across it, zero, a number not
    // given out, and the number just past the last root.
    for (HKEY key : {stale, open, HKEY(0), HKEY(0x7FFFFFFF), HKEY(0x80000007)}) {
        EXPECT_EQ(RegQueryValueEx(key, "", nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegSetValueEx(key, "v", REG_BINARY, nullptr, 0), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegOpenKeyEx(key, "", &sub), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegDeleteKey(key, "x"), ERROR_INVALID_HANDLE);
        size = sizeof name;
        EXPECT_EQ(RegEnumKeyEx(key, 0, name, &size), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    }
    HKEY later = Create("Handles");
    EXPECT_FALSE(seen.count(later));
    // Numbering goes on across a reset, so a handle kept from the old store cannot come to mean a
    // key in the new one.
    EXPECT_GT(later, open);
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS); // roots stay usable
    EXPECT_EQ(SubKeys(HKEY_CURRENT_USER), std::vector<std::string>{"Handles"});
}

TEST_F(RegistryStore, OnlyThisMachineCanBeConnected) {
    // A marker that shows a failed connection does not touch the result. "localhost" is refused
    // like any other name, since only a null or empty one means this machine.
    HKEY remote = 0x1234;
    for (const char* machine : {"othermachine", "\\\\server", "localhost"})
        EXPECT_EQ(RegConnectRegistry(machine, HKEY_LOCAL_MACHINE, &remote), ERROR_BAD_NETPATH);
    EXPECT_EQ(remote, 0x1234u);

    HKEY local = 0;
    ASSERT_EQ(RegConnectRegistry("", HKEY_LOCAL_MACHINE, &local), ERROR_SUCCESS);
    HKEY key = Create("Software", local);
    HKEY same = 0;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software", &same), ERROR_SUCCESS);
    // Only a predefined root can be connected, not a handle to an ordinary key.
    EXPECT_EQ(RegConnectRegistry(nullptr, key, &remote), ERROR_INVALID_HANDLE);
    for (HKEY handle : {key, same, local})
        EXPECT_EQ(RegCloseKey(handle), ERROR_SUCCESS);
}

TEST_F(RegistryStore, FlushWritesTheLogIntoTheFileAndTheHookFailsCalls) {
    HKEY key = Create("Flush");
    EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS);

    // A flush while another process checkpoints the log succeeds: nothing is left unwritten.
    // That checkpoint waits for an older reader, and flushes from inside its wait.
    sqlite3* reader = nullptr;
    sqlite3* checkpointer = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &reader), SQLITE_OK);
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &checkpointer), SQLITE_OK);
    // BEGIN alone takes no snapshot in SQLite; the SELECT does, and the open transaction then
    // holds it.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM keys", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // A first read gives this connection the log to work on before it is asked to checkpoint.
    ASSERT_EQ(sqlite3_exec(checkpointer, "SELECT count(*) FROM keys", nullptr, nullptr, nullptr),
              SQLITE_OK);
    HKEY log = Create("Flush\\Log");
    Set(log, "v", REG_DWORD, {1, 0, 0, 0}); // a change the reader has not seen
    // The result starts at -1, which no registry call here returns, so the check below also fails
    // if the busy handler was not run.
    struct Probe {
        HKEY Key;
        LONG Result = -1;
    } probe{key};
    // SQLite calls this while the checkpoint holds its lock, which is the moment the flush has to
    // cope with. Returning 0 ends the wait; a retry would not help, because the reader belongs to
    // this same thread and cannot finish meanwhile.
    sqlite3_busy_handler(
        checkpointer,
        [](void* context, int) {
            auto* asked = static_cast<Probe*>(context);
            asked->Result = RegFlushKey(asked->Key);
            return 0;
        },
        &probe);
    // A full checkpoint has to wait for the reader's older snapshot, which brings it into the
    // handler. Its own result does not matter here.
    sqlite3_wal_checkpoint_v2(checkpointer, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    sqlite3_close(checkpointer);
    sqlite3_close(reader);
    RegCloseKey(log);
    EXPECT_EQ(probe.Result, ERROR_SUCCESS);

    // Fails writes only, so the listing afterwards still works and can show that the refused value
    // was not stored.
    testhooks::SetFaultHook(
        [](Call call, HKEY) { return call == Call::Set ? ERROR_ACCESS_DENIED : ERROR_SUCCESS; });
    EXPECT_EQ(RegSetValueEx(key, "v", REG_DWORD, Bytes(std::string("\1\0\0\0", 4)).data(), 4),
              ERROR_ACCESS_DENIED);
    EXPECT_TRUE(ValueNames(key).empty());
    RegCloseKey(key);
}

TEST_F(RegistryStore, TwoProcessesWritingOneKeyAtOnceLoseNothing) {
    const int count = 1000;
    // The two spellings name one key, so both writers compete for it, while the different prefixes
    // keep their value names apart. With nothing lost there are 2 * 1000 values.
    int first =
        platform::shell::Spawn({HelperPath(), "write", "Shared", "first", std::to_string(count)});
    int second =
        platform::shell::Spawn({HelperPath(), "write", "SHARED", "second", std::to_string(count)});
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_EQ(platform::shell::Wait(first), 0);
    EXPECT_EQ(platform::shell::Wait(second), 0);

    HKEY key = Create("Shared");
    std::vector<std::string> names = ValueNames(key);
    EXPECT_EQ(names.size(), 2u * count);
    for (const char* prefix : {"first", "second"})
        for (int i = 0; i < count; ++i) {
            std::string name = prefix + std::to_string(i);
            std::uint32_t type = 0;
            std::vector<std::uint8_t> data;
            ASSERT_EQ(Get(key, name.c_str(), type, data), ERROR_SUCCESS) << name;
            // The writer stores the terminating NUL with each text, so it is part of the expected
            // bytes.
            EXPECT_EQ(data, Bytes(name + '\0'));
        }
    RegCloseKey(key);
}

TEST_F(RegistryStore, WritersThatOpenANewStoreTogetherAllSucceed) {
    for (int round = 0; round < 20; ++round) {
        // A new folder each round makes the four writers race to create the store itself. They
        // inherit the variable, and this process makes no registry call until the rounds are over.
        std::string config = mFolder + "/race" + std::to_string(round);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        std::vector<int> writers;
        for (const char* prefix : {"a", "b", "c", "d"})
            writers.push_back(
                platform::shell::Spawn({HelperPath(), "write", "Race", prefix, "10"}));
        // A writer that could not be started has pid -1, for which Wait returns -1, so that fails
        // here as well.
        for (int pid : writers)
            EXPECT_EQ(platform::shell::Wait(pid), 0) << "round " << round;
    }
    ResetStore();
    HKEY key = Create("Race");
    // Only the last round's store is opened and counted: 4 writers with 10 values each. Earlier
    // rounds are judged by exit codes.
    EXPECT_EQ(ValueNames(key).size(), 40u);
    RegCloseKey(key);
}

TEST_F(RegistryStore, AWriterKilledMidWriteLeavesTheOldValueOrTheNew) {
    const std::size_t size = 256 * 1024;
    HKEY key = Create("Crash");
    for (int round = 0; round < 5; ++round) {
        int pid =
            platform::shell::Spawn({HelperPath(), "churn", "Crash", "Blob", std::to_string(size)});
        // Must stop the case: kill with a pid of -1 would signal every process the user may
        // signal.
        ASSERT_GT(pid, 0);
        std::uint32_t stored = 0;
        // Waits for the first write in round 0. Later rounds find the value left by the round
        // before and pass at once, so there the sleep alone gives the writer time to start.
        while (RegQueryValueEx(key, "Blob", nullptr, nullptr, &stored) != ERROR_SUCCESS)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The delays run 20, 37, 54, 71 and 88 ms, so that the kills fall at different points of
        // the writing.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 17 * round));
        kill(pid, SIGKILL);
        // Reaps the writer, so it is gone before the value is read and the size cannot change
        // between Get's two calls. Wait returns -1 for a process ended by a signal, hence no
        // check.
        platform::shell::Wait(pid);

        std::uint32_t type = 0;
        std::vector<std::uint8_t> data;
        ASSERT_EQ(Get(key, "Blob", type, data), ERROR_SUCCESS);
        ASSERT_EQ(data.size(), size);
        // A mixture of both letters would mean that part of a write became visible.
        EXPECT_TRUE(data == std::vector<std::uint8_t>(size, 'A') ||
                    data == std::vector<std::uint8_t>(size, 'B'));
    }
    RegCloseKey(key);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(StorePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    // SQLite answers with the single row "ok" when the file's structure is intact, and with
    // descriptions of the damage otherwise.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);
}
