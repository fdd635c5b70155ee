// The progress page: the results list and the two progress bars that the runs drive. The list
// is a view over ResultsModel, which holds the rows of the Create, Split and Combine runs and
// reads a verification's rows from the run's own arrays.
#include <algorithm>

#include <QHeaderView>
#include <QProgressBar>
#include <QTableView>

#include "platform/ui/StdPicture.h"
#include "platform/ui/Twips.h"
#include "sumvale/formhelpers/Pictures.h"
#include "sumvale/mainwindow/ResultsColumns.h"
#include "sumvale/mainwindow/ResultsModel.h"
#include "sumvale/mainwindow/frmMain.h"

namespace Sumvale {

using platform::ui::TwipsToPixels;

namespace {

// The image list of the results: key and icon resource, in the designed order.
const std::pair<const char*, int> ResultImages[] = {
    {"general", sumIconGeneral}, {"corrupt", sumIconCorrupt}, {"missing", sumIconMissing},
    {"locked", sumIconLocked},   {"perfect", sumIconPerfect}, {"perfectall", sumIconPerfectAll},
};

} // namespace

void frmMain::BuildProgressPage() {
    picProgress = NewPage("picProgress");
    mResults = new ResultsModel(this);
    // A table without grid and row headers looks as a report list does, and unlike a tree it
    // keeps nothing per row: a million rows cost the view a few megabytes.
    lvwProgress = new QTableView(picProgress);
    lvwProgress->setObjectName(QStringLiteral("lvwProgress"));
    lvwProgress->setAccessibleName(QStringLiteral("Results"));
    lvwProgress->setGeometry(TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(7695),
                             TwipsToPixels(3975));
    lvwProgress->setShowGrid(false);
    lvwProgress->setWordWrap(false);
    // Names of one folder share their start: the middle gives way, the differing end stays.
    lvwProgress->setTextElideMode(Qt::ElideMiddle);
    lvwProgress->setSortingEnabled(false);
    lvwProgress->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwProgress->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwProgress->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrow keys move inside the list; Tab goes on to the filter and the buttons.
    lvwProgress->setTabKeyNavigation(false);
    lvwProgress->setIconSize(QSize(16, 16));
    lvwProgress->verticalHeader()->hide();
    lvwProgress->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lvwProgress->verticalHeader()->setDefaultSectionSize(
        std::max(lvwProgress->fontMetrics().height(), 16) + 4);
    lvwProgress->setModel(mResults);
    mResults->SetView(lvwProgress);
    QHeaderView* columns = lvwProgress->horizontalHeader();
    columns->setSectionsMovable(false);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    mResultsColumns = new ResultsColumns(lvwProgress);
    lvwProgress->setItemDelegate(mResultsColumns);
    for (auto [bar, name, left, accessible] :
         {std::tuple{&pbrProgressCurrent, "pbrProgressCurrent", 7920, "Current file"},
          std::tuple{&pbrProgressAll, "pbrProgressAll", 8280, "All files"}}) {
        auto* progress = new QProgressBar(picProgress);
        progress->setObjectName(QString::fromUtf8(name));
        progress->setAccessibleName(QString::fromUtf8(accessible));
        progress->setOrientation(Qt::Vertical);
        progress->setTextVisible(false);
        progress->setRange(0, 100);
        progress->setValue(0);
        progress->setGeometry(TwipsToPixels(left), TwipsToPixels(120), TwipsToPixels(255),
                              TwipsToPixels(3975));
        *bar = progress;
    }
}

void frmMain::LoadResultImages() {
    std::map<std::string, QIcon> icons;
    for (auto [key, resource] : ResultImages)
        icons[key] = LoadResourceIcon(resource)->Icon();
    mResults->SetIcons(std::move(icons));
}

void frmMain::ClearResults() {
    mResults->Clear();
    mResultsColumns->Reset();
}

std::int32_t frmMain::ResultCount() const {
    return mResults->Count();
}

void frmMain::SetResultRow(std::int32_t Index, const ResultRow& Row) {
    mResults->SetRow(Index, Row);
}

ResultRow frmMain::Result(std::int32_t Index) const {
    return mResults->Row(Index);
}

void frmMain::ShowResult(std::int32_t Index) {
    mResults->ShowRow(Index);
}

void frmMain::ShowResultSource(std::shared_ptr<const ResultSource> Source) {
    mResults->ShowSource(std::move(Source));
}

void frmMain::ResultSourceChanged(std::int32_t First, std::int32_t Last) {
    mResults->SourceChanged(First, Last);
}

void frmMain::SetProgressRange(ProgressBar Bar, std::int32_t Min, std::int32_t Max) {
    (Bar == ProgressBar::Current ? pbrProgressCurrent : pbrProgressAll)->setRange(Min, Max);
}

void frmMain::SetProgressValue(ProgressBar Bar, std::int32_t Value) {
    // The bars take their values when messages pass (and when the run ends): a bar repaints at
    // once when its value moves a pixel, so a run of many small files would otherwise paint both
    // bars several times for each file.
    mPendingProgress[Bar == ProgressBar::Current ? 0 : 1] = Value;
}

void frmMain::ApplyProgress() {
    mResults->ShowChanges();
    QProgressBar* bars[] = {pbrProgressCurrent, pbrProgressAll};
    for (int bar = 0; bar < 2; ++bar) {
        if (mPendingProgress[bar])
            bars[bar]->setValue(*mPendingProgress[bar]);
        mPendingProgress[bar].reset();
    }
}

} // namespace Sumvale
