// QvSumvale: the wizard window that creates and verifies checksum files, splits files and
// combines them back.
#include <QApplication>

#include "platform/ui/ApplicationStart.h"
#include "platform/ui/FormLayout.h"
#include "sumvale/mainwindow/frmMain.h"
#include "sumvale/model/program/ProgramInfo.h"

int main(int argc, char* argv[]) {
    // Every argument is a name or a switch of ours, whatever it looks like to Qt.
    const std::vector<std::string> arguments = platform::ui::ProgramArguments(argc, argv);
    const auto application = platform::ui::MakeApplication(argv[0]);
    QApplication::setApplicationName(QString::fromUtf8(Sumvale::ProgramTitle));
    platform::ui::InstallDesignFontSubstitutes();
    Sumvale::frmMain window;
    if (!window.Load(arguments))
        return 0;
    window.show();
    return QApplication::exec();
}
