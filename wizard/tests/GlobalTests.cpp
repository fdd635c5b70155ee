#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "AboutBox.h"
#include "Global.h"
#include "WizardManager.h"

TEST(Global, AboutWizardAndAboutBoxShowTheLibrarysBox) {
    for (auto about : {&QvWizard::Global::AboutWizard, &QvWizard::WizardManager::AboutBox}) {
        QString shown;
        QTimer::singleShot(0, [&shown] {
            auto* box = qobject_cast<about::frmAbout*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->lblProgramName->text() + " " + box->lblVersion->text();
            box->cmdOK->click();
        });
        about();
        EXPECT_EQ(shown, "Wizard Version 1.0.1");
    }
}
