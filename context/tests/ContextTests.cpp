// The handler driven through the shell layer's own data object and menu, and the command file
// it writes.
#include <sys/stat.h>

#include <cstring>

#include "context/CheckMark.h"
#include "context/CommandFile.h"
#include "context/Context.h"
#include "context/tests/DesktopFixture.h"
#include "platform/shellext/ShellMessage.h"
#include "platform/testing/ScopedVariable.h"
#include "sumvale/model/program/ContextCommandFile.h"

using namespace platform::shellext;
using Sumvale::Context;

namespace {

// Records each shell message as title|style|prompt, so a test can compare the whole list, order
// included, with what it expects.
class ContextTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        SetShellMessageHandler(
            [this](const std::string& prompt, int style, const std::string& title) {
                mMessages.push_back(title + "|" + std::to_string(style) + "|" + prompt);
                return 1;
            });
    }
    // The handler holds this, so it must go before the test object does. The text metrics are set
    // back too, since one test changes them and later check marks would take their size from them.
    void TearDown() override {
        SetShellMessageHandler({});
        SetDisplayTextMetrics(TEXTMETRIC{});
        DesktopFixture::TearDown();
    }

    // The data object lives only for this call, so the tests that read or invoke afterwards rely
    // on Initialize having taken the paths out of it. A failed ASSERT leaves this helper only; the
    // calling test runs on.
    void Select(const std::vector<std::string>& paths) {
        DataObject selection(paths);
        ASSERT_EQ(mContext.Initialize(nullptr, &selection, 0), S_OK);
    }

    // Position 0xFFFF lies past the end, so each item is appended. Ids start at 1000 to stay clear
    // of the range 100 to 200 that a test hands to the handler.
    static Menu MenuOf(std::size_t items) {
        Menu menu;
        for (std::size_t i = 0; i < items; ++i)
            InsertMenu(&menu, 0xFFFF, MF_BYPOSITION, 1000 + i,
                       ("shell item " + std::to_string(i)).c_str());
        return menu;
    }

    Context mContext;
    std::vector<std::string> mMessages;
};

class FailingDataObject : public IDataObject {
public:
    HRESULT GetData(const FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
};

TEST_F(ContextTest, InitializeTakesEveryNamedItemWholeInOrder) {
    const std::string longPath = "/" + std::string(1199, 'p');
    Select({"/data/b.iso", "", "/data/a folder", longPath});
    EXPECT_EQ(mContext.SelectedFiles(),
              (std::vector<std::string>{"/data/b.iso", "/data/a folder", longPath}));
    EXPECT_EQ(mContext.SelectedFiles().back().size(), 1200u);

    // A second Initialize starts a new selection; a data object without one leaves it empty.
    Select({"/data/c"});
    EXPECT_EQ(mContext.SelectedFiles(), std::vector<std::string>{"/data/c"});
    FailingDataObject failing;
    // The failure code comes back unchanged, and the selection of the call before must be gone: a
    // stale one would let a later command act on the wrong files.
    EXPECT_EQ(mContext.Initialize(nullptr, &failing, 0), DV_E_FORMATETC);
    EXPECT_TRUE(mContext.SelectedFiles().empty());
}

TEST_F(ContextTest, QueryContextMenuAddsItemsOnlyForItsFlags) {
    // CMF_DEFAULTONLY or CMF_NOVERBS alone keeps the items out, but CMF_VERBSONLY beside
    // CMF_DEFAULTONLY lets them in again, so the flags cannot be tested one bit at a time.
    const struct {
        std::uint32_t Flags;
        bool Adds;
    } cases[] = {{CMF_NORMAL, true},
                 {CMF_VERBSONLY, true},
                 {CMF_EXPLORE, true},
                 {0x10, true},
                 {CMF_DEFAULTONLY, false},
                 {CMF_NOVERBS, false},
                 {CMF_DEFAULTONLY | CMF_VERBSONLY, true}};
    for (const auto& test : cases) {
        Menu menu;
        const HRESULT result = mContext.QueryContextMenu(&menu, 0, 1, 100, test.Flags);
        EXPECT_TRUE(Succeeded(result));
        // The result code counts the ids used, not the entries: two commands give 2, while the
        // menu holds 3 because the separator takes no id.
        EXPECT_EQ(ResultCode(result), test.Adds ? 2 : 0) << "flags " << test.Flags;
        EXPECT_EQ(menu.Items().size(), test.Adds ? 3u : 0u) << "flags " << test.Flags;
    }
}

TEST_F(ContextTest, QueryContextMenuPlacesItemsIdsAndScaledCheckMarks) {
    SetDisplayTextMetrics(TEXTMETRIC{18, 20});
    // Eight items with three inserted at position 5 make 11: the new ones stand at 5, 6 and 7, and
    // the old item 5 moves to 8.
    Menu menu = MenuOf(8);
    ASSERT_EQ(mContext.QueryContextMenu(&menu, 5, 100, 200, CMF_NORMAL), SuccessWithCode(2));
    const auto& items = menu.Items();
    ASSERT_EQ(items.size(), 11u);
    EXPECT_EQ(items[5].Text, "Create .MD5 File...");
    EXPECT_EQ(items[5].Id, 100u);
    EXPECT_EQ(items[6].Text, "Split File(s)...");
    EXPECT_EQ(items[6].Id, 101u);
    EXPECT_EQ(items[7].Flags & MF_SEPARATOR, MF_SEPARATOR);
    EXPECT_EQ(items[7].Id, 0u);
    EXPECT_EQ(items[8].Text, "shell item 5");
    for (std::size_t i : {5u, 6u}) {
        EXPECT_EQ(items[i].Flags & MF_USECHECKBITMAPS, MF_USECHECKBITMAPS);
        ASSERT_TRUE(items[i].Checked);
        // One picture serves both states, so the item shows it whether or not it is checked.
        EXPECT_EQ(items[i].Checked, items[i].Unchecked);
        const BITMAP& picture = items[i].Checked->Description();
        EXPECT_EQ(picture.bmWidth, 20);
        EXPECT_EQ(picture.bmHeight, 18);
        // 20 pixels of 24 bits are 480 bits; (480 + 15) / 16 gives 30 whole 16-bit words, hence 60
        // bytes a row.
        EXPECT_EQ(picture.bmWidthBytes, 60); // (20 * 24 + 15) / 16 * 2
        EXPECT_EQ(items[i].Checked->Pixel(0, 0), Sumvale::CheckMarkGround);
        EXPECT_EQ(items[i].Checked->Pixel(10, 2), Sumvale::CheckMarkDisc);
    }
    // Each item has a picture of its own.
    EXPECT_NE(items[5].Checked, items[6].Checked);
}

TEST_F(ContextTest, QueryContextMenuInsertsNothingWithoutTwoFreeIds) {
    // The last id is inclusive: from 100, a last of 100 leaves one id and 101 just two. With 99
    // the range is empty, and an unsigned last - first would wrap to a huge count. Too little room
    // is a success with code 0, not an error.
    for (std::uint32_t last : {99u, 100u}) {
        Menu menu;
        EXPECT_EQ(mContext.QueryContextMenu(&menu, 0, 100, last, CMF_NORMAL), SuccessWithCode(0));
        EXPECT_TRUE(menu.Items().empty());
    }
    Menu menu;
    EXPECT_EQ(mContext.QueryContextMenu(&menu, 0, 100, 101, CMF_NORMAL), SuccessWithCode(2));
}

TEST_F(ContextTest, GetCommandStringWritesHelpTextsInBothWidthsAndCutLengths) {
    const std::string create = "Create a .MD5 file with Sumvale.";
    const std::string split = "Split one or more files with Sumvale.";
    // Room counts characters with the closing zero, in the wide forms too: 10 leaves 9 characters,
    // "Create a " with its blank, and 1 leaves an empty text. An unknown offset such as 7 also
    // writes an empty text, whereas unknown flags or no room must leave the buffer alone.
    const struct {
        std::uintptr_t Offset;
        std::uint32_t Flags;
        std::uint32_t Room;
        std::string Expected; // "<untouched>" when nothing may be written
    } cases[] = {
        {0, GCS_HELPTEXTA, 10, create.substr(0, 9)},
        {0, GCS_VERBA, 100, create},
        {0, GCS_VALIDATEA, 100, create},
        {1, GCS_HELPTEXTA, 100, split},
        {1, GCS_HELPTEXTA, 1, ""},
        {7, GCS_HELPTEXTA, 100, ""},
        {0, 3, 100, "<untouched>"},
        {0, 7, 100, "<untouched>"},
        {0, GCS_HELPTEXTA, 0, "<untouched>"},
        {0, GCS_HELPTEXTW, 10, create.substr(0, 9)},
        {1, GCS_VERBW, 100, split},
        {0, GCS_VALIDATEW, 100, create},
        {7, GCS_HELPTEXTW, 100, ""},
    };
    for (const auto& test : cases) {
        char buffer[256];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(mContext.GetCommandString(test.Offset, test.Flags, nullptr, buffer, test.Room),
                  S_OK);
        std::string got;
        // This has to be asked first: an untouched buffer holds no zero, so either reading below
        // would run past its end. An empty text is told apart by the zero in its first byte.
        if (buffer[0] == 'x') {
            got = "<untouched>";
        } else if (test.Flags >= GCS_VERBW) {
            for (std::size_t i = 0;; ++i) {
                char16_t unit;
                // Copied rather than read through a cast pointer, as a char buffer need not be
                // aligned for char16_t.
                std::memcpy(&unit, buffer + 2 * i, sizeof unit);
                if (unit == 0)
                    break;
                got += static_cast<char>(unit);
            }
        } else {
            got = buffer;
        }
        EXPECT_EQ(got, test.Expected) << "offset " << test.Offset << " flags " << test.Flags;
    }
    EXPECT_EQ(mContext.GetCommandString(0, GCS_HELPTEXTA, nullptr, nullptr, 10), S_OK);
}

TEST_F(ContextTest, OtherVerbsStartNothingAndWriteNoCommandFile) {
    // With a valid selection in place, only the verb can be the reason that nothing is written.
    Select({"/data/a.iso"});
    CMINVOKECOMMANDINFO info;
    // The handler has offsets 0 and 1, so 2 is the first one beyond. Verbs given as text are
    // passed over, even "Create", the word that the command file itself uses.
    for (const char* verb : {MakeIntResource(2), "open", static_cast<const char*>("Create")}) {
        info.lpVerb = verb;
        EXPECT_EQ(mContext.InvokeCommand(&info), S_OK);
    }
    EXPECT_EQ(mContext.InvokeCommand(nullptr), S_OK);
    EXPECT_TRUE(CommandFiles().empty());
    EXPECT_TRUE(mMessages.empty());
}

TEST_F(ContextTest, InvokeFailuresShowTheirMessageAndLeaveNoCommandFile) {
    CMINVOKECOMMANDINFO info;
    info.lpVerb = MakeIntResource(0);
    // No selection: nothing can be written.
    EXPECT_EQ(mContext.InvokeCommand(&info), S_OK);
    // A name the file cannot carry.
    Select({"/data/a\nb.iso"});
    EXPECT_EQ(mContext.InvokeCommand(&info), S_OK);
    // No data folder of the user's (HOME unset or relative): nowhere to write the file.
    Select({"/data/a.iso"});
    for (const char* home : {static_cast<const char*>(nullptr), "relative/home"}) {
        // The fixture sets XDG_DATA_HOME, so it has to be unset as well for HOME to matter. Both
        // variables must be back before the last invocation, which needs a folder to write in.
        const platform::testing::ScopedVariable data("XDG_DATA_HOME", nullptr);
        const platform::testing::ScopedVariable variable("HOME", home);
        EXPECT_EQ(mContext.InvokeCommand(&info), S_OK);
    }
    // Written, but no QvSumvale lies beside the test program: the file goes again.
    info.lpVerb = MakeIntResource(1);
    EXPECT_EQ(mContext.InvokeCommand(&info), S_OK);
    const std::string failed =
        "Sumvale Context|" + std::to_string(16) + "|Failed to generate a Sumvale context command.";
    // Four failures to write (no selection, the line break, HOME unset, HOME relative) and then
    // one failure to launch. The shell gets S_OK each time; only the message tells the user.
    EXPECT_EQ(mMessages,
              (std::vector<std::string>{failed, failed, failed, failed,
                                        "Sumvale Context|16|Sumvale could not be launched."}));
    EXPECT_TRUE(CommandFiles().empty());
    EXPECT_FALSE(std::filesystem::exists("relative"));
}

TEST_F(ContextTest, CommandFileOfTheExampleByteForByte) {
    std::string path = Sumvale::CommandFileTemplate();
    ASSERT_TRUE(Sumvale::WriteCommandFile(path, "Create", "/srv/Data",
                                          {"/srv/Data/disc 1.iso", "/srv/Data/disc 2.iso"}));
    // After the call path names the file actually written, which is why it is passed as a
    // variable.
    EXPECT_EQ(CommandFiles(), std::vector<std::string>{path});
    // A value runs from the first blank to the CR LF, so names with blanks need no quotes.
    EXPECT_EQ(ReadWholeFile(path),
              "Command Create\r\nFolder /srv/Data\r\nFile /srv/Data/disc 1.iso\r\n"
              "File /srv/Data/disc 2.iso\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits; what is left lets only the owner read and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(path.starts_with(PathOf("data/Sumvale/SumvaleCommand")));
    EXPECT_TRUE(path.ends_with(".tmp"));

    // The main program's reader gets back what was written.
    Sumvale::ContextCommandFile reader;
    ASSERT_TRUE(reader.OpenPath(path));
    EXPECT_EQ(reader.Command(), "CREATE");
    EXPECT_EQ(reader.Folder(), "/srv/Data");
    EXPECT_EQ(reader.Files(),
              (std::vector<std::string>{"/srv/Data/disc 1.iso", "/srv/Data/disc 2.iso"}));
}

TEST_F(ContextTest, CommandFileLinesForEmptyFolderFoldersFirstAndSecondCommands) {
    std::string first = Sumvale::CommandFileTemplate();
    // An empty folder still gets its line, with the blank after the keyword kept, and the paths
    // stay in the order given.
    ASSERT_TRUE(Sumvale::WriteCommandFile(first, "Split", "", {"/srv/My Files", "/srv/a b.txt"}));
    EXPECT_EQ(ReadWholeFile(first),
              "Command Split\r\nFolder \r\nFile /srv/My Files\r\nFile /srv/a b.txt\r\n");
    // A second command while the first is unread gets a file of its own.
    std::string second = Sumvale::CommandFileTemplate();
    ASSERT_TRUE(Sumvale::WriteCommandFile(second, "Create", "/srv", {"/srv/c"}));
    EXPECT_NE(first, second);
    EXPECT_EQ(CommandFiles().size(), 2u);
}

TEST_F(ContextTest, CommandFileRefusesWhatItCannotCarry) {
    // No paths at all, a CR in the folder, and an LF in the second path. A line break would end
    // the line early and turn the rest of the name into a line of its own. One bad path refuses
    // the whole command, so the good one before it must leave no partial file.
    const struct {
        std::string Folder;
        std::vector<std::string> Paths;
    } cases[] = {{"/srv", {}}, {"/srv\r", {"/srv/a"}}, {"/srv", {"/srv/a", "/srv/b\nc"}}};
    for (const auto& test : cases) {
        std::string path = Sumvale::CommandFileTemplate();
        EXPECT_FALSE(Sumvale::WriteCommandFile(path, "Create", test.Folder, test.Paths));
    }
    EXPECT_TRUE(CommandFiles().empty());
}

TEST_F(ContextTest, MainProgramIsStartedBesideTheLibraryWithAnArgumentVector) {
    // The folder ends in a slash, so the program's name is appended as it is. Each argument is an
    // element of its own, so a path with blanks needs no quoting.
    const std::string folder = Sumvale::LibraryFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(Sumvale::MainProgramCommand("/home/u/Sumvale/SumvaleCommandab12CD.tmp"),
              (std::vector<std::string>{folder + "QvSumvale", "/Command",
                                        "/home/u/Sumvale/SumvaleCommandab12CD.tmp"}));
}

} // namespace
