#include "TestRoot.h"

#include "platform/RootFolder.h"
#include "shell/CommandLine.h"
#include "shell/ProgramHelp.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// Makes a file (and its folders) inside the test's root; returns its absolute path.
QString MakeFile(const QString& relative)
{
    const QString path = CurrentTestRoot().File(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
}

QString Under(const QString& relative) { return QDir::cleanPath(CurrentTestRoot().File(relative)); }
}  // namespace

// A double click on a base file gives the program the file's path: the root is the folder above the
// data folder "dane", and only a file counts.
TEST(BaseFileArgument, RootOfBaseFileIsTheFolderAboveDane)
{
    MakeFile("biuro/dane/Rivazedur.dat");
    MakeFile("biuro/dane/Kopia Rivazedur.dat");
    MakeFile("biuro/Dane/Rivazedur.dat");     // folder names keep their letter case on Linux
    MakeFile("biuro/inne/Rivazedur.dat");
    MakeFile("dane/x/dane.dat");
    QDir().mkpath(CurrentTestRoot().File("biuro/dane/folder"));
    const struct {
        QString path;
        QString root;
    } cases[] = {
        {Under("biuro/dane/Rivazedur.dat"), Under("biuro")},
        {Under("biuro/dane/Kopia Rivazedur.dat"), Under("biuro")},
        {CurrentTestRoot().File("biuro/dane/../dane/Rivazedur.dat"), Under("biuro")},
        {Under("biuro/Dane/Rivazedur.dat"), {}},
        {Under("biuro/inne/Rivazedur.dat"), {}},
        {Under("dane/x/dane.dat"), {}},
        {Under("biuro/dane/folder"), {}},              // a folder is no base file
        {Under("biuro/dane/Brak.dat"), {}},            // nor is a file that is not there
    };
    for (const auto& c : cases)
        EXPECT_EQ(RootOfBaseFile(c.path), c.root) << c.path.toStdString();
}

TEST(BaseFileArgument, TakesTheFileOutOfTheArgumentsAndPicksItsRoot)
{
    const QString base = MakeFile("biuro/dane/Dziennik Formika.dat");
    // The path holds a switch's name: once taken out it cannot start that task.
    const QString tricky = MakeFile("kopia/ustawienia/dane/Rivazedur.dat");
    const QString elsewhere = MakeFile("pobrane/Rivazedur.dat");
    const QString rootFolder = MakeFile("folder-jako-plik");

    QStringList args{base};
    EXPECT_EQ(TakeBaseFileArgument(args), QString());
    EXPECT_EQ(args, QStringList{"--root=" + Under("biuro")});

    args = QStringList{tricky, "/about"};
    EXPECT_EQ(TakeBaseFileArgument(args), QString());
    EXPECT_EQ(args, (QStringList{"--root=" + Under("kopia/ustawienia"), "/about"}));

    // A file elsewhere is taken out and named back, the root is left to the usual rules.
    args = QStringList{elsewhere};
    EXPECT_EQ(TakeBaseFileArgument(args), Under("pobrane/Rivazedur.dat"));
    EXPECT_TRUE(args.isEmpty());

    // The value of "--root" is the option's, even when it names a file.
    args = QStringList{"--root", rootFolder, "/ustawienia"};
    EXPECT_EQ(TakeBaseFileArgument(args), QString());
    EXPECT_EQ(args, (QStringList{"--root", rootFolder, "/ustawienia"}));

    // Switches and missing paths stay where they are.
    args = QStringList{"/kopiezapasowe", Under("biuro/dane/Brak.dat")};
    EXPECT_EQ(TakeBaseFileArgument(args), QString());
    EXPECT_EQ(args, (QStringList{"/kopiezapasowe", Under("biuro/dane/Brak.dat")}));
}

TEST(BaseFileArgument, TheRootOfTheFileWinsOverTheEnvironment)
{
    const QString base = MakeFile("biuro/dane/Rivazedur.dat");
    qputenv(kRootEnvironmentVariable, CurrentTestRoot().File("inny").toUtf8());
    QStringList args{base};
    TakeBaseFileArgument(args);
    ASSERT_TRUE(InitRootFolder(args));
    qunsetenv(kRootEnvironmentVariable);
    EXPECT_EQ(RootFolder(), Under("biuro"));
    EXPECT_TRUE(args.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(Under("biuro/dane/Rivazedur.dat")));
}

// The help names every task the command line can start, with the switch that starts it.
TEST(ProgramHelp, NamesEveryTaskSwitch)
{
    const QString help = ProgramHelpText();
    for (StartupTask task : {StartupTask::Install, StartupTask::FirstStep, StartupTask::About,
                             StartupTask::PrintSettings, StartupTask::BackupOptions, StartupTask::Uninstall}) {
        const QString line = "\n  " + SwitchOf(task) + "\n";
        EXPECT_TRUE(help.contains(line)) << line.toStdString();
        EXPECT_EQ(StartupTaskOf(SwitchOf(task)), task);
    }
    for (const char* option : {"--root KATALOG", "--version", "--help", kSwitchFirstTime, kSwitchStandardColours})
        EXPECT_TRUE(help.contains("\n  " + QString(option) + "\n")) << option;
    EXPECT_TRUE(help.startsWith("Użycie: vendrola "));
}
