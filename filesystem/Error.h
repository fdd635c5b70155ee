// The error record of a file-stream result: a failure is recorded first and raised only when
// the record allows it.
#pragma once

#include <string>

namespace QvFileSystem {

class Error {
public:
    // Forgets the recorded failure; RaiseRuntime stays as it is.
    void Clear();
    bool Occured() const { return mOccured; }
    const std::string& Description() const { return mDescription; }
    bool RaiseRuntime() const { return mRaiseRuntime; }
    void SetRaiseRuntime(bool value) { mRaiseRuntime = value; }
    // Raises a recorded failure as error 27 (source "Error"). With ConsiderRaiseRuntime true it
    // raises only while RaiseRuntime is true; the library always passes true.
    void Raise(bool ConsiderRaiseRuntime = false) const;

    // Recording, for the library's own classes.
    void SetOccured(bool value) { mOccured = value; }
    void SetDescription(std::string value) { mDescription = std::move(value); }

private:
    bool mOccured = false;
    std::string mDescription;
    bool mRaiseRuntime = true;
};

} // namespace QvFileSystem
