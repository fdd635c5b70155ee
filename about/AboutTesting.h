// Test support: look at the next About box a library shows modally, then close it.
#pragma once

#include <functional>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "about/AboutBox.h"

namespace about::testing {

// Once the modal loop runs, hands the box to `inspect` and closes it with `key` on its OK
// button. A box that never shows leaves `inspect` uncalled.
inline void InspectNextAboutBox(std::function<void(frmAbout&)> inspect,
                                Qt::Key key = Qt::Key_Escape) {
    QTimer::singleShot(0, [inspect = std::move(inspect), key] {
        auto* box = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        inspect(*box);
        QTest::keyClick(box->cmdOK, key);
    });
}

// The heading and version line of the next About box, as "Title Version a.b.c".
inline void RecordNextAboutBox(QString& shown) {
    InspectNextAboutBox([&shown](frmAbout& box) {
        shown = box.lblProgramName->text() + " " + box.lblVersion->text();
    });
}

} // namespace about::testing
