/*
 * Turns an argument list into one route by trying three switches in a fixed order and, when none
 * is there, taking the first parameter as a checksum file. The search for a switch also joins the
 * remaining arguments into its value, which becomes the folder or the command file's path. Command
 * files and checksum files are already read here, because what they hold, or whether they open,
 * settles the kind.
 */
#include "sumvale/mainwindow/runs/startup/StartupRoute.h"

#include "filesystem/FileSystemFunctions.h"
#include "platform/core/ComError.h"
#include "sumvale/model/checksums/MD5ListItems.h"
#include "sumvale/model/program/Parameters.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

namespace {

bool IsSwitch(const std::string& Argument, const char* Switch) {
    return AsciiUpper(Argument) == Switch;
}

// Whether the switch is among the arguments, and the value the other arguments make.
bool FindSwitch(const std::vector<std::string>& Arguments, const char* Switch, std::string& Value,
                bool& NothingLeft) {
    bool found = false;
    std::vector<std::string> rest;
    for (const std::string& argument : Arguments) {
        if (IsSwitch(argument, Switch))
            found = true;
        else
            rest.push_back(argument);
    }
    if (!found)
        return false;
    // Tells a lone switch from one with a blank value: /COMMAND alone is reported as having no
    // file, while /COMMAND followed by " " has its value cleared to empty and fails at the opening
    // instead.
    NothingLeft = rest.empty();
    Value.clear();
    for (std::size_t i = 0; i < rest.size(); ++i)
        Value += (i ? " " : "") + rest[i];
    if (TrimBlanks(Value).empty())
        Value.clear();
    return true;
}

StartupRoute CommandFileRoute(const std::string& Path, bool NothingLeft) {
    StartupRoute route;
    if (NothingLeft) {
        route.Message = "No command file specified.";
        return route;
    }
    auto file = std::make_shared<ContextCommandFile>();
    if (!file->OpenPath(Path)) {
        route.Message = "Command file could not be opened.";
        return route;
    }
    route.Kind = StartupRouteKind::CommandFile;
    route.Path = Path;
    route.CommandFile = std::move(file);
    return route;
}

StartupRoute ChecksumFileRoute(const std::vector<std::string>& Arguments) {
    Parameters parameters;
    parameters.SetArguments(Arguments);
    StartupRoute route;
    if (parameters.Count() == 0 || parameters.Item(1).empty())
        return route;
    route.Path = parameters.Item(1);
    // Relies on the empty item having been turned away above, since front() needs at least one
    // character.
    if (route.Path.front() != '/') {
        try {
            route.Path = FileSystemFunctions::PathFullName(route.Path);
        } catch (const platform::ComError&) {
            // The path stays as given; the file page judges it.
        }
    }
    MD5ListItems list;
    list.OpenFile(route.Path); // a file that cannot be read is opened for verification
    route.Kind = list.SplitFileName().empty() ? StartupRouteKind::Open : StartupRouteKind::Combine;
    return route;
}

} // namespace

StartupRoute DecideStartupRoute(const std::vector<std::string>& Arguments) {
    std::string value;
    bool nothingLeft = false;
    // A tree switch with an empty value still decides: it gives None without a message, and
    // neither the later switches nor a checksum file are tried.
    if (FindSwitch(Arguments, "/TREECREATE", value, nothingLeft))
        return {
            value.empty() ? StartupRouteKind::None : StartupRouteKind::CreateTree, value, {}, {}};
    if (FindSwitch(Arguments, "/TREESPLIT", value, nothingLeft))
        return {value.empty() ? StartupRouteKind::None : StartupRouteKind::Split, value, {}, {}};
    if (FindSwitch(Arguments, "/COMMAND", value, nothingLeft))
        return CommandFileRoute(value, nothingLeft);
    return ChecksumFileRoute(Arguments);
}

} // namespace Sumvale
