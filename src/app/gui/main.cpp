// vendrola: the program with its windows.
#include "ModuleWiring.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "platform/RootFolder.h"
#include "printing/ui/PrintWindows.h"
#include "printing/ui/TeZunPrinterDialog.h"
#include "shell/LauncherActions.h"
#include "shell/ProgramCursors.h"
#include "shell/Startup.h"
#include "shell/ui/ProgramIcon.h"
#include "shell/ui/QtDialogSeam.h"
#include "shell/ui/TeDm_Splash.h"
#include "shell/ui/TeMain.h"
#include "shell/ui/ZunApplication.h"
#include "storage/DataSet.h"

#include <QLocale>

int main(int argc, char** argv)
{
    tZunApplication app(argc, argv);
    app.EndOnTerminationSignals();
    app.setApplicationName(kProgramName);
    app.setWindowIcon(ProgramIcon());
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    app.InstallPolishQtTexts();
    QStringList args = app.arguments().mid(1);
    InitRootFolder(args);  // an unwritable root is reported by the first registry write

    InstallDialogs(std::make_shared<QtDialogSeam>(ChoosePrinterInteractively));
    InstallPrintWindows();
    InstallModuleWindows();
    InstallProgress(std::make_shared<SplashProgress>());
    SetDefaultCursorRestorer([] { SetProgramCursor(0); });
    RegisterShellLauncherActions();
    RegisterShellWindows();
    WireModules();

    Startup startup(args);
    app.SetStandardColours(startup.StandardColours());
    if (!startup.Run()) {
        startup.Finish();
        return startup.ExitCode();
    }
    int code = 0;
    {
        TeMain launcher;
        launcher.setWindowTitle(DataSetCaption());
        launcher.show();
        code = app.exec();
    }
    startup.Finish();
    InstallProgress(nullptr);
    InstallDialogs(nullptr);
    return code;
}
