// The main window's core: building, start-up, the settings, the step changes, the seam of the
// runs, and closing.
#include "sumvale/mainwindow/frmMain.h"

#include <string_view>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSessionManager>

#include "filesystem/FileStatus.h"
#include "filesystem/FileSystemFunctions.h"
#include "interface/Button.h"
#include "interface/Separator.h"
#include "platform/core/ComError.h"
#include "platform/core/MessageBoxCodes.h"
#include "platform/ui/FormHost.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Twips.h"
#include "sumvale/formhelpers/HoverColours.h"
#include "sumvale/formhelpers/Messages.h"
#include "sumvale/formhelpers/Pictures.h"
#include "sumvale/formhelpers/TrayClicks.h"
#include "sumvale/formhelpers/WindowPlacement.h"
#include "sumvale/mainwindow/ControlRoom.h"
#include "sumvale/mainwindow/ControlTable.h"
#include "sumvale/mainwindow/KeyedWidgets.h"
#include "sumvale/mainwindow/MainTray.h"
#include "sumvale/mainwindow/OwnedDialogs.h"
#include "sumvale/mainwindow/ResultsModel.h"
#include "sumvale/mainwindow/SourceLists.h"
#include "sumvale/mainwindow/runs/Runs.h"
#include "sumvale/mainwindow/runs/WindowErrors.h"
#include "sumvale/mainwindow/runs/WizardKeys.h"
#include "sumvale/mainwindow/runs/flow/SourceSelection.h"
#include "sumvale/mainwindow/runs/splitcombine/SplitSizes.h"
#include "sumvale/mainwindow/runs/startup/StartupCache.h"
#include "sumvale/mainwindow/runs/startup/StartupRoute.h"
#include "sumvale/mainwindow/runs/verification/ResultsFilter.h"
#include "sumvale/model/cache/SmartCache.h"
#include "sumvale/model/program/ModelMessages.h"
#include "sumvale/model/program/ProgramFiles.h"
#include "sumvale/model/program/ProgramInfo.h"
#include "systemtray/SystemTray.h"
#include "wizard/WizardItem.h"
#include "wizard/WizardItems.h"
#include "wizard/WizardManager.h"
#include "wizard/WizardManagerControl.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

using platform::ui::TwipsToPixels;

namespace {

// Client area of the window, in twips.
constexpr int FormWidth = 8655;
// Of these 5130 twips the pages take the upper 4215. The strip below holds the separator at 4260,
// the step caption from 4380 to 4995 and the buttons from 4410 to 4785. The width equals
// PageWidth, so a page spans the whole window.
constexpr int FormHeight = 5130;

// Tells the window when the application is asked to quit (by the session manager ending the
// session), before Qt asks the windows to close.
class QuitRequestWatch : public QObject {
public:
    // Being a child of the window, the watch goes when the window goes, and Qt then drops the
    // filter from the application by itself.
    QuitRequestWatch(QObject* Parent, std::function<void()> Quitting)
        : QObject(Parent), mQuitting(std::move(Quitting)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    // A filter on the application object sees the events of other objects too, hence the test of
    // Watched before the type counts. The answer is false even for Quit: the callback only gets
    // its turn first, and Qt goes on with quitting as usual.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched == QCoreApplication::instance() && Event->type() == QEvent::Quit)
            mQuitting();
        return false;
    }

private:
    std::function<void()> mQuitting;
};

} // namespace

// The order matters. The host comes first because AddButton and the controls below register with
// it; the control table comes after the build routines, since the widget members are null until
// then; ConnectEvents needs the buttons, the wizard and the tray to exist. The wizard and tray
// controls are hidden because they serve only as components.
frmMain::frmMain() {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromUtf8(ProgramTitle));
    setFont(platform::ui::DesignFont("Tahoma", 8.25));
    // At 15 twips a pixel, 8655 by 5130 twips make 577 by 342 pixels.
    setFixedSize(TwipsToPixels(FormWidth), TwipsToPixels(FormHeight));
    // CustomizeWindowHint switches off the default title bar set, so just the hints named here
    // remain. The minimize box is put in later, by AddMinimizeBox in Load.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
    mHost = std::make_unique<platform::ui::FormHost>(this);

    BuildActionPage();
    BuildSourcePage();
    BuildSourceTreePage();
    BuildFilePage();
    BuildSplitSettingsPage();
    BuildProgressPage();
    BuildBottomRow();
    mControls = std::make_unique<ControlTable>(*this);

    mWizardControl = new QvWizard::WizardManagerControl(this);
    mHost->Add(*mWizardControl, "wizMain");
    mWizardControl->InitNew();
    mWizardControl->hide();
    mTray = new QvSystemTray::SystemTray(this);
    mHost->Add(*mTray, "tryMain");
    mTray->InitNew();
    mTray->hide();
    new MainTray(*this);
    ConnectEvents();
    SetMainWindow(this);
}

frmMain::~frmMain() {
    // From here on the window is no longer whole: a control that its teardown still moves (a
    // focus leaving a box) reaches no handler.
    mDestroying = true;
    // Both registrations live outside the window, the message handler made by Load and the main
    // window pointer by the constructor, so they have to be taken back here.
    SetModelMessageHandler({});
    SetMainWindow(nullptr);
}

// Every button of the window should be made here: the entry in mButtons is what lets
// SetButtonStyle reach it, and the host entry is what SiteOf looks up for visibility and the
// default button. The host gets the control before InitNew, the same order as for the separator,
// the wizard and the tray.
QvInterface::Button* frmMain::AddButton(QWidget* Parent, const char* Name, const char* Caption,
                                        int Left, int Top, int Width, int Height) {
    auto* button = new QvInterface::Button(Parent);
    button->setObjectName(QString::fromUtf8(Name));
    mHost->Add(*button, Name);
    button->InitNew();
    button->SetCaption(Caption);
    button->setGeometry(TwipsToPixels(Left), TwipsToPixels(Top), TwipsToPixels(Width),
                        TwipsToPixels(Height));
    button->MouseEnter.Connect([button] { ApplyHoverColour(*button); });
    button->MouseExit.Connect([button] { ClearHoverColour(*button); });
    mButtons.push_back(button);
    return button;
}

// The pages lie on top of each other at the window's top left corner and start hidden.
// wizMain_Activated shows the page of a step and wizMain_Deactivated hides it again, which keeps a
// single page in view.
QWidget* frmMain::NewPage(const char* Name) {
    auto* page = new QWidget(this);
    page->setObjectName(QString::fromUtf8(Name));
    page->setGeometry(0, 0, TwipsToPixels(PageWidth), TwipsToPixels(PageHeight));
    page->hide();
    return page;
}

// Only the place is set. Qt fits a widget without a size of its own to its contents when it is
// shown, so a caption that must wrap within a given width needs its geometry from the caller, as
// lblStep has.
QLabel* frmMain::AddLabel(QWidget* Parent, const char* Name, const char* Caption, int Left,
                          int Top) {
    auto* label = new QLabel(QString::fromUtf8(Caption), Parent);
    label->setObjectName(QString::fromUtf8(Name));
    label->move(TwipsToPixels(Left), TwipsToPixels(Top));
    return label;
}

// An edit box carries no caption, so the accessible name is what a screen reader can announce for
// it.
QLineEdit* frmMain::AddLineEdit(QWidget* Parent, const char* Name, const char* AccessibleName,
                                int Left, int Top, int Width, int Height) {
    auto* edit = new QLineEdit(Parent);
    edit->setObjectName(QString::fromUtf8(Name));
    edit->setAccessibleName(QString::fromUtf8(AccessibleName));
    edit->setGeometry(TwipsToPixels(Left), TwipsToPixels(Top), TwipsToPixels(Width),
                      TwipsToPixels(Height));
    return edit;
}

QComboBox* frmMain::AddComboBox(QWidget* Parent, const char* Name, const char* AccessibleName,
                                bool Editable, int Left, int Top, int Width, int Height) {
    auto* combo = new QComboBox(Parent);
    combo->setObjectName(QString::fromUtf8(Name));
    combo->setAccessibleName(QString::fromUtf8(AccessibleName));
    combo->setEditable(Editable);
    // By default Qt appends the text typed in an editable box to its list when Enter is pressed;
    // NoInsert keeps the list to the entries the program gave it.
    if (Editable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setGeometry(TwipsToPixels(Left), TwipsToPixels(Top), TwipsToPixels(Width),
                       TwipsToPixels(Height));
    return combo;
}

QCheckBox* frmMain::AddCheckBox(QWidget* Parent, const char* Name, const char* Caption, int Left,
                                int Top, int Width, int Height) {
    auto* box = new QCheckBox(QString::fromUtf8(Caption), Parent);
    box->setObjectName(QString::fromUtf8(Name));
    box->setGeometry(TwipsToPixels(Left), TwipsToPixels(Top), TwipsToPixels(Width),
                     TwipsToPixels(Height));
    return box;
}

void frmMain::FillLists() {
    for (const std::string& view : ResultsFilterEntries())
        cboProgressFilter->addItem(QString::fromStdString(view));
    cboProgressFilter->setCurrentIndex(0);
    // Its entries are wider here than designed; it grows towards the step caption, whose texts
    // on the progress page are short.
    GrowLeftToText(cboProgressFilter);
    LoadResultImages();
    for (const std::string& entry : SourceFilterEntries())
        cboSourceFilter->addItem(QString::fromStdString(entry));
    ChooseSourceFilterEntry(0);
    for (int pieces = 1; pieces <= 500; ++pieces)
        cboSplitSettingsPieces->addItem(QString::number(pieces));
    // The entries begin at 1, so index 9 is the entry "10".
    cboSplitSettingsPieces->setCurrentIndex(9);
    // The size texts use the decimal sign of the user's locale, for example a comma where one and
    // a half is written 1,5. It is handed on as a single char, so a sign of more than one QChar is
    // replaced by a point.
    const QString decimal = QLocale().decimalPoint();
    for (const SplitSizeEntry& entry :
         SplitSizeEntries(decimal.size() == 1 ? decimal.at(0).toLatin1() : '.'))
        cboSplitSettingsSize->addItem(QString::fromStdString(entry.Text));
    cboSplitSettingsSize->setCurrentIndex(3);
    cboSourceTreeFilter->addItems({QStringLiteral("*"), QStringLiteral("*.MP3")});
    cboSourceTreeFilter->setCurrentIndex(0);
}

// Exceptions must not travel through Qt's event delivery, so they end here in a message box. The
// event then counts as handled, and the watched widget does not get it after a half-done reaction.
bool frmMain::eventFilter(QObject* Watched, QEvent* Event) {
    try {
        return FilterEvent(Watched, Event) || QWidget::eventFilter(Watched, Event);
    } catch (const std::exception& error) {
        ReportError(error);
        return true;
    }
}

// Answers true only where the event is fully dealt with here. The focus cases merely react and
// fall through to false, because the widget still needs its own focus handling.
bool frmMain::FilterEvent(QObject* Watched, QEvent* Event) {
    const QEvent::Type type = Event->type();
    // A picture of the action page chooses its option.
    if (type == QEvent::MouseButtonRelease) {
        const std::pair<QLabel*, QRadioButton*> pictures[] = {
            {imgActionCreate, optActionCreate},   {imgActionCreateTree, optActionCreateTree},
            {imgActionOpen, optActionOpen},       {imgActionSplit, optActionSplit},
            {imgActionCombine, optActionCombine}, {imgActionAbout, optActionAbout}};
        for (auto [picture, option] : pictures) {
            if (Watched == picture) {
                // Checking the option selects the action; moving the focus too lets the keyboard
                // carry on from the option whose picture was clicked.
                option->setChecked(true);
                option->setFocus();
                return true;
            }
        }
    }
    // A double click on an action is a click on Next.
    if (type == QEvent::MouseButtonDblClick && qobject_cast<QRadioButton*>(Watched) &&
        static_cast<QWidget*>(Watched)->parentWidget() == picAction) {
        // The option is checked before Next runs, so that the step follows the action that was
        // double-clicked. Next is called without Guarded here because eventFilter already reports
        // what it throws.
        static_cast<QRadioButton*>(Watched)->setChecked(true);
        cmdNext_Click();
        return true;
    }
    // These controls use Enter themselves, so Next must stop being the default button while one of
    // them has the focus. An editable combo box and its inner line edit are separate objects that
    // can each receive the events, hence both are tested.
    const bool takesEnter = Watched == txtFileComment || Watched == dirSource ||
                            Watched == cboSourceFilter || Watched == cboSourceFilter->lineEdit();
    if (takesEnter && (type == QEvent::FocusIn || type == QEvent::FocusOut))
        SetNextTakesEnter(type == QEvent::FocusOut);
    if (type == QEvent::KeyPress &&
        (Watched == cboSourceFilter || Watched == cboSourceFilter->lineEdit())) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        // Return is the main key and Enter the one on the keypad. Consuming the key keeps the
        // combo box from handling it a second time.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ApplySourceFilter();
            return true;
        }
    }
    // The completion list taking the focus for a moment is no leaving: a blank just typed stays.
    if (Watched == txtFile && type == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(Event)->reason() != Qt::PopupFocusReason) {
        const QString trimmed = txtFile->text().trimmed();
        // Setting the text resets the cursor and the undo history, so it is done only when there
        // were blanks to remove.
        if (trimmed != txtFile->text())
            txtFile->setText(trimmed);
    }
    return false;
}

// Caption and default state change together and must not be set apart. BuildBottomRow starts the
// button in the same state as a call with true: plain caption, default on.
void frmMain::SetNextTakesEnter(bool TakesEnter) {
    cmdNext->SetCaption(TakesEnter ? NextCaptionPlain : NextCaptionAccessKey);
    mHost->SiteOf(*cmdNext)->SetDefault(TakesEnter);
}

// The four button places are 1200 twips apart: 3840, 5040, 6240 and 7440. The action and
// configuration buttons share the first, so they must not be visible together. The filter box ends
// at 2280 + 1455 = 3735, exactly where the step caption ends (120 + 3615), and so covers the
// caption's right part while it is shown.
void frmMain::BuildBottomRow() {
    sepMain = new QvInterface::Separator(this);
    sepMain->setObjectName(QStringLiteral("sepMain"));
    mHost->Add(*sepMain, "sepMain");
    sepMain->InitNew();
    sepMain->setGeometry(TwipsToPixels(120), TwipsToPixels(4260), TwipsToPixels(8415),
                         TwipsToPixels(30));
    lblStep = new QLabel(QStringLiteral("(Step)"), this);
    lblStep->setObjectName(QStringLiteral("lblStep"));
    lblStep->setAccessibleDescription(QStringLiteral("Step"));
    lblStep->setWordWrap(true);
    lblStep->setGeometry(TwipsToPixels(120), TwipsToPixels(4380), TwipsToPixels(3615),
                         TwipsToPixels(615));
    cboProgressFilter = new QComboBox(this);
    cboProgressFilter->setObjectName(QStringLiteral("cboProgressFilter"));
    cboProgressFilter->setAccessibleName(QStringLiteral("View"));
    cboProgressFilter->setGeometry(TwipsToPixels(2280), TwipsToPixels(4440), TwipsToPixels(1455),
                                   TwipsToPixels(315));
    cboProgressFilter->hide();
    btnAction = AddButton(this, "btnAction", "&Action...", 3840, 4410, 1095, 375);
    mHost->SiteOf(*btnAction)->SetVisible(false);
    cmdConfiguration =
        AddButton(this, "cmdConfiguration", "Con&figuration...", 3840, 4410, 1095, 375);
    // Only on the action page, where the step caption beside it is empty.
    GrowLeftToText(cmdConfiguration);
    cmdBack = AddButton(this, "cmdBack", "< &Back", 5040, 4410, 1095, 375);
    cmdNext = AddButton(this, "cmdNext", NextCaptionPlain, 6240, 4410, 1095, 375);
    cmdClose = AddButton(this, "cmdClose", "Close", 7440, 4410, 1095, 375);
    mHost->SiteOf(*cmdNext)->SetDefault(true);
}

void frmMain::ConnectEvents() {
    // The wizard's handlers are connected without Guarded: an error in a step change is left to
    // whoever caused the change, such as the guarded click on Back or Next.
    auto& wizard = wizMain();
    wizard.Activated.Connect([this](const auto& item) { wizMain_Activated(item->Key()); });
    wizard.Deactivated.Connect([this](const auto& item) { wizMain_Deactivated(item->Key()); });
    cmdBack->Click.Connect([this] { Guarded([this] { wizMain().MoveBack(); }); });
    cmdNext->Click.Connect([this] { Guarded([this] { cmdNext_Click(); }); });
    cmdClose->Click.Connect([this] { Guarded([this] { cmdClose_Click(); }); });
    cmdConfiguration->Click.Connect(
        [this] { Guarded([this] { ShowConfigurationDialog(*this); }); });
    btnAction->Click.Connect([this] { Guarded([this] { btnAction_Click(); }); });
    // Qt raises activated for a choice by the user and not for setCurrentIndex, so the
    // preselection in FillLists does not rebuild the results.
    connect(cboProgressFilter, &QComboBox::activated, this,
            [this] { Guarded([this] { cboProgressFilter_Click(); }); });
    cmdCompatibleWithNote->Click.Connect(
        [this] { Guarded([this] { ShowCompatibleWithNote(*this); }); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { SaveSessionData(); });
    new QuitRequestWatch(this, [this] { ApplicationQuitting(); });
    // The event loop ended without the window closing: the settings and the cache still go out.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        // An ordinary close has already run Unload in closeEvent before the application quits, and
        // the quit watch may have reported the quitting too. Shutdown therefore has to bear
        // repeated calls of both.
        ApplicationQuitting();
        Unload();
    });
}

QvWizard::WizardManager& frmMain::wizMain() const {
    return *mWizardControl->Manager();
}

std::string frmMain::ActiveStep() const {
    auto active = wizMain().Active();
    return active ? active->Key() : std::string();
}

// --- Start-up ---

bool frmMain::Load(const std::vector<std::string>& Arguments) {
    SyncUseCacheSetting(true);
    mobjAppIcon = platform::ui::StdPicture::FromIcon(MainIcon(), {32, 32});
    setWindowIcon(MainIcon());
    // The route is decided from the arguments now but followed only at the end of Load, when the
    // wizard steps, the lists and the settings it works on are in place.
    StartupRoute route = DecideStartupRoute(Arguments);
    if (!route.Message.empty())
        StartupMessage(route.Message, platform::vbCritical | platform::vbOKOnly);
    // The root of the drive that holds the program; its change handling makes it the dialog's
    // starting folder too.
    SetSourceFolder("/");
    // Set before the cache is opened, so that a message the model raises from then on has
    // somewhere to go.
    SetModelMessageHandler(
        [](const std::string& prompt, int style) { return Sumvale::ShowMessage(prompt, style); });
    // The cache object stays in the state even when opening fails; the user is told and the start
    // goes on.
    mState.mobjSmartCache = std::make_shared<SmartCache>();
    if (!OpenStartupCache(*mState.mobjSmartCache))
        StartupMessage(CacheFailedMessage, platform::vbCritical | platform::vbOKOnly);
    mTray->SetToolTipText(ProgramTitle);
    AddMinimizeBox(this);
    EnableAutoComplete(txtFile, true);
    EnableAutoComplete(txtSourceTreeFolder, true);
    if (!CenterInWorkArea(this)) {
        // Centres on the whole primary screen instead. A window of 577 by 342 on a screen of 1920
        // by 1080 goes to 671, 369, the halves being dropped.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    }
    ReplaceProgramPlaceholders();
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    // The steps must be registered before one is activated. The activation below already reaches
    // wizMain_Activated, since the constructor connected it.
    for (std::string_view key : StepKeys)
        wizMain().WizardItems()->Add(platform::Variant(std::string(key)), true);
    wizMain().WizardItems()->Item(platform::Variant(std::string(StepKey::Action)))->Activate();
    FillLists();
    // Called by hand because the folder stays the same, so no Change would come, while the filter
    // list has only now received its entries.
    dirSource_Change();
    LoadUserSettings(mState.Settings.ButtonStyle, mState.Settings.Sounds);
    SetButtonStyle(mState.Settings.ButtonStyle);
    bool show = true;
    Guarded([&] { show = FollowStartupRoute(route, *this); }); // a failure still shows the window
    if (show)
        return true;
    // A window that was never shown gets no close event, so the settings and the cache are
    // finished here.
    Unload();
    return false;
}

// --- Settings ---

void frmMain::SetButtonStyle(std::int32_t Style) {
    // Worked out before any button is touched: an error raised for a bad style leaves the buttons
    // and the stored setting as they were.
    const auto mapped = static_cast<QvInterface::QvButtonStyleConstants>(MappedButtonStyle(Style));
    for (QvInterface::Button* button : mButtons)
        button->SetStyle(mapped);
    // These four are in mButtons as well and have just received the mapped style; this second pass
    // gives them the style as chosen, so it must come after the first.
    for (QvInterface::Button* button : {cmdConfiguration, cmdBack, cmdNext, cmdClose})
        button->SetStyle(static_cast<QvInterface::QvButtonStyleConstants>(Style));
    mState.Settings.ButtonStyle = Style;
}

void frmMain::SyncUseCacheSetting(bool Load) {
    Sumvale::SyncUseCacheSetting(mState.Settings, Load);
}

// --- Step changes ---

void frmMain::wizMain_Activated(const std::string& Key) {
    // The step before may have left the caption bold, and SetStepCaption changes nothing for a
    // caption that is not to be set, so the weight is reset first.
    QFont normal = lblStep->font();
    normal.setBold(false);
    lblStep->setFont(normal);
    const StepButtons buttons =
        ButtonsOnEntering(Key, FileSystemFunctions::FileExists(ProgramFolder() + "QvCleanup"));
    mHost->SiteOf(*cmdConfiguration)->SetVisible(buttons.ConfigurationVisible);
    // The general button states are set before the page's own routine runs, which lets that
    // routine change them afterwards.
    cmdBack->SetEnabled(buttons.BackEnabled);
    cmdNext->SetEnabled(buttons.NextEnabled);
    if (Key == StepKey::Action) {
        ActivateActionStep();
    } else if (Key == StepKey::SourceTree) {
        UpdateSourceTree();
        SetStepCaption(StepCaption(Key, mState.mstrAction));
        picSourceTree->show();
        txtSourceTreeFolder->setFocus();
    } else if (Key == StepKey::Source) {
        ActivateSourceStep();
    } else if (Key == StepKey::File) {
        ActivateFileStep();
    } else if (Key == StepKey::SplitSettings) {
        picSplitSettings->show();
        UpdateSplitSettings();
        // A read-only prefix takes no typing, so the focus starts on the size box instead.
        if (txtSplitSettingsPrefix->isReadOnly())
            cboSplitSettingsSize->setFocus();
        else
            txtSplitSettingsPrefix->setFocus();
    } else if (Key == StepKey::Progress) {
        ActivateProgressStep();
    } else {
        RaiseUnexpected();
    }
}

void frmMain::wizMain_Deactivated(const std::string& Key) {
    const std::pair<std::string_view, QWidget*> pages[] = {
        {StepKey::Action, picAction},
        {StepKey::Source, picSource},
        {StepKey::File, picFile},
        {StepKey::SplitSettings, picSplitSettings},
        {StepKey::SourceTree, picSourceTree},
        {StepKey::Progress, picProgress}};
    // An unknown key raises the error before anything is hidden or discarded.
    QWidget* page = WidgetOfKey(pages, Key);
    if (!page)
        RaiseUnexpected();
    if (Key == StepKey::Progress) {
        cboProgressFilter->hide();
        mHost->SiteOf(*btnAction)->SetVisible(false);
        mState.DiscardResults();
    }
    page->hide();
}

void frmMain::SetStepCaption(const StepCaptionText& Caption) {
    if (!Caption.Sets)
        return;
    lblStep->setText(QString::fromStdString(Caption.Text));
    QFont font = lblStep->font();
    font.setBold(Caption.Bold);
    lblStep->setFont(font);
}

// The run works inside this call, so the step's activation, and with it the click that led here,
// returns only when the run is over. At the end the locals go in reverse order: first the rows and
// bars are brought up to date, then the tray answers clicks again.
void frmMain::ActivateProgressStep() {
    // The tray icon answers clicks again however the run ends.
    const TrayClicksOff quiet(*mTray);
    ClearResults();
    mState.mdblDoneBytes = 0;
    mState.mdblTotalBytes = 0;
    SetStepCaption(StepCaption(StepKey::Progress, mState.mstrAction));
    picProgress->show();
    cmdClose->setFocus();
    // The rows a run changes show with its bars, not whenever messages pass; both show where the
    // run left them, also when it ended by an error.
    mResults->HoldChanges(true);
    struct ProgressShown {
        frmMain& Window;
        ~ProgressShown() {
            Window.mResults->HoldChanges(false);
            Window.ApplyProgress();
        }
    } shown{*this};
    // The context is a local that refers to the window and its state, so a run must not keep it
    // beyond StartRun.
    RunContext context{mState, *this};
    StartRun(RunKeyFor(mState.mstrAction, optActionCreate->isChecked(),
                       optActionCreateTree->isChecked()),
             context);
}

// --- Errors at the boundary of event handlers ---

void frmMain::ReportError(const std::exception& Error) {
    std::string text = Error.what();
    // A ComError carries its message for the user in Description, which is preferred to the text
    // of what().
    if (const auto* com = dynamic_cast<const platform::ComError*>(&Error))
        text = com->Description();
    MsgBox(text, platform::vbCritical | platform::vbOKOnly);
}

// The caller is not told that a handler failed. Code that needs to know sets its result
// beforehand, as Load does with show. Exceptions not derived from std::exception pass through.
void frmMain::Guarded(const std::function<void()>& Handler) {
    if (mDestroying)
        return;
    try {
        Handler();
    } catch (const std::exception& error) {
        ReportError(error);
    }
}

// --- Closing ---

bool frmMain::QueryUnload() {
    // On the progress page the minimize setting wins whether or not a run is working: the window
    // hides and the close is refused. Elsewhere, or without the setting, only a working run
    // refuses it.
    if (ActiveStep() == StepKey::Progress && mMinimizeOnClose) {
        HideToTray(*this);
        return false;
    }
    return !mState.Busy;
}

void frmMain::closeEvent(QCloseEvent* Event) {
    // The shutdown's answer is asked first because QueryUnload can hide the window to the tray;
    // when the close rules are passed over, that must not happen.
    if (!mShutdown.PassesCloseRules() && !QueryUnload()) {
        Event->ignore();
        return;
    }
    Unload();
    Event->accept();
    // Closed while hidden in the tray, the window ends no event loop by itself.
    QCoreApplication::quit();
}

void frmMain::Unload() {
    mShutdown.Unload();
}

void frmMain::SaveSessionData() {
    mShutdown.SaveRequested();
}

void frmMain::ApplicationQuitting() {
    mShutdown.Quitting();
}

void frmMain::cmdClose_Click() {
    // While a run works on the progress page the button means cancel; in any other case it closes
    // the window by way of closeEvent.
    if (ActiveStep() != StepKey::Progress || !mState.Busy) {
        close();
        return;
    }
    // Every run tests the run-level flag before each file, so a click heard before the first
    // file starts is kept too.
    mState.mblnCancel = true;
    // Here the file being worked on is cancelled too, if there is one, instead of waiting for the
    // next test of the flag. Splitting and combining rely on the flag alone, and the button is
    // disabled since a second click would add nothing.
    if (mState.mstrAction != ActionKey::Split && mState.mstrAction != ActionKey::Combine) {
        if (mState.mobjFileStatus)
            mState.mobjFileStatus->Cancel();
        return;
    }
    cmdClose->SetEnabled(false);
}

} // namespace Sumvale
