// What reaches the user when a cabinet cannot be read: Polish, naming the file, never the
// library's or the system's English; a pipe or a folder given as the cabinet is refused at once
// (a pipe nobody writes to is never waited on), never called a missing file.
#include "BackupFixture.h"

#include "RunCli.h"
#include "platform/Cabinet.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <sys/stat.h>

using CabinetErrors = BackupTest;

namespace {
const QStringList kEnglish = {"cabinet format", "checksum", "Permission", "directory", "Error", "not a"};

void ExpectPolish(const QString& text)
{
    for (const QString& word : kEnglish)
        EXPECT_FALSE(text.contains(word, Qt::CaseInsensitive)) << text.toStdString();
}

QString MakeFifo()
{
    const QString path = CurrentTestRoot().File("potok.zun");
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    return path;
}

// The command-line program, killed when it has not ended within the guard time: a hang fails the
// test instead of stopping it.
int RunCliGuarded(const QStringList& args, QString* err)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VENDROLA_ROOT", CurrentTestRoot().Path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.start(VENDROLA_CLI, args);
    if (!child.waitForFinished(20000)) {
        child.kill();
        child.waitForFinished();
        ADD_FAILURE() << "vendrola-cli " << args.join(' ').toStdString() << " did not end";
        return -1;
    }
    *err = QString::fromUtf8(child.readAllStandardError());
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}
}  // namespace

TEST_F(CabinetErrors, LoadFailuresArePolishAndNameTheFile)
{
    const QString folder = CurrentTestRoot().File("folder.zun");
    QDir().mkpath(folder);
    const QString text = CurrentTestRoot().File("tekst.zun");
    craft::WriteFile(text, "to jest zwykły tekst, a nie archiwum");
    const QList<std::pair<QString, QString>> cases = {
        {CurrentTestRoot().File("brak.zun"), "plik nie istnieje"},
        {folder, "to jest folder"},
        {MakeFifo(), "to nie jest zwykły plik"},
        {text, "to nie jest archiwum CAB"},
    };
    for (const auto& [path, reason] : cases) {
        Cabinet cabinet;
        QString error;
        EXPECT_FALSE(cabinet.Load(path, &error));
        EXPECT_TRUE(error.contains(path) && error.contains(reason)) << error.toStdString();
        ExpectPolish(error);
    }
}

TEST_F(CabinetErrors, ABadChecksumIsNamedInPolish)
{
    const QString users = WriteBase(3, QStringList(400, "rekord o pewnej długości"));
    const QString cab = CurrentTestRoot().File("k.cab");
    ASSERT_TRUE(BuildCabinet(cab, {users}));
    craft::WriteFile(cab, craft::CorruptData(craft::ReadFile(cab)));
    Cabinet cabinet;
    ASSERT_TRUE(cabinet.Load(cab));
    QString error;
    EXPECT_FALSE(cabinet.ExtractTo("Użytkownicy.dat", CurrentTestRoot().File("u.dat"), &error));
    EXPECT_TRUE(error.contains("Użytkownicy.dat") && error.contains(cab) && error.contains("suma kontrolna")) << error.toStdString();
    ExpectPolish(error);
}

TEST_F(CabinetErrors, APipeOrAFolderIsRefusedAtOnceByEveryCommand)
{
    const QString folder = CurrentTestRoot().File("folder.zun");
    QDir().mkpath(folder);
    const QList<std::pair<QString, QString>> inputs = {{MakeFifo(), "to nie jest zwykły plik"}, {folder, "to jest folder"}};
    for (const auto& [path, reason] : inputs) {
        for (const QStringList& args : {QStringList{"backup", "list", path}, QStringList{"backup", "restore", path, "Kontrahenci.dat"},
                                        QStringList{"dataset", "read", path}}) {
            SCOPED_TRACE(args.join(' ').toStdString());
            QString err;
            EXPECT_EQ(RunCliGuarded(args, &err), 1);
            EXPECT_TRUE(err.contains(path) && err.contains(reason)) << err.toStdString();
            EXPECT_FALSE(err.contains("nie istnieje")) << err.toStdString();
        }
        // The windows' paths.
        Dialogs().Clear();
        EXPECT_FALSE(OpenDataSet(path));
        EXPECT_TRUE(Dialogs().LastText().contains(reason)) << Dialogs().LastText().toStdString();
        for (const auto& restore : {std::function<void()>([&] { RestoreFromCabinet(path); }),
                                    std::function<void()>([&] { RestoreOneFile(path, "Kontrahenci.dat", DataFolder() + "k.dat"); })}) {
            try {
                restore();
                ADD_FAILURE() << "no error";
            } catch (const ZunError& e) {
                EXPECT_TRUE(e.Text().contains(reason)) << e.Text().toStdString();
            }
        }
    }
}
