/*
 * Passes a menu command to the main program by way of a small text file. CommandFileTemplate gives
 * a name pattern, WriteCommandFile turns it into a real file and puts the real name back into the
 * same string, and LaunchMainProgram takes that string. The calls therefore have to come in this
 * order and share one path variable. Failures are reported by an empty string or false, and
 * telling the user is left to the caller.
 */
#include "context/CommandFile.h"

#include <unistd.h>

#include <cstdlib>

#include "filesystem/FileAccess.h"
#include "platform/core/ComError.h"
#include "platform/core/ModuleFiles.h"
#include "platform/shell/Shell.h"
#include "sumvale/model/program/ProgramFiles.h"

namespace Sumvale {

namespace {

constexpr const char* LineEnd = "\r\n";
// mkstemps needs the X's right before a suffix of this length, so it has to change together with
// the ending in CommandFileTemplate.
constexpr int TemplateSuffixLength = 4; // ".tmp"

// The format has no escapes: a folder named "a\nFile b" would read as one more selected item.
bool HoldsLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// Create in /a with the item /a/x gives "Command Create\r\nFolder /a\r\nFile /a/x\r\n".
std::string CommandFileText(const std::string& CommandWord, const std::string& Folder,
                            const std::vector<std::string>& Paths) {
    std::string text = "Command " + CommandWord + LineEnd + "Folder " + Folder + LineEnd;
    for (const std::string& path : Paths)
        text += "File " + path + LineEnd;
    return text;
}

} // namespace

std::string CommandFileTemplate() {
    try {
        return UserDataFolder() + "/SumvaleCommandXXXXXX.tmp";
    } catch (const platform::ComError&) {
        return {};
    }
}

bool WriteCommandFile(std::string& Path, const std::string& CommandWord, const std::string& Folder,
                      const std::vector<std::string>& Paths) {
    if (Path.empty() || Paths.empty() || HoldsLineBreak(CommandWord) || HoldsLineBreak(Folder))
        return false;
    for (const std::string& path : Paths) {
        if (HoldsLineBreak(path))
            return false;
    }
    // Replaces the X's inside Path itself, which is how the caller learns the name to launch with
    // or to delete.
    const int descriptor = ::mkstemps(Path.data(), TemplateSuffixLength);
    if (descriptor < 0)
        return false;
    const bool written =
        QvFileSystem::WriteAll(descriptor, CommandFileText(CommandWord, Folder, Paths));
    // close() stands first so that the descriptor is closed even after a failed write; an error it
    // reports counts as a failed write too.
    if (::close(descriptor) == 0 && written)
        return true;
    ::unlink(Path.c_str());
    return false;
}

std::string LibraryFolder() {
    // The function's own address tells which loaded module is meant: the one holding this code,
    // not the program that loaded it.
    return platform::ModuleFolder(reinterpret_cast<const void*>(&LibraryFolder));
}

std::vector<std::string> MainProgramCommand(const std::string& Path) {
    return {LibraryFolder() + "QvSumvale", "/Command", Path};
}

bool LaunchMainProgram(const std::string& Path) {
    return platform::shell::SpawnDetached(MainProgramCommand(Path));
}

} // namespace Sumvale
