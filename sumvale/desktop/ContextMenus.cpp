/*
 * Keeps the two context-menu handler keys in the registry store and switches them together with
 * the desktop files that depend on them. The store is changed first, because SyncDesktopFiles
 * reads it again to decide which files to write or remove. A switch therefore records both keys,
 * changes them and syncs; if either step fails, it restores the keys and syncs once more.
 */
#include "sumvale/desktop/ContextMenus.h"

#include <optional>
#include <vector>

#include "registry/Registry.h"
#include "sumvale/desktop/RegistryKeys.h"
#include "sumvale/model/program/ContextMenuItems.h"

namespace Sumvale {

namespace {

bool DeleteHandlerKey(const std::string& path) {
    auto key = OpenRegistryKey(path, false);
    if (!key)
        return true; // nothing to remove
    key->DeleteValueName();
    return key->DeleteKey();
}

// A handler key as it stands: whether it is there, and its default value when it has one.
struct HandlerKey {
    std::string Path;
    bool Exists = false;
    std::optional<std::string> Value;
};

HandlerKey ReadHandlerKey(const std::string& path) {
    HandlerKey state{path, false, std::nullopt};
    auto key = OpenRegistryKey(path, false);
    state.Exists = key != nullptr;
    // A value of another type is left out, so Value is empty both for a key without a default
    // value and for one whose value is no string.
    if (key && key->ValueType() == QvRegistry::qvregValueString)
        state.Value = key->Value().ToString();
    return state;
}

bool RestoreHandlerKey(const HandlerKey& state) {
    if (!state.Exists)
        return DeleteHandlerKey(state.Path);
    if (state.Value)
        return WriteDefaultValue(state.Path, *state.Value);
    // The key was there without a string value, so it is opened or made again and any string
    // written meanwhile is taken out.
    auto key = OpenRegistryKey(state.Path, true);
    return key && (key->ValueType() != QvRegistry::qvregValueString || key->DeleteValueName());
}

} // namespace

std::array<std::string, 2> ContextMenuHandlerKeys() {
    const std::string tail = std::string("\\ShellEx\\ContextMenuHandlers\\") + Md5DocumentType;
    return {"HKEY_CLASSES_ROOT\\*" + tail, "HKEY_CLASSES_ROOT\\Folder" + tail};
}

bool ContextMenusRegistered() {
    auto key = OpenRegistryKey(ContextMenuHandlerKeys()[0], false);
    if (!key)
        return false;
    WriteDefaultValue(*key, ContextMenuClassId);
    return true;
}

bool RegisterContextMenus() {
    bool written = true;
    for (const std::string& key : ContextMenuHandlerKeys())
        written = WriteDefaultValue(key, ContextMenuClassId) && written;
    return written;
}

bool RemoveContextMenus() {
    bool removed = true;
    for (const std::string& key : ContextMenuHandlerKeys())
        removed = DeleteHandlerKey(key) && removed;
    return removed;
}

DesktopOutcome SwitchContextMenus(bool On, const std::string& ProgramFolder) {
    std::vector<HandlerKey> before;
    for (const std::string& key : ContextMenuHandlerKeys())
        before.push_back(ReadHandlerKey(key));
    DesktopOutcome outcome{false, {}};
    if (On ? RegisterContextMenus() : RemoveContextMenus()) {
        outcome = SyncDesktopFiles(ProgramFolder);
        if (outcome.Done)
            return outcome;
    }
    for (const HandlerKey& key : before)
        RestoreHandlerKey(key);
    SyncDesktopFiles(ProgramFolder);
    // Only Done is reset: Problem keeps what the first sync reported, and stays empty when the
    // store itself could not be changed.
    outcome.Done = false;
    return outcome;
}

} // namespace Sumvale
