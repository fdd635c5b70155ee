// QvSumvale: the wizard window that creates and verifies checksum files, splits files and
// combines them back.
#include <QApplication>

#include "platform/ui/FormLayout.h"
#include "sumvale/mainwindow/frmMain.h"
#include "sumvale/model/ProgramInfo.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(Sumvale::ProgramTitle));
    platform::ui::InstallDesignFontSubstitutes();
    // The arguments as the system gave them, before Qt took its own options out.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    Sumvale::frmMain window;
    if (!window.Load(arguments))
        return 0;
    window.show();
    return QApplication::exec();
}
