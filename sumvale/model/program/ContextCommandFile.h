// The command file that the context-menu extension writes before it starts the program: the
// action chosen, the folder to list and the selected files and folders.
#pragma once

#include <string>
#include <vector>

namespace Sumvale {

class ContextCommandFile {
public:
    // Reads the command file; false (never an error) when it cannot be read.
    bool OpenPath(const std::string& Path);
    // "CREATE" or "SPLIT" from the extension: the value trimmed and upper-cased.
    const std::string& Command() const { return mCommand; }
    const std::string& Folder() const { return mFolder; }
    // The "File" values in file order: the collection itself.
    std::vector<std::string>& Files() { return mFiles; }
    // Deletes the file of the last successful OpenPath; failures are ignored.
    void DeletePath();

private:
    std::string mCommand;
    std::string mFolder;
    std::vector<std::string> mFiles;
    std::string mCommandFilePath;
};

} // namespace Sumvale
