// vendrola-cli bulk-list: the bulk transfer list of the root folder's journal, gathered, printed into
// a PDF, recorded and marked as the wizard does it with its defaults.
#include "CliCommand.h"
#include "RootBases.h"

#include "payments/BulkList.h"
#include "persons/PersonBases.h"
#include "platform/Clock.h"
#include "printing/PrintJob.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "text/MoneyText.h"

#include <QDate>

namespace {
int MakeBulkList(const QStringList& args);

CliCommand bulkListCommand{"bulk-list", "bulk-list PLIK_WYNIKOWY.pdf --payer N [--date RRRR-MM-DD]",
                           "Zbiorówka do przelewów z Dziennika dokumentów (przelewy z ostatniego tygodnia, jeszcze nie "
                           "będące na zbiorówce): drukuje do pliku PDF, zapisuje w Dzienniku i zaznacza przelewy; "
                           "zleceniodawca to N-ty użytkownik (od 1)",
                           MakeBulkList};

int MakeBulkList(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString payerText = TakeOption(args, "--payer");
    const QString dateText = TakeOption(args, "--date");
    bool payerOk = false;
    const int payer = payerText.toInt(&payerOk);
    const QDate date = dateText.isEmpty() ? Today() : QDate::fromString(dateText, "yyyy-MM-dd");
    if (args.size() != 1 || !payerOk || !date.isValid())
        return UsageError(bulkListCommand);

    OpenRootBases();
    tZunList* users = UsersBase();
    if (!users || payer < 1 || payer > users->Count() || !users->GetAs<tZunItem>(payer - 1)) {
        ErrLine("Nie ma użytkownika numer " + payerText + " w bazie użytkowników.");
        return 1;
    }
    BulkListOptions options;
    options.date = DayNumber(date);
    QList<BulkCandidate> candidates = BulkListCandidates(options);
    if (candidates.isEmpty()) {  // as the wizard: then the transfers already listed once are offered too
        options.notYetListed = false;
        candidates = BulkListCandidates(options);
    }
    if (candidates.isEmpty()) {
        ErrLine("Nie ma przelewów do zbiorówki z tego tygodnia.");
        return 1;
    }
    BulkListJob job;
    job.payer = DaneOf(*users->GetAs<tZunItem>(payer - 1));
    job.date = options.date;
    job.leadText = DefaultBulkLeadText();
    QStringList lines;
    for (const BulkCandidate& c : candidates) {
        lines << c.line;
        job.listed << c.entry;
    }
    job.listText = lines.join('\n');
    {
        PdfOutputScope pdf(args[0]);
        CompleteBulkList(job);
    }
    OutLine("Suma zbiorówki: " + MoneyText(BulkListSum(job.listText)));
    return 0;
}
}  // namespace
