// The real main window, offscreen, with its message boxes, folder browser, file dialog and
// further copies answered by recorders, on a fresh temporary folder and fresh settings.
#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "interface/Button.h"
#include "platform/ui/MessageBox.h"
#include "registry/Registry.h"
#include "sumvale/mainwindow/SourceLists.h"
#include "sumvale/mainwindow/frmMain.h"
#include "sumvale/mainwindow/runs/MainSettings.h"
#include "sumvale/mainwindow/runs/Runs.h"
#include "sumvale/window/FolderBrowser.h"
#include "sumvale/window/ListView.h"
#include "systemtray/SystemTray.h"

namespace Sumvale::test {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/sumvale-window-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        mFolder = pattern;
        for (const char* key : {UserSettingsKey, MachineSettingsKey()}) {
            QvRegistry::Registry registry;
            registry.Error()->SetRaiseRuntime(false);
            if (registry.OpenNamedKey(key, false))
                registry.DeleteKey();
        }
        platform::ui::SetMessageBoxService([this](const platform::ui::MessageRequest& request) {
            Messages.push_back(std::to_string(request.Style) + " " + request.Prompt);
            EXPECT_EQ(request.Title, "Sumvale");
            if (Answers.empty())
                return static_cast<int>(platform::ui::vbOK);
            int answer = Answers.front();
            Answers.pop_front();
            return answer;
        });
        frmMain::SetLaunchService([this](const std::vector<std::string>& arguments) {
            Launched.push_back(arguments);
            return true;
        });
        SetFolderBrowserService([this](const FolderBrowseRequest& request) {
            Browsed.push_back(request.Title);
            return BrowseAnswer;
        });
        frmMain::SetFileDialogService([this](const FileDialogRequest& request) {
            Browsed.push_back(request.Title);
            return BrowseAnswer;
        });
    }

    void TearDown() override {
        Window.reset();
        for (const char* key : {"create", "createtree", "open", "split", "combine"})
            ReplaceRun(key, {});
        platform::ui::SetMessageBoxService({});
        frmMain::SetLaunchService({});
        SetFolderBrowserService({});
        frmMain::SetFileDialogService({});
        std::filesystem::remove_all(mFolder);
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

    std::string PathOf(const std::string& Name) const { return mFolder + "/" + Name; }
    std::string WriteFile(const std::string& Name, const std::string& Bytes = "x") const {
        std::filesystem::create_directories(std::filesystem::path(PathOf(Name)).parent_path());
        std::ofstream(PathOf(Name), std::ios::binary) << Bytes;
        return PathOf(Name);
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

    std::string mFolder;
    std::unique_ptr<frmMain> Window;
    std::vector<std::string> Messages;
    std::deque<int> Answers;
    std::vector<std::vector<std::string>> Launched;
    std::vector<std::string> Browsed;
    std::string BrowseAnswer;
};

} // namespace Sumvale::test
