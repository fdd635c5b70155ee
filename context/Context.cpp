/*
 * Carries a selection from the file manager to the main program. Initialize copies the selected
 * paths into mSelectedFiles, QueryContextMenu adds the items, and InvokeCommand writes the paths
 * to a command file and starts the main program on it. An item's index in ContextMenuItems links
 * the steps: it is added to the first id granted, comes back as the verb's offset, and picks the
 * text, the command word and the help. Initialize must therefore run before InvokeCommand, which
 * fails with a message when no paths are held.
 */
#include "context/Context.h"

#include <unistd.h>

#include <array>
#include <cstring>

#include "context/CheckMark.h"
#include "context/CommandFile.h"
#include "platform/core/MessageBoxCodes.h"
#include "platform/shellext/ShellMessage.h"

namespace Sumvale {

using namespace platform::shellext;

namespace {

constexpr std::uint32_t LowFlagBits = 0xF;

// The pictures the menu draws: the library keeps the copies it made last on each thread, and
// every menu that shows them holds them too, so they stay valid while it can draw them.
thread_local std::array<HBITMAP, ContextMenuItems.size()> tScaledCheckMarks;

// Just the low four bits are compared with CMF_NORMAL, so higher flags such as 0x10 do not turn a
// normal menu into another kind. The other two flags are tested on their own and admit the items
// even when that comparison fails.
bool WantsItems(std::uint32_t flags) {
    return (flags & LowFlagBits) == CMF_NORMAL || (flags & CMF_VERBSONLY) || (flags & CMF_EXPLORE);
}

void InsertCommand(HMENU menu, std::uint32_t position, std::uint32_t id, std::size_t index) {
    InsertMenu(menu, position, MF_BYPOSITION | MF_USECHECKBITMAPS | MF_STRING, id,
               ContextMenuItems[index].Text);
    HBITMAP source = LoadCheckMarkBitmap();
    tScaledCheckMarks[index] = ScaleMenuBitmap(*source);
    // The same picture serves the unchecked and the checked state, so it shows whichever state the
    // item has.
    SetMenuItemBitmaps(menu, position, MF_BYPOSITION, tScaledCheckMarks[index],
                       tScaledCheckMarks[index]);
}

void ShowFailure(const char* text) {
    ShellMessageBox(text, platform::vbCritical | platform::vbOKOnly, ContextTitle);
}

// The text cut to room - 1 units and a NUL, in bytes or in 16-bit units.
void WriteNarrow(const std::string& text, char* buffer, std::uint32_t room) {
    // Room must be at least 1: with 0 the unsigned room - 1 would wrap to a huge count.
    // GetCommandString turns a zero size away before it calls either writer.
    const std::size_t count = std::min<std::size_t>(text.size(), room - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
}

void WriteWide(const std::string& text, char* buffer, std::uint32_t room) {
    // The help texts are ASCII: each character is one UTF-16 unit.
    const std::size_t count = std::min<std::size_t>(text.size(), room - 1);
    // Runs up to and including count, where the closing NUL is written. "Split" with room 4
    // becomes S, p, l and NUL, 8 bytes in all. The units go through memcpy because a char buffer
    // need not be aligned for char16_t.
    for (std::size_t i = 0; i <= count; ++i) {
        const char16_t unit = i < count ? static_cast<unsigned char>(text[i]) : u'\0';
        std::memcpy(buffer + i * sizeof unit, &unit, sizeof unit);
    }
}

} // namespace

// The old selection goes first, so a call that fails leaves no paths of an earlier menu for a
// later command to act on.
HRESULT Context::Initialize(const ITEMIDLIST*, IDataObject* pdtobj, std::uint32_t) {
    mSelectedFiles.clear();
    if (!pdtobj)
        return E_INVALIDARG;
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium;
    const HRESULT result = pdtobj->GetData(&format, &medium);
    if (!Succeeded(result))
        return result;
    // The index 0xFFFFFFFF asks for the number of names instead of a name.
    const std::uint32_t count = DragQueryFile(medium.hGlobal, 0xFFFFFFFFu, nullptr, 0);
    for (std::uint32_t index = 0; index < count; ++index) {
        // Each name is taken whole: a shortened path would name another file.
        const std::uint32_t length = DragQueryFile(medium.hGlobal, index, nullptr, 0);
        if (length == 0)
            continue;
        // One character more than the name, for the NUL that DragQueryFile writes; the resize to
        // the count it returns drops it again. A name of 5 characters is read into 6 and ends as
        // 5.
        std::string name(length + 1, '\0');
        name.resize(DragQueryFile(medium.hGlobal, index, name.data(), length + 1));
        mSelectedFiles.push_back(std::move(name));
    }
    // Comes after the loop because the names are read out of the medium's memory; mSelectedFiles
    // holds copies.
    ReleaseStgMedium(&medium);
    return S_OK;
}

// With ids 100 to 101 the difference is 1 and both items fit; 100 to 100 is refused. The test for
// a reversed range stands before the subtraction, which would wrap in unsigned numbers.
HRESULT Context::QueryContextMenu(HMENU hmenu, std::uint32_t indexMenu, std::uint32_t idCmdFirst,
                                  std::uint32_t idCmdLast, std::uint32_t uFlags) {
    // Both items or none: their ids must fit the range the shell grants.
    if (!WantsItems(uFlags) || idCmdLast < idCmdFirst || idCmdLast - idCmdFirst < 1)
        return SuccessWithCode(0);
    for (std::size_t index = 0; index < ContextMenuItems.size(); ++index)
        InsertCommand(hmenu, indexMenu + static_cast<std::uint32_t>(index),
                      idCmdFirst + static_cast<std::uint32_t>(index), index);
    // The separator follows the items, takes no command id and is left out of the count returned.
    InsertMenu(hmenu, indexMenu + static_cast<std::uint32_t>(ContextMenuItems.size()),
               MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    return SuccessWithCode(static_cast<std::uint16_t>(ContextMenuItems.size()));
}

// A verb given as a string, or an offset past the table, is passed over with S_OK. Failures after
// that return S_OK as well, since the user has been told by a message.
HRESULT Context::InvokeCommand(const CMINVOKECOMMANDINFO* pici) {
    if (!pici || !IsIntResource(pici->lpVerb))
        return S_OK;
    const std::uint16_t offset = IntResourceValue(pici->lpVerb);
    if (offset >= ContextMenuItems.size())
        return S_OK;
    std::string path = CommandFileTemplate();
    if (!WriteCommandFile(path, ContextMenuItems[offset].Command,
                          pici->lpDirectory ? pici->lpDirectory : "", mSelectedFiles)) {
        ShowFailure(CommandFailedMessage);
        return S_OK;
    }
    // Once the main program has started, the file is left for it to read; it is deleted here just
    // when the start failed and nobody will read it.
    if (!LaunchMainProgram(path)) {
        ShowFailure(LaunchFailedMessage);
        ::unlink(path.c_str());
    }
    return S_OK;
}

HRESULT Context::GetCommandString(std::uintptr_t idCmd, std::uint32_t uFlags, std::uint32_t*,
                                  char* pszName, std::uint32_t cchMax) {
    // The value 3 lies between the narrow requests, below GCS_VERBW, and the wide ones, so it
    // belongs to neither.
    if (uFlags == 3 || uFlags > GCS_VALIDATEW || !pszName || cchMax == 0)
        return S_OK;
    // An id outside the table gives an empty text, so the buffer still receives its closing NUL.
    const std::string text = idCmd < ContextMenuItems.size() ? ContextMenuItems[idCmd].Help : "";
    if (uFlags < GCS_VERBW)
        WriteNarrow(text, pszName, cchMax);
    else
        WriteWide(text, pszName, cchMax);
    return S_OK;
}

} // namespace Sumvale
