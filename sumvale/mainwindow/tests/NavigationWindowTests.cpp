#include <QTimer>

#include "platform/core/ComError.h"
#include "platform/ui/FormHost.h"
#include "sumvale/mainwindow/tests/MainWindowFixture.h"

namespace Sumvale::test {
namespace {

using platform::ui::vbYes;

// The first line marks the list as that of a split file and names the whole file; the second lists
// its one part. It is written as set.md5 for the Combine road.
const std::string SplitList = "; File that was split by Sumvale: movie.avi\r\n"
                              "d41d8cd98f00b204e9800998ecf8427e *movie.avi.000\r\n";

// What the window shows on arriving at a step.
struct Visit {
    std::string Step;
    std::string Caption;
    bool Bold;
    bool Back;
    bool Next;
    // Comparing all the members lets a whole road be checked as one vector.
    bool operator==(const Visit&) const = default;
};

// The test framework finds this operator through the type's namespace and prints a failed
// comparison with it, so it has to stay beside Visit.
std::ostream& operator<<(std::ostream& out, const Visit& v) {
    return out << "{" << v.Step << ", \"" << v.Caption << "\", bold " << v.Bold << ", back "
               << v.Back << ", next " << v.Next << "}";
}

class NavigationWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        WriteFile("a.txt");
        WriteFile("b.txt");
        WriteFile("list.md5", "d41d8cd98f00b204e9800998ecf8427e *a.txt\r\n");
        WriteFile("set.md5", SplitList);
        // This folder serves the test that enters a folder where a file name is wanted.
        std::filesystem::create_directories(PathOf("dest"));
        ASSERT_TRUE(Start());
        ASSERT_TRUE(Window->SetSourceFolder(mFolder));
    }

    Visit Here() const {
        return {Step(), StepCaption(), Window->lblStep->font().bold(), Window->cmdBack->Enabled(),
                Window->cmdNext->Enabled()};
    }

    // Makes the page complete, as a user would, where its rule wants something.
    void Complete(const std::string& Action) {
        // A page that arrives with a selection is left alone, so that the road is walked with what
        // the window itself chose.
        if (Step() == StepKey::Source && SelectedFiles().empty())
            Window->SetSourceItemSelected(0, true);
        if (Step() == StepKey::SourceTree)
            Window->txtSourceTreeFolder->setText(QString::fromStdString(mFolder));
        // Open needs a checksum file that exists, so the box is always overwritten here. For the
        // other actions a proposed name or folder stays, and only an empty box is filled.
        if (Step() == StepKey::File && Action == ActionKey::Open)
            Window->txtFile->setText(QString::fromStdString(PathOf("list.md5")));
        else if (Step() == StepKey::File && Window->txtFile->text().isEmpty())
            Window->txtFile->setText(QString::fromStdString(PathOf("out.md5")));
    }

    // Chooses the action and presses Next to the progress step, noting each arrival.
    std::vector<Visit> Walk(QRadioButton* Option, const std::string& Action) {
        // The action page is the first visit, so a road has one entry more than there are presses
        // of Next: Open gives action, file and progress, with two presses.
        Option->click();
        std::vector<Visit> visits{Here()};
        // Only the progress step ends the loop, so Complete has to cover whatever a page on the
        // road requires before Next is enabled.
        while (Step() != StepKey::Progress) {
            Complete(Action);
            Press(Window->cmdNext);
            visits.push_back(Here());
        }
        return visits;
    }
};

TEST_F(NavigationWindowTest, EachActionWalksItsRoad) {
    const Visit action{"action", "", false, false, true};
    const Visit progress{"progress", "Processing...", false, false, false};
    const std::string createFile =
        "Select the location of the MD5 file, plus any additional options.";
    struct Case {
        // A pointer to member lets the table name the option button without holding a widget of a
        // particular window.
        QRadioButton* frmMain::*Option;
        const char* Action;
        std::vector<Visit> Road;
        const char* Title;
        const char* Run;
    };
    // Create and Create Tree share the action "create" in the window's state; the title and the
    // name of the run tell them apart.
    const Case cases[] = {
        {&frmMain::optActionCreate,
         "create",
         {action,
          {"source",
           "Select the file(s) that you wish to generate checks for. You may select any type of "
           "file.",
           false, true, false},
          {"file", createFile, false, true, true}, // with the proposed name
          progress},
         "Sumvale - Create",
         "UpdateProgressCreate"},
        {&frmMain::optActionCreateTree,
         "create",
         {action,
          {"sourcetree", "Select base source folder.", false, true, false},
          {"file", createFile, false, true, true},
          progress},
         "Sumvale - Create Tree",
         "UpdateProgressCreateTree"},
        {&frmMain::optActionOpen,
         "open",
         {action,
          {"file", "Select the MD5 file you want to use, plus any additional options.", false, true,
           false},
          progress},
         "Sumvale - Open",
         "UpdateProgressOpen"},
        {&frmMain::optActionSplit,
         "split",
         {action,
          {"source",
           "If you select a single file to split you may change the output split file names.", true,
           true, false},
          {"file", "Select the destination for the split file(s).", false, true, true},
          {"splitsettings", "Select the destination for the split file(s).", false, true, true},
          progress},
         "Sumvale - Split",
         "UpdateProgressSplit"},
        {&frmMain::optActionCombine,
         "combine",
         {action,
          {"source", "Select the file set(s) to combine.", false, true, true},
          {"file", "Select the destination for the combined file(s).", false, true, true},
          progress},
         "Sumvale - Combine",
         "UpdateProgressCombine"},
    };
    // Each run is tested on its own; here a stand-in reports through the window that it ran.
    for (const char* key : {"create", "createtree", "open", "split", "combine"})
        ReplaceRun(key, [key](RunContext&) {
            // The error leaves the run and the window reports it in a message box. Its text
            // carries the run's name, which proves that the right run was started.
            platform::RaiseComError(0x80040001u, "frmMain", RunName(key) + " ran.");
        });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        ClearMessages();
        Boxes.QueueAnswers({vbYes}); // create the destination folder
        // All the cases share one window, so each starts again from the action page, and the
        // messages of the case before are set aside first.
        Window->ActivateStep("action");
        // A unique_ptr has no operator for pointers to members, hence the get().
        EXPECT_EQ(Walk(Window.get()->*c.Option, c.Action), c.Road);
        EXPECT_EQ(Window->windowTitle().toStdString(), c.Title);
        EXPECT_EQ(Window->State().mstrAction, c.Action);
        ASSERT_FALSE(Messages().empty());
        // Only the last message counts, because a question about creating the destination folder
        // may come before it.
        EXPECT_EQ(Messages().back(), "16 " + std::string(c.Run) + " ran.");
        // A run that ends in an error must still leave the window ready for the next one, with the
        // tray icon answering again.
        EXPECT_FALSE(Window->State().Busy);
        EXPECT_TRUE(Window->tryMain().Enabled());
    }
    // The destination folders of Split and Combine were created on the way.
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("Split Files")));
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("Combined Files")));
}

TEST_F(NavigationWindowTest, BackAndTheActionPageKeepTheRoadConsistent) {
    Window->optActionOpen->click();
    Press(Window->cmdNext);
    EXPECT_EQ(Step(), "file");
    // isVisibleTo asks whether the box would show if its page did. The same check therefore also
    // works further down, where another page is in front.
    EXPECT_TRUE(Window->chkIgnoreCache->isVisibleTo(Window->picFile));
    EXPECT_FALSE(Window->cboCompatibleWith->isEnabled());
    EXPECT_EQ(Window->cboCompatibleWith->itemText(0).toStdString(), "Auto-detect");
    Press(Window->cmdBack);
    EXPECT_EQ(Step(), "action");
    EXPECT_EQ(Window->windowTitle().toStdString(), "Sumvale");

    Window->optActionCreateTree->click();
    Press(Window->cmdNext);
    EXPECT_EQ(Step(), "sourcetree");
    // Going back and choosing the other create action must lead to the file list, not to the
    // folder page visited a moment ago.
    Press(Window->cmdBack);
    Window->optActionCreate->click();
    Press(Window->cmdNext);
    EXPECT_EQ(Step(), "source");
    EXPECT_FALSE(Window->chkIgnoreCache->isVisibleTo(Window->picFile));
    EXPECT_TRUE(Window->cboCompatibleWith->isEnabled());
    EXPECT_EQ(Window->cboCompatibleWith->count(), 6);

    // Back to the source page reads the list again: the selection is gone.
    Window->SetSourceItemSelected(1, true);
    Press(Window->cmdNext);
    Window->txtFile->setText(QStringLiteral("name"));
    Press(Window->cmdBack);
    EXPECT_TRUE(SelectedFiles().empty());
    EXPECT_FALSE(Window->cmdNext->Enabled());
    // The action page empties the file box.
    Press(Window->cmdBack);
    EXPECT_TRUE(Window->txtFile->text().isEmpty());
}

TEST_F(NavigationWindowTest, FilePageChecksStopOnThePage) {
    Window->optActionCreate->click();
    Press(Window->cmdNext);
    Window->SetSourceItemSelected(0, true);
    Press(Window->cmdNext);
    // An existing folder is given as the file name, so Next must report it and stay.
    Window->txtFile->setText(QString::fromStdString(PathOf("dest")));
    Press(Window->cmdNext);
    EXPECT_EQ(Step(), "file");
    EXPECT_EQ(Messages(), std::vector<std::string>{"64 " + PathOf("dest") +
                                                   "\r\n\r\nThis is the location of a folder. "
                                                   "Please specify a file name."});
    ClearMessages();
    Window->txtFile->setText(QString::fromStdString(PathOf("noextension")));
    // Answering No to the question about the missing extension keeps the user on the page to
    // correct the name.
    Boxes.QueueAnswers({platform::ui::vbNo});
    Press(Window->cmdNext);
    EXPECT_EQ(Step(), "file");
    ASSERT_EQ(Messages().size(), 1u);
    // The 31 characters are the style, a blank and the first sentence; the rest of the prompt is
    // not compared.
    EXPECT_EQ(Messages()[0].substr(0, 31), "292 No extension was specified.");
}

// Closes the next modal window once it shows, noting its caption and whether the tray icon
// answered clicks meanwhile.
struct ModalCloser {
    std::string Caption;
    // It starts as true, so a false can only come from the callback. Where true is expected, it is
    // the caption that shows the callback ran.
    bool TrayEnabled = true;
    // Make it before the press that opens the modal window, since that press returns only once the
    // window is closed. The callback writes into this object, so it has to live until then.
    explicit ModalCloser(frmMain& Window) {
        WhenModalShows([this, &Window](QWidget* Modal) {
            Caption = Modal->windowTitle().toStdString();
            TrayEnabled = Window.tryMain().Enabled();
            Modal->close();
        });
    }
};

TEST_F(NavigationWindowTest, AboutShowsTheAboutBoxAndStays) {
    Window->optActionAbout->click();
    EXPECT_EQ(Window->cmdNext->Caption(), "&Display...");
    EXPECT_EQ(Window->optActionAbout->text().toStdString(), "Display information &about Sumvale.");
    ModalCloser closer(*Window);
    Press(Window->cmdNext);
    EXPECT_EQ(closer.Caption, "About");
    EXPECT_FALSE(closer.TrayEnabled);
    // About is no step of a road: its box opens over the action page, and the window stays there.
    EXPECT_EQ(Step(), "action");
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Window->tryMain().Enabled());
    Window->optActionCombine->click();
    EXPECT_EQ(Window->cmdNext->Caption(), "Next >");

    // The layout note of the file page leaves the tray icon as it is.
    Window->optActionCreateTree->click();
    Press(Window->cmdNext);
    Window->txtSourceTreeFolder->setText(QString::fromStdString(mFolder));
    Press(Window->cmdNext);
    ModalCloser note(*Window);
    Press(Window->cmdCompatibleWithNote);
    EXPECT_EQ(note.Caption, "Compatible With Note");
    EXPECT_TRUE(note.TrayEnabled);
}

TEST_F(NavigationWindowTest, NextIsNoDefaultWhileABoxTakesEnter) {
    Window->optActionCreate->click();
    Press(Window->cmdNext);
    Window->SetSourceItemSelected(0, true);
    Press(Window->cmdNext);
    // Focus events reach the boxes only in an active window, and the rest of the test depends on
    // them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    auto* site = Window->cmdNext->Site();
    ASSERT_NE(site, nullptr);
    Window->txtFileComment->setFocus();
    // The caption and the default follow the focus, so pending events are handled before either is
    // checked.
    QApplication::processEvents();
    EXPECT_EQ(Window->cmdNext->Caption(), "&Next >");
    EXPECT_FALSE(site->Default());
    // Enter stays in the comment box.
    Window->txtFile->setText(QStringLiteral("x.md5"));
    Window->txtFileComment->setFocus();
    // The file box holds a name, so Next could go on. Staying on the page shows that the comment
    // box kept the Enter key, and the line break below shows where it went.
    QTest::keyClick(Window->txtFileComment, Qt::Key_Return);
    EXPECT_EQ(Step(), "file");
    EXPECT_EQ(Window->txtFileComment->toPlainText().toStdString(), "\n");
    Window->txtFile->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Window->cmdNext->Caption(), "Next >");
    EXPECT_TRUE(site->Default());
    // The blanks around a typed name go when the box is left.
    Window->txtFile->setText(QStringLiteral("  x.md5 "));
    // Moving the focus away is what trims the name; setting the text alone does not count as
    // leaving the box.
    Window->txtFileComment->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Window->txtFile->text().toStdString(), "x.md5");
    EXPECT_TRUE(Window->lblFileCommentUse->isVisibleTo(Window->picFile));

    // The filter box applies its pattern on Enter instead of moving on.
    Press(Window->cmdBack);
    Window->cboSourceFilter->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Window->cmdNext->Caption(), "&Next >");
    Window->cboSourceFilter->setEditText(QStringLiteral("*.TXT"));
    QTest::keyClick(Window->cboSourceFilter, Qt::Key_Return);
    EXPECT_EQ(Step(), "source");
    // The pattern was typed in capitals and still selects both text files, so case does not
    // matter. The two .md5 files stay unselected.
    EXPECT_EQ(SelectedFiles(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(NavigationWindowTest, ARunThatEndsLeadsBackToTheStepBefore) {
    ReplaceRun("split", [](RunContext& context) {
        context.State.Busy = true;
        context.State.mastrNames = {"movie.avi"};
        context.State.mlngCount = 1;
        context.View.SetResultRow(0, {"a.txt", "Complete", "1", "perfect", 0xCD4E00, true});
        context.View.SetCaption(Controls::lblStep, "Complete.");
        // The window arrives at the progress step with Back disabled, so the run has to enable it,
        // or the press below would fail.
        context.View.SetEnabled(Controls::cmdBack, true);
        context.State.Busy = false;
    });
    // Split asks whether to create its destination folder on the way, and the walk needs a Yes to
    // get past that.
    Boxes.QueueAnswers({vbYes});
    Walk(Window->optActionSplit, "split");
    EXPECT_EQ(Window->Result(0).IconKey, "perfect");
    EXPECT_EQ(Window->Result(0).Color, 0xCD4E00);
    EXPECT_TRUE(Window->Result(0).Bold);
    Press(Window->cmdBack);
    // The split settings page brings no caption of its own, so the run's "Complete." still stands.
    // On the way forward it shows the file page's text for the same reason.
    EXPECT_EQ(Here(), (Visit{"splitsettings", "Complete.", false, true, true}));
    // Going back clears the names and the count of the run, so that the next one starts from
    // nothing.
    EXPECT_EQ(Window->State().mlngCount, 0);
    EXPECT_TRUE(Window->State().mastrNames.empty());
    EXPECT_EQ(Window->ResultCount(), 1); // the rows stay until the next run
}

} // namespace
} // namespace Sumvale::test
