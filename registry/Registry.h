// One open registry key: its typed values, its subkey and value lists, and deletion.
// Failures of registry operations are recorded in Error() and raised while its RaiseRuntime is
// true; a caller's misuse is raised at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "registry/RegistryConstants.h"
#include "registry/RegistryError.h"

namespace QvRegistry {

class Registry {
public:
    Registry();
    ~Registry(); // closes the key
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Opens (Create true: creates) SubKey below Handle, a root or any open key handle, on this
    // machine or the one Remote names. Security is reserved.
    bool OpenKey(std::uint32_t Handle, const std::string& SubKey, bool Create = true,
                 const platform::Variant& Remote = platform::Variant::Missing(),
                 const platform::Variant& Security = platform::Variant::Missing());
    // Opens "Name\path", Name being an entry of the thread's named-key table.
    bool OpenNamedKey(const std::string& NamedKey, bool Create = true,
                      const platform::Variant& Remote = platform::Variant::Missing(),
                      const platform::Variant& Security = platform::Variant::Missing());
    void CloseKey();
    bool FlushKey();
    // A text, a 32-bit number or a BinaryData; Default (of one of those kinds) stands in for a
    // value that cannot be read while Error()->AllowDefaults() is true.
    platform::Variant Value(const platform::Variant& Name = platform::Variant::Missing(),
                            const platform::Variant& Default = platform::Variant::Missing());
    // Writes NewValue; a value equal to the given Default is deleted instead.
    void SetValue(const platform::Variant& Name, const platform::Variant& Default,
                  const platform::Variant& NewValue);
    QvRegistryValueTypeConstants
    ValueType(const platform::Variant& Name = platform::Variant::Missing());
    std::uint32_t hRemoteKey();
    std::uint32_t hBaseKey();
    std::uint32_t hKey();
    std::string SubKey();
    bool IsRemote();
    bool IsOpened() const { return mOpen; }
    bool DeleteValueName(const platform::Variant& Name = platform::Variant::Missing());
    // Without Key deletes the open key itself and closes it; with Key, that subkey.
    bool DeleteKey(const platform::Variant& Key = platform::Variant::Missing());
    // The lists are read once and kept until Refresh, another open, or closing.
    std::string ListKeys(std::int32_t Index);
    std::string ListValueNames(std::int32_t Index);
    std::int32_t ListKeyCount();
    std::int32_t ListValueNameCount();
    void Refresh();
    std::shared_ptr<RegistryError> Error() const { return mError; }

private:
    void ReportError(QvRegistyErrorConstants number);
    bool RequireOpen();
    void Close();
    void EnsureLists();
    std::int32_t ListCount(const std::vector<std::string>& names);
    std::string ListItem(const std::vector<std::string>& names, std::int32_t index);

    std::uint32_t mRemoteRoot = 0;
    std::uint32_t mBaseRoot = 0;
    bool mRemote = false;
    bool mOpen = false;
    std::uint32_t mKey = 0;
    std::string mSubKey;
    std::shared_ptr<RegistryError> mError;
    bool mListsBuilt = false;
    std::vector<std::string> mKeyNames;
    std::vector<std::string> mValueNames;
};

} // namespace QvRegistry
