/*
 * Reads a text file of keyword lines into a command, a folder and a list of files, and remembers
 * the file's path so that DeletePath can remove it later.
 */
#include "sumvale/model/program/ContextCommandFile.h"

#include <unistd.h>

#include "filesystem/FileStream.h"
#include "sumvale/model/text/ByteOrderMark.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

bool ContextCommandFile::OpenPath(const std::string& Path) {
    mCommand.clear();
    mFolder.clear();
    mFiles.clear();
    try {
        QvFileSystem::FileStream stream;
        stream.OpenReadStream(Path);
        SkipByteOrderMark(stream);
        std::string folder;
        while (!stream.EndOfStream()) {
            const std::string& line = stream.ReadLine()->Value();
            // Keywords match in any letter case and other lines are passed over. A repeated
            // Command or Folder replaces the earlier one, while File lines add up.
            std::string keyword = AsciiUpper(TextBefore(line, " "));
            if (keyword == "COMMAND")
                mCommand = AsciiUpper(TrimView(TextAfter(line, " ")));
            else if (keyword == "FOLDER")
                folder = TextAfter(line, " ");
            else if (keyword == "FILE")
                mFiles.push_back(TextAfter(line, " "));
        }
        stream.CloseStream();
        // Set only once the whole file is read: after a failure the folder stays empty and
        // DeletePath still refers to the earlier file.
        mFolder = folder;
        mCommandFilePath = Path;
        return true;
    } catch (...) {
        return false;
    }
}

void ContextCommandFile::DeletePath() {
    if (!mCommandFilePath.empty())
        ::unlink(mCommandFilePath.c_str());
}

} // namespace Sumvale
