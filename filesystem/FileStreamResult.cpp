/*
 * Empties the data and the error record, both in place.
 */
#include "filesystem/FileStreamResult.h"

namespace QvFileSystem {

void FileStreamResult::Clear() {
    mValue.clear();
    mError->Clear();
}

} // namespace QvFileSystem
