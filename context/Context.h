// The context-menu handler of the file manager's menu for files and folders: it remembers the
// selection, adds "Create .MD5 File..." and "Split File(s)..." and, when one is chosen, hands
// the command to the main program through a command file.
#pragma once

#include <string>
#include <vector>

#include "context/ContextMessages.h"
#include "platform/shellext/ShellExtension.h"
#include "sumvale/model/program/ContextMenuItems.h"

namespace Sumvale {

class Context : public platform::shellext::IShellExtension {
public:
    // A text kept for scripting clients; nothing in the system reads it.
    const std::string& File() const { return mFile; }
    void SetFile(const std::string& value) { mFile = value; }

    platform::shellext::HRESULT Initialize(const platform::shellext::ITEMIDLIST* pidlFolder,
                                           platform::shellext::IDataObject* pdtobj,
                                           std::uint32_t hkeyProgID) override;
    platform::shellext::HRESULT QueryContextMenu(platform::shellext::HMENU hmenu,
                                                 std::uint32_t indexMenu, std::uint32_t idCmdFirst,
                                                 std::uint32_t idCmdLast,
                                                 std::uint32_t uFlags) override;
    platform::shellext::HRESULT
    InvokeCommand(const platform::shellext::CMINVOKECOMMANDINFO* pici) override;
    platform::shellext::HRESULT GetCommandString(std::uintptr_t idCmd, std::uint32_t uFlags,
                                                 std::uint32_t* pwReserved, char* pszName,
                                                 std::uint32_t cchMax) override;

    // The full paths of the selected items in the data object's order.
    const std::vector<std::string>& SelectedFiles() const { return mSelectedFiles; }

private:
    std::string mFile;
    std::vector<std::string> mSelectedFiles;
};

} // namespace Sumvale
