/*
 * Turns a recorded error into a raised one; Clear forgets the error but leaves mRaiseRuntime as it
 * was.
 */
#include "filesystem/Error.h"

#include "filesystem/LibraryErrors.h"
#include "platform/core/ComError.h"

namespace QvFileSystem {

void Error::Clear() {
    mOccured = false;
    mDescription.clear();
}

void Error::Raise(bool ConsiderRaiseRuntime) const {
    // Without ConsiderRaiseRuntime, a recorded error is raised whatever mRaiseRuntime says.
    if (!mOccured || (ConsiderRaiseRuntime && !mRaiseRuntime))
        return;
    if (mDescription.empty())
        RaiseLibraryError(CustomError, "Error");
    platform::RaiseComError(CustomError, "Error", mDescription);
}

} // namespace QvFileSystem
