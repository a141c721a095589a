// vendrola-cli on every path that fails: the error on stderr in Polish, naming the file and what went
// wrong, without the dialogs' markers; exit code 1 (2 for wrong usage); and no new or changed output
// file.
#include "StorageFixture.h"

#include "RunCli.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <sys/stat.h>

namespace {
// Builds a list file: the count written twice, then a zero, then the records' bytes as given;
// count need not match the records, which lets a test make a file that ends early.
QByteArray ListFile(const QByteArray& records, int count)
{
    return Bytes().i16(qint16(count)).i16(qint16(count)).i16(0).add(records);
}

// Texts of the system or of Qt that must never reach the user.
const char* const kForeignTexts[] = {"No such file", "Unknown error", "directory", "Permission denied",
                                     "file to open", "Error", "error"};
}  // namespace

using CliErrors = StorageTest;

TEST_F(CliErrors, FailingCommandsSpeakPolishAndLeaveNoOutputFile)
{
    const QString good = Data("Kontrahenci.dat");
    // A one-record base that reads correctly, used as the source for the write failures and
    // compared at the end to prove it is never overwritten.
    WriteFile(good, ListFile(Bytes().u16(711).str("Kowalski").emptyStrings(10).zeros(231), 1));
    const QString empty = Data("pusta.dat");
    // An empty file fails on its very first 2-byte read, at position 0 with nothing left, as the
    // expected message states.
    WriteFile(empty, "");
    const QString folder = Data("folder.dat");
    QDir().mkpath(folder);
    const QString fifo = Data("potok.dat");
    // Nobody ever writes to this pipe; the reader must refuse it by its file type instead of
    // opening it and waiting, and the timer below bounds that.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString missing = Data("brak.dat");
    const QString out = CurrentTestRoot().File("wynik.txt");
    // The folder "nie ma" is never created, so writing there must fail with the folder named.
    const QString outInMissingFolder = CurrentTestRoot().File("nie ma/wynik.txt");
    const QString markup = CurrentTestRoot().File("tekst.txt");
    WriteFile(markup, "<b>Tytuł</b>");
    const QString emptyTable = CurrentTestRoot().File("tabela.txt");
    // A table file of two empty lines has no table row at all.
    WriteFile(emptyTable, "\n\n");
    const QString pdf = CurrentTestRoot().File("wynik.pdf");

    const QString unreadable = "Nie mogę odczytać pliku %1: %2.";
    struct Case {
        QStringList args;
        QString error;     // the whole of stderr, "\n" at the end added
        QString output;    // the file that must not appear
    };
    // An empty output means no file is checked for absence, as in the cases where the output path
    // is the existing folder or the good base itself.
    const Case cases[] = {
        {{"info", missing}, unreadable.arg(missing, "plik nie istnieje"), {}},
        {{"info", folder}, unreadable.arg(folder, "to jest folder, a nie plik"), {}},
        {{"info", "/dev/zero"}, unreadable.arg("/dev/zero", "to nie jest zwykły plik (urządzenie, potok lub gniazdo)"), {}},
        {{"info", fifo}, unreadable.arg(fifo, "to nie jest zwykły plik (urządzenie, potok lub gniazdo)"), {}},
        {{"export", missing, out}, unreadable.arg(missing, "plik nie istnieje"), out},
        {{"export", folder, out}, unreadable.arg(folder, "to jest folder, a nie plik"), out},
        {{"export", "/dev/zero", out}, unreadable.arg("/dev/zero", "to nie jest zwykły plik (urządzenie, potok lub gniazdo)"), out},
        {{"export", empty, out},
         "Plik " + empty + " jest uszkodzony: Nieoczekiwany koniec danych (pozycja 0, potrzeba 2 bajtów, pozostało do "
                           "końca: 0).\nNie wyeksportowałem bazy; plik " + out + " pozostał bez zmian.",
         out},
        {{"export", good, outInMissingFolder},
         "Nie mogę zapisać pliku " + outInMissingFolder + ": folder " + CurrentTestRoot().File("nie ma") + " nie istnieje.",
         outInMissingFolder},
        {{"export", good, folder}, "Nie mogę zapisać pliku " + folder + ": to jest folder, a nie plik.", {}},
        {{"export", good, good}, "Nie mogę zapisać pliku " + good + ": to ten sam plik co eksportowana baza danych.", {}},
        {{"trips", missing}, unreadable.arg(missing, "plik nie istnieje"), {}},
        {{"trip-pdf", empty, "1", "order", pdf},
         "Plik " + empty + " jest uszkodzony: Nieoczekiwany koniec danych (pozycja 0, potrzeba 2 bajtów, pozostało do "
                           "końca: 0).",
         pdf},
        {{"render", missing, pdf}, unreadable.arg(missing, "plik nie istnieje"), pdf},
        {{"render", fifo, pdf}, unreadable.arg(fifo, "to nie jest zwykły plik (urządzenie, potok lub gniazdo)"), pdf},
        {{"render", markup, CurrentTestRoot().File("nie ma/wynik.pdf")},
         "Nie mogę zapisać pliku " + CurrentTestRoot().File("nie ma/wynik.pdf") + ": folder " +
             CurrentTestRoot().File("nie ma") + " nie istnieje.",
         CurrentTestRoot().File("nie ma/wynik.pdf")},
        {{"render", emptyTable, pdf, "--table"}, "Plik " + emptyTable + " nie zawiera żadnego wiersza tabeli.", pdf},
    };
    const QByteArray goodBytes = ReadFile(good);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QString stdoutText, stderrText;
        QElapsedTimer timer;
        timer.start();
        // Every case here must exit with code 1.
        EXPECT_EQ(RunCli(c.args, &stdoutText, &stderrText), 1);
        EXPECT_LT(timer.elapsed(), 30000);  // a pipe nobody writes to is not waited for
        EXPECT_EQ(stderrText, c.error + "\n");
        EXPECT_TRUE(stdoutText.isEmpty()) << stdoutText.toStdString();
        // Any of these fragments anywhere in stderr fails the case, the lowercase "error"
        // included, so no system or Qt text may pass through to the user.
        for (const char* foreign : kForeignTexts)
            EXPECT_FALSE(stderrText.contains(foreign)) << foreign;
        if (!c.output.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(c.output));
        }
        // No temporary of the output either.
        EXPECT_TRUE(QDir(CurrentTestRoot().Path()).entryList({"*.~zapis.*"}, QDir::Files).isEmpty());
        EXPECT_TRUE(QDir(DataFolder()).entryList({"*.~zapis.*"}, QDir::Files).isEmpty());
    }
    // Exporting the good base onto itself is refused, so its bytes are unchanged.
    EXPECT_EQ(ReadFile(good), goodBytes);  // never replaced by its own export
}

// A damaged base is still described as far as it reads, the damage reported after it.
TEST_F(CliErrors, InfoDescribesADamagedFileAndReportsTheDamage)
{
    const QString damaged = Data("zepsuty.dat");
    // The header promises 3 records, but the third one's data stops after its first text, so only
    // 2 records can be read.
    WriteFile(damaged, ListFile(Bytes().u16(101).u16(101).u16(711).str("ucięty"), 3));
    QString out, err;
    EXPECT_EQ(RunCli({"info", damaged}, &out, &err), 1);
    // The records read before the damage are still described on stdout, ending with the count for
    // class 101, while the damage goes to stderr and the exit code is 1.
    EXPECT_TRUE(out.startsWith("baza zawiera 2 pozycje\nplik " + damaged + "\nzajmuje ")) << out.toStdString();
    EXPECT_TRUE(out.endsWith("\ntZunObject (101): 2\n")) << out.toStdString();
    EXPECT_TRUE(err.startsWith("Plik " + damaged + " jest uszkodzony: Nieoczekiwany koniec danych")) << err.toStdString();
}

TEST_F(CliErrors, HelpNamesItsArgumentsInPolish)
{
    QString out, err;
    // Help is the one path here that exits with 0.
    ASSERT_EQ(RunCli({"--help"}, &out, &err), 0);
    // Every placeholder of the usage lines (a word in capitals) is a Polish one.
    const QSet<QString> polish = {"KATALOG", "POLECENIE", "ARGUMENTY", "PLIK_BAZY", "PLIK_WYNIKOWY", "PLIK_TEKSTU",
                                  "WARTOŚĆ", "NUMER_KONTA", "KWOTA", "LICZBA", "DATA", "FORMAT", "TEKST", "N",
                                  "PLIK_DZIENNIKA", "RRRR", "MM", "DD", "GG", "OK", "BŁĄD", "CRLF", "PDF", "A4", "IBAN",
                                  "PLIK", "NAZWA", "ŚCIEŻKA", "PLIK_DBF", "KLUCZ", "POLE", "PLIK_CSV", "INNY_PLIK",
                                  "NIP", "CSV", "TYTUŁ", "ULICA", "KOD", "MIASTO", "KONTO", "CYFRY", "RODZAJ",
                                  "WYJŚCIE", "ADRES", "REGON", "PESEL", "NUMER", "ZUS", "TERMIN", "ZAPŁATA",
                                  // values and names, not placeholders: envelope formats, slip kinds, "Elixir-O"
                                  "C4", "C5", "B5", "DL", "KP", "KW", "O"};
    // Matches words of capital letters (Polish ones included) with digits and underscores; the
    // Unicode option makes the word boundaries treat Polish letters as word characters.
    const QRegularExpression word(R"(\b[A-ZĄĆĘŁŃÓŚŹŻ][A-ZĄĆĘŁŃÓŚŹŻ0-9_]*\b)", QRegularExpression::UseUnicodePropertiesOption);
    QStringList foreign;
    for (auto it = word.globalMatch(out); it.hasNext();) {
        const QString found = it.next().captured();
        // Each unknown word is collected once, so the failure message lists it a single time.
        if (!polish.contains(found) && !foreign.contains(found))
            foreign << found;
    }
    EXPECT_TRUE(foreign.isEmpty()) << foreign.join(", ").toStdString();
    // Besides the placeholders, these two usage lines must appear exactly as written.
    EXPECT_TRUE(out.contains("  info PLIK_BAZY [--kind N]\n"));
    EXPECT_TRUE(out.contains("  export PLIK_BAZY PLIK_WYNIKOWY [--sep tab|semicolon|comma|pipe] [--kind N]\n"));
}
