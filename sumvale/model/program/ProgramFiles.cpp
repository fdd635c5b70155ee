#include "sumvale/model/program/ProgramFiles.h"

#include "filesystem/FileSystemFunctions.h"
#include "platform/core/ModuleFiles.h"
#include "platform/core/RuntimeErrors.h"
#include "platform/core/UserFolders.h"
#include "platform/shell/Shell.h"
#include "sumvale/model/text/PathText.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

std::string ProgramFolder() {
    const std::string program = platform::ProgramPath();
    return program.empty() ? "/" : GetFolderPart(program, true);
}

std::vector<std::string> NewInstanceCommand(const std::vector<std::string>& Arguments) {
    std::string program = platform::ProgramPath();
    if (!FileSystemFunctions::FileExists(program))
        program = GetFolderPart(program, true) + "QvSumvale";
    std::vector<std::string> command{program};
    command.insert(command.end(), Arguments.begin(), Arguments.end());
    return command;
}

bool LaunchNewInstance(const std::vector<std::string>& Arguments) {
    return platform::shell::SpawnDetached(NewInstanceCommand(Arguments));
}

bool OpenWithShell(const std::string& Path) {
    return platform::shell::ShellOpen(Path);
}

std::string UserDataFolder() {
    const std::string base = platform::DataHome();
    if (base.empty()) // no home of this user: never a folder below the root
        platform::runtime::Raise(platform::runtime::PathNotFound, "modMain");
    // Each missing level is made private to the user, as the base folders of user data are; a
    // folder that cannot be made fails where a file in it is opened.
    const std::string folder = FileSystemFunctions::ABack(base) + "Sumvale";
    platform::MakePrivateFolders(folder);
    return folder;
}

std::string CacheFolderPath() {
    return UserDataFolder() + "/Cache";
}

std::string CommandFilePath() {
    return UserDataFolder() + "/SumvaleCommand.tmp";
}

} // namespace Sumvale
