// vendrola-cli backup and dataset: the contracts scripts rely on.
#include "BackupFixture.h"

#include "RunCli.h"
#include "platform/Cabinet.h"
#include "platform/Cp1250.h"

#include <QDir>

using BackupCli = BackupTest;

TEST_F(BackupCli, MakePrintsThePathAndTheFiles)
{
    WriteBase(3, {"u"});
    WriteBase(2, {"k"});
    const QString out = CurrentTestRoot().File("kopia.zun");
    QString text, err;
    ASSERT_EQ(RunCli({"backup", "make", "--out", out}, &text, &err), 0) << err.toStdString();
    EXPECT_EQ(text, out + "\nKontrahenci.dat\nUżytkownicy.dat\n");
    Cabinet cabinet;
    ASSERT_TRUE(cabinet.Load(out));
    EXPECT_EQ(cabinet.Files().size(), 2);

    ASSERT_EQ(RunCli({"backup", "make"}, &text), 0);
    EXPECT_TRUE(text.startsWith(CurrentTestRoot().Path() + "/Dokumenty/zunKopiaZapasowa_")) << text.toStdString();
    EXPECT_EQ(RunCli({"backup", "make", "extra"}, nullptr, &err), 2);
}

TEST_F(BackupCli, ListPrintsOneTabSeparatedLinePerFile)
{
    WriteBase(3, {"u"});
    craft::WriteFile(CurrentTestRoot().File("inny.txt"), "abc");
    const QString cab = CurrentTestRoot().File("k.cab");
    ASSERT_TRUE(BuildCabinet(cab, {DataFolder() + "Użytkownicy.dat", CurrentTestRoot().File("inny.txt")}));
    QString text;
    ASSERT_EQ(RunCli({"backup", "list", cab}, &text), 0);
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QStringList first = lines[0].split('\t');
    ASSERT_EQ(first.size(), 5);
    EXPECT_EQ(first[0], "Użytkownicy.dat");
    EXPECT_EQ(first[1], QString::number(QFileInfo(DataFolder() + "Użytkownicy.dat").size()));
    EXPECT_TRUE(QDateTime::fromString(first[2], "yyyy-MM-dd hh:mm:ss").isValid()) << first[2].toStdString();
    EXPECT_EQ(first[3], "tts_Uzytkownicy");
    EXPECT_EQ(first[4], DataFolder() + "Użytkownicy.dat");
    EXPECT_EQ(lines[1].split('\t').mid(3), (QStringList{"(nieznany plik!)", ""}));
    EXPECT_EQ(RunCli({"backup", "list", cab + ".brak"}), 1);
}

TEST_F(BackupCli, RestoreRefusesANewerTargetWithoutForce)
{
    const QString users = WriteBase(3, {"z kopii"});
    const QString cab = CurrentTestRoot().File("k.cab");
    ASSERT_TRUE(BuildCabinet(cab, {users}));
    const QByteArray fromCopy = craft::ReadFile(users);
    WriteBase(3, {"nowszy"});
    {
        QFile f(users);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime);
    }
    const QByteArray newer = craft::ReadFile(users);
    QString text, err;
    EXPECT_EQ(RunCli({"backup", "restore", cab, "Użytkownicy.dat"}, &text, &err), 1);
    EXPECT_TRUE(err.contains("--force")) << err.toStdString();
    EXPECT_EQ(craft::ReadFile(users), newer);
    ASSERT_EQ(RunCli({"backup", "restore", cab, "Użytkownicy.dat", "--force"}, &text, &err), 0) << err.toStdString();
    EXPECT_EQ(craft::ReadFile(users), fromCopy);
    EXPECT_EQ(text, users + "\t" + QString::number(fromCopy.size()) + "\n");

    const QString elsewhere = CurrentTestRoot().File("Pulpit/u.dat");
    ASSERT_EQ(RunCli({"backup", "restore", cab, "użytkownicy.dat", "--to", elsewhere}), 0);
    EXPECT_EQ(craft::ReadFile(elsewhere), fromCopy);
    EXPECT_EQ(RunCli({"backup", "restore", cab, "Rivazedur.dat"}, nullptr, &err), 1);
    EXPECT_EQ(RunCli({"backup", "restore", cab}), 2);
}

TEST_F(BackupCli, HostileCabinetRestoresNothing)
{
    const QString users = WriteBase(3, {"bieżący"});
    const QByteArray before = craft::ReadFile(users);
    const QList<std::pair<QByteArray, QByteArray>> names = {{"abcd", "..\\x"}, {"abcdef", "/etc/x"}};
    for (const auto& [placeholder, raw] : names) {
        QByteArray cab = craft::Build(CurrentTestRoot().File("h"), {{QString::fromLatin1(placeholder), "zły"}});
        craft::WriteFile(CurrentTestRoot().File("h.cab"), craft::RenameRaw(cab, placeholder, raw));
        EXPECT_EQ(RunCli({"backup", "restore", CurrentTestRoot().File("h.cab"), QString::fromLatin1(raw), "--force",
                          "--to", users}),
                  1);
        EXPECT_EQ(craft::ReadFile(users), before);
    }
    QByteArray bad = craft::Build(CurrentTestRoot().File("c"), {{"Użytkownicy.dat", QByteArray(30000, 'q')}});
    craft::WriteFile(CurrentTestRoot().File("c.cab"), craft::CorruptData(bad));
    EXPECT_EQ(RunCli({"backup", "restore", CurrentTestRoot().File("c.cab"), "Użytkownicy.dat", "--force"}), 1);
    EXPECT_EQ(craft::ReadFile(users), before);
    EXPECT_EQ(FilesIn(DataFolder()), QStringList{"Użytkownicy.dat"});
}

TEST_F(BackupCli, DataSetWriteAndRead)
{
    WriteBase(3, {"A"});
    WriteBase(33, {"trasa"});
    const QString set = CurrentTestRoot().File("firma.zun");
    QString text, err;
    ASSERT_EQ(RunCli({"dataset", "write", set}, &text, &err), 0) << err.toStdString();
    EXPECT_EQ(text, set + "\nUżytkownicy.dat\nRivazedur.dat\n");
    WriteBase(3, {"B", "C"});
    ASSERT_EQ(RunCli({"dataset", "read", set}, &text, &err), 0) << err.toStdString();
    EXPECT_TRUE(text.startsWith("Odczytano zestaw danych " + set + "\n- baz odczytanych: 2, brakowało ")) << text.toStdString();
    tZunList check;
    ASSERT_TRUE(check.ParseFile(DataFolder() + "Użytkownicy.dat", nullptr));
    EXPECT_EQ(Texts(check), QStringList{"A"});
    EXPECT_EQ(RunCli({"dataset", "read", set + ".brak"}), 1);
    EXPECT_EQ(RunCli({"dataset", "copy", set}), 2);
}
