// The main window: a wizard of six pages (action, source, tree, file, split settings,
// progress) with Back, Next and Close below them, a tray icon, and the start-up that follows
// the command line. The window only shows and asks: the decisions live in runs/ (the route,
// the settings, the flow's rules), and the runs talk to it through RunView.
//
// The class is split over several files: frmMain.cpp (start-up, closing, settings, the step
// changes and the seam of the runs), one file per page (PageAction.cpp, PageSource.cpp,
// PageSourceTree.cpp, PageFile.cpp, PageSplitSettings.cpp, PageProgress.cpp), RunViewImpl.cpp
// (the view the runs see) and StartupViewImpl.cpp (what the start-up route does to the window).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QWidget>

#include "sumvale/formhelpers/MainWindowServices.h"
#include "sumvale/mainwindow/runs/RunView.h"
#include "sumvale/mainwindow/runs/WindowState.h"
#include "sumvale/mainwindow/runs/flow/Navigation.h"
#include "sumvale/mainwindow/runs/startup/Shutdown.h"
#include "sumvale/mainwindow/runs/startup/StartupFlow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QMenu;
class QTableView;

namespace platform::ui {
class FormHost;
class ImageList;
class ListView;
class StdPicture;
} // namespace platform::ui
namespace QvInterface {
class Button;
class Separator;
} // namespace QvInterface
namespace QvWizard {
class WizardManager;
class WizardManagerControl;
} // namespace QvWizard

namespace Sumvale {

class ControlTable;
class DriveList;
class FolderList;
class ResultsColumns;
class ResultsModel;

class frmMain : public QWidget,
                public MainWindowServices,
                public RunView,
                public StartupView,
                public FilePageAsker {
public:
    frmMain();
    ~frmMain() override;

    // Start-up: settings, command line, cache, window set-up, the route. False when the route
    // closed the window without showing it (the settings are then written already).
    bool Load(const std::vector<std::string>& Arguments);
    // Writes the settings and closes the cache; runs once, at the window's unload.
    void Unload();
    // The desktop's session manager asks for the data to be saved (commitDataRequest), and the
    // application really quits: what each does is in runs/startup/Shutdown.h.
    void SaveSessionData();
    void ApplicationQuitting();

    // --- Settings properties ---
    QvInterface::QvButtonStyleConstants ButtonStyle() override {
        return static_cast<QvInterface::QvButtonStyleConstants>(mState.Settings.ButtonStyle);
    }
    // Applies the style to every button (Flat becomes Slim on all but Back, Next, Close and
    // Configuration); outside 1 to 4 the unexpected error, and nothing changes.
    void SetButtonStyle(std::int32_t Style) override;
    bool Sounds() override { return mState.Settings.Sounds; }
    void SetSounds(bool Value) override { mState.Settings.Sounds = Value; }
    bool UseCache() const override { return mState.Settings.UseCache; }
    void SetUseCache(bool Value) override { mState.Settings.UseCache = Value; }
    SmartCache* PerfectFileCache() override { return mState.mobjSmartCache.get(); }
    void SyncUseCacheSetting(bool Load);

    // The state the runs share, and the wizard.
    WindowState& State() { return mState; }
    QvWizard::WizardManager& wizMain() const;
    // The key of the active step, or empty text.
    std::string ActiveStep() const;

    // The results menu's "M&inimize On Close" (its menu comes with the results menu): while set,
    // a close on the progress page hides the window to the tray instead.
    bool MinimizeOnClose() const { return mMinimizeOnClose; }
    void SetMinimizeOnClose(bool Value) { mMinimizeOnClose = Value; }

    // --- MainWindowServices ---
    QvSystemTray::SystemTray& tryMain() override { return *mTray; }
    QWidget* hWnd() override { return this; }
    std::shared_ptr<platform::ui::StdPicture> Icon() override { return mobjAppIcon; }

    // --- Page routines ---
    void UpdateActionPage();
    void UpdateSourceSelection() override;
    void UpdateFilePage();
    // Next on the tree page, by its folder box; the name the file page proposes.
    void UpdateSourceTree();
    void UpdateDetectName();
    // The output style's options on the file page (the list's Click, PageFile.cpp).
    void cboCompatibleWith_Click();
    void UpdateSplitSettings();
    void UpdateOpenFileNote();
    void GeneralInterfaceClean();
    void ApplySourceFilter();
    // The number of selected items of the source list.
    std::int32_t CountSelectedItems() const;
    // The Next button's handling (also a double click on an action and the start-up routes).
    void cmdNext_Click();
    void cmdClose_Click();

    // --- RunView ---
    void ClearResults() override;
    std::int32_t ResultCount() const override;
    void SetResultRow(std::int32_t Index, const ResultRow& Row) override;
    ResultRow Result(std::int32_t Index) const override;
    void ShowResult(std::int32_t Index) override;
    void SetProgressRange(ProgressBar Bar, std::int32_t Min, std::int32_t Max) override;
    void SetProgressValue(ProgressBar Bar, std::int32_t Value) override;
    std::string Caption(CaptionControl Control) const override;
    void SetCaption(CaptionControl Control, const std::string& Text) override;
    std::string Text(TextControl Control) const override;
    void SetText(TypingControl Control, const std::string& Text) override;
    bool Value(ValueControl Control) const override;
    void SetValue(ValueControl Control, bool Checked) override;
    std::int32_t ListIndex(ListControl Control) const override;
    void SetListIndex(ListControl Control, std::int32_t Index) override;
    bool Enabled(ControlName Control) const override;
    void SetEnabled(ControlName Control, bool Enabled) override;
    bool Visible(ControlName Control) const override;
    void SetVisible(ControlName Control, bool Visible) override;
    void SetFontBold(ControlName Control, bool Bold) override;
    void SetFocus(ControlName Control) override;
    std::string SourceFolder() const override;
    std::vector<SourceItem> SourceItems() const override;
    void DoEvents() override;
    int ShowMessage(const std::string& Prompt, int Style) override;
    int MsgBox(const std::string& Prompt, int Style) override;
    std::string BrowseForFolder(const std::string& Title, bool FileSystemOnly) override;
    std::string ShowFileDialog(const FileDialogRequest& Request) override;
    bool TrayEnabled() const override;
    void SetTrayEnabled(bool Enabled) override;
    void Beep() override;
    SaveNameReply AskSaveName(const SaveNameRequest& Request) override;
    void ShowResultSource(std::shared_ptr<const ResultSource> Source) override;
    void ResultSourceChanged(std::int32_t First, std::int32_t Last) override;
    void ShowCheckComplete(const VerificationCounts& Counts) override;
    MoveListChoice ShowMoveList(const MoveListRequest& Request) override;

    // --- The results of a verification (ResultsActions.cpp) ---
    // btnAction: the results menu mnuContextOpenAction below the button.
    void btnAction_Click();
    // The results menu, built on first use; its entries' Click run the operations.
    QMenu* mnuContextOpenAction();
    // cboProgressFilter's Click: the list rebuilt under the chosen entry.
    void cboProgressFilter_Click();

    // --- StartupView ---
    void ChooseAction(ActionChoice Action) override;
    void PressNext() override { cmdNext_Click(); }
    void ActivateStep(std::string_view Step) override;
    void SetTreeFolderText(const std::string& Folder) override;
    void SetFileText(const std::string& Path) override;
    bool SetSourceFolder(const std::string& Folder) override;
    void ChooseSourceFilterEntry(int Index) override;
    std::vector<std::string> SourceItemTexts() const override;
    void SetSourceItemSelected(int Index, bool Selected) override;
    int StartupMessage(const std::string& Prompt, int Style) override;
    bool LaunchNewInstance(const std::vector<std::string>& Arguments) override;

    // Replaces the window's open and save dialog (tests); an empty function shows the real one.
    static void SetFileDialogService(std::function<std::string(const FileDialogRequest&)> Show);

    // Reports an error that reached an event handler: the unexpected error and the like.
    void ReportError(const std::exception& Error);
    // Runs a handler; an error it raises is reported and goes no further. Nothing runs once the
    // window is being destroyed.
    void Guarded(const std::function<void()>& Handler);

    // --- Controls, by their names ---
    // Bottom row
    QLabel* lblStep = nullptr;
    QComboBox* cboProgressFilter = nullptr;
    QvInterface::Button* btnAction = nullptr;
    QvInterface::Button* cmdConfiguration = nullptr;
    QvInterface::Button* cmdBack = nullptr;
    QvInterface::Button* cmdNext = nullptr;
    QvInterface::Button* cmdClose = nullptr;
    QvInterface::Separator* sepMain = nullptr;
    // Pages
    QWidget* picAction = nullptr;
    QWidget* picSource = nullptr;
    QWidget* picSourceTree = nullptr;
    QWidget* picFile = nullptr;
    QWidget* picSplitSettings = nullptr;
    QWidget* picProgress = nullptr;
    // Action page
    QRadioButton* optActionCreate = nullptr;
    QRadioButton* optActionCreateTree = nullptr;
    QRadioButton* optActionOpen = nullptr;
    QRadioButton* optActionSplit = nullptr;
    QRadioButton* optActionCombine = nullptr;
    QRadioButton* optActionAbout = nullptr;
    QLabel* imgActionCreate = nullptr;
    QLabel* imgActionCreateTree = nullptr;
    QLabel* imgActionOpen = nullptr;
    QLabel* imgActionSplit = nullptr;
    QLabel* imgActionCombine = nullptr;
    QLabel* imgActionAbout = nullptr;
    QLabel* imgActionCreateTree16x16 = nullptr;
    // Source page
    QLabel* lblSourceCaption = nullptr;
    DriveList* drvSource = nullptr;
    QvInterface::Button* cmdJump = nullptr;
    FolderList* dirSource = nullptr;
    platform::ui::ListView* lvwSource = nullptr;
    QLabel* lblSourceFilterCaption = nullptr;
    QComboBox* cboSourceFilter = nullptr;
    // Tree page
    QLineEdit* txtSourceTreeFolder = nullptr;
    QvInterface::Button* cmdSourceTreeFolderBrowse = nullptr;
    QComboBox* cboSourceTreeFilter = nullptr;
    QCheckBox* chkHiddenSubfolders = nullptr;
    QCheckBox* chkSourceTreeExclude = nullptr;
    QLineEdit* txtSourceTreeExclude = nullptr;
    // File page
    QLabel* lblFileCaption = nullptr;
    QLineEdit* txtFile = nullptr;
    QvInterface::Button* cmdFileBrowse = nullptr;
    QLabel* lblFileNote = nullptr;
    QLabel* lblCompatibleWith = nullptr;
    QComboBox* cboCompatibleWith = nullptr;
    QvInterface::Button* cmdCompatibleWithNote = nullptr;
    QLabel* lblFileCommentCaption = nullptr;
    QLabel* lblFileCommentUse = nullptr;
    QPlainTextEdit* txtFileComment = nullptr;
    QCheckBox* chkFileInformation = nullptr;
    QCheckBox* chkSpecifyBasePath = nullptr;
    QCheckBox* chkGenerateBatchFiles = nullptr;
    QCheckBox* chkIgnoreCache = nullptr;
    // Split-settings page
    QLineEdit* txtSplitSettingsPrefix = nullptr;
    QRadioButton* optSplitSettingsSize = nullptr;
    QComboBox* cboSplitSettingsSize = nullptr;
    QLabel* lblSplitSettingsSizeTrailing = nullptr;
    QRadioButton* optSplitSettingsPieces = nullptr;
    QComboBox* cboSplitSettingsPieces = nullptr;
    // Progress page
    QTableView* lvwProgress = nullptr;
    QProgressBar* pbrProgressCurrent = nullptr;
    QProgressBar* pbrProgressAll = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The pages' place and size, in twips: all six lie at one place.
    static constexpr int PageWidth = 8655;
    static constexpr int PageHeight = 4215;

    // Window building, one routine per part of the window.
    void BuildBottomRow();
    void BuildActionPage();
    void BuildSourcePage();
    void BuildSourceTreePage();
    void BuildFilePage();
    void BuildSplitSettingsPage();
    void BuildProgressPage();
    QvInterface::Button* AddButton(QWidget* Parent, const char* Name, const char* Caption, int Left,
                                   int Top, int Width, int Height);
    QWidget* NewPage(const char* Name);
    QLabel* AddLabel(QWidget* Parent, const char* Name, const char* Caption, int Left, int Top);
    QLineEdit* AddLineEdit(QWidget* Parent, const char* Name, const char* AccessibleName, int Left,
                           int Top, int Width, int Height);
    QComboBox* AddComboBox(QWidget* Parent, const char* Name, const char* AccessibleName,
                           bool Editable, int Left, int Top, int Width, int Height);
    QCheckBox* AddCheckBox(QWidget* Parent, const char* Name, const char* Caption, int Left,
                           int Top, int Width, int Height);
    void FillLists();
    void LoadResultImages();
    void ReplaceProgramPlaceholders();
    bool FilterEvent(QObject* Watched, QEvent* Event);
    void ConnectEvents();

    // Step changes.
    void wizMain_Activated(const std::string& Key);
    void wizMain_Deactivated(const std::string& Key);
    void ActivateActionStep();
    void ActivateSourceStep();
    void ActivateFileStep();
    void ActivateProgressStep();
    // Next on the action page; false when the handling ends there (About).
    bool PrepareRoad();
    // The action page's option of each action.
    std::array<std::pair<ActionChoice, QRadioButton*>, 6> ActionOptions() const;
    ActionChoice ChosenAction() const;
    void SetStepCaption(const StepCaptionText& Caption);
    void SetWindowIcon(const std::shared_ptr<platform::ui::StdPicture>& Picture);
    void SetNextTakesEnter(bool TakesEnter);

    // Source page handlers.
    void drvSource_Change();
    void dirSource_Change();
    void cmdJump_Click();
    void ShowFileSelectionMenu(const QPoint& Position);
    // Selects the source list's items as given (item i at i - 1), then UpdateSourceSelection.
    void SetSourceSelection(const std::vector<bool>& Selected);
    void cmdFileBrowse_Click();
    // The file page's note takes the lines its text needs; the controls below it move down.
    void FitFileNote();
    // A label set by a run sizes to its new text (the file page's note as above).
    void FitLabelToText(QLabel* Label);

    // Closing.
    bool QueryUnload();

    // The widgets of the controls the runs reach, found once when the window is made.
    std::unique_ptr<ControlTable> mControls;

    WindowState mState;
    Shutdown mShutdown{mState};
    std::unique_ptr<platform::ui::FormHost> mHost;
    QvWizard::WizardManagerControl* mWizardControl = nullptr;
    QvSystemTray::SystemTray* mTray = nullptr;
    std::shared_ptr<platform::ui::StdPicture> mobjAppIcon;
    std::shared_ptr<platform::ui::ImageList> imlSource;
    std::vector<QvInterface::Button*> mButtons; // in the window's control order
    std::string mDialogFolder;                  // where dlgDestination starts
    std::string mDialogFileName;                // the name it last held
    bool mMinimizeOnClose = false;
    bool mSplitReadBackFilled = false; // the split-settings page's size read-back, once filled
    bool mDestroying = false;
    // Progress bar values not shown yet (pbrProgressCurrent, pbrProgressAll). They are shown,
    // with the rows a run changed, when messages pass at the interval, when the run ends, and
    // before any box or dialog of the view opens, so that the bars and rows of a run's closing
    // message or summary stand where the run left them.
    std::optional<std::int32_t> mPendingProgress[2];
    void ApplyProgress();
    // When DoEvents last showed the run's changes and how often it does at most, and when it
    // last served waiting messages (input, accessibility requests) and how often it does at most.
    static constexpr std::chrono::milliseconds MessagePassInterval{40};
    static constexpr std::chrono::milliseconds QuickPassInterval{2};
    // While input or requests keep coming, the spans in which DoEvents serves what comes, and
    // how long it serves them at most before the run goes on.
    static constexpr std::chrono::milliseconds ConversationGap{1};
    static constexpr std::chrono::milliseconds ConversationBudget{20};
    std::chrono::steady_clock::time_point mLastMessagePass;
    std::chrono::steady_clock::time_point mLastQuickPass;
    std::map<std::string, std::shared_ptr<platform::ui::StdPicture>> mActionPictures;
    ResultsModel* mResults = nullptr; // lvwProgress's rows
    ResultsColumns* mResultsColumns = nullptr;
    QMenu* mResultsMenu = nullptr;
};

} // namespace Sumvale
