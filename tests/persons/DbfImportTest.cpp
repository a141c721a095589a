// The dBase import: reading tables (field types, deleted records, damaged headers), preselecting
// the fields, converting DOS letters, building the review rows and appending the persons.
#include "DbfFiles.h"
#include "PersonsFixture.h"
#include "RunCli.h"
#include "TestRoot.h"

#include "persons/DbfImport.h"
#include "persons/DosLetters.h"
#include "persons/PersonBases.h"
#include "platform/Cp1250.h"
#include "platform/DbfTable.h"
#include "storage/ZunItem.h"

#include <QDir>
#include <QFile>

namespace {
QString Path(const QString& name) { return CurrentTestRoot().File(name); }

// A contractors table as other software keeps it: a blank record first, a deleted one, CP852 bytes.
DbfFixture Contractors()
{
    DbfFixture fixture;
    fixture.fields = {"NAZWA:C:30", "ULICA:C:30", "KOD:C:6", "MIASTO:C:20", "NIP:C:13",
                   "ILOSC:N:5:0", "DATA:D:8", "AKTYWNY:L:1", "UWAGI:M:10"};
    fixture.records = {
        {"", "", "", "", "", "0", "20240101", "F", "         1"},
        {"FIRMA \x9D\xE0\x44\x8D SP. Z O.O.", "UL. D\xA8\x42OWA 5", "90-001", "\x9D\xE0\x44\x8D", "1234563218",
         "12", "20240315", "T", "         2"},
        {"Usunięta", "Ulica 1", "00-001", "Warszawa", "", "1", "20240101", "T", ""},
        {"", "", "", "", "", "", "", "", ""},
        {"Hurtownia", "Polna 2", "30-001", "Krak\xA2w", "", "7", "", "?", ""},
    };
    fixture.deleted = {2};
    return fixture;
}
}  // namespace

TEST(DbfTable, ReadsFieldsAndLiveRecordsWithTrimmedValues)
{
    QString error;
    const auto table = ReadDbfTable(WriteDbf(Path("k.dbf"), Contractors()), 1000, &error);
    ASSERT_TRUE(table) << error.toStdString();
    ASSERT_EQ(table->fields.size(), 9);
    EXPECT_EQ(table->fields[0].name, "NAZWA");
    EXPECT_EQ(table->fields[5].type, 'N');
    EXPECT_EQ(table->fields[8].type, 'M');
    EXPECT_EQ(table->deletedRecords, 1);
    ASSERT_EQ(table->records.size(), 4);
    const QList<QByteArray>& firm = table->records[1];
    EXPECT_EQ(firm[1], "UL. D\xA8\x42OWA 5");
    EXPECT_EQ(firm[5], "12");        // numbers without their padding
    EXPECT_EQ(firm[6], "20240315");  // dates as stored
    EXPECT_EQ(firm[7], "T");
    EXPECT_EQ(firm[8], "");          // memo text lives in another file
    EXPECT_EQ(table->records[3][0], "Hurtownia");
    const auto firstThree = ReadDbfTable(Path("k.dbf"), 3);  // at most 3 looked at, the third deleted
    EXPECT_EQ(firstThree->records.size(), 2);
    EXPECT_EQ(firstThree->deletedRecords, 1);
}

TEST(DbfTable, DamagedHeadersAreRefusedOrBoundedNeverCrash)
{
    const QByteArray good = [] {
        QFile f(WriteDbf(Path("g.dbf"), Contractors()));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> damage;
        int maxRecords;  // -1: refused
    };
    const auto set16 = [](QByteArray& b, int at, int v) {
        b[at] = char(v & 0xFF);
        b[at + 1] = char(v >> 8);
    };
    const Case cases[] = {
        {"record count far beyond the file", [](QByteArray& b) { b[4] = b[5] = b[6] = char(0xFF); b[7] = 0x7F; }, 4},
        {"header longer than the file", [&](QByteArray& b) { set16(b, 8, 0xFFF0); }, -1},
        {"no record length", [&](QByteArray& b) { set16(b, 10, 0); }, -1},
        {"field wider than the record", [&](QByteArray& b) { b[32 + 16] = char(0xFF); }, -1},
        {"record length shorter than its fields", [&](QByteArray& b) { set16(b, 10, 20); }, -1},
        {"truncated in the middle of a record", [](QByteArray& b) { b.chop(150); }, 3},
        {"only part of the header", [](QByteArray& b) { b.truncate(20); }, -1},
    };
    for (const Case& c : cases) {
        QByteArray bytes = good;
        c.damage(bytes);
        QFile f(Path("bad.dbf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        QString error;
        const auto table = ReadDbfTable(Path("bad.dbf"), 1000, &error);
        if (c.maxRecords < 0) {
            EXPECT_FALSE(table) << c.what;
            EXPECT_FALSE(error.isEmpty()) << c.what;
        } else {
            ASSERT_TRUE(table) << c.what << " " << error.toStdString();
            EXPECT_LE(table->records.size() + table->deletedRecords, c.maxRecords + 1) << c.what;
        }
    }
}

TEST(DbfTable, InputsThatOnceBrokeTheReaderAreRead)
{
    const QDir folder(QString(VENDROLA_TEST_DATA) + "/persons/dbf");
    const QStringList files = folder.entryList({"*.dbf"}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        const auto table = ReadDbfTable(folder.filePath(name), MaxDbfRecords());
        if (table) {
            for (const auto& record : table->records)
                EXPECT_EQ(record.size(), table->fields.size()) << name.toStdString();
        }
    }
}

TEST(DbfImport, PreselectionTakesTheFirstFragmentThatFindsAField)
{
    const auto fields = [](const QStringList& names) {
        QList<DbfField> list;
        for (const QString& n : names)
            list << DbfField{n, 'C', 10, 0};
        return list;
    };
    // NAZWA, ULICA, KOD, MIASTO, NIP: the name stays without a field.
    const QList<DbfField> plain = fields({"NAZWA", "ULICA", "KOD", "MIASTO", "NIP"});
    const int expected[kDbfMappingCount] = {-1, 0, 1, 2, 3, 4, -1, -1, -1};
    for (int i = 0; i < kDbfMappingCount; ++i)
        EXPECT_EQ(PreselectedDbfField(plain, i), expected[i]) << DbfMappings()[i].caption;
    // The first fragment wins over a later one, whatever the order of the fields; letter case is ignored.
    const QList<DbfField> more = fields({"naz_skr", "Firma1", "osoba", "Imie", "KOPERTA", "kod", "TELEFON", "fax", "NUMER"});
    EXPECT_EQ(PreselectedDbfField(more, 0), 3);  // "imi" before "oso"
    EXPECT_EQ(PreselectedDbfField(more, 1), 1);  // "firm" before "naz"
    EXPECT_EQ(PreselectedDbfField(more, 3), 4);  // "kop" before "kod"
    EXPECT_EQ(PreselectedDbfField(more, 6), 6);
    EXPECT_EQ(PreselectedDbfField(more, 7), 7);
    EXPECT_EQ(PreselectedDbfField(more, 8), 8);
}

TEST(DbfImport, DosLettersBecomeWindowsLetters)
{
    const QString polish = "ĄąĆćĘęŁłŃńÓóŚśŹźŻż";
    const QByteArray cp852("\xA4\xA5\x8F\x86\xA8\xA9\x9D\x88\xE3\xE4\xE0\xA2\x97\x98\x8D\xAB\xBD\xBE");
    const QByteArray mazovia("\x8F\x86\x95\x8D\x90\x91\x9C\x92\xA5\xA4\xA3\xA2\x98\x9E\xA0\xA6\xA1\xA7");
    EXPECT_EQ(FromCp1250(DosToCp1250(cp852, DosCodePage::Cp852)), polish);
    EXPECT_EQ(FromCp1250(DosToCp1250(mazovia, DosCodePage::Mazovia)), polish);
    // Other bytes stay as they are.
    EXPECT_EQ(DosToCp1250("abc \x80\xFF", DosCodePage::Cp852), QByteArray("abc \x80\xFF"));

    struct Case {
        DbfConversion conversion;
        QByteArray value;
        QString expected;
    };
    const Case cases[] = {
        {{false, false, false}, "\xA3\xF3\x64\x9F", "Łódź"},       // already Windows-1250
        {{true, false, false}, "\x9D\xA2\x64\xAB", "Łódź"},        // CP 852
        {{false, true, false}, "\x9C\xA2\x64\xA6", "Łódź"},        // Mazovia
        {{true, true, false}, "\x9C\xA2\x64\xA6", "Łódź"},         // both: only Mazovia
        {{true, false, true}, "JAN KOWALSKI \x9D\xA2\x44\xAB", "Jan Kowalski Łódź"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertDbfValue(c.value, c.conversion), c.expected) << c.expected.toStdString();
}

class DbfImportTest : public PersonsTest {
protected:
    void SetUp() override
    {
        PersonsTest::SetUp();
        OpenEmptyBase(kUsersKind);
        OpenEmptyBase(kContractorsKind);
    }
};

TEST_F(DbfImportTest, WizardStopsOnItsPagesWithItsMessages)
{
    DbfImport import;
    import.file = Path("nie-ma.dbf");
    EXPECT_THROW(import.OpenTable(), ZunError);
    EXPECT_EQ(Script().LastText(), QString());  // raised, not shown: the window shows it
    try {
        import.OpenTable();
    } catch (const ZunError& e) {
        EXPECT_EQ(e.Text(), "%Wybierz jakiś plik bazy danych!");
    }

    import.file = WriteDbf(Path("k.dbf"), Contractors());
    import.OpenTable();
    EXPECT_EQ(import.ChoiceEntries().first(), "- (brak) - ");
    EXPECT_EQ(import.ChoiceEntries().size(), 10);
    import.choices.fill(0);
    try {
        import.RequireChoice();
        ADD_FAILURE();
    } catch (const ZunError& e) {
        EXPECT_EQ(e.Text(), "%Wybierz przynajmniej jedno pole do importu!");
    }

    DbfFixture empty = Contractors();
    empty.records.clear();
    import.file = WriteDbf(Path("pusta.dbf"), empty);
    import.OpenTable();
    try {
        import.BuildRows();
        ADD_FAILURE();
    } catch (const ZunError& e) {
        EXPECT_EQ(e.Text(), "%Ale niestety nie ma w tej bazie żadnych danych...");
    }
}

TEST_F(DbfImportTest, BlankRecordsAreSkippedWhereverTheyAre)
{
    DbfImport import;
    import.file = WriteDbf(Path("k.dbf"), Contractors());
    import.OpenTable();
    import.conversion.cp852 = true;
    int lastDone = 0, total = 0;
    const QList<DbfRow> rows = import.BuildRows([&](int done, int all) {
        lastDone = done;
        total = all;
    });
    EXPECT_EQ(lastDone, 4);
    EXPECT_EQ(total, 4);
    ASSERT_EQ(rows.size(), 2);  // the blank first and fourth records are not rows
    EXPECT_EQ(rows[0][1], "FIRMA ŁÓDŹ SP. Z O.O.");
    EXPECT_EQ(rows[0][2], "UL. DĘBOWA 5");
    EXPECT_EQ(rows[0][4], "ŁÓDŹ");
    EXPECT_EQ(rows[0][5], "1234563218");
    EXPECT_EQ(rows[0][0], "");  // no field for the name
    EXPECT_EQ(rows[1][4], "Kraków");

    // Only blank rows: nothing to import, and the question is never asked.
    DbfRow blank;
    blank[2] = "  ";
    try {
        import.Finish({blank, DbfRow()});
        ADD_FAILURE();
    } catch (const ZunError& e) {
        EXPECT_EQ(e.Text(), "%Nie ma czego importować!");
    }
    EXPECT_EQ(ContractorsBase()->Count(), 0);
}

TEST_F(DbfImportTest, ConfirmedRowsBecomeNormalisedPersonsSavedAtOnce)
{
    DbfImport import;
    import.file = WriteDbf(Path("k.dbf"), Contractors());
    import.OpenTable();
    QList<DbfRow> rows = import.BuildRows();
    DbfRow person;
    person[0] = "Jan Kowalski";
    person[8] = "61 1090 1014 0000 0712 1981 2874";
    rows.insert(0, DbfRow());  // a row the user emptied by hand
    rows << person;

    Script().No();
    try {
        import.Finish(rows);
        ADD_FAILURE();
    } catch (const ZunError& e) {
        EXPECT_EQ(e.Text(), "%Przerwano.");
    }
    EXPECT_EQ(Script().LastText().contains("Czy na pewno zaimportować wyświetlone dane?"), true);
    EXPECT_EQ(ContractorsBase()->Count(), 0);

    Script().Yes();
    EXPECT_EQ(import.Finish(rows), 3);
    tZunList& base = *ContractorsBase();
    ASSERT_EQ(base.Count(), 3);
    const TDane firm = DaneOf(*base.GetAs<tZunItem>(0));
    EXPECT_EQ(firm.Nazwa, firm.Firma);
    EXPECT_FALSE(firm.id.isEmpty());  // derived at once, as reading the base would
    const TDane jan = DaneOf(*base.GetAs<tZunItem>(2));
    EXPECT_EQ(jan.Nazwa, "Jan Kowalski");  // no firm: the name
    EXPECT_EQ(jan.ImieNazwisko, "Jan Kowalski");
    EXPECT_FALSE(jan.Bank.isEmpty());
    EXPECT_FALSE(jan.id.isEmpty());

    // The file holds them already.
    std::unique_ptr<tZunList> reread = MakeBaseListForFile(base.FileName, kContractorsKind);
    ASSERT_TRUE(reread->ParseFile(base.FileName, nullptr));
    EXPECT_EQ(reread->Count(), 3);
    EXPECT_EQ(DaneOf(*reread->GetAs<tZunItem>(2)), jan);
}

TEST_F(DbfImportTest, UsersAreTheOtherTarget)
{
    DbfImport import;
    import.file = WriteDbf(Path("k.dbf"), Contractors());
    import.targetKind = kUsersKind;
    import.OpenTable();
    Script().Yes();
    EXPECT_EQ(import.Finish(import.BuildRows()), 2);
    EXPECT_EQ(UsersBase()->Count(), 2);
    EXPECT_EQ(ContractorsBase()->Count(), 0);
}

TEST(DbfCli, FieldsShowThePreselectionAndTheRecordCount)
{
    WriteDbf(Path("k.dbf"), Contractors());
    QString out;
    ASSERT_EQ(RunCli({"dbf-fields", Path("k.dbf")}, &out), 0);
    EXPECT_EQ(out, "Imię i nazwisko:\t- (brak) - \nFirma:\tNAZWA\nAdres:\tULICA\nKod:\tKOD\nMiejscowość:\tMIASTO\n"
                   "NIP:\tNIP\nTelefon:\t- (brak) - \nFaks:\t- (brak) - \nNumer rachunku bankowego:\t- (brak) - \n"
                   "rekordy: 4\n");
    QString err;
    EXPECT_EQ(RunCli({"dbf-fields", Path("nie-ma.dbf")}, nullptr, &err), 1);
    EXPECT_EQ(err, "Wybierz jakiś plik bazy danych!\n");
    EXPECT_EQ(RunCli({"dbf-fields"}, nullptr, &err), 2);
}

TEST(DbfCli, ImportReviewsMapsConvertsAndSaves)
{
    WriteDbf(Path("k.dbf"), Contractors());
    QString out, err;
    ASSERT_EQ(RunCli({"dbf-import", Path("k.dbf"), Path("Kontrahenci.dat"), "--cp852", "--case", "--map", "nip=-",
                      "--map", "IMIE=miasto", "--dry-run"},
                     &out),
              0);
    EXPECT_EQ(out, "1\tŁódź\tFirma Łódź SP. Z O.O.\tul. Dębowa 5\t90-001\tŁódź\t\t\t\t\n"
                   "2\tKraków\tHurtownia\tPolna 2\t30-001\tKraków\t\t\t\t\n");
    EXPECT_FALSE(QFile::exists(Path("Kontrahenci.dat")));

    ASSERT_EQ(RunCli({"dbf-import", Path("k.dbf"), Path("Kontrahenci.dat")}, &out), 0);
    EXPECT_EQ(out, "Ilość zaimportowanych danych: 2\n");
    ASSERT_EQ(RunCli({"dbf-import", Path("k.dbf"), Path("Kontrahenci.dat")}, &out), 0);
    EXPECT_EQ(out, "Ilość zaimportowanych danych: 2\n");
    ASSERT_EQ(RunCli({"export", Path("Kontrahenci.dat"), Path("k.txt")}), 0);
    QFile exported(Path("k.txt"));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll().count("\r\n"), 5);  // titles and four persons

    struct Case {
        QStringList args;
        int code;
        QString err;
    };
    const Case cases[] = {
        {{"--map", "imie=-", "--map", "firma=-", "--map", "adres=-", "--map", "kod=-", "--map", "miasto=-", "--map",
          "nip=-"},
         1, "Wybierz przynajmniej jedno pole do importu!\n"},
        {{"--map", "nip=NIEMA"}, 2, {}},
        {{"--map", "pesel=NIP"}, 2, {}},
        {{"--map", "firma=ILOSC", "--map", "adres=-", "--map", "kod=-", "--map", "miasto=-", "--map", "nip=-"},
         0, {}},
    };
    for (const Case& c : cases) {
        err.clear();
        EXPECT_EQ(RunCli(QStringList{"dbf-import", Path("k.dbf"), Path("Kontrahenci.dat"), "--dry-run"} + c.args,
                         nullptr, &err),
                  c.code)
            << c.args.join(' ').toStdString();
        if (!c.err.isEmpty()) {
            EXPECT_EQ(err, c.err);
        }
    }
    // Only blank values in the chosen field: nothing to import, the base stays.
    EXPECT_EQ(RunCli({"dbf-import", Path("k.dbf"), Path("Kontrahenci.dat"), "--map", "firma=UWAGI", "--map",
                      "adres=-", "--map", "kod=-", "--map", "miasto=-", "--map", "nip=-"},
                     nullptr, &err),
              1);
    EXPECT_EQ(err, "Nie ma czego importować!\n");
}
