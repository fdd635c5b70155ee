// The real main window, offscreen, with its message boxes, folder browser, file dialog and
// further copies answered by recorders, on a fresh temporary folder and fresh settings.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "interface/Button.h"
#include "platform/testing/DialogRecorders.h"
#include "platform/testing/ShellRecorders.h"
#include "platform/testing/TemporaryFolder.h"
#include "platform/ui/MessageBox.h"
#include "registry/Registry.h"
#include "sumvale/mainwindow/SourceLists.h"
#include "sumvale/mainwindow/frmMain.h"
#include "sumvale/mainwindow/runs/MainSettings.h"
#include "sumvale/mainwindow/runs/Runs.h"
#include "sumvale/mainwindow/runs/tests/FreshSettings.h"
#include "systemtray/SystemTray.h"

namespace Sumvale::test {

using platform::testing::ReadWholeFile;

// Acts on the next modal window once it shows (while the caller's modal show runs); gives up
// after about ten seconds.
inline void WhenModalShows(std::function<void(QWidget*)> Action, int Tries = 1000) {
    QTimer::singleShot(10, [Action = std::move(Action), Tries]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget())
            Action(modal);
        else if (Tries > 0)
            WhenModalShows(std::move(Action), Tries - 1);
        else
            ADD_FAILURE() << "no modal window showed";
    });
}

class MainWindowTest : public platform::testing::TemporaryFolderTest {
protected:
    void SetUp() override { ForgetSettings(); }

    void TearDown() override {
        Window.reset();
        for (const char* key : {"create", "createtree", "open", "split", "combine"})
            ReplaceRun(key, {});
    }

    // Starts a window as the program does; true when it is shown.
    bool Start(const std::vector<std::string>& Arguments = {}) {
        Window = std::make_unique<frmMain>();
        if (!Window->Load(Arguments))
            return false;
        Window->show();
        Window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        return true;
    }

    // A click on a button, as its Click event; a disabled button takes none.
    static void Press(QvInterface::Button* Button) {
        ASSERT_TRUE(Button->Enabled()) << Button->Caption();
        Button->Click();
    }

    std::string WriteFile(const std::string& Name, const std::string& Bytes = "x") const {
        return TemporaryFolderTest::WriteFile(Name, Bytes);
    }

    // The message boxes since the last ClearMessages, each as "style prompt".
    std::vector<std::string> Messages() const {
        std::vector<std::string> shown;
        const auto& requests = Boxes.Requests();
        for (std::size_t i = mMessagesSeen; i < requests.size(); ++i) {
            EXPECT_EQ(requests[i].Title, "Sumvale");
            shown.push_back(std::to_string(requests[i].Style) + " " + requests[i].Prompt);
        }
        return shown;
    }
    void ClearMessages() { mMessagesSeen = Boxes.Requests().size(); }

    // The arguments of each further copy started, without the program's own path.
    std::vector<std::vector<std::string>> Launched() const {
        std::vector<std::vector<std::string>> launched;
        for (const auto& command : Starts.Started())
            launched.emplace_back(command.begin() + 1, command.end());
        return launched;
    }

    std::string Step() const { return Window->ActiveStep(); }
    std::string StepCaption() const { return Window->lblStep->text().toStdString(); }
    std::vector<std::string> SelectedFiles() const {
        std::vector<std::string> names;
        for (const SourceItem& item : Window->SourceItems())
            if (item.Selected)
                names.push_back(item.Text);
        return names;
    }

    platform::testing::MessageBoxRecorder Boxes;
    platform::testing::FolderBrowserRecorder Folders;
    platform::testing::SpawnRecorder Starts;
    std::unique_ptr<frmMain> Window;

private:
    std::size_t mMessagesSeen = 0;
};

} // namespace Sumvale::test
