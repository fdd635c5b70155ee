/*
 * Hands out a selection as a heap-allocated list of names, which a handler reads by index and then
 * releases.
 */
#include "platform/shellext/DataObject.h"

#include <algorithm>
#include <cstring>

namespace platform::shellext {

struct DropFiles {
    std::vector<std::string> Names;
};

HRESULT DataObject::GetData(const FORMATETC* format, STGMEDIUM* medium) {
    if (!format || !medium)
        return E_INVALIDARG;
    if (format->cfFormat != CF_HDROP || format->dwAspect != DVASPECT_CONTENT ||
        (format->tymed & TYMED_HGLOBAL) == 0)
        return DV_E_FORMATETC;
    medium->tymed = TYMED_HGLOBAL;
    // The list is a copy owned by the medium, so it stays valid after the data object is gone,
    // until ReleaseStgMedium deletes it.
    medium->hGlobal = new DropFiles{mPaths};
    return S_OK;
}

std::uint32_t DragQueryFile(HDROP drop, std::uint32_t index, char* buffer, std::uint32_t size) {
    if (!drop)
        return 0;
    if (index == 0xFFFFFFFFu)
        return static_cast<std::uint32_t>(drop->Names.size());
    if (index >= drop->Names.size())
        return 0;
    const std::string& name = drop->Names[index];
    if (!buffer)
        return static_cast<std::uint32_t>(name.size());
    if (size == 0)
        return 0;
    // Size 0 has returned already, so size - 1 cannot wrap. "abcdef" with size 4 copies "abc" and
    // a NUL and returns 3.
    const std::size_t copied = std::min<std::size_t>(name.size(), size - 1);
    std::memcpy(buffer, name.data(), copied);
    buffer[copied] = '\0';
    return static_cast<std::uint32_t>(copied);
}

void ReleaseStgMedium(STGMEDIUM* medium) {
    if (!medium)
        return;
    delete medium->hGlobal;
    // Clearing the pointer makes a second release harmless, since deleting null does nothing.
    medium->hGlobal = nullptr;
    medium->tymed = 0;
}

} // namespace platform::shellext
