// The interfaces a context-menu handler implements and the functions its library exports, by
// which a shell creates the handler and the library registers its class.
#pragma once

#include <cstdint>

#include "platform/shellext/DataObject.h"
#include "platform/shellext/Menu.h"
#include "platform/shellext/ShellTypes.h"

namespace platform::shellext {

class IShellExtInit {
public:
    virtual ~IShellExtInit() = default;
    // Hands the handler the selection; pidlFolder and hkeyProgID may be absent.
    virtual HRESULT Initialize(const ITEMIDLIST* pidlFolder, IDataObject* pdtobj,
                               std::uint32_t hkeyProgID) = 0;
};

class IContextMenu {
public:
    virtual ~IContextMenu() = default;
    // Adds items with ids from idCmdFirst to idCmdLast; the result's code is the ids used.
    virtual HRESULT QueryContextMenu(HMENU hmenu, std::uint32_t indexMenu, std::uint32_t idCmdFirst,
                                     std::uint32_t idCmdLast, std::uint32_t uFlags) = 0;
    virtual HRESULT InvokeCommand(const CMINVOKECOMMANDINFO* pici) = 0;
    // Writes a verb or help text of the command offset idCmd into pszName: cchMax bytes for the
    // A kinds, cchMax 16-bit units for the W kinds.
    virtual HRESULT GetCommandString(std::uintptr_t idCmd, std::uint32_t uFlags,
                                     std::uint32_t* pwReserved, char* pszName,
                                     std::uint32_t cchMax) = 0;
};

// A handler object as the shell holds it: both interfaces, released by deleting it.
class IShellExtension : public IShellExtInit, public IContextMenu {};

// Exported by a handler library (extern "C"):
//   HRESULT DllGetClassObject(const char* classId, IShellExtension** object)
//     a new object of the class, or CLASS_E_CLASSNOTAVAILABLE;
//   HRESULT DllRegisterServer() / HRESULT DllUnregisterServer()
//     write or remove the class's registration (HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32).
using DllGetClassObjectFunction = HRESULT (*)(const char* classId, IShellExtension** object);
using DllRegisterServerFunction = HRESULT (*)();

inline constexpr const char* DllGetClassObjectName = "DllGetClassObject";
inline constexpr const char* DllRegisterServerName = "DllRegisterServer";
inline constexpr const char* DllUnregisterServerName = "DllUnregisterServer";

} // namespace platform::shellext
