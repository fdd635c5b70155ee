// The progress page: the results list and the two progress bars that the runs drive.
#include <QAbstractItemView>
#include <QProgressBar>

#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdPicture.h"
#include "platform/ui/Twips.h"
#include "sumvale/formhelpers/Pictures.h"
#include "sumvale/mainwindow/frmMain.h"
#include "sumvale/mainwindow/runs/ModelAccess.h"

namespace Sumvale {

using platform::ui::TwipsToPixels;

namespace {

// The image list of the results: key and icon resource, in the designed order.
const std::pair<const char*, int> ResultImages[] = {
    {"general", sumIconGeneral}, {"corrupt", sumIconCorrupt}, {"missing", sumIconMissing},
    {"locked", sumIconLocked},   {"perfect", sumIconPerfect}, {"perfectall", sumIconPerfectAll},
};

// The columns of the results, by key, in this order.
const char* const ResultColumns[] = {"file", "status", "size"};

} // namespace

void frmMain::BuildProgressPage() {
    picProgress = NewPage("picProgress");
    lvwProgress = new platform::ui::ListView(picProgress);
    lvwProgress->setObjectName(QStringLiteral("lvwProgress"));
    lvwProgress->setGeometry(TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(7695),
                             TwipsToPixels(3975));
    lvwProgress->SetView(platform::ui::lvwReport);
    lvwProgress->ItemView()->setAccessibleName(QStringLiteral("Results")); // the report's view
    const char* headings[] = {"File", "Status", "Size (Bytes)"};
    const int widths[] = {3600, 2100, 1650};
    for (std::size_t i = 0; i < std::size(ResultColumns); ++i)
        lvwProgress->Items().AddColumn(ResultColumns[i], headings[i], TwipsToPixels(widths[i]));
    imlProgress = std::make_shared<platform::ui::ImageList>();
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
    for (auto [key, resource] : ResultImages)
        imlProgress->ListImages().Add(imlProgress->ListImages().Count() + 1,
                                      LoadResourceIcon(resource), key);
    lvwProgress->SetSmallIcons(imlProgress);
}

void frmMain::ClearResults() {
    lvwProgress->Items().Clear();
}

std::int32_t frmMain::ResultCount() const {
    return lvwProgress->Items().Count();
}

void frmMain::SetResultRow(std::int32_t Index, const ResultRow& Row) {
    platform::ui::ListViewItems& items = lvwProgress->Items();
    if (Index < 0 || Index > items.Count())
        RaiseUnexpected();
    const int image = Row.IconKey.empty() ? 0 : imlProgress->ListImages().IndexOf(Row.IconKey);
    const int item = Index == items.Count() ? items.Add(Row.File, 0, image) : Index + 1;
    items.SetSmallIcon(item, image);
    const std::string* texts[] = {&Row.File, &Row.Status, &Row.Size};
    for (std::size_t i = 0; i < std::size(ResultColumns); ++i) {
        const int column = items.ColumnPosition(ResultColumns[i]);
        items.SetCellText(item, column, *texts[i]);
        items.SetCellForeColor(item, column, static_cast<platform::ui::OLE_COLOR>(Row.Color));
        items.SetCellBold(item, column, Row.Bold);
    }
}

ResultRow frmMain::Result(std::int32_t Index) const {
    const platform::ui::ListViewItems& items = lvwProgress->Items();
    if (Index < 0 || Index >= items.Count())
        RaiseUnexpected();
    const int item = Index + 1;
    const int image = items.SmallIcon(item);
    std::string key;
    for (auto [name, resource] : ResultImages)
        if (imlProgress->ListImages().IndexOf(name) == image)
            key = name;
    const platform::ui::ListViewCell& file = items.Cell(item, 1);
    return {file.Text,
            items.Cell(item, items.ColumnPosition(ResultColumns[1])).Text,
            items.Cell(item, items.ColumnPosition(ResultColumns[2])).Text,
            key,
            static_cast<std::int32_t>(file.ForeColor),
            file.Bold};
}

void frmMain::ShowResult(std::int32_t Index) {
    const platform::ui::ListViewItems& items = lvwProgress->Items();
    if (Index >= 0 && Index < items.Count())
        lvwProgress->ItemView()->scrollTo(items.index(items.RowOf(Index + 1), 0));
}

void frmMain::SetProgressRange(ProgressBar Bar, std::int32_t Min, std::int32_t Max) {
    (Bar == ProgressBar::Current ? pbrProgressCurrent : pbrProgressAll)->setRange(Min, Max);
}

void frmMain::SetProgressValue(ProgressBar Bar, std::int32_t Value) {
    (Bar == ProgressBar::Current ? pbrProgressCurrent : pbrProgressAll)->setValue(Value);
}

} // namespace Sumvale
