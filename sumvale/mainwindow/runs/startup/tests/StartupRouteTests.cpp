/*
 * Checks start-up in two halves: that argument lists become the right kind, path and message, and
 * that following the decided route drives the view in the right order. The fixtures build on each
 * other: the first writes sample files, the next adds a view that logs its calls, and the last
 * writes command files. The view reads real folders on disk, so selection is tested against actual
 * file names. Where a whole log is compared, a missing, extra or misplaced call fails the test.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/MessageBoxCodes.h"
#include "sumvale/mainwindow/runs/startup/StartupFlow.h"
#include "sumvale/mainwindow/runs/tests/TempFolder.h"

namespace Sumvale::test {
namespace {

const std::string Listed = "d41d8cd98f00b204e9800998ecf8427e *empty.txt\r\n";
// This line in front is the only difference between split.md5 and list.md5, and it is what turns
// the route from Open into Combine.
const std::string SplitTag = "; File that was split by Sumvale: movie.avi\r\n";

// Puts the test folder in place of each "{dir}", whose length is the 5 below. The search restarts
// at the front after each replacement, so the loop ends only if the folder's own name does not
// contain "{dir}".
std::string Fill(std::string text, const std::string& folder) {
    for (auto at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}"))
        text.replace(at, 5, folder);
    return text;
}

class StartupRouteTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        WriteFile("list.md5", Listed);
        WriteFile("split.md5", SplitTag + Listed);
        // A double quote and a blank in the name show that a path is carried through as it stands,
        // without any unquoting.
        WriteFile("q\"uote d.md5", Listed);
        // The blank in this name lets the cases pass the path both whole and in two pieces. No
        // File entries are needed, as deciding the route only requires that the file can be read.
        WriteFile("cmd file.tmp", "Command Create\r\nFolder " + mFolder + "\r\n");
    }
};

TEST_F(StartupRouteTest, ArgumentsDecideTheRoute) {
    using K = StartupRouteKind;
    // Arguments and Path may hold "{dir}"; Message is compared as written.
    struct Case {
        std::vector<std::string> Arguments;
        K Kind;
        std::string Path;
        std::string Message;
    };
    const Case cases[] = {
        {{}, K::None, "", ""},
        {{"/TREECREATE", "{dir}/tree"}, K::CreateTree, "{dir}/tree", ""},
        {{"/treesplit", "{dir}/my folder"}, K::Split, "{dir}/my folder", ""},
        {{"/TreeCreate"}, K::None, "", ""},
        {{"/TREECREATE", "  "}, K::None, "", ""},
        {{"/TREESPLIT", ""}, K::None, "", ""},
        // A switch among other text: the rest, joined by blanks, is the folder.
        {{"{dir}/a", "/TREESPLIT", "b"}, K::Split, "{dir}/a b", ""},
        // The first switch found decides; the later ones become part of its value.
        {{"/TREESPLIT", "/COMMAND", "{dir}/cmd file.tmp"},
         K::Split,
         "/COMMAND {dir}/cmd file.tmp",
         ""},
        {{"/TREESPLIT", "x", "/TREECREATE", "y"}, K::CreateTree, "/TREESPLIT x y", ""},
        {{"/TREECREATE", "a", "/treecreate"}, K::CreateTree, "a", ""},
        // Switches count only as whole arguments: every path here starts with "/".
        {{"{dir}/TREESPLIT.md5"}, K::Open, "{dir}/TREESPLIT.md5", ""},
        {{"/COMMAND"}, K::None, "", "No command file specified."},
        {{"/command", "{dir}/missing.tmp"}, K::None, "", "Command file could not be opened."},
        {{"/COMMAND", " "}, K::None, "", "Command file could not be opened."},
        {{"/COMMAND", "{dir}/cmd file.tmp"}, K::CommandFile, "{dir}/cmd file.tmp", ""},
        // An unquoted path with blanks, split by a shell, arrives whole.
        {{"/COMMAND", "{dir}/cmd", "file.tmp"}, K::CommandFile, "{dir}/cmd file.tmp", ""},
        {{"{dir}/list.md5"}, K::Open, "{dir}/list.md5", ""},
        {{"{dir}/list.md5", "{dir}/split.md5"}, K::Open, "{dir}/list.md5", ""},
        {{"{dir}/split.md5"}, K::Combine, "{dir}/split.md5", ""},
        {{"{dir}/q\"uote d.md5"}, K::Open, "{dir}/q\"uote d.md5", ""},
        {{"{dir}/missing.md5"}, K::Open, "{dir}/missing.md5", ""},
        // An empty argument is no parameter: the next one is the checksum file.
        {{"", "{dir}/list.md5"}, K::Open, "{dir}/list.md5", ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments;
        for (const std::string& argument : c.Arguments)
            arguments.push_back(Fill(argument, mFolder));
        // Names the failing row by its filled-in arguments, since all rows share the same checks
        // below.
        SCOPED_TRACE(::testing::PrintToString(arguments));
        StartupRoute route = DecideStartupRoute(arguments);
        EXPECT_EQ(route.Kind, c.Kind);
        EXPECT_EQ(route.Path, Fill(c.Path, mFolder));
        EXPECT_EQ(route.Message, c.Message);
        // The pointer must be set for this kind and no other: FollowStartupRoute dereferences it
        // for a command file without testing it.
        EXPECT_EQ(route.CommandFile != nullptr, c.Kind == K::CommandFile);
    }
}

TEST_F(StartupRouteTest, RelativeChecksumFileIsResolvedAgainstTheCurrentFolder) {
    // Names as a file manager passes them, also those that look like a toolkit's options.
    WriteFile("-reverse", Listed);
    // The files "--platform" and "-style" are not written, so those rows also show that a missing
    // relative file is still resolved and opened. Their second argument is ignored, because only
    // the first names the checksum file.
    const struct Case {
        std::vector<std::string> Arguments;
        StartupRouteKind Kind;
        std::string Path;
    } cases[] = {
        {{"split.md5"}, StartupRouteKind::Combine, "split.md5"},
        {{"-reverse"}, StartupRouteKind::Open, "-reverse"},
        {{"--platform", "disc 1.iso"}, StartupRouteKind::Open, "--platform"},
        {{"-style", "x"}, StartupRouteKind::Open, "-style"},
    };
    // The current folder belongs to the whole process, so it is put back at the end for the tests
    // that follow. The loop uses EXPECT rather than ASSERT checks, which lets a failing row still
    // reach that step.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(mFolder);
    for (const Case& c : cases) {
        const StartupRoute route = DecideStartupRoute(c.Arguments);
        EXPECT_EQ(route.Kind, c.Kind) << c.Path;
        EXPECT_EQ(route.Path, PathOf(c.Path));
    }
    std::filesystem::current_path(before);
}

// Records what following a route does; the source list holds the plain files of its folder.
class RecordingStartupView : public StartupView {
public:
    void ChooseAction(ActionChoice Action) override {
        // Logs the action's number; the constants after this class build the same text from the
        // enum, so the tests do not depend on the values.
        Log.push_back("choose " + std::to_string(static_cast<int>(Action)));
    }
    void PressNext() override { Log.push_back("next"); }
    void ActivateStep(std::string_view Step) override {
        Log.push_back("activate " + std::string(Step));
    }
    void SetTreeFolderText(const std::string& Folder) override { Log.push_back("tree " + Folder); }
    void SetFileText(const std::string& Path) override { Log.push_back("file " + Path); }
    bool SetSourceFolder(const std::string& Folder) override {
        // Returns before Names and Selected are touched, so a failed folder leaves the list on the
        // one before it.
        if (!std::filesystem::is_directory(Folder)) {
            Log.push_back("folder failed");
            return false;
        }
        Log.push_back("folder " + Folder);
        Names.clear();
        for (const auto& entry : std::filesystem::directory_iterator(Folder))
            if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
                Names.push_back(entry.path().filename().string());
        // A directory iterator gives no particular order, so sorting is what makes the indexes and
        // the expected selections repeatable.
        std::sort(Names.begin(), Names.end());
        Selected.assign(Names.size(), true); // so that the deselection shows
        return true;
    }
    void ChooseSourceFilterEntry(int Index) override {
        Log.push_back("filter " + std::to_string(Index));
    }
    std::vector<std::string> SourceItemTexts() const override { return Names; }
    void SetSourceItemSelected(int Index, bool Value) override {
        // Goes through at(), so an index outside the list throws and fails the test. Selections
        // are not logged; tests read them from SelectedNames instead.
        Selected.at(static_cast<std::size_t>(Index)) = Value;
    }
    void UpdateSourceSelection() override { Log.push_back("update"); }
    int StartupMessage(const std::string& Prompt, int Style) override {
        // The style is logged as a number, which lets the tests tell the critical icon (16) and
        // the information icon (64) from a plain message (0).
        Log.push_back("message " + std::to_string(Style) + " " + Prompt);
        return platform::vbOK;
    }
    bool LaunchNewInstance(const std::vector<std::string>& Arguments) override {
        // Recorded even when LaunchWorks is false, so a test can check both the attempt and the
        // message about its failure.
        Launched.push_back(Arguments);
        return LaunchWorks;
    }

    std::vector<std::string> SelectedNames() const {
        std::vector<std::string> result;
        // Names and Selected run in parallel and have the same length, as SetSourceFolder fills
        // both together.
        for (std::size_t i = 0; i < Names.size(); ++i)
            if (Selected[i])
                result.push_back(Names[i]);
        return result;
    }

    std::vector<std::string> Log;
    std::vector<std::string> Names;
    std::vector<bool> Selected;
    std::vector<std::vector<std::string>> Launched;
    bool LaunchWorks = true;
};

using Strings = std::vector<std::string>;
const std::string Create = "choose " + std::to_string(static_cast<int>(ActionChoice::Create));
const std::string CreateTree =
    "choose " + std::to_string(static_cast<int>(ActionChoice::CreateTree));
const std::string Open = "choose " + std::to_string(static_cast<int>(ActionChoice::Open));
const std::string Split = "choose " + std::to_string(static_cast<int>(ActionChoice::Split));
const std::string Combine = "choose " + std::to_string(static_cast<int>(ActionChoice::Combine));

class StartupFlowTest : public StartupRouteTest {
protected:
    // Runs both halves as one, so these tests also depend on the decision being right. The log is
    // not cleared here; a test that follows several routes does that itself.
    bool Follow(const std::vector<std::string>& Arguments) {
        return FollowStartupRoute(DecideStartupRoute(Arguments), View);
    }
    RecordingStartupView View;
};

TEST_F(StartupFlowTest, SwitchAndChecksumRoutesStopBeforeTheRun) {
    EXPECT_TRUE(Follow({"/TREECREATE", PathOf("tree")}));
    // The log ends with the folder being filled in: no second "next" follows, which would leave
    // the page.
    EXPECT_EQ(View.Log, (Strings{CreateTree, "next", "tree " + PathOf("tree")}));

    View.Log.clear();
    EXPECT_TRUE(Follow({"/TREESPLIT", mFolder}));
    EXPECT_EQ(View.Log, (Strings{Split, "next", "folder " + mFolder, "filter 1"}));

    View.Log.clear();
    EXPECT_TRUE(Follow({PathOf("list.md5")}));
    EXPECT_EQ(View.Log, (Strings{Open, "next", "file " + PathOf("list.md5")}));

    View.Log.clear();
    EXPECT_TRUE(Follow({PathOf("split.md5")}));
    // The folder comes before "next" here, the reverse of the split route, and keeps its trailing
    // slash because the folder part is taken with its separator.
    EXPECT_EQ(View.Log, (Strings{Combine, "folder " + mFolder + "/", "next"}));

    View.Log.clear();
    EXPECT_TRUE(Follow({}));
    // An empty route touches nothing and still returns true, so the window opens as it was set up.
    EXPECT_TRUE(View.Log.empty());
}

TEST_F(StartupFlowTest, FoldersThatCannotBeSelectedAreReportedAndSelectNothing) {
    EXPECT_TRUE(Follow({"/TREESPLIT", PathOf("gone away")}));
    // No "filter 1" follows the failure: choosing it would select all files of whatever folder the
    // list still shows.
    EXPECT_EQ(View.Log, (Strings{Split, "next", "folder failed",
                                 "message 0 \"" + PathOf("gone away") +
                                     "\"\r\n\r\nThis folder doesn't exist and cannot be "
                                     "selected."}));

    // The split checksum file of a folder that is gone: Combine on the previous folder.
    View.Log.clear();
    // The route is built by hand, because deciding it from a missing file would give Open instead
    // of Combine.
    FollowStartupRoute({StartupRouteKind::Combine, PathOf("gone/split.md5"), {}, {}}, View);
    EXPECT_EQ(View.Log, (Strings{Combine, "folder failed",
                                 "message 16 Folder could not be selected.", "next"}));
}

class CommandFileTest : public StartupFlowTest {
protected:
    std::string WriteCommand(const std::string& Command, const std::string& Folder,
                             const Strings& Files) {
        std::string text = "Command " + Command + "\r\nFolder " + Folder + "\r\n";
        for (const std::string& file : Files)
            text += "File " + file + "\r\n";
        // The name is fixed, so CommandFileExists can look for it without being told the path, and
        // a second call within a test writes the same file again.
        return WriteFile("SumvaleCommand.tmp", text);
    }
    bool CommandFileExists() const { return std::filesystem::exists(PathOf("SumvaleCommand.tmp")); }
};

TEST_F(CommandFileTest, SplitSelectsFilesStartsCopiesForFoldersAndDeletesTheFile) {
    const std::string source = MakeFolder("source");
    WriteFile("source/a.txt");
    WriteFile("source/A.TXT");
    WriteFile("source/b.bin");
    WriteFile("source/c.txt");
    const std::string sub = MakeFolder("source/sub folder");
    // The five entries take different ways: a folder to launch, two exact names, one that matches
    // only after trimming and ignoring case, and one that is not in the list.
    const std::string path = WriteCommand(
        "split", source,
        {sub, source + "/b.bin", source + "/A.TXT", source + "/  c.TXT ", source + "/gone.txt"});
    EXPECT_TRUE(Follow({"/COMMAND", path}));

    EXPECT_EQ(View.Launched, (std::vector<Strings>{{"/TREESPLIT", sub}}));
    // Exact names first: "A.TXT" is not taken for "a.txt"; the case-blind, trimmed comparison
    // finds "c.txt".
    EXPECT_EQ(View.SelectedNames(), (Strings{"A.TXT", "b.bin", "c.txt"}));
    // Neither the launch nor the selections appear here. The path of the missing file has no
    // blanks and stands without quotes, unlike "two words" in the next test.
    EXPECT_EQ(View.Log,
              (Strings{"activate action", Split, "next", "folder " + source,
                       "message 64 " + source + "/gone.txt could not be selected.", "update"}));
    EXPECT_FALSE(CommandFileExists());
}

TEST_F(CommandFileTest, OnlyFoldersStartCopiesAndCloseThisOne) {
    const std::string one = MakeFolder("one");
    const std::string two = MakeFolder("two words");
    // Makes each start fail, to show that the window closes all the same: the entries were
    // folders, so no file was named.
    View.LaunchWorks = false;
    EXPECT_FALSE(Follow({"/COMMAND", WriteCommand("Create", mFolder, {one, two})}));
    EXPECT_EQ(View.Launched, (std::vector<Strings>{{"/TREECREATE", one}, {"/TREECREATE", two}}));
    // Only the last message is checked; the failed start for the first folder logged one before
    // it.
    EXPECT_EQ(View.Log.back(),
              "message 64 \"" + two + "\"\r\n\r\nThis folder could not be selected.");
    EXPECT_FALSE(CommandFileExists());

    // A command file without entries ends the same way as one with only folders: false, and the
    // file is deleted.
    EXPECT_FALSE(Follow({"/COMMAND", WriteCommand("Create", mFolder, {})}));
    EXPECT_FALSE(CommandFileExists());
}

TEST_F(CommandFileTest, OtherCommandsAndUnselectableFolders) {
    // Trimmed and put in capitals this is "VERIFY", which is neither CREATE nor SPLIT, so the flow
    // stops after activating the action page and leaves the file in place.
    EXPECT_TRUE(Follow({"/COMMAND", WriteCommand(" verify ", mFolder, {PathOf("list.md5")})}));
    EXPECT_EQ(View.Log, (Strings{"activate action"}));
    EXPECT_TRUE(CommandFileExists());

    View.Log.clear();
    // The leading blank does not keep "create" from being recognised. With its folder gone the
    // entry for x is never looked at, yet the result is true and the command file is deleted.
    EXPECT_TRUE(Follow({"/COMMAND", WriteCommand(" create", PathOf("gone"), {PathOf("x")})}));
    EXPECT_EQ(View.Log, (Strings{"activate action", Create, "next", "folder failed",
                                 "message 64 An error occured selecting the files."}));
    EXPECT_TRUE(View.Launched.empty());
    EXPECT_FALSE(CommandFileExists());
}

} // namespace
} // namespace Sumvale::test
