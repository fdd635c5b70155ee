/*
 * Checks that both ways to the about box show the same text.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "about/AboutBox.h"
#include "about/AboutTesting.h"
#include "wizard/Global.h"
#include "wizard/WizardManager.h"

TEST(Global, AboutWizardAndAboutBoxShowTheLibrarysBox) {
    // Both entries are plain function pointers of one type, so one loop body can call either.
    for (auto about : {&QvWizard::Global::AboutWizard, &QvWizard::WizardManager::AboutBox}) {
        QString shown;
        about::testing::RecordNextAboutBox(shown);
        about();
        EXPECT_EQ(shown, "Wizard Version 1.0.1");
    }
}
