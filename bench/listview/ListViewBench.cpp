// Fills a report list view with 1,000,000 results rows (name, a bold coloured status and a size,
// as a verification run writes them), repaints it scrolled to the middle, then clears it; prints
// the time of each step and the memory the rows took. Usage: ListViewBench [rows]
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QAbstractItemView>
#include <QApplication>

#include "platform/ui/ListView.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The peak resident memory of the process so far, in MiB.
double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    platform::ui::ListView view;
    view.resize(640, 480);
    view.SetView(platform::ui::lvwReport);
    auto& items = view.Items();
    items.AddColumn("file", "File", 300);
    const int status = items.AddColumn("status", "Status", 120);
    const int size = items.AddColumn("size", "Size (Bytes)", 100);
    view.show();
    QApplication::processEvents();
    const double before = PeakMiB();

    auto start = Clock::now();
    for (int i = 1; i <= rows; ++i) {
        const int row = items.Add(
            "folder " + std::to_string(i % 100) + "/file" + std::to_string(i) + ".bin", 0, 1);
        items.SetCellText(row, status, "Perfect");
        items.SetCellForeColor(row, status, 0xCD4E00);
        items.SetCellBold(row, status, true);
        items.SetCellText(row, size, std::to_string(i));
    }
    QApplication::processEvents();
    const double filled = SecondsSince(start);
    const double peak = PeakMiB();

    start = Clock::now();
    view.ItemView()->scrollTo(items.index(rows / 2, 0));
    view.ItemView()->viewport()->repaint();
    const double painted = SecondsSince(start);

    start = Clock::now();
    items.Clear();
    QApplication::processEvents();
    const double cleared = SecondsSince(start);

    std::printf("rows:    %d\n", rows);
    std::printf("fill:    %.3f s\n", filled);
    std::printf("repaint: %.3f s (scrolled to the middle)\n", painted);
    std::printf("clear:   %.3f s\n", cleared);
    std::printf("memory:  %.0f MiB for the rows (%.0f bytes a row)\n", peak - before,
                (peak - before) * 1048576.0 / rows);
    return 0;
}
