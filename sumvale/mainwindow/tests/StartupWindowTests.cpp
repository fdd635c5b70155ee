/*
 * Starts the window with different argument lists and checks the page it stops on, the files
 * selected, the messages shown and the copies launched; further tests cover the stored settings
 * and closing. Arguments reach the window through Start, which a test may call again to begin
 * afresh with the settings the last close wrote. For closing during work, the real run is replaced
 * by a function that marks the window's state busy and tries to close from inside. Such a run
 * finishes within the press of Next, so its results can be read right after.
 */
#include <functional>

#include <QCoreApplication>
#include <QEvent>

#include "filesystem/FileStatus.h"
#include "platform/core/ComError.h"
#include "sumvale/mainwindow/tests/MainWindowFixture.h"
#include "sumvale/model/cache/SmartCache.h"

namespace Sumvale::test {
namespace {

using platform::ui::vbCancel;

class StartupWindowTest : public MainWindowTest {
protected:
    // Start is left to the tests, since the arguments are what they vary.
    void SetUp() override {
        MainWindowTest::SetUp();
        WriteFile("src/a.txt");
        WriteFile("src/b.bin");
        // The hidden file and the folder sub are there to be left out: neither may appear among
        // the selected files.
        WriteFile("src/.hidden");
        WriteFile("src/list.md5", "d41d8cd98f00b204e9800998ecf8427e *a.txt\r\n");
        // The comment line naming movie.avi makes this a split set, which leads to Combine.
        // list.md5 has no such line and leads to Open.
        WriteFile("src/set.md5", "; File that was split by Sumvale: movie.avi\r\n"
                                 "d41d8cd98f00b204e9800998ecf8427e *movie.avi.000\r\n");
        std::filesystem::create_directories(PathOf("src/sub"));
    }
    // Writes the lines Command, Folder and one File per entry, each ended by CR LF, and returns
    // the path to pass after /COMMAND. The folder is src whatever the entries are.
    std::string WriteCommand(const std::string& Command, const std::vector<std::string>& Files) {
        std::string text = "Command " + Command + "\r\nFolder " + PathOf("src") + "\r\n";
        for (const std::string& file : Files)
            text += "File " + file + "\r\n";
        return WriteFile("SumvaleCommand.tmp", text);
    }
    // Starts the Open run as one that stays busy, with a hash in progress, while Work runs.
    void RunBusy(const std::function<void(WindowState&)>& Work) {
        // The window must already stand on the file page of Open, as after a start with list.md5,
        // for Next to reach this run. Busy and the file status are set before Work, which reads
        // the status, and are undone after it, so that the window is idle again when Press
        // returns.
        ReplaceRun("open", [Work](RunContext& context) {
            context.State.Busy = true;
            context.State.mobjFileStatus = std::make_shared<QvFileSystem::FileStatus>();
            Work(context.State);
            context.State.mobjFileStatus.reset();
            context.State.Busy = false;
        });
        Press(Window->cmdNext);
    }
    static bool UserKeyWritten() {
        QvRegistry::Registry registry;
        // With raising turned off, a key that is not there comes back as false and does not end
        // the test with an error.
        registry.Error()->SetRaiseRuntime(false);
        return registry.OpenNamedKey(UserSettingsKey, false);
    }
};

TEST_F(StartupWindowTest, PlainStartShowsTheActionPageOnTheRoot) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(Step(), "action");
    EXPECT_FALSE(Window->cmdNext->Enabled());
    EXPECT_FALSE(Window->cmdBack->Enabled());
    EXPECT_EQ(Window->SourceFolder(), "/");
    // These are the values with no settings stored. The test of the written settings changes the
    // style, the sounds and the cache, and expects its own values at the next start.
    EXPECT_EQ(Window->ButtonStyle(), 4);
    EXPECT_TRUE(Window->Sounds());
    EXPECT_TRUE(Window->UseCache());
    EXPECT_EQ(Window->cboSplitSettingsSize->currentText().toStdString(), "15 MB");
    EXPECT_EQ(Window->cboSplitSettingsPieces->currentText().toStdString(), "10");
    EXPECT_EQ(Window->cboSourceFilter->currentText().toStdString(), "Select None");
    EXPECT_TRUE(Messages().empty());
    // No configuration button without QvCleanup beside the program.
    EXPECT_FALSE(Window->cmdConfiguration->isVisibleTo(Window.get()));
}

TEST_F(StartupWindowTest, SwitchRoutesStopBeforeTheProgressPage) {
    // Lower case here and upper case below: the switch is recognised either way. The prefix and
    // the destination are already filled in although the window stops on the source page.
    ASSERT_TRUE(Start({"/treesplit", PathOf("src")}));
    EXPECT_EQ(Step(), "source");
    EXPECT_EQ(Window->State().mstrAction, "split");
    EXPECT_EQ(SelectedFiles(), (std::vector<std::string>{"a.txt", "b.bin", "list.md5", "set.md5"}));
    // Four files are selected, so the prefix is "*" and not a file's name.
    EXPECT_EQ(Window->txtSplitSettingsPrefix->text().toStdString(), "*");
    EXPECT_TRUE(Window->cmdNext->Enabled());
    EXPECT_EQ(Window->txtFile->text().toStdString(), PathOf("src") + "/Split Files");

    // A folder that cannot be selected: the message, and nothing of the old folder selected.
    ASSERT_TRUE(Start({"/TREESPLIT", PathOf("gone")}));
    EXPECT_EQ(Step(), "source");
    EXPECT_TRUE(SelectedFiles().empty());
    EXPECT_FALSE(Window->cmdNext->Enabled());
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "0 " + PathOf("gone") +
                              "\r\n\r\nThis folder doesn't exist and cannot be selected."});

    ASSERT_TRUE(Start({"/TREECREATE", PathOf("src")}));
    EXPECT_EQ(Step(), "sourcetree");
    EXPECT_EQ(Window->txtSourceTreeFolder->text().toStdString(), PathOf("src"));
    EXPECT_TRUE(Window->optActionCreateTree->isChecked());
}

TEST_F(StartupWindowTest, ChecksumFileOpensOrCombines) {
    ASSERT_TRUE(Start({PathOf("src/list.md5")}));
    EXPECT_EQ(Step(), "file");
    EXPECT_EQ(Window->State().mstrAction, "open");
    EXPECT_EQ(Window->txtFile->text().toStdString(), PathOf("src/list.md5"));
    EXPECT_TRUE(Window->cmdNext->Enabled());

    ASSERT_TRUE(Start({PathOf("src/set.md5")}));
    EXPECT_EQ(Step(), "source");
    EXPECT_EQ(Window->State().mstrAction, "combine");
    EXPECT_EQ(Window->SourceFolder(), PathOf("src"));
    // The split set is listed under the split file's name and chosen; other lists are not.
    EXPECT_EQ(SelectedFiles(), std::vector<std::string>{"movie.avi"});
    // Combine lists just the checksum files, list.md5 and the set; a.txt and b.bin are left out.
    // The item's text is movie.avi, so its tag is what still leads to set.md5.
    EXPECT_EQ(Window->SourceItems().size(), 2u);
    EXPECT_EQ(Window->SourceItems()[1].Tag, "set.md5");
}

TEST_F(StartupWindowTest, CommandFileSelectsFilesAndStartsCopiesForFolders) {
    // One folder and two files. "B.BIN " differs from the real name in case and has a trailing
    // blank, yet has to select b.bin. The folder is not selected but handed to a copy of the
    // program with /TREESPLIT.
    const std::string command =
        WriteCommand("Split", {PathOf("src/sub"), PathOf("src/a.txt"), PathOf("src/B.BIN ")});
    ASSERT_TRUE(Start({"/COMMAND", command}));
    EXPECT_EQ(Step(), "source");
    EXPECT_EQ(SelectedFiles(), (std::vector<std::string>{"a.txt", "b.bin"}));
    EXPECT_EQ(Launched(),
              (std::vector<std::vector<std::string>>{{"/TREESPLIT", PathOf("src/sub")}}));
    EXPECT_EQ(Window->txtSplitSettingsPrefix->text().toStdString(), "*");
    EXPECT_TRUE(Messages().empty());
    // A command file that was carried out is deleted.
    EXPECT_FALSE(std::filesystem::exists(command));
}

TEST_F(StartupWindowTest, CommandFileOfFoldersOnlyClosesWithoutShowing) {
    const std::string command = WriteCommand("Create", {PathOf("src/sub")});
    // Start returns false: the only entry went to a copy, so this window has nothing left to do.
    EXPECT_FALSE(Start({"/COMMAND", command}));
    EXPECT_FALSE(Window->isVisible());
    EXPECT_EQ(Launched(),
              (std::vector<std::vector<std::string>>{{"/TREECREATE", PathOf("src/sub")}}));
    EXPECT_FALSE(std::filesystem::exists(command));
    EXPECT_TRUE(UserKeyWritten()); // the close wrote the settings
}

TEST_F(StartupWindowTest, CommandFileProblemsAreReported) {
    ASSERT_TRUE(Start({"/COMMAND"}));
    EXPECT_EQ(Messages(), std::vector<std::string>{"16 No command file specified."});
    EXPECT_EQ(Step(), "action");

    // Messages add up over several starts in one test, so they are cleared before the next case.
    ClearMessages();
    ASSERT_TRUE(Start({"/COMMAND", PathOf("missing.tmp")}));
    EXPECT_EQ(Messages(), std::vector<std::string>{"16 Command file could not be opened."});

    ClearMessages();
    // A command other than those the window carries out is passed over without a message, and its
    // file stays, unlike after Split and Create.
    const std::string other = WriteCommand("Verify", {PathOf("src/a.txt")});
    ASSERT_TRUE(Start({"/COMMAND", other}));
    EXPECT_EQ(Step(), "action");
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(std::filesystem::exists(other));
}

TEST_F(StartupWindowTest, RefusedDriveChangePutsTheOldDriveBackOnce) {
    ASSERT_TRUE(Start());
    Window->drvSource->addItem(QStringLiteral("/no-such-drive"), QByteArray("/no-such-drive"));
    Window->drvSource->setCurrentIndex(Window->drvSource->count() - 1);
    // Retry asks a second time and Cancel gives up, hence exactly two equal messages. If putting
    // the old drive back raised the question again, a third would be recorded.
    Boxes.QueueAnswers({platform::ui::vbRetry, vbCancel});
    Window->drvSource->Change();
    EXPECT_EQ(Messages(),
              (std::vector<std::string>(
                  2, "21 Drive /no-such-drive is not accessible. Do you want to retry?")));
    EXPECT_EQ(Window->drvSource->Drive(), "/");
    EXPECT_EQ(Window->SourceFolder(), "/");
}

TEST_F(StartupWindowTest, SettingsAreWrittenAtCloseAndReadAtTheNextStart) {
    ASSERT_TRUE(Start());
    Window->SetButtonStyle(2);
    EXPECT_EQ(Window->cmdBack->Style(), 2);
    EXPECT_EQ(Window->cmdConfiguration->Style(), 2);
    // cmdJump and btnAction keep style 3 whatever style is set for the other buttons.
    EXPECT_EQ(Window->cmdJump->Style(), 3);
    EXPECT_EQ(Window->btnAction->Style(), 3);
    // A style out of range throws and leaves the current one, 2, in place.
    EXPECT_THROW(Window->SetButtonStyle(5), platform::ComError);
    EXPECT_EQ(Window->ButtonStyle(), 2);
    Window->SetSounds(false);
    Window->SetUseCache(false);
    EXPECT_TRUE(Window->close());

    ASSERT_TRUE(Start());
    EXPECT_EQ(Window->ButtonStyle(), 2);
    EXPECT_EQ(Window->cmdNext->Style(), 2);
    EXPECT_FALSE(Window->Sounds());
    EXPECT_FALSE(Window->UseCache());
}

TEST_F(StartupWindowTest, CloseIsRefusedWhileARunWorksAndCancelsIt) {
    ASSERT_TRUE(Start({PathOf("src/list.md5")}));
    // Both start with the value the test does not expect, so a run that was never called would
    // fail the checks.
    bool closed = true;
    bool cancelled = false;
    ReplaceRun("open", [&](RunContext& context) {
        context.State.Busy = true;
        context.State.mobjFileStatus = std::make_shared<QvFileSystem::FileStatus>();
        closed = Window->close();
        Press(Window->cmdClose);
        // Read while the status still exists, as the reset on the next step drops it.
        cancelled = context.State.mobjFileStatus->Cancelled();
        context.State.mobjFileStatus.reset();
        context.State.Busy = false;
    });
    Press(Window->cmdNext);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(Window->isVisible());
    EXPECT_TRUE(Window->tryMain().Enabled());

    // Split and Combine: Close sets the cancel flag and disables itself.
    ReplaceRun("split", [&](RunContext& context) {
        context.State.Busy = true;
        Press(Window->cmdClose);
        EXPECT_TRUE(context.State.mblnCancel);
        EXPECT_FALSE(Window->cmdClose->Enabled());
        context.State.Busy = false;
    });
    // With the destination folder in place, no box asks whether to create it, and no answer has to
    // be queued.
    std::filesystem::create_directories(PathOf("src/Split Files"));
    ASSERT_TRUE(Start({"/TREESPLIT", PathOf("src")}));
    // Three presses lead from the source page over the file page and the split settings to the
    // run.
    Press(Window->cmdNext);
    Press(Window->cmdNext);
    Press(Window->cmdNext);
    EXPECT_EQ(Step(), "progress");
}

TEST_F(StartupWindowTest, SaveRequestOfTheSessionWritesTheSettingsAndChangesNothingElse) {
    ASSERT_TRUE(Start({PathOf("src/list.md5")}));
    Window->SetSounds(false);
    // Both start as true, so the run has to turn them to false for the test to pass.
    bool cancelled = true;
    bool closed = true;
    RunBusy([&](WindowState& State) {
        Window->SaveSessionData(); // a checkpoint, or a logout that may yet be cancelled
        // Neither sign of cancelling may be set: saving must leave the work going.
        cancelled = State.mobjFileStatus->Cancelled() || State.mblnCancel;
        closed = Window->close(); // the close rules still hold
    });
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(Window->isVisible());
    EXPECT_TRUE(UserKeyWritten());
    // The cache stays open after the save, whereas a real close releases it, as the quitting test
    // below shows.
    ASSERT_NE(Window->State().mobjSmartCache, nullptr);
    EXPECT_TRUE(Window->State().mobjSmartCache->IsDatabaseOpen());
    // A later close still hides the window to the tray while "Minimize On Close" is set.
    Window->SetMinimizeOnClose(true);
    EXPECT_FALSE(Window->close());
    Window->SetMinimizeOnClose(false);
    EXPECT_TRUE(Window->close());
}

// Keeps the Quit event from Qt itself, which would end every later event loop of the test
// program; the window's own watch, installed after it, sees the event first.
class QuitKeeper : public QObject {
public:
    // Qt calls the filter installed last first, so the keeper has to exist before the window
    // installs its own.
    QuitKeeper() { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // Returning true stops the event here. That holds just for a Quit sent to the application
        // object; other events pass on.
        return Watched == QCoreApplication::instance() && Event->type() == QEvent::Quit;
    }
};

TEST_F(StartupWindowTest, QuittingApplicationCancelsTheRunAndClosesWhateverTheRules) {
    // Declared before Start, which gives the order of filters the keeper depends on.
    QuitKeeper keeper;
    ASSERT_TRUE(Start({PathOf("src/list.md5")}));
    // Together with the busy run, this puts both reasons for refusing a close in force, and the
    // close after Quit must succeed in spite of them.
    Window->SetMinimizeOnClose(true);
    bool cancelled = false;
    bool closed = false;
    RunBusy([&](WindowState& State) {
        QEvent quit(QEvent::Quit); // as the session manager ends the session
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        // Quit alone has to set both cancel marks, so they are read before the close.
        cancelled = State.mobjFileStatus->Cancelled() && State.mblnCancel;
        closed = Window->close(); // as Qt then closes the windows
    });
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(UserKeyWritten());
    // The close inside the run was a full one: the settings are written and the cache is released.
    EXPECT_EQ(Window->State().mobjSmartCache, nullptr);
}

} // namespace
} // namespace Sumvale::test
