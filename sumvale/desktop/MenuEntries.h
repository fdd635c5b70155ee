// The contents of the desktop's files: the file managers' menu entries that run QvShellHost with
// an item's text and the selection, the MIME type of "*.md5" and QvSumvale's desktop entry. Each
// carries the marker line by which our files are told from others of the same name.
#pragma once

#include <string>

#include "sumvale/desktop/DesktopFiles.h"
#include "sumvale/model/program/ContextMenuItems.h"

namespace Sumvale {

inline constexpr const char* DesktopMarker = "Sumvale desktop integration";

// The part of an item's file names and action ids that tells the items apart ("create", "split").
std::string ItemKey(const ContextMenuItem& Item);

// Dolphin's service menu with both items, for files, folders or both as State says. Its actions'
// names are DolphinActionName's.
std::string DolphinServiceMenu(const std::string& Host, const DesktopState& State);
// The name of the item's action in Dolphin's service menu ("sumvale-create"): letters, digits
// and '-' only, as a desktop entry's action names must be.
std::string DolphinActionName(const ContextMenuItem& Item);
// Nautilus's script for one item: it gets the selection as its arguments.
std::string NautilusScript(const std::string& Host, const ContextMenuItem& Item);
// Nemo's action for one item.
std::string NemoAction(const std::string& Host, const ContextMenuItem& Item,
                       const DesktopState& State);
// The file-manager action (Caja, PCManFM, PCManFM-Qt) for one item.
std::string FileManagerAction(const std::string& Host, const ContextMenuItem& Item,
                              const DesktopState& State);
// The MIME type text/x-md5 for "*.md5".
std::string MimePackage();
// QvSumvale's desktop entry, which opens MD5 files.
std::string ApplicationEntry(const std::string& Program);

} // namespace Sumvale
