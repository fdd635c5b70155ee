// The widgets of the controls the runs reach (Controls::All), found by their names once when the
// window is made, so that a run's call on a control goes straight to its widget.
#pragma once

#include <array>
#include <iterator>

#include "sumvale/mainwindow/runs/RunControls.h"

class QWidget;

namespace Sumvale {

class ControlTable {
public:
    // Finds every control among the children of Root. A control with no widget of its name, or
    // with a widget of another kind, throws std::logic_error naming it: the window is then not
    // whole, which no run must meet halfway.
    explicit ControlTable(const QWidget& Root);

    QWidget* Widget(ControlName Control) const { return mWidgets.at(Control.Index()); }

private:
    std::array<QWidget*, std::size(Controls::All)> mWidgets{};
};

} // namespace Sumvale
