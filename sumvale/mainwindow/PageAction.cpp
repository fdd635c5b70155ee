// The action page: six choices, each with its picture, and what Next does there.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>

#include "interface/Button.h"
#include "interface/Separator.h"
#include "platform/ui/FormHost.h"
#include "platform/ui/StdPicture.h"
#include "platform/ui/Twips.h"
#include "sumvale/formhelpers/TrayClicks.h"
#include "sumvale/formhelpers/WindowPlacement.h"
#include "sumvale/mainwindow/KeyedWidgets.h"
#include "sumvale/mainwindow/OwnedDialogs.h"
#include "sumvale/mainwindow/frmMain.h"
#include "sumvale/mainwindow/runs/WindowErrors.h"
#include "sumvale/mainwindow/runs/WizardKeys.h"
#include "sumvale/model/program/ProgramInfo.h"
#include "systemtray/SystemTray.h"
#include "wizard/WizardItem.h"
#include "wizard/WizardItems.h"
#include "wizard/WizardManager.h"

namespace Sumvale {

using platform::ui::TwipsToPixels;

namespace {

// The picture of an action: a coloured tile with the action's letter, drawn at the screen's
// pixel ratio so that it is sharp on a scaled screen.
QPixmap ActionPixmap(QColor Colour, QChar Letter, int Size, qreal Ratio) {
    // The pixmap is made in device pixels but painted in logical ones: at size 32 and ratio 1.5 it
    // holds 48 by 48 pixels, while the drawing below still counts to 32. The ratio must be set
    // before the painter is opened.
    QPixmap pixmap(QSize(Size, Size) * Ratio);
    pixmap.setDevicePixelRatio(Ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Colour);
    painter.setPen(Colour.darker(150));
    // The tile is inset by 1 on each side, which leaves room for its outline. The corner radius
    // and the letter follow the size: 32 gives a 20 pixel letter, 16 gives 10.
    painter.drawRoundedRect(QRectF(1, 1, Size - 2, Size - 2), Size / 6.0, Size / 6.0);
    QFont font(QStringLiteral("Tahoma"));
    font.setBold(true);
    font.setPixelSize(Size * 5 / 8);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, Size, Size), Qt::AlignCenter, QString(Letter));
    return pixmap;
}

// One choice of the page. Image and Option become the widgets' object names, Image is also the
// picture's key in mActionPictures, and Top is in twips.
struct ActionRow {
    const char* Heading;
    const char* Image;
    const char* Option;
    const char* Caption;
    QColor Colour;
    QChar Letter;
    int Top;
};

// The order must match the two arrays of members in BuildActionPage, which are filled by position;
// the second row also supplies the colour of the small tree picture.
const ActionRow ActionRows[] = {
    {"Create", "imgActionCreate", "optActionCreate", "&Create a MD5 file based on existing files.",
     QColor(0x2e, 0x7d, 0x32), 'C', 120},
    {"Create Tree", "imgActionCreateTree", "optActionCreateTree",
     "Create a MD5 file for an entire &tree of files (recursive).", QColor(0x00, 0x69, 0x5c), 'T',
     720},
    {"Open", "imgActionOpen", "optActionOpen",
     "&Open a MD5 file to verify that files are not corrupt.", QColor(0x15, 0x65, 0xc0), 'O', 1320},
    {"Split", "imgActionSplit", "optActionSplit", "&Split one or more files apart.",
     QColor(0xef, 0x6c, 0x00), 'S', 2040},
    {"Combine", "imgActionCombine", "optActionCombine", "Combine one or more files &back together.",
     QColor(0x6a, 0x1b, 0x9a), 'B', 2640},
    {"About", "imgActionAbout", "optActionAbout", "Display information &about {program}.",
     QColor(0x54, 0x6e, 0x7a), 'A', 3360},
};

} // namespace

void frmMain::BuildActionPage() {
    picAction = NewPage("picAction");
    // Addresses of the window's members, in the order of ActionRows, so that the loop can fill
    // them in.
    QRadioButton** options[] = {&optActionCreate, &optActionCreateTree, &optActionOpen,
                                &optActionSplit,  &optActionCombine,    &optActionAbout};
    QLabel** images[] = {&imgActionCreate, &imgActionCreateTree, &imgActionOpen,
                         &imgActionSplit,  &imgActionCombine,    &imgActionAbout};
    for (std::size_t i = 0; i < std::size(ActionRows); ++i) {
        const ActionRow& row = ActionRows[i];
        auto* heading = new QLabel(QString::fromUtf8(row.Heading), picAction);
        // Spaces are dropped from the finished name: "Create Tree" gives
        // lblActionCreateTreeCaption.
        heading->setObjectName(QStringLiteral("lblAction%1Caption").arg(row.Heading).remove(' '));
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->move(TwipsToPixels(720), TwipsToPixels(row.Top));
        auto* image = new QLabel(picAction);
        image->setObjectName(QString::fromUtf8(row.Image));
        image->setGeometry(TwipsToPixels(120), TwipsToPixels(row.Top), 32, 32);
        image->setPixmap(ActionPixmap(row.Colour, row.Letter, 32, image->devicePixelRatioF()));
        image->installEventFilter(this);
        // Icons, as the tray takes only an icon: it stays in the tray on every page.
        mActionPictures[row.Image] = platform::ui::StdPicture::FromIcon(image->pixmap(), {32, 32});
        auto* option = new QRadioButton(QString::fromUtf8(row.Caption), picAction);
        option->setObjectName(QString::fromUtf8(row.Option));
        // The option sits 240 twips below its heading's top, so the first row has its heading at
        // 120 and its option at 360.
        option->setGeometry(TwipsToPixels(720), TwipsToPixels(row.Top + 240), TwipsToPixels(7815),
                            TwipsToPixels(255));
        option->installEventFilter(this);
        // Changing the choice toggles two buttons, the old one off and the new one on; only the
        // one switched on updates the page.
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Guarded([this] { UpdateActionPage(); });
        });
        *options[i] = option;
        *images[i] = image;
    }
    // This label is never shown on the page by this routine; it holds the 16 pixel picture, which
    // is also stored under its own name beside the six large ones.
    imgActionCreateTree16x16 = new QLabel(picAction);
    imgActionCreateTree16x16->setObjectName(QStringLiteral("imgActionCreateTree16x16"));
    imgActionCreateTree16x16->setPixmap(
        ActionPixmap(ActionRows[1].Colour, 'T', 16, imgActionCreateTree16x16->devicePixelRatioF()));
    imgActionCreateTree16x16->hide();
    mActionPictures["imgActionCreateTree16x16"] =
        platform::ui::StdPicture::FromIcon(imgActionCreateTree16x16->pixmap(), {16, 16});
    // The lines split the choices into three groups: 1950 falls between Open (1320) and Split
    // (2040), 3270 between Combine (2640) and About (3360).
    for (auto [name, top] : {std::pair{"sepAction1", 1950}, std::pair{"sepAction2", 3270}}) {
        auto* separator = new QvInterface::Separator(picAction);
        separator->setObjectName(QString::fromUtf8(name));
        mHost->Add(*separator, name);
        separator->InitNew();
        separator->setGeometry(TwipsToPixels(120), TwipsToPixels(top), TwipsToPixels(8415),
                               TwipsToPixels(30));
    }
}

// Puts the program's title in place of {program} in the options' captions. Captions without the
// placeholder are set again unchanged, so a second call does no harm.
void frmMain::ReplaceProgramPlaceholders() {
    for (QRadioButton* option : picAction->findChildren<QRadioButton*>()) {
        QString caption = option->text();
        caption.replace(QStringLiteral("{program}"), QString::fromUtf8(ProgramTitle),
                        Qt::CaseInsensitive);
        option->setText(caption);
    }
}

// The one pairing of actions and buttons, used both to read the choice and to set it. It copies
// the member pointers, so it is of use only after BuildActionPage has filled them.
std::array<std::pair<ActionChoice, QRadioButton*>, 6> frmMain::ActionOptions() const {
    return {{{ActionChoice::Create, optActionCreate},
             {ActionChoice::CreateTree, optActionCreateTree},
             {ActionChoice::Open, optActionOpen},
             {ActionChoice::Split, optActionSplit},
             {ActionChoice::Combine, optActionCombine},
             {ActionChoice::About, optActionAbout}}};
}

// Radio buttons under one parent exclude each other, so at most one is checked; None means that
// nothing has been chosen yet.
ActionChoice frmMain::ChosenAction() const {
    for (const auto& [action, option] : ActionOptions())
        if (option->isChecked())
            return action;
    return ActionChoice::None;
}

void frmMain::ChooseAction(ActionChoice Action) {
    QRadioButton* option = WidgetOfKey(ActionOptions(), Action);
    // ActionChoice::None has no button and ends here too.
    if (!option)
        RaiseUnexpected();
    // setChecked emits toggled only when the state changes. A new choice thus reaches
    // UpdateActionPage through the signal, but a repeated one needs the direct call.
    if (option->isChecked())
        UpdateActionPage(); // a click on a chosen option prepares the page too
    else
        option->setChecked(true);
}

// Next can be pressed only once an action is chosen, and its caption follows that action.
void frmMain::UpdateActionPage() {
    const ActionChoice chosen = ChosenAction();
    cmdNext->SetEnabled(chosen != ActionChoice::None);
    cmdNext->SetCaption(NextCaptionFor(chosen));
}

// Takes back what PrepareRoad put on the window for an action: the icon, the title and the tray's
// tooltip return to the program's own. The option chosen earlier stays checked, so Next is set to
// match it.
void frmMain::ActivateActionStep() {
    SetWindowIcon(mobjAppIcon);
    setWindowTitle(QString::fromUtf8(ProgramTitle));
    mTray->SetToolTipText(ProgramTitle);
    AddMinimizeBox(this);
    GeneralInterfaceClean();
    SetStepCaption(StepCaption(StepKey::Action, mState.mstrAction));
    UpdateActionPage();
    picAction->show();
}

// Keeps the window and the tray on the same picture. The pointer is used unchecked and must not be
// null.
void frmMain::SetWindowIcon(const std::shared_ptr<platform::ui::StdPicture>& Picture) {
    setWindowIcon(QIcon(Picture->Pixmap()));
    mTray->SetIcon(Picture);
}

// Sets up the window for the chosen action and tells whether the wizard may move on. RoadFor
// decides what applies; this routine only carries it out. About returns false, as it opens a box
// and leads to no further page.
bool frmMain::PrepareRoad() {
    const ActionRoad road = RoadFor(ChosenAction());
    auto steps = wizMain().WizardItems();
    steps->Item(platform::Variant(std::string(StepKey::Source)))->SetVisible(road.SourceVisible);
    steps->Item(platform::Variant(std::string(StepKey::SourceTree)))
        ->SetVisible(road.SourceTreeVisible);
    chkIgnoreCache->setVisible(road.IgnoreCacheVisible);
    steps->Item(platform::Variant(std::string(StepKey::SplitSettings)))
        ->SetVisible(road.SplitSettingsVisible);
    lblCompatibleWith->setVisible(road.LayoutShown);
    cboCompatibleWith->setVisible(road.LayoutShown);
    mHost->SiteOf(*cmdCompatibleWithNote)->SetVisible(road.LayoutShown);
    // Unchanged leaves both the entries and the user's selection alone. Any other list replaces
    // the entries and starts at the first.
    if (road.Layouts != LayoutList::Unchanged) {
        cboCompatibleWith->clear();
        for (const std::string& name : LayoutNames(road.Layouts))
            cboCompatibleWith->addItem(QString::fromStdString(name));
        cboCompatibleWith->setCurrentIndex(0);
    }
    cboCompatibleWith->setEnabled(road.LayoutEnabled);
    if (road.ShowsAbout) {
        // The guard lives until the return, so it covers the whole time the modal box is open.
        const TrayClicksOff quiet(*mTray);
        ShowAboutBox(*this);
        return false;
    }
    // From here on the window takes on the action's look; About has returned before this and
    // leaves the icon, title and mstrAction as they were. The lookup throws std::out_of_range for
    // a name that BuildActionPage did not store.
    SetWindowIcon(mActionPictures.at(road.Picture));
    const std::string caption = ProgramTitle + road.CaptionSuffix;
    setWindowTitle(QString::fromStdString(caption));
    mState.mstrAction = road.ActionKey;
    AddMinimizeBox(this);
    mTray->SetToolTipText(caption);
    return true;
}

// Each page may hold the wizard back: the action page when PrepareRoad returns false, the file
// page when its check fails. Other steps move on directly.
void frmMain::cmdNext_Click() {
    cmdNext->ReleaseButton();
    // The step is read once, before PrepareRoad changes which steps are visible.
    const std::string step = ActiveStep();
    if (step == StepKey::Action && !PrepareRoad())
        return;
    // The check depends on mstrAction, which PrepareRoad stored when the action page was left. On
    // failure the focus returns to the file box and the page stays.
    if (step == StepKey::File &&
        !CheckFilePage(mState.mstrAction, Text(Controls::txtFile), *this)) {
        txtFile->setFocus();
        return;
    }
    // Reached only after PrepareRoad has set the steps' visibility for this action.
    wizMain().MoveNext();
}

} // namespace Sumvale
