// Each file manager's entry, read and expanded by that file manager's documented rules
// (EntryExpander.h), hands the program every selected name unchanged, also when the names and
// the program's folder hold blanks, quotes, '$', a backtick, '%', a backslash or a leading '-'.
// A program folder that an entry cannot carry is refused, naming the character.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "context/tests/DesktopFixture.h"
#include "platform/shell/Shell.h"
#include "sumvale/desktop/DesktopFiles.h"
#include "sumvale/desktop/EntryText.h"
#include "sumvale/desktop/MenuEntries.h"
#include "sumvale/desktop/ThemeIcon.h"
#include "sumvale/desktop/tests/EntryExpander.h"
#include "sumvale/model/program/ContextMenuItems.h"

namespace fs = std::filesystem;
namespace reg = platform::reg;
using desktoptest::ExpandDesktopExec;
using desktoptest::ExpandGLibExec;
using desktoptest::ExpandNemoExec;
using desktoptest::ReadKeyFile;
using Arguments = std::vector<std::string>;

namespace {

// SetUp gives this key its command; the test of refused folders deletes it to get an empty desktop
// and then sets it again.
const std::string OpenCommandKey = "Quorvane.Sumvale.1.0.0.md5\\Shell\\Open\\Command";

// Names a user may well select.
const Arguments HostileNames{"disc 1.iso",    "it's.txt",    "say \"hi\".txt", "$HOME.txt",
                             "`id`.txt",      "100%.txt",    "%F %f %%.txt",   "-reverse",
                             "--platform",    "back\\slash", "#hash",          "tab\there",
                             " two  blanks ", "naïve.txt",   "a;b&c|d*e?"};

// Each test starts with entries already written for a program folder whose own name is hostile.
// The tests then read those files back from the data folder and expand them, or run them in the
// case of Nautilus.
class DesktopEntryTest : public DesktopFixture {
protected:
    // The order matters: the folders, the picture and the host are in place before the sync, and
    // so are the keys, because the sync writes entries only for what the store has registered.
    void SetUp() override {
        DesktopFixture::SetUp();
        fs::create_directories(mProgram);
        fs::create_directories(mFiles);
        // QV_BIN_DIR has to be set to the folder that holds sumvale.xpm. The icon test later
        // compares the theme's icon with this copy.
        fs::copy_file(std::string(std::getenv("QV_BIN_DIR")) + "/sumvale.xpm",
                      mProgram + "sumvale.xpm");
        // The host as the Nautilus script finds it: it writes down what it was given.
        const std::string host = WriteFile(fs::relative(mProgram + "QvShellHost", mFolder).string(),
                                           "#!/bin/sh\nfor word in \"$0\" \"$@\"; do printf "
                                           "'%s\\0' \"$word\"; done > \"$QV_RECORD\"\n");
        // The Nautilus script starts this file as a program, which fails without the execute bit.
        ASSERT_EQ(::chmod(host.c_str(), 0755), 0);
        // The recording host takes the path of its output from the environment it inherits, since
        // its arguments are the very thing under test and must stay as they came.
        setenv("QV_RECORD", PathOf("record").c_str(), 1);
        SetDefault(reg::HKEY_CLASSES_ROOT, FilesKey, ClassId);
        SetDefault(reg::HKEY_CLASSES_ROOT, FoldersKey, ClassId);
        SetDefault(reg::HKEY_CLASSES_ROOT, OpenCommandKey, "QvSumvale \"%1\"");
        ASSERT_TRUE(Sumvale::SyncDesktopFiles(mProgram).Done);
    }
    void TearDown() override {
        unsetenv("QV_RECORD");
        DesktopFixture::TearDown();
    }

    // The key file at the data folder's path, read as a file manager reads it.
    desktoptest::KeyFile KeyFileAt(const std::string& path) const {
        // A file that cannot be parsed marks the test as failed but yields an empty key file, so
        // the callers can go on without checking for a missing value.
        const auto file = ReadKeyFile(ReadWholeFile(PathOf("data/" + path)));
        EXPECT_TRUE(file) << path;
        return file.value_or(desktoptest::KeyFile{});
    }

    // The value of a key of the file at the data folder's path; empty when it has none.
    std::string ValueAt(const std::string& path, const std::string& group,
                        const std::string& key) const {
        const auto file = KeyFileAt(path);
        const auto found = file.find(group);
        // The key is looked for first because at() throws on a missing one. An empty Exec then
        // fails in the expanders, which reject a line without words.
        if (found == file.end() || found->second.count(key) == 0)
            return {};
        return found->second.at(key);
    }

    // Full paths in the order of HostileNames. The names serve as text only; no files are created
    // for them.
    Arguments Paths() const {
        Arguments paths;
        for (const std::string& name : HostileNames)
            paths.push_back(mFiles + "/" + name);
        return paths;
    }

    // What the host receives when Nautilus runs the item's script in the folder shown, with the
    // names of the selection as its arguments.
    std::optional<Arguments> RunNautilusScript(const Sumvale::ContextMenuItem& item) const {
        // Nautilus shows a script under its file name, so the item's text is the file name here.
        // The selection follows as separate words, which leaves all quoting to the script under
        // test.
        Arguments command{PathOf(std::string("data/nautilus/scripts/") + item.Text)};
        command.insert(command.end(), HostileNames.begin(), HostileNames.end());
        // The current folder belongs to the whole process, so it is put back before the status is
        // looked at and the method can return early.
        const fs::path before = fs::current_path();
        fs::current_path(mFiles);
        const int status = platform::shell::Wait(platform::shell::Spawn(command));
        fs::current_path(before);
        if (status != 0)
            return std::nullopt;
        Arguments received;
        const std::string record = ReadWholeFile(PathOf("record"));
        // The host ends each word with a NUL, the one character no argument can hold, so blanks
        // and quotes in names cannot blur the borders. A record of "ab", NUL, "c", NUL gives the
        // words at 0 and 3, and start then equals the size, 5. The loop relies on that final NUL
        // to stop.
        for (std::size_t start = 0; start < record.size();) {
            const std::size_t end = record.find('\0', start);
            received.push_back(record.substr(start, end - start));
            start = end + 1;
        }
        return received;
    }

    // The name mixes what shells, Exec lines and field codes treat specially. It leaves out '<',
    // '>' and control characters, for which the sync refuses to write entries. The '/' at the end
    // is needed because file names are appended directly.
    const std::string mProgram = PathOf("it's \"100%\" $HOME `id` #1 \\ ~;&|*?() -x") + "/";
    const std::string mFiles = PathOf("files");
};

// Expands each item's Exec lines once for every set of rules and compares the words with the host,
// the item's text and the selected names, in that order. Dolphin's entry and the file-manager
// action are expanded twice, since a reader by the specification and one by GLib treat the same
// line differently.
TEST_F(DesktopEntryTest, EveryFileManagerHandsTheHostEachNameUnchanged) {
    const std::string host = mProgram + "QvShellHost";
    for (const auto& item : Sumvale::ContextMenuItems) {
        const std::string key = Sumvale::ItemKey(item);
        const std::string action = "quorvane-sumvale-" + key;
        // Dolphin has one file for all items, with a group for each, while the formats below have
        // a file for each item. The group's name must match DolphinActionName.
        const std::string dolphinExec =
            ValueAt("kio/servicemenus/quorvane-sumvale.desktop",
                    "Desktop Action " + Sumvale::DolphinActionName(item), "Exec");
        const std::string managerExec =
            ValueAt("file-manager/actions/" + action + ".desktop", "X-Action-Profile main", "Exec");
        const std::string nemo = "nemo/actions/" + action + ".nemo_action";
        const std::string nemoExec = ValueAt(nemo, "Nemo Action", "Exec");
        const struct {
            const char* FileManager;
            // Holds no value when the rules reject the line or the script ends with an error,
            // which is kept apart from a wrong list of words.
            std::optional<Arguments> Received;
            Arguments Expected;
        } cases[] = {
            {"Dolphin", ExpandDesktopExec(dolphinExec, Paths()), {}},
            {"Dolphin (GLib)", ExpandGLibExec(dolphinExec, Paths()), {}},
            {"Caja, PCManFM", ExpandDesktopExec(managerExec, Paths()), {}},
            {"Caja, PCManFM (GLib)", ExpandGLibExec(managerExec, Paths()), {}},
            {"Nemo",
             ExpandNemoExec(nemoExec, Paths(), ValueAt(nemo, "Nemo Action", "Quote"),
                            ValueAt(nemo, "Nemo Action", "EscapeSpaces") == "true"),
             {}},
            {"Nautilus", RunNautilusScript(item), {}},
        };
        for (const auto& test : cases) {
            // The item's text is one argument even if it holds blanks. Nautilus runs its script in
            // the folder shown and passes bare names; the others pass full paths.
            Arguments expected{host, item.Text};
            const Arguments names =
                test.FileManager == std::string("Nautilus") ? HostileNames : Paths();
            expected.insert(expected.end(), names.begin(), names.end());
            // This must be an ASSERT: the next line dereferences the value.
            ASSERT_TRUE(test.Received) << test.FileManager << " rejects the entry";
            EXPECT_EQ(*test.Received, expected) << test.FileManager << ", " << item.Text;
        }
        // Nemo's own default, no quotes, would cut names at their blanks.
        const auto unquoted = ExpandNemoExec(nemoExec, {mFiles + "/disc 1.iso"}, "", false);
        ASSERT_TRUE(unquoted);
        // The four words are the host, the item's text, the path up to "disc" and "1.iso". With
        // the entry's own quoting the last two would be one, so this shows that its Quote key is
        // needed.
        EXPECT_EQ(unquoted->size(), 4u);
    }
}

// Checks the application entry with one file at a time, and then that each entry refers to the
// icon by its theme name. A path to the picture would not pass.
TEST_F(DesktopEntryTest, TheDesktopEntryOpensTheFileAndEveryEntryNamesOurThemeIcon) {
    const std::string entry = "applications/quorvane-sumvale.desktop";
    const std::string exec = ValueAt(entry, "Desktop Entry", "Exec");
    for (const std::string& name : HostileNames) {
        const Arguments expected{mProgram + "QvSumvale", mFiles + "/" + name};
        EXPECT_EQ(ExpandDesktopExec(exec, {expected[1]}), expected) << name;
        EXPECT_EQ(ExpandGLibExec(exec, {expected[1]}), expected) << name;
    }
    // Nemo calls its key Icon-Name, the other formats Icon, and Dolphin's icon stands in the group
    // of each action instead of the main one.
    const struct {
        std::string File;
        std::string Group;
        const char* Key;
    } icons[] = {
        {entry, "Desktop Entry", "Icon"},
        {"kio/servicemenus/quorvane-sumvale.desktop", "Desktop Action sumvale-create", "Icon"},
        {"kio/servicemenus/quorvane-sumvale.desktop", "Desktop Action sumvale-split", "Icon"},
        {"nemo/actions/quorvane-sumvale-create.nemo_action", "Nemo Action", "Icon-Name"},
        {"nemo/actions/quorvane-sumvale-split.nemo_action", "Nemo Action", "Icon-Name"},
        {"file-manager/actions/quorvane-sumvale-create.desktop", "Desktop Entry", "Icon"},
        {"file-manager/actions/quorvane-sumvale-split.desktop", "Desktop Entry", "Icon"},
    };
    for (const auto& icon : icons)
        EXPECT_EQ(ValueAt(icon.File, icon.Group, icon.Key), "quorvane-sumvale") << icon.File;
    // The theme finds it under that name in the user's hicolor theme, drawn from our picture.
    EXPECT_EQ(ReadWholeFile(PathOf("data/icons/hicolor/scalable/apps/quorvane-sumvale.svg")),
              Sumvale::SvgOfXpm(ReadWholeFile(mProgram + "sumvale.xpm")));
}

// The files of the Desktop Entry format pass desktop-file-validate, where it is installed.
// Dolphin's service menu is a file of type Service, whose MimeType and Actions keys (and the
// pseudo type all/allfiles) Dolphin documents and the validator only knows for applications:
// those messages, and no other, are allowed there.
TEST_F(DesktopEntryTest, TheDesktopEntryFilesPassTheValidator) {
    // The shell's "command -v" ends with a status other than 0 when the program is not found; the
    // test is then skipped, not failed.
    if (std::system("command -v desktop-file-validate >/dev/null") != 0)
        GTEST_SKIP() << "desktop-file-validate is not installed";
    // Two messages are let through: MimeType or Actions used in a Service, and all/allfiles as a
    // MIME type. The pattern has to match a whole line, so a message that merely contains one of
    // these texts still fails the test.
    const std::regex serviceKeys("^.*: error: (key \"(MimeType|Actions)\" is present in group "
                                 "\"Desktop Entry\", but the type is \"Service\" while this key "
                                 "is only valid for type \"Application\"|\\(will be fatal in "
                                 "the future\\): value \"[^\"]*\" for key \"MimeType\" in "
                                 "group \"Desktop Entry\" contains value \"all/allfiles\" "
                                 "which is an invalid MIME type: \"all\" is an unregistered "
                                 "media type)$");
    const struct {
        const char* File;
        bool Service;
    } files[] = {
        {"applications/quorvane-sumvale.desktop", false},
        {"kio/servicemenus/quorvane-sumvale.desktop", true},
    };
    for (const auto& file : files) {
        const std::string report = PathOf("report");
        // The line goes through a shell, so both paths are quoted. Standard output and error land
        // in the same report, which '>' starts afresh for each file.
        const std::string command =
            "desktop-file-validate " +
            Sumvale::ShellArgument(PathOf(std::string("data/") + file.File)) + " >" +
            Sumvale::ShellArgument(report) + " 2>&1";
        const int status = std::system(command.c_str());
        std::istringstream lines(ReadWholeFile(report));
        // For the application entry any line at all is a failure, because Service is false there.
        for (std::string line; std::getline(lines, line);)
            EXPECT_TRUE(file.Service && std::regex_match(line, serviceKeys)) << line;
        // The status is checked for the application only: the errors allowed for the service menu
        // make the validator report failure as well.
        if (!file.Service) {
            EXPECT_EQ(status, 0) << file.File;
        }
    }
}

// Nemo's actions and the file-manager actions of Caja and PCManFM hold only keys their formats
// document, each in its group, and those they require.
TEST_F(DesktopEntryTest, TheFileManagersActionsHoldTheirDocumentedKeys) {
    using Keys = std::map<std::string, std::set<std::string>>;
    // The known keys are the upper limit and the needed ones below the lower limit, so a misspelt
    // key shows up as unknown and a forgotten one as missing.
    const Keys nemoKnown{{"Nemo Action",
                          {"Active", "Name", "Comment", "Exec", "Icon-Name", "Stock-Id",
                           "Selection", "Extensions", "Mimetypes", "Separator", "Quote",
                           "Dependencies", "Conditions", "EscapeSpaces", "Run-in-terminal"}}};
    const Keys nemoNeeded{{"Nemo Action", {"Name", "Exec", "Selection", "Extensions"}}};
    // The name after X-Action-Profile must be the one the entry's Profiles key lists; "main" is
    // the profile expected here.
    const Keys managerKnown{{"Desktop Entry",
                             {"Type", "Name", "Tooltip", "Icon", "Description", "SuggestedShortcut",
                              "Enabled", "Hidden", "TargetContext", "TargetLocation",
                              "TargetToolbar", "ToolbarLabel", "Profiles"}},
                            {"X-Action-Profile main",
                             {"Name", "Exec", "Path", "ExecutionMode", "StartupNotify",
                              "StartupWMClass", "ExecuteAs", "MimeTypes", "Basenames", "Matchcase",
                              "SelectionCount", "Schemes", "Folders", "Capabilities"}}};
    const Keys managerNeeded{{"Desktop Entry", {"Type", "Name", "Profiles"}},
                             {"X-Action-Profile main", {"Exec"}}};
    // True when each group of keys is also in outer and its keys are a subset of the ones there.
    // std::includes needs sorted ranges, which std::set provides. The test uses it in both
    // directions: found within known, and needed within found.
    const auto within = [](const Keys& keys, const Keys& outer) {
        return std::all_of(keys.begin(), keys.end(), [&outer](const auto& group) {
            const auto found = outer.find(group.first);
            return found != outer.end() && std::includes(found->second.begin(), found->second.end(),
                                                         group.second.begin(), group.second.end());
        });
    };
    for (const auto& item : Sumvale::ContextMenuItems) {
        const std::string name = "quorvane-sumvale-" + Sumvale::ItemKey(item);
        const struct {
            std::string File;
            const Keys& Known;
            const Keys& Needed;
        } files[] = {
            {"nemo/actions/" + name + ".nemo_action", nemoKnown, nemoNeeded},
            {"file-manager/actions/" + name + ".desktop", managerKnown, managerNeeded},
        };
        for (const auto& file : files) {
            Keys found;
            // Only the names of the keys are collected; their values are the business of the other
            // tests.
            for (const auto& [group, values] : KeyFileAt(file.File)) {
                for (const auto& value : values)
                    found[group].insert(value.first);
            }
            EXPECT_TRUE(within(found, file.Known)) << file.File;
            EXPECT_TRUE(within(file.Needed, found)) << file.File;
        }
    }
}

// A program folder whose name an entry cannot carry: no entry is written, the user is told which
// character it is, and entries that are to go still go.
TEST_F(DesktopEntryTest, AFolderTheEntriesCannotCarryIsRefusedNamingTheCharacter) {
    // The folders are not created, since the sync is given only their names. In "cut" the byte
    // 0xC3 opens a two-byte character but is followed by the path's '/', which cannot continue it;
    // in "latin1" the 0xE9 is followed by a 't' in the same way. The angle brackets are refused
    // one at a time, not only as a pair.
    const struct {
        std::string Folder;
        std::string Character;
    } cases[] = {
        {"line\nbreak", "the control character U+000A"},
        {"tab\there", "the control character U+0009"},
        {"del\x7f", "the control character U+007F"},
        {"latin1 \xe9t\xe9", "the byte 0xE9, which is no UTF-8"},
        {"cut \xc3", "the byte 0xC3, which is no UTF-8"},
        {"<tools", "the character \"<\""},
        {"tools>", "the character \">\""},
    };
    // From nothing: all entries go, the registrations stay.
    for (const std::string& key : {FilesKey, FoldersKey, OpenCommandKey})
        ASSERT_EQ(reg::RegDeleteKey(reg::HKEY_CLASSES_ROOT, key.c_str()), 0);
    ASSERT_TRUE(Sumvale::SyncDesktopFiles(mProgram).Done);
    ASSERT_EQ(Listing(PathOf("data")), (std::map<std::string, std::string>{}));
    // The folders' key stays deleted from here on, so that deleting the files' key further down is
    // enough to make the menus unwanted.
    SetDefault(reg::HKEY_CLASSES_ROOT, FilesKey, ClassId);
    SetDefault(reg::HKEY_CLASSES_ROOT, OpenCommandKey, "QvSumvale \"%1\"");
    // With .md5 tied to our file type, the check below that mimeapps.list is absent covers the
    // file associations too.
    SetDefault(reg::HKEY_CLASSES_ROOT, ".md5", "Quorvane.Sumvale.1.0.0.md5");
    for (const auto& test : cases) {
        const std::string folder = PathOf(test.Folder) + "/";
        const Sumvale::DesktopOutcome outcome = Sumvale::SyncDesktopFiles(folder, true);
        EXPECT_FALSE(outcome.Done) << test.Character;
        EXPECT_EQ(outcome.Problem, "The desktop entries could not be written: the name of the "
                                   "program's folder holds " +
                                       test.Character + ".");
        // A refusal must leave nothing half written. It also means that each case starts from an
        // empty data folder, without any clearing in between.
        EXPECT_EQ(Listing(PathOf("data")), (std::map<std::string, std::string>{}));
        EXPECT_FALSE(Exists(PathOf("config/mimeapps.list")));
    }

    // Written for a good folder, then the menus go while the entry stays wanted.
    ASSERT_TRUE(Sumvale::SyncDesktopFiles(mProgram).Done);
    // Now the menus are to go while the open command still asks for the application entry.
    ASSERT_EQ(reg::RegDeleteKey(reg::HKEY_CLASSES_ROOT, FilesKey.c_str()), 0);
    const std::string entry = PathOf("data/applications/quorvane-sumvale.desktop");
    const std::string written = ReadWholeFile(entry);
    // The sync reports failure because the application entry cannot be written for this folder.
    // The menus must be gone all the same, and the entry must still hold the text for the good
    // folder, byte for byte.
    EXPECT_FALSE(Sumvale::SyncDesktopFiles(PathOf("tab\there/")).Done);
    EXPECT_FALSE(Exists(PathOf("data/kio/servicemenus/quorvane-sumvale.desktop")));
    EXPECT_FALSE(Exists(PathOf("data/nemo")));
    EXPECT_EQ(ReadWholeFile(entry), written);
}

} // namespace
