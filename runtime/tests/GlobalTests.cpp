#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "AboutBox.h"
#include "Global.h"

TEST(Global, AboutRuntimeShowsTheLibrarysBoxUntilClosed) {
    QString title, version;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<about::frmAbout*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->lblProgramName->text();
        version = box->lblVersion->text();
        box->cmdOK->click();
    });
    QvRuntime::Global::AboutRuntime();
    EXPECT_EQ(title, "Runtime");
    EXPECT_EQ(version, "Version 1.0.2");
}
