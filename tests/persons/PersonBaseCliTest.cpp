#include "PersonsFixture.h"
#include "RunCli.h"
#include "TestRoot.h"

#include "persons/PersonBases.h"
#include "platform/Cp1250.h"
#include "storage/ZunItem.h"

#include <QFile>

namespace {
std::shared_ptr<tZunItem> Person(const QString& id, const QString& nip)
{
    auto person = std::make_shared<tZunItem>();
    person->SetValue(tZunItem::Id, id);
    person->SetValue(tZunItem::Nazwa, "Firma " + id);
    person->SetValue(tZunItem::Firma, "Firma " + id);
    person->SetValue(tZunItem::NIP, nip);
    return person;
}

QString SaveBase(const QString& name, const QStringList& idsAndNips)
{
    tZunList list;
    for (int k = 0; k + 1 < idsAndNips.size(); k += 2)
        list.Add(Person(idsAndNips[k], idsAndNips[k + 1]));
    const QString file = CurrentTestRoot().File(name);
    EXPECT_TRUE(list.SaveToFile(file, false));
    return file;
}

void WriteText(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

QString Field(const QString& line, int n) { return line.section('\t', n, n); }
}  // namespace

using PersonBaseCli = PersonsTest;

TEST_F(PersonBaseCli, PersonsPrintsPersonLinesInAnyOrder)
{
    const QString base = SaveBase("Kontrahenci.dat", {"c", "5", "a", "1234", "b", "12"});
    QString out, err;
    ASSERT_EQ(RunCli({"persons", base}, &out), 0);
    QStringList lines = out.split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.takeLast(), "");
    for (const QString& line : lines)
        EXPECT_EQ(line.count('\t'), 21);
    EXPECT_EQ(lines[0], "c\tFirma c\t\tFirma c\t\t\t\t\t\t5\t\t\t\t\t\t\t\t\t\t\t\t");

    ASSERT_EQ(RunCli({"persons", base, "--sort", "NIP"}, &out), 0);
    EXPECT_EQ(Field(out.section('\n', 0, 0), 9), "12");
    EXPECT_EQ(Field(out.section('\n', 1, 1), 9), "1234");
    EXPECT_EQ(Field(out.section('\n', 2, 2), 9), "5");
    ASSERT_EQ(RunCli({"persons", base, "--sort", "Identyfikator"}, &out), 0);
    EXPECT_EQ(out.section('\n', 0, 0).section('\t', 0, 0), "a");

    EXPECT_EQ(RunCli({"persons", base, "--sort", "wzrost"}, nullptr, &err), 1);
    EXPECT_TRUE(err.startsWith("Nieznany klucz sortowania: wzrost"));
    EXPECT_EQ(RunCli({"persons", CurrentTestRoot().File("brak.dat")}, &out, &err), 1);
    EXPECT_EQ(out, "");
    EXPECT_TRUE(err.startsWith("Nie udało się odczytać pliku"));
    EXPECT_EQ(RunCli({"persons"}, nullptr, &err), 2);
}

TEST_F(PersonBaseCli, PersonsImportAppendsAndSaves)
{
    const QString base = SaveBase("Kontrahenci.dat", {"a", "1"});
    const QString csv = CurrentTestRoot().File("osoby.csv");
    WriteText(csv, ToCp1250(QString("b\tFirma b\tJan Kowalski\r\n\r\nc;Łódź;;;;;;;;;;;\r\n")));
    QString out, err;
    ASSERT_EQ(RunCli({"persons-import", base, csv}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(out, "2\n");
    ASSERT_EQ(RunCli({"persons", base}, &out), 0);
    const QStringList lines = out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(Field(lines[1], 2), "Jan Kowalski");
    EXPECT_EQ(Field(lines[2], 1), "Łódź");

    WriteText(csv, "\r\n  \r\n");
    EXPECT_EQ(RunCli({"persons-import", base, csv}, &out, &err), 1);
    EXPECT_EQ(out, "");
    EXPECT_FALSE(err.isEmpty());
    // A new base file is made when there is none yet.
    WriteText(csv, "x\r\n");
    ASSERT_EQ(RunCli({"persons-import", CurrentTestRoot().File("Nowa.dat"), csv}, &out), 0);
    EXPECT_EQ(out, "1\n");
}

TEST_F(PersonBaseCli, MergeReportsLikeTheEditor)
{
    const QString base = SaveBase("Użytkownicy.dat", {"a", "1", "b", "2"});
    const QString other = SaveBase("kopia.dat", {"A", "1", "c", "3", "c", "3"});
    QString out, err;
    ASSERT_EQ(RunCli({"merge", base, other}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(out, "Baza użytkowników zawierała 2 pozycje, teraz zawiera ich 3. Pominiętych duplikatów: 2.\n");
    ASSERT_EQ(RunCli({"persons", base}, &out), 0);
    EXPECT_EQ(out.count('\n'), 3);

    EXPECT_EQ(RunCli({"merge", base, base}, &out, &err), 1);
    EXPECT_EQ(err, "Nie możesz zassać już wczytanej bazy użytkowników!\n");
    const QString cabinet = CurrentTestRoot().File("zunkopia.CAB");
    WriteText(cabinet, "MSCF");
    EXPECT_EQ(RunCli({"merge", base, cabinet}, &out, &err), 1);
    EXPECT_TRUE(err.startsWith("Ten plik jest kopią zapasową:")) << err.toStdString();
    EXPECT_EQ(RunCli({"merge", base, CurrentTestRoot().File("brak.dat")}, &out, &err), 1);
    EXPECT_TRUE(err.contains("Nic nie zostało dodane.")) << err.toStdString();
    ASSERT_EQ(RunCli({"persons", base}, &out), 0);
    EXPECT_EQ(out.count('\n'), 3);
}

TEST_F(PersonBaseCli, DedupeKeepsTheRemovedPersons)
{
    const QString base = SaveBase("Kontrahenci.dat", {"x", "1", "a", "2", "X", "1", "x", "1"});
    const QString removed = CurrentTestRoot().File("usunięte.csv");
    QString out, err;
    ASSERT_EQ(RunCli({"dedupe", base, "--removed", removed}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(out, "Przed kompaktowaniem w bazie były 4 pozycje, teraz są 2 pozycje.\n");
    QFile file(removed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = FromCp1250(file.readAll()).split("\r\n");
    EXPECT_EQ(lines.size(), 3);
    EXPECT_EQ(Field(lines[0], 0), "x");
    EXPECT_EQ(Field(lines[1], 0), "X");
    ASSERT_EQ(RunCli({"persons", base}, &out), 0);
    EXPECT_EQ(out.section('\n', 0, 0).section('\t', 0, 0), "a");
    EXPECT_EQ(out.section('\n', 1, 1).section('\t', 0, 0), "x");

    EXPECT_EQ(RunCli({"dedupe", base, "--removed", removed}, &out, &err), 1);
    EXPECT_EQ(err, "Nie było klonów.\n");
    EXPECT_EQ(RunCli({"dedupe", base}, nullptr, &err), 2);
}

TEST_F(PersonBaseCli, BankOnAFreshRoot)
{
    QString out, err;
    ASSERT_EQ(RunCli({"bank", "PL61 1090 1014 0000 0712 1981 2874"}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(out, "Erste Bank Polska Spółka Akcyjna\n");
    ASSERT_EQ(RunCli({"bank", "10200003-1234"}, &out), 0);
    EXPECT_EQ(out, "Powszechna Kasa Oszczędności Bank Polski Spółka Akcyjna\n");
    EXPECT_EQ(RunCli({"bank", "12345678-1"}, &out, &err), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "» nie rozpoznany bank\n");
    EXPECT_EQ(RunCli({"bank"}, nullptr, &err), 2);
}
