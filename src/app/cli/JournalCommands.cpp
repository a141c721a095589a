// vendrola-cli journal, journal-export: the journal of printed documents as the journal window lists
// and exports it.
#include "CliCommand.h"

#include "payments/Journal.h"
#include "payments/JournalExport.h"
#include "payments/JournalListing.h"
#include "payments/TDziennikItem.h"
#include "platform/Clock.h"
#include "storage/SafeFiles.h"
#include "storage/ZunList.h"
#include "text/MarkupHtml.h"
#include "text/MoneyText.h"

#include <QDate>
#include <QFileInfo>
#include <optional>

namespace {
int ListJournalFile(const QStringList& args);
int ExportJournalFile(const QStringList& args);

CliCommand journalCommand{"journal", "journal PLIK_DZIENNIKA [--from RRRR-MM-DD] [--to RRRR-MM-DD]",
                          "Wypisuje wpisy Dziennika dokumentów od najnowszego: rodzaj, data, wystawca, odbiorca, "
                          "tytuł, numer, kwota (rozdzielone tabulatorem), a na końcu podsumowanie; czyta też archiwum roku "
                          "(np. \"Dziennik Formika 2019.dat\")",
                          ListJournalFile};
CliCommand journalExportCommand{"journal-export", "journal-export PLIK_DZIENNIKA PLIK_WYNIKOWY",
                                "Zapisuje Dziennik dokumentów do pliku tak jak okno Dziennika (.txt, .htm, .xls, .doc)",
                                ExportJournalFile};

QString OneLine(QString text)
{
    text.replace("\r\n", " ");
    for (QChar c : {QChar('\n'), QChar('\r'), QChar('\t')})
        text.replace(c, ' ');
    return text;
}

QString DateText(double date) { return date == 0 ? QString("-") : DateOfValue(date).toString("yyyy-MM-dd"); }

int ListJournalFile(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString fromText = TakeOption(args, "--from");
    const QString toText = TakeOption(args, "--to");
    const auto from = fromText.isEmpty() ? std::optional<double>(0) : DayOfCliDate(fromText);
    const auto to = toText.isEmpty() ? std::optional<double>(0) : DayOfCliDate(toText);
    if (args.size() != 1 || !from || !to)
        return UsageError(journalCommand);
    const auto journal = ReadBaseFile(args[0]);
    if (!journal)
        return 1;
    JournalFilter filter;
    filter.groups.fill(false);  // no kind filter: every kind is listed
    filter.from = *from;
    filter.to = *to;
    const JournalListing listing = ListJournal(*journal, filter);
    for (const TDziennikItem* entry : listing.entries)
        OutLine(QStringList{entry->KindName(), DateText(entry->DocDate()), OneLine(entry->Issuer.Nazwa),
                            OneLine(entry->Recipient.Nazwa), OneLine(entry->Title()), OneLine(entry->Number()),
                            MoneyText(entry->Amount())}
                    .join('\t'));
    OutLine(MarkupPlainText(JournalSummary(listing)));
    return 0;
}

int ExportJournalFile(const QStringList& args)
{
    if (args.size() != 2)
        return UsageError(journalExportCommand);
    const auto journal = ReadBaseFile(args[0]);
    if (!journal)
        return 1;
    JournalFilter filter;
    filter.groups.fill(false);
    const JournalListing listing = ListJournal(*journal, filter);
    // Written whole or not at all; a failure names the file and the reason (printed by main).
    ReplaceFile(args[1], JournalExportBytes(JournalGrid(listing, false), JournalExportFormatOf(args[1])));
    OutLine(args[1]);
    return 0;
}
}  // namespace
