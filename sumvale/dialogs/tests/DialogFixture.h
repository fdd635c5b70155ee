// What the dialogs' window tests share: a stand-in main window with the Clean button style,
// message boxes, links and sounds that are recorded instead of shown, and a way to act on a
// dialog while its modal show runs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "interface/Button.h"
#include "platform/testing/DialogRecorders.h"
#include "platform/testing/ShellRecorders.h"
#include "platform/ui/OleColor.h"
#include "sumvale/dialogs/SystemSounds.h"
#include "sumvale/formhelpers/tests/TestMainWindow.h"
#include "sumvale/model/tests/CountFormats.h"

namespace Sumvale::test {

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        main.Style = QvInterface::qviButtonStyleClean;
        boxes.SetWatcher([this](const platform::ui::MessageRequest&) {
            trayDuringMessages.push_back(main.tryMain().Enabled());
        });
        SetAsteriskPlayer([this] { ++beeps; });
    }

    void TearDown() override { SetAsteriskPlayer({}); }

    // Shows the dialog modally, owned by the stand-in main window, runs `action` once it is up
    // and returns when the modal show has ended. A dialog that the action left open is a failure
    // (and is closed, so the test goes on).
    template <typename Dialog> void ShowAndDo(Dialog& dialog, std::function<void()> action) {
        bool ran = false;
        QTimer::singleShot(0, &dialog, [&] {
            ran = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            action();
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                dialog.close();
            }
        });
        dialog.ShowModal(main.hWnd());
        EXPECT_TRUE(ran);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.parentWidget(), main.hWnd());
    }

    // A click by the keyboard, which every button takes while it has the focus.
    static void Click(QWidget* button) { QTest::keyClick(button, Qt::Key_Space); }

    // The text colour a label is shown in, as 0x00BBGGRR.
    static std::uint32_t TextColour(const QLabel* label) {
        return platform::ui::FromQColor(label->palette().color(QPalette::WindowText));
    }

    CommaGroupedCounts counts;
    TestMainWindow main;
    platform::testing::MessageBoxRecorder boxes;
    platform::testing::ShellOpenRecorder opener;
    const std::vector<platform::ui::MessageRequest>& messages = boxes.Requests();
    const std::vector<std::string>& opened = opener.Opened();
    std::vector<bool> trayDuringMessages;
    int beeps = 0;
};

} // namespace Sumvale::test
