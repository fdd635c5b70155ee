#include "sumvale/desktop/ContextMenus.h"

#include "registry/Registry.h"
#include "sumvale/desktop/DesktopFiles.h"
#include "sumvale/desktop/RegistryKeys.h"
#include "sumvale/model/ContextMenuItems.h"

namespace Sumvale {

namespace {

bool DeleteHandlerKey(const std::string& path) {
    auto key = OpenRegistryKey(path, false);
    if (!key)
        return true; // nothing to remove
    key->DeleteValueName();
    return key->DeleteKey();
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

} // namespace Sumvale
