// The data object through which the shell hands a handler the selected items, as a list of
// dropped files, and the calls that read and release such a list.
#pragma once

#include <string>
#include <vector>

#include "platform/shellext/ShellTypes.h"

namespace platform::shellext {

class IDataObject {
public:
    virtual ~IDataObject() = default;
    // Fills the medium with the data in the asked format; the caller releases the medium with
    // ReleaseStgMedium.
    virtual HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) = 0;
};

// The shell's data object of a selection: the full paths in selection order.
class DataObject : public IDataObject {
public:
    explicit DataObject(std::vector<std::string> paths) : mPaths(std::move(paths)) {}
    // Answers CF_HDROP in TYMED_HGLOBAL for the content aspect; DV_E_FORMATETC otherwise.
    HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) override;

private:
    std::vector<std::string> mPaths;
};

// With index 0xFFFFFFFF: the number of names. Otherwise, with no buffer, the length of name
// `index` without its NUL; with a buffer of `size` characters, the name cut to size - 1
// characters and a NUL, returning the characters copied. An index past the end gives 0.
std::uint32_t DragQueryFile(HDROP drop, std::uint32_t index, char* buffer, std::uint32_t size);

// Frees what GetData put in the medium and empties it.
void ReleaseStgMedium(STGMEDIUM* medium);

} // namespace platform::shellext
