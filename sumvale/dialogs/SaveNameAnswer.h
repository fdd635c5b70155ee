// The answer of the save-name prompt and its checks of the typed name: OK, Cancel, Skip or Skip
// All, the name to join a split set under, and the question before a file is overwritten.
#pragma once

#include <string>

namespace Sumvale {

class SaveNameAnswer {
public:
    // The typed name as it is used: without blanks before and after it.
    static std::string CleanName(const std::string& typed);
    // Whether OK may take the typed name: once cleaned it must name a file of the destination
    // folder itself, so no '\', '/' or NUL, and not empty, "." or "..".
    static bool NameAccepted(const std::string& typed);
    // The file that OK would overwrite: the folder joined with the name when the folder is given
    // and such a file exists, else empty.
    static std::string ExistingFile(const std::string& destinationFolder, const std::string& name);
    // What the user is asked before that file is overwritten.
    static std::string OverwriteQuestion(const std::string& path);

    bool Cancelled() const { return mCancelled; }
    bool SkipCurrent() const { return mSkipCurrent; }
    bool SkipAll() const { return mSkipAll; }

    // The user's choice; Cancel (and the close box) leaves Cancelled true.
    void ChooseOK() { mCancelled = false; }
    void ChooseSkipCurrent() {
        mSkipCurrent = true;
        mCancelled = false;
    }
    void ChooseSkipAll() {
        mSkipAll = true;
        mCancelled = false;
    }

private:
    bool mCancelled = true;
    bool mSkipCurrent = false;
    bool mSkipAll = false;
};

} // namespace Sumvale
