// vendrola: the program with its windows.
#include "ModuleWiring.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "platform/RootFolder.h"
#include "printing/ui/PrintWindows.h"
#include "printing/ui/TeZunPrinterDialog.h"
#include "shell/LauncherActions.h"
#include "shell/ProgramCursors.h"
#include "shell/ProgramHelp.h"
#include "shell/ProgramIdentity.h"
#include "shell/Startup.h"
#include "shell/ui/ProgramIcon.h"
#include "shell/ui/QtDialogSeam.h"
#include "shell/ui/TeDm_Splash.h"
#include "shell/ui/TeMain.h"
#include "shell/ui/ZunApplication.h"
#include "storage/DataSet.h"

#include <QLocale>
#include <cstdio>
#include <cstring>

namespace {
// "--help" and "--version" are answered before any window system is needed, so they work on a
// machine without a screen (the package's manual page is made from them).
bool AnswerWithoutWindows(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        QString text;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            text = ProgramHelpText();
        else if (std::strcmp(argv[i], "--version") == 0)
            text = ProgramIdentity().FullName + "\n";
        else
            continue;
        std::fputs(text.toUtf8().constData(), stdout);
        return true;
    }
    return false;
}
}  // namespace

int main(int argc, char** argv)
{
    if (AnswerWithoutWindows(argc, argv))
        return 0;
    tZunApplication app(argc, argv);
    app.EndOnTerminationSignals();
    app.setApplicationName(kProgramName);
    app.setWindowIcon(ProgramIcon());
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    app.InstallPolishQtTexts();
    QStringList args = app.arguments().mid(1);
    // A base file (a double click in a file manager) picks its root; its path leaves the command
    // line before the switches are looked for in it.
    const QString notABaseFile = TakeBaseFileArgument(args);
    InitRootFolder(args);  // an unwritable root is reported by the first registry write

    InstallDialogs(std::make_shared<QtDialogSeam>(ChoosePrinterInteractively));
    if (!notABaseFile.isEmpty())
        Warn("!Plik " + notABaseFile + " nie leży w folderze danych „dane” programu, więc program go nie "
             "otwiera.\r\nProgram pracuje na swoim folderze: " + RootFolder());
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
