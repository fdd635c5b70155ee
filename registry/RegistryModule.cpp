/*
 * Keeps one use count and one named-key table per thread, and resolves key paths through that
 * table. Changes to the count create and release the table, so a path can be resolved only while
 * the count is above 0.
 */
#include "registry/RegistryModule.h"

#include "registry/RegistryConstants.h"
#include "registry/RegistryNamedKeys.h"

namespace QvRegistry {

namespace {

// Each thread keeps its own table while RegistryFunctions objects live on it.
struct NamedKeysState {
    std::int32_t Count = 0;
    std::shared_ptr<RegistryNamedKeys> Table;
};

NamedKeysState& ThreadState() {
    thread_local NamedKeysState state;
    return state;
}

} // namespace

std::string TrimAtNull(const std::string& text) {
    return text.substr(0, text.find('\0'));
}

std::string AddBackslash(const std::string& text) {
    if (text.empty() || text.back() == '\\')
        return text;
    return text + '\\';
}

std::int32_t NamedKeysUseCount() {
    return ThreadState().Count;
}

void SetNamedKeysUseCount(std::int32_t count) {
    NamedKeysState& state = ThreadState();
    // Only leaving or reaching 0 touches the table: 1 to 2 or 2 to 1 keeps it and its added names.
    if (state.Count == 0 && count != 0) {
        // The table is the thread's before the roots are added: adding tests names against it.
        state.Table.reset(new RegistryNamedKeys());
        state.Table->Add("HKEY_LOCAL_MACHINE", qvregLocalMachine);
        state.Table->Add("HKEY_CLASSES_ROOT", qvregClassesRoot);
        state.Table->Add("HKEY_USERS", qvregUsers);
        state.Table->Add("HKEY_CURRENT_USER", qvregCurrentUser);
        state.Table->Add("HKEY_CURRENT_CONFIG", qvregCurrentConfig);
        state.Table->Add("HKEY_DYN_DATA", qvregDynData);
        state.Table->Add("HKEY_PERFORMANCE_DATA", qvregPerformanceData);
    } else if (state.Count != 0 && count == 0) {
        state.Table.reset();
    }
    // Stored last, because both tests above compare the old count with the new one.
    state.Count = count;
}

std::shared_ptr<RegistryNamedKeys> ThreadNamedKeys() {
    return ThreadState().Table;
}

std::optional<KeyPathTarget> ResolveKeyPath(const std::string& path) {
    auto table = ThreadNamedKeys();
    std::size_t slash = path.find('\\');
    // Without a backslash, slash is npos and the whole path is the name.
    auto entry = table ? table->FindByName(path.substr(0, slash)) : nullptr;
    if (!entry)
        return std::nullopt;
    std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    // With SubKey "Software", "Name\App" gives "Software\App"; a root's empty SubKey gains no
    // leading backslash, so the result is "App".
    return KeyPathTarget{entry->Handle(),
                         rest.empty() ? entry->SubKey() : AddBackslash(entry->SubKey()) + rest};
}

} // namespace QvRegistry
