// The model behind the results list lvwProgress: three columns ("File", "Status", "Size
// (Bytes)") over rows that are either set one by one (the Create, Split and Combine runs) or
// read from a source that owns them (a verification, whose names stay in its results arrays).
// Changes are gathered and shown together when the window next handles its messages, so a run
// that changes rows between message passes costs the list nothing until it paints. While a run
// holds them, they are shown only when the window shows the run's progress (ShowChanges).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QAbstractTableModel>
#include <QFont>
#include <QIcon>

#include "sumvale/mainwindow/runs/RunView.h"

class QAbstractItemView;

namespace Sumvale {

class ResultsModel : public QAbstractTableModel {
public:
    explicit ResultsModel(QObject* Parent);

    // The icons of the image keys.
    void SetIcons(std::map<std::string, QIcon> Icons) { mIcons = std::move(Icons); }
    // The view that ShowRow scrolls.
    void SetView(QAbstractItemView* View) { mView = View; }

    void Clear();
    std::int32_t Count() const;
    // Index == Count() appends a row; a row outside raises the unexpected error.
    void SetRow(std::int32_t Index, const ResultRow& Row);
    ResultRow Row(std::int32_t Index) const;
    void ShowSource(std::shared_ptr<const ResultSource> Source);
    void SourceChanged(std::int32_t First, std::int32_t Last);
    // Scrolls the row into view once the window handles its messages.
    void ShowRow(std::int32_t Index);
    // While held, changes wait for ShowChanges; released, they show when messages pass.
    void HoldChanges(bool Hold);
    // Shows the gathered changes now and scrolls to the row asked for last.
    void ShowChanges();

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;

private:
    void Changed(std::int32_t First, std::int32_t Last);
    void PostShowing();
    const ResultRow& CachedRow(std::int32_t Index) const;

    std::map<std::string, QIcon> mIcons;
    QFont mBold; // only its weight is set: the view's font gives the rest
    QAbstractItemView* mView = nullptr;
    std::vector<ResultRow> mRows;
    std::shared_ptr<const ResultSource> mSource;
    std::int32_t mSourceCount = 0;
    std::int32_t mFirstChanged = -1;
    std::int32_t mLastChanged = -1;
    std::int32_t mRowToShow = -1;
    bool mShowingPosted = false;
    bool mHeld = false;
    // The row last read from the source: painting asks for every column and role of it.
    mutable std::int32_t mCachedIndex = -1;
    mutable ResultRow mCached;
};

} // namespace Sumvale
