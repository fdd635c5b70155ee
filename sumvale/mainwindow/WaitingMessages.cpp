#include "sumvale/mainwindow/WaitingMessages.h"

#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QInputEvent>
#include <QTimer>

namespace Sumvale {

namespace {

// Counts what comes from outside while it is installed on the application: input, and queued
// calls, among them the accessibility interface's requests.
class OutsideTraffic : public QObject {
public:
    OutsideTraffic() { QCoreApplication::instance()->installEventFilter(this); }
    ~OutsideTraffic() override { QCoreApplication::instance()->removeEventFilter(this); }
    OutsideTraffic(const OutsideTraffic&) = delete;
    OutsideTraffic& operator=(const OutsideTraffic&) = delete;

    // Whether any came since the last asking.
    bool Came() { return std::exchange(mCount, 0) > 0; }

    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::MetaCall || dynamic_cast<QInputEvent*>(Event))
            ++mCount;
        return false;
    }

private:
    int mCount = 0;
};

} // namespace

void ServeWaitingMessages(std::chrono::milliseconds Gap, std::chrono::milliseconds Budget) {
    OutsideTraffic traffic;
    QCoreApplication::processEvents();
    const auto end = std::chrono::steady_clock::now() + Budget;
    while (traffic.Came() && std::chrono::steady_clock::now() < end) {
        QEventLoop next;
        QTimer::singleShot(Gap, &next, &QEventLoop::quit);
        next.exec();
    }
}

} // namespace Sumvale
