/*
 * Arms a recorder for the next about box, then checks that the runtime's call shows the expected
 * version text.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "about/AboutBox.h"
#include "about/AboutTesting.h"
#include "runtime/Global.h"

TEST(Global, AboutRuntimeShowsTheLibrarysBoxUntilClosed) {
    QString shown;
    about::testing::RecordNextAboutBox(shown);
    QvRuntime::Global::AboutRuntime();
    EXPECT_EQ(shown, "Runtime Version 1.0.2");
}
