// vendrola-cli journal-archive: the entries of whole years before a given one move from the journal
// of the root folder's bases into an archive base per year, beside the journal.
#include "CliCommand.h"
#include "RootBases.h"

#include "payments/JournalArchive.h"

#include <QRegularExpression>

namespace {
int ArchiveJournal(const QStringList& args);

CliCommand journalArchiveCommand{
    "journal-archive", "journal-archive --before RRRR",
    "Przenosi wpisy Dziennika dokumentów z lat przed rokiem RRRR (najpóźniej bieżącym) do archiwów, po jednym pliku "
    "na rok obok dziennika; wypisuje dla każdego zapisanego archiwum wiersz: rok, liczba przeniesionych wpisów i "
    "ścieżka pliku archiwum (rozdzielone tabulatorem); bez wpisów tak starych nic nie wypisuje. Kod wyjścia: 0 - "
    "przeniesiono (albo nie było czego), 1 - błąd (przeniesienie przerwane w połowie dokończy następne uruchomienie), 2 - złe wywołanie",
    ArchiveJournal};

int ArchiveJournal(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString yearText = TakeOption(args, "--before");
    static const QRegularExpression fourDigits("^\\d{4}$");
    if (!args.isEmpty() || !fourDigits.match(yearText).hasMatch())
        return UsageError(journalArchiveCommand);
    OpenRootBases();
    for (const ArchivedYear& year : MoveJournalToArchives(yearText.toInt()))
        OutLine(QString("%1\t%2\t%3").arg(year.year).arg(year.moved).arg(year.file));
    return 0;
}
}  // namespace
