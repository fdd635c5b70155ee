#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "AboutBox.h"
#include "AboutTesting.h"
#include "Global.h"

TEST(Global, AboutRuntimeShowsTheLibrarysBoxUntilClosed) {
    QString shown;
    about::testing::RecordNextAboutBox(shown);
    QvRuntime::Global::AboutRuntime();
    EXPECT_EQ(shown, "Runtime Version 1.0.2");
}
