// The progress page: the results list and the two progress bars that the runs drive.
#include <QFile>
#include <QHeaderView>
#include <QProgressBar>
#include <QTreeWidget>

#include "platform/ui/StdPicture.h"
#include "platform/ui/Twips.h"
#include "sumvale/mainwindow/frmMain.h"
#include "sumvale/mainwindow/runs/ModelAccess.h"
#include "sumvale/window/Pictures.h"

namespace Sumvale {

using platform::ui::TwipsToPixels;

namespace {

// The image list of the results: key and icon resource, in the designed order.
const std::pair<const char*, int> ResultImages[] = {
    {"general", sumIconGeneral}, {"corrupt", sumIconCorrupt}, {"missing", sumIconMissing},
    {"locked", sumIconLocked},   {"perfect", sumIconPerfect}, {"perfectall", sumIconPerfectAll},
};

QColor FromBGR(std::int32_t Color) {
    return QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
}

std::int32_t ToBGR(const QColor& Color) {
    return Color.red() | (Color.green() << 8) | (Color.blue() << 16);
}

constexpr int IconKeyRole = Qt::UserRole + 1;

} // namespace

void frmMain::BuildProgressPage() {
    picProgress = NewPage("picProgress");
    lvwProgress = new QTreeWidget(picProgress);
    lvwProgress->setObjectName(QStringLiteral("lvwProgress"));
    lvwProgress->setAccessibleName(QStringLiteral("Results"));
    lvwProgress->setGeometry(TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(7695),
                             TwipsToPixels(3975));
    lvwProgress->setRootIsDecorated(false);
    lvwProgress->setUniformRowHeights(true);
    lvwProgress->setSortingEnabled(false);
    lvwProgress->setHeaderLabels(
        {QStringLiteral("File"), QStringLiteral("Status"), QStringLiteral("Size (Bytes)")});
    lvwProgress->setIconSize(QSize(16, 16));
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
        mResultIcons[key] = QIcon(LoadResourceIcon(resource)->Pixmap());
}

void frmMain::ClearResults() {
    lvwProgress->clear();
}

std::int32_t frmMain::ResultCount() const {
    return lvwProgress->topLevelItemCount();
}

void frmMain::SetResultRow(std::int32_t Index, const ResultRow& Row) {
    QTreeWidgetItem* item = Index == ResultCount() ? new QTreeWidgetItem(lvwProgress)
                                                   : lvwProgress->topLevelItem(Index);
    if (!item)
        RaiseUnexpected();
    const QString texts[] = {QFile::decodeName(QByteArray::fromStdString(Row.File)),
                             QString::fromStdString(Row.Status), QString::fromStdString(Row.Size)};
    QFont font = lvwProgress->font();
    font.setBold(Row.Bold);
    for (int column = 0; column < 3; ++column) {
        item->setText(column, texts[column]);
        item->setForeground(column, FromBGR(Row.Color));
        item->setFont(column, font);
    }
    auto icon = mResultIcons.find(Row.IconKey);
    item->setIcon(0, icon == mResultIcons.end() ? QIcon() : icon->second);
    item->setData(0, IconKeyRole, QString::fromStdString(Row.IconKey));
}

ResultRow frmMain::Result(std::int32_t Index) const {
    const QTreeWidgetItem* item = lvwProgress->topLevelItem(Index);
    if (!item)
        RaiseUnexpected();
    return {QFile::encodeName(item->text(0)).toStdString(),
            item->text(1).toStdString(),
            item->text(2).toStdString(),
            item->data(0, IconKeyRole).toString().toStdString(),
            ToBGR(item->foreground(0).color()),
            item->font(0).bold()};
}

void frmMain::ShowResult(std::int32_t Index) {
    if (QTreeWidgetItem* item = lvwProgress->topLevelItem(Index))
        lvwProgress->scrollToItem(item);
}

void frmMain::SetProgressRange(ProgressBar Bar, std::int32_t Min, std::int32_t Max) {
    (Bar == ProgressBar::Current ? pbrProgressCurrent : pbrProgressAll)->setRange(Min, Max);
}

void frmMain::SetProgressValue(ProgressBar Bar, std::int32_t Value) {
    (Bar == ProgressBar::Current ? pbrProgressCurrent : pbrProgressAll)->setValue(Value);
}

} // namespace Sumvale
