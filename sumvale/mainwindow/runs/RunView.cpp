/*
 * Raises the unexpected error for the calls a view did not override. ShowMoveList has no value to
 * return, so it relies on RaiseUnexpected not coming back.
 */
#include "sumvale/mainwindow/runs/RunView.h"

#include "sumvale/mainwindow/runs/WindowErrors.h"

namespace Sumvale {

void RunView::ShowResultSource(std::shared_ptr<const ResultSource>) {
    RaiseUnexpected();
}

void RunView::ResultSourceChanged(std::int32_t, std::int32_t) {
    RaiseUnexpected();
}

void RunView::ShowCheckComplete(const VerificationCounts&) {
    RaiseUnexpected();
}

MoveListChoice RunView::ShowMoveList(const MoveListRequest&) {
    RaiseUnexpected();
}

} // namespace Sumvale
