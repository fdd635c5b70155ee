#include "platform/registry/RegistryStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/AsciiText.h"
#include "platform/core/UserFolders.h"

namespace platform::reg {

namespace {

constexpr HKEY FirstRoot = HKEY_CLASSES_ROOT;
constexpr HKEY LastRoot = HKEY_DYN_DATA;
constexpr HKEY FirstHandleOutOfRange = FirstRoot; // opened handles stay below the roots
constexpr int BusyTimeoutMs = 30000;

bool IsRoot(HKEY key) {
    return key >= FirstRoot && key <= LastRoot;
}

// The roots that Windows fills from elsewhere; here they open and hold nothing.
bool IsEmptyRoot(HKEY root) {
    return root == HKEY_PERFORMANCE_DATA || root == HKEY_DYN_DATA;
}

// Each root is the row whose id is its handle's low part plus 1; other keys get ids above them
// that are never given again, so a handle to a deleted key can always tell.
std::int64_t RootId(HKEY root) {
    return static_cast<std::int64_t>(root - FirstRoot) + 1;
}

std::string_view Text(const char* text) {
    return text ? std::string_view(text) : std::string_view();
}

// A failure of the database itself; every call turns it into ERROR_REGISTRY_IO_FAILED.
struct SqlFailure {};

class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &mStatement, nullptr) != SQLITE_OK)
            throw SqlFailure{};
    }
    ~Statement() { sqlite3_finalize(mStatement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::int64_t value) {
        Check(sqlite3_bind_int64(mStatement, index, value));
        return *this;
    }
    // Names and data are bound as bytes: they need not be valid UTF-8.
    Statement& Bind(int index, std::string_view bytes) {
        if (bytes.empty())
            Check(sqlite3_bind_zeroblob(mStatement, index, 0));
        else
            Check(sqlite3_bind_blob64(mStatement, index, bytes.data(), bytes.size(),
                                      SQLITE_TRANSIENT));
        return *this;
    }
    bool Step() {
        int rc = sqlite3_step(mStatement);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw SqlFailure{};
    }
    std::int64_t Int(int column) { return sqlite3_column_int64(mStatement, column); }
    std::string Bytes(int column) {
        auto* data = static_cast<const char*>(sqlite3_column_blob(mStatement, column));
        return data ? std::string(data, sqlite3_column_bytes(mStatement, column)) : std::string();
    }

private:
    static void Check(int rc) {
        if (rc != SQLITE_OK)
            throw SqlFailure{};
    }
    sqlite3_stmt* mStatement = nullptr;
};

void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw SqlFailure{};
}

// One change or one consistent read; rolled back unless committed.
class Transaction {
public:
    Transaction(sqlite3* db, bool write) : mDb(db) {
        Exec(db, write ? "BEGIN IMMEDIATE" : "BEGIN");
    }
    ~Transaction() {
        if (mDb)
            sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Commit() {
        Exec(mDb, "COMMIT");
        mDb = nullptr;
    }

private:
    sqlite3* mDb;
};

// Switching a new store to the log needs the file to itself for a moment, and the busy timeout
// does not wait for that: two processes opening a new store at once retry here.
void UseLog(sqlite3* db) {
    for (int waited = 0;; waited += 10) {
        int rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            return;
        if (rc != SQLITE_BUSY || waited >= BusyTimeoutMs)
            throw SqlFailure{};
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

constexpr const char* Schema = R"sql(
CREATE TABLE IF NOT EXISTS keys(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    parent INTEGER REFERENCES keys(id),
    name BLOB NOT NULL,
    fold BLOB NOT NULL,
    UNIQUE(parent, fold));
CREATE TABLE IF NOT EXISTS vals(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    key INTEGER NOT NULL REFERENCES keys(id),
    name BLOB NOT NULL,
    fold BLOB NOT NULL,
    type INTEGER NOT NULL,
    data BLOB NOT NULL,
    UNIQUE(key, fold));
CREATE INDEX IF NOT EXISTS vals_order ON vals(key, id);
)sql";

// Where the store lives; empty when neither XDG_CONFIG_HOME nor HOME says.
std::string StoreFolder() {
    const std::string config = ConfigHome();
    return config.empty() ? config : config + "/Quorvane";
}

struct KeyRef {
    HKEY Root = 0; // the tree the key lies in
    std::int64_t Id = 0;
};

// A key path split at "\"; one trailing "\" is allowed, a leading one and empty names are not.
std::optional<std::vector<std::string>> SplitPath(const char* path) {
    std::vector<std::string> parts;
    std::string_view rest = Text(path);
    if (!rest.empty() && rest.front() == '\\')
        return std::nullopt;
    if (!rest.empty() && rest.back() == '\\')
        rest.remove_suffix(1);
    if (rest.empty())
        return parts;
    for (;;) {
        std::size_t slash = rest.find('\\');
        std::string_view part = rest.substr(0, slash);
        if (part.empty())
            return std::nullopt;
        parts.emplace_back(part);
        if (slash == std::string_view::npos)
            return parts;
        rest.remove_prefix(slash + 1);
    }
}

class Store {
public:
    std::mutex Mutex;
    std::function<LONG(Call, HKEY)> Hook;

    ~Store() { Close(); }

    sqlite3* Db() {
        if (!mDb)
            Open();
        return mDb;
    }

    void Close() {
        if (mDb)
            sqlite3_close_v2(mDb);
        mDb = nullptr;
        mHandles.clear();
    }

    // Opened handles count up and are never given twice in a process.
    std::optional<HKEY> NewHandle(const KeyRef& ref) {
        if (mNextHandle >= FirstHandleOutOfRange)
            return std::nullopt;
        HKEY handle = mNextHandle++;
        mHandles[handle] = ref;
        return handle;
    }

    bool Release(HKEY key) { return IsRoot(key) || mHandles.erase(key) > 0; }

    // The key a handle names, checked against the database.
    LONG Resolve(HKEY key, KeyRef& ref) {
        if (IsRoot(key)) {
            ref = {key, RootId(key)};
            return ERROR_SUCCESS;
        }
        auto found = mHandles.find(key);
        if (found == mHandles.end())
            return ERROR_INVALID_HANDLE;
        ref = found->second;
        Statement exists(Db(), "SELECT 1 FROM keys WHERE id = ?");
        return exists.Bind(1, ref.Id).Step() ? ERROR_SUCCESS : ERROR_KEY_DELETED;
    }

private:
    void Open() {
        std::string folder = StoreFolder();
        if (!MakePrivateFolders(folder))
            throw SqlFailure{};
        std::string path = folder + "/registry.sqlite3";
        int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            throw SqlFailure{};
        close(fd);
        if (sqlite3_open_v2(path.c_str(), &mDb, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            Close();
            throw SqlFailure{};
        }
        try {
            sqlite3_busy_timeout(mDb, BusyTimeoutMs);
            // The log lets readers and one writer work at once; a full sync makes every
            // reported change survive a crash.
            UseLog(mDb);
            Exec(mDb, "PRAGMA synchronous = FULL");
            Transaction create(mDb, true);
            Exec(mDb, Schema);
            for (HKEY root = FirstRoot; root <= LastRoot; ++root)
                Statement(mDb, "INSERT OR IGNORE INTO keys(id, parent, name, fold) "
                               "VALUES(?, NULL, x'', x'')")
                    .Bind(1, RootId(root))
                    .Step();
            create.Commit();
        } catch (const SqlFailure&) {
            Close();
            throw;
        }
    }

    sqlite3* mDb = nullptr;
    std::map<HKEY, KeyRef> mHandles;
    HKEY mNextHandle = 1;
};

Store& TheStore() {
    static Store store;
    return store;
}

// Runs one call under the store's lock: the fault hook first, then the body; a failure of the
// database rolls its transaction back and reports ERROR_REGISTRY_IO_FAILED.
template <typename Body> LONG Run(Call call, HKEY key, Body body) {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    if (store.Hook) {
        LONG fault = store.Hook(call, key);
        if (fault != ERROR_SUCCESS)
            return fault;
    }
    try {
        return body(store, store.Db());
    } catch (const SqlFailure&) {
        return ERROR_REGISTRY_IO_FAILED;
    }
}

std::optional<std::int64_t> FindChild(sqlite3* db, std::int64_t parent, const std::string& name) {
    Statement find(db, "SELECT id FROM keys WHERE parent = ? AND fold = ?");
    if (find.Bind(1, parent).Bind(2, platform::AsciiLower(name)).Step())
        return find.Int(0);
    return std::nullopt;
}

// Walks a path of existing keys below `from`.
LONG Walk(sqlite3* db, std::int64_t from, const std::vector<std::string>& parts, std::int64_t& id) {
    id = from;
    for (const std::string& part : parts) {
        auto child = FindChild(db, id, part);
        if (!child)
            return ERROR_FILE_NOT_FOUND;
        id = *child;
    }
    return ERROR_SUCCESS;
}

LONG GiveHandle(Store& store, const KeyRef& ref, HKEY* result) {
    auto handle = store.NewHandle(ref);
    if (!handle)
        return ERROR_NO_SYSTEM_RESOURCES;
    *result = *handle;
    return ERROR_SUCCESS;
}

// Copies a name into a caller's buffer of `*size` characters.
LONG GiveName(const std::string& text, char* name, std::uint32_t* size) {
    if (text.size() + 1 > *size)
        return ERROR_MORE_DATA;
    std::memcpy(name, text.data(), text.size());
    name[text.size()] = '\0';
    *size = static_cast<std::uint32_t>(text.size());
    return ERROR_SUCCESS;
}

// Runs a call on the key a handle names, inside one transaction (a change when `write`; the
// body commits it). The body gets the store, the database, the key and the transaction.
template <typename Body> LONG OnKey(Call call, HKEY key, bool write, Body body) {
    return Run(call, key, [&](Store& store, sqlite3* db) -> LONG {
        Transaction transaction(db, write);
        KeyRef ref;
        if (LONG rc = store.Resolve(key, ref))
            return rc;
        return body(store, db, ref, transaction);
    });
}

// One name of a listing: the row at `index` of a query that gives name and type.
LONG EnumName(Call call, HKEY key, const char* sql, std::uint32_t index, char* name,
              std::uint32_t* nameSize, std::uint32_t* type) {
    if (!name || !nameSize)
        return ERROR_INVALID_PARAMETER;
    return OnKey(call, key, false, [&](Store&, sqlite3* db, KeyRef& ref, Transaction&) -> LONG {
        Statement list(db, sql);
        if (!list.Bind(1, ref.Id).Bind(2, static_cast<std::int64_t>(index)).Step())
            return ERROR_NO_MORE_ITEMS;
        if (type)
            *type = static_cast<std::uint32_t>(list.Int(1));
        return GiveName(list.Bytes(0), name, nameSize);
    });
}

} // namespace

LONG RegConnectRegistry(const char* machine, HKEY key, HKEY* result) {
    if (!result)
        return ERROR_INVALID_PARAMETER;
    if (!Text(machine).empty())
        return ERROR_BAD_NETPATH;
    return Run(Call::Connect, key, [&](Store& store, sqlite3*) -> LONG {
        if (!IsRoot(key))
            return ERROR_INVALID_HANDLE;
        return GiveHandle(store, {key, RootId(key)}, result);
    });
}

LONG RegCreateKeyEx(HKEY key, const char* subKey, HKEY* result) {
    auto parts = SplitPath(subKey);
    if (!result)
        return ERROR_INVALID_PARAMETER;
    if (!parts)
        return ERROR_BAD_PATHNAME;
    return OnKey(Call::Create, key, true,
                 [&](Store& store, sqlite3* db, KeyRef& ref, Transaction& change) -> LONG {
                     if (!parts->empty() && IsEmptyRoot(ref.Root))
                         return ERROR_ACCESS_DENIED;
                     for (const std::string& part : *parts) {
                         if (auto child = FindChild(db, ref.Id, part)) {
                             ref.Id = *child;
                             continue;
                         }
                         Statement(db, "INSERT INTO keys(parent, name, fold) VALUES(?, ?, ?)")
                             .Bind(1, ref.Id)
                             .Bind(2, part)
                             .Bind(3, platform::AsciiLower(part))
                             .Step();
                         ref.Id = sqlite3_last_insert_rowid(db);
                     }
                     change.Commit();
                     return GiveHandle(store, ref, result);
                 });
}

LONG RegOpenKeyEx(HKEY key, const char* subKey, HKEY* result) {
    auto parts = SplitPath(subKey);
    if (!result)
        return ERROR_INVALID_PARAMETER;
    if (!parts)
        return ERROR_BAD_PATHNAME;
    return OnKey(Call::Open, key, false,
                 [&](Store& store, sqlite3* db, KeyRef& ref, Transaction&) -> LONG {
                     if (LONG rc = Walk(db, ref.Id, *parts, ref.Id))
                         return rc;
                     return GiveHandle(store, ref, result);
                 });
}

LONG RegCloseKey(HKEY key) {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    return store.Release(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegFlushKey(HKEY key) {
    // A checkpoint cannot run inside a transaction, so this call opens none.
    return Run(Call::Flush, key, [&](Store& store, sqlite3* db) -> LONG {
        KeyRef ref;
        if (LONG rc = store.Resolve(key, ref))
            return rc;
        int rc =
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        // Busy means another process is checkpointing the same log: no failure, since every
        // change was synced to the log when it was committed.
        return rc == SQLITE_OK || rc == SQLITE_BUSY ? ERROR_SUCCESS : ERROR_REGISTRY_IO_FAILED;
    });
}

LONG RegQueryValueEx(HKEY key, const char* name, std::uint32_t* type, std::uint8_t* data,
                     std::uint32_t* size) {
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    return OnKey(Call::Query, key, false,
                 [&](Store&, sqlite3* db, KeyRef& ref, Transaction&) -> LONG {
                     Statement find(db, "SELECT type, data FROM vals WHERE key = ? AND fold = ?");
                     if (!find.Bind(1, ref.Id).Bind(2, platform::AsciiLower(Text(name))).Step())
                         return ERROR_FILE_NOT_FOUND;
                     std::string stored = find.Bytes(1);
                     if (type)
                         *type = static_cast<std::uint32_t>(find.Int(0));
                     auto needed = static_cast<std::uint32_t>(stored.size());
                     if (data && *size < needed) {
                         *size = needed;
                         return ERROR_MORE_DATA;
                     }
                     // Bytes with their length, text or not: no terminator is added.
                     if (data)
                         // NOLINTNEXTLINE(bugprone-not-null-terminated-result)
                         std::memcpy(data, stored.data(), stored.size());
                     if (size)
                         *size = needed;
                     return ERROR_SUCCESS;
                 });
}

LONG RegSetValueEx(HKEY key, const char* name, std::uint32_t type, const std::uint8_t* data,
                   std::uint32_t size) {
    if (!data && size > 0)
        return ERROR_INVALID_PARAMETER;
    return OnKey(Call::Set, key, true,
                 [&](Store&, sqlite3* db, KeyRef& ref, Transaction& change) -> LONG {
                     if (IsEmptyRoot(ref.Root))
                         return ERROR_ACCESS_DENIED;
                     std::string_view bytes(reinterpret_cast<const char*>(data), data ? size : 0);
                     Statement(db, "INSERT INTO vals(key, name, fold, type, data) "
                                   "VALUES(?, ?, ?, ?, ?) ON CONFLICT(key, fold) DO UPDATE "
                                   "SET type = excluded.type, data = excluded.data")
                         .Bind(1, ref.Id)
                         .Bind(2, Text(name))
                         .Bind(3, platform::AsciiLower(Text(name)))
                         .Bind(4, static_cast<std::int64_t>(type))
                         .Bind(5, bytes)
                         .Step();
                     change.Commit();
                     return ERROR_SUCCESS;
                 });
}

LONG RegDeleteValue(HKEY key, const char* name) {
    return OnKey(Call::DeleteValue, key, true,
                 [&](Store&, sqlite3* db, KeyRef& ref, Transaction& change) -> LONG {
                     Statement(db, "DELETE FROM vals WHERE key = ? AND fold = ?")
                         .Bind(1, ref.Id)
                         .Bind(2, platform::AsciiLower(Text(name)))
                         .Step();
                     if (sqlite3_changes(db) == 0)
                         return ERROR_FILE_NOT_FOUND;
                     change.Commit();
                     return ERROR_SUCCESS;
                 });
}

LONG RegDeleteKey(HKEY key, const char* subKey) {
    auto parts = SplitPath(subKey);
    if (!parts)
        return ERROR_BAD_PATHNAME;
    return OnKey(
        Call::DeleteKey, key, true,
        [&](Store&, sqlite3* db, KeyRef& ref, Transaction& change) -> LONG {
            std::int64_t target = 0;
            if (LONG rc = Walk(db, ref.Id, *parts, target))
                return rc;
            if (target <= RootId(LastRoot))
                return ERROR_ACCESS_DENIED;
            if (Statement(db, "SELECT 1 FROM keys WHERE parent = ? LIMIT 1").Bind(1, target).Step())
                return ERROR_ACCESS_DENIED;
            Statement(db, "DELETE FROM vals WHERE key = ?").Bind(1, target).Step();
            Statement(db, "DELETE FROM keys WHERE id = ?").Bind(1, target).Step();
            change.Commit();
            return ERROR_SUCCESS;
        });
}

LONG RegEnumKeyEx(HKEY key, std::uint32_t index, char* name, std::uint32_t* nameSize) {
    return EnumName(Call::EnumKey, key,
                    "SELECT name, 0 FROM keys WHERE parent = ? ORDER BY fold LIMIT 1 OFFSET ?",
                    index, name, nameSize, nullptr);
}

LONG RegEnumValue(HKEY key, std::uint32_t index, char* name, std::uint32_t* nameSize,
                  std::uint32_t* type) {
    return EnumName(Call::EnumValue, key,
                    "SELECT name, type FROM vals WHERE key = ? ORDER BY id LIMIT 1 OFFSET ?", index,
                    name, nameSize, type);
}

void ResetStore() {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    store.Close();
}

void testhooks::SetFaultHook(std::function<LONG(Call call, HKEY key)> hook) {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    store.Hook = std::move(hook);
}

} // namespace platform::reg
