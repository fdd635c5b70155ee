/*
 * Reads a folder, picks the entries to show and walks the picked entries twice: first to add one
 * picture for each to the image list, then to add one item for each with the matching picture
 * number. Old items and images are removed beforehand, and the image list is attached only once it
 * is filled. With a filter, ApproveFile takes part in the picking and DisplayName supplies the
 * text, tag and selection.
 */
#include "sumvale/formhelpers/FileListView.h"

#include <vector>

#include "filesystem/PathListItems.h"
#include "platform/core/ComError.h"
#include "sumvale/formhelpers/MainWindowServices.h"
#include "sumvale/formhelpers/Pictures.h"

namespace Sumvale {

namespace {

using platform::ui::IconHandle;
using platform::ui::ImageList;
using platform::ui::ListImageItems;
using platform::ui::ListView;
using QvFileSystem::FileSystemFunctions;
using QvFileSystem::PathListItem;

// The main window's icon stands in for a picture that is missing or cannot be added.
void AddImage(ListImageItems& images, int position,
              std::shared_ptr<platform::ui::StdPicture> picture) {
    if (picture && picture->Type() > platform::ui::vbPicTypeNone) {
        try {
            images.Add(position, std::move(picture));
            // Leaves before the fallback below, so that one call adds one image and the numbering
            // stays in step with the items.
            return;
        } catch (const platform::ComError&) {
        }
    }
    images.Add(position, MainWindow().Icon());
}

std::shared_ptr<platform::ui::StdPicture> FileTypePicture(const std::string& name, bool large) {
    // With 0 as the default, a failed icon comes back as 0. It must not go on to IconToPicture,
    // which raises an error for a zero handle.
    const IconHandle handle = GetShellIcon(name, large, 0);
    return handle ? IconToPicture(handle) : nullptr;
}

// Without a filter the plain files; with one every file it approves, hidden or not (the
// combine list's split sets may start with "."). Folders are never listed: one named like a
// checksum file cannot be combined.
bool Listed(const PathListItem& entry, const std::string& base, IFileFilter* filter) {
    if (!filter)
        return IsPlainFile(entry.Attributes());
    constexpr std::int32_t notFile =
        QvFileSystem::qvfsAttributeFolder | QvFileSystem::qvfsAttributeSystem;
    // The attributes are tested first, so the filter is not asked about folders and system files.
    // It receives the full path, not the bare name.
    return (entry.Attributes() & notFile) == 0 &&
           filter->ApproveFile(base + entry.Name(), entry.Attributes());
}

} // namespace

bool IsPlainFile(std::int32_t attributes) {
    constexpr std::int32_t notPlain = QvFileSystem::qvfsAttributeFolder |
                                      QvFileSystem::qvfsAttributeSystem |
                                      QvFileSystem::qvfsAttributeHidden;
    return (attributes & notPlain) == 0;
}

void FillFileListView(const std::string& folder, ListView& listView,
                      const std::shared_ptr<ImageList>& imageList, bool largeIcons,
                      IFileFilter* filter) {
    QvFileSystem::PathListItems listing;
    listing.SetPath(folder);
    // Entry names are appended to this directly, so it has to end with the separator.
    const std::string base = FileSystemFunctions::ABack(listing.Path());

    listView.Items().Clear();
    // Detached before the images are cleared and resized, so the view does not refer to images
    // that are gone.
    if (largeIcons)
        listView.SetIcons(nullptr);
    else
        listView.SetSmallIcons(nullptr);
    ListImageItems& images = imageList->ListImages();
    images.Clear();
    imageList->SetImageWidth(largeIcons ? 32 : 16);
    imageList->SetImageHeight(largeIcons ? 32 : 16);

    // Each entry is judged once, so the k-th image and the k-th item always belong together.
    std::vector<std::shared_ptr<PathListItem>> accepted;
    for (const auto& entry : listing) {
        if (Listed(*entry, base, filter))
            accepted.push_back(entry);
    }

    int position = 0;
    for (const auto& entry : accepted) {
        std::string name = base + entry->Name();
        // Only the name is used here, because the icon follows the type of the shown name.
        // DisplayName runs again for the item below and has to give the same name both times for
        // icon and text to agree.
        if (filter) {
            std::string tag;
            bool checked = false;
            name = filter->DisplayName(name, tag, checked);
        }
        AddImage(images, ++position, FileTypePicture(name, largeIcons));
    }
    if (accepted.empty())
        return;

    if (largeIcons)
        listView.SetIcons(imageList);
    else
        listView.SetSmallIcons(imageList);
    position = 0;
    for (const auto& entry : accepted) {
        ++position;
        // Image numbers start at 1, and 0 fills the slot of the size not in use: with small icons
        // the third entry gets icon 0 and smallIcon 3.
        const int icon = largeIcons ? position : 0;
        const int smallIcon = largeIcons ? 0 : position;
        if (!filter) {
            listView.Items().Add(entry->Name(), icon, smallIcon);
            continue;
        }
        std::string tag;
        bool checked = false;
        const std::string shown = filter->DisplayName(base + entry->Name(), tag, checked);
        const int index = listView.Items().Add(shown, icon, smallIcon);
        listView.Items().SetTag(index, tag);
        // The filter's checked flag becomes the item's selection.
        listView.SetSelected(index, checked);
    }
}

} // namespace Sumvale
