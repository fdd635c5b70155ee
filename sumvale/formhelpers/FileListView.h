// Fills the source page's file list with the plain files of a folder and their icons.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "sumvale/model/files/IFileFilter.h"

namespace Sumvale {

// True when none of the folder, system and hidden bits is set.
bool IsPlainFile(std::int32_t attributes);

// Lists the plain files of the folder, or with a filter every file it approves, hidden ones
// included (never a folder), in the list view, the k-th item showing the k-th image of the image
// list: the icon of its type, or the main window's icon where there is none. Without an accepted
// file the list stays empty and has no image list attached. Errors of the listing and of the filter
// reach the caller.
void FillFileListView(const std::string& folder, platform::ui::ListView& listView,
                      const std::shared_ptr<platform::ui::ImageList>& imageList, bool largeIcons,
                      IFileFilter* filter = nullptr);

} // namespace Sumvale
