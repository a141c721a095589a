// vendrola-cli slip: a cash slip KP or KW numbered, printed into a PDF and recorded in the journal
// and the cash report of the root folder's bases, as the cash-slip dialog does it.
#include "CliCommand.h"
#include "RootBases.h"

#include "payments/CashSlips.h"
#include "payments/SlipNumbering.h"
#include "payments/TDziennikItem.h"
#include "persons/PersonBases.h"
#include "persons/PersonItem.h"
#include "platform/Clock.h"
#include "printing/PrintJob.h"
#include "storage/ZunList.h"
#include "text/MoneyText.h"

#include <QDate>

namespace {
int IssueSlip(const QStringList& args);

CliCommand slipCommand{
    "slip",
    "slip (KP|KW) PLIK_WYNIKOWY.pdf --cashier N --client-name NAZWA [--client-street ULICA] [--client-code KOD] [--client-city MIASTO] "
    "--title TYTUŁ --amount KWOTA [--date RRRR-MM-DD] [--no-print]",
    "Numeruje, drukuje do pliku PDF (bez --no-print) i zapisuje w Dzienniku dokumentów i raporcie kasowym dokument "
    "kasowy; kasjer to N-ty użytkownik (od 1); wypisuje numer dokumentu",
    IssueSlip};

int IssueSlip(const QStringList& argsIn)
{
    QStringList args = argsIn;
    CashSlip slip;
    const QString cashierText = TakeOption(args, "--cashier");
    slip.client.Nazwa = TakeOption(args, "--client-name");
    slip.client.Adres = TakeOption(args, "--client-street");
    slip.client.Kod = TakeOption(args, "--client-code");
    slip.client.Miasto = TakeOption(args, "--client-city");
    slip.title = TakeOption(args, "--title");
    const QString amountText = TakeOption(args, "--amount");
    const QString dateText = TakeOption(args, "--date");
    const bool noPrint = TakeFlag(args, "--no-print");
    bool cashierOk = false;
    const int cashier = cashierText.toInt(&cashierOk);
    const QDate date = dateText.isEmpty() ? Today() : QDate::fromString(dateText, "yyyy-MM-dd");
    if (args.size() != 2 || (args[0] != "KP" && args[0] != "KW") || !cashierOk || amountText.isEmpty() ||
        !date.isValid())
        return UsageError(slipCommand);
    slip.kw = args[0] == "KW";
    slip.amount = ParseMoneyStrict(amountText);
    slip.date = DayNumber(date);

    OpenRootBases();
    tZunList* users = UsersBase();
    if (!users || cashier < 1 || cashier > users->Count() || !users->GetAs<tZunItem>(cashier - 1)) {
        ErrLine("Nie ma użytkownika numer " + cashierText + " w bazie użytkowników.");
        return 1;
    }
    slip.cashier = DaneOf(*users->GetAs<tZunItem>(cashier - 1));
    slip.hasCashier = true;
    slip.counter = NextSlipCounter(slip.kw, slip.date);
    slip.numberText = SlipNumberText(slip.kw, slip.counter, slip.date);
    slip.reportNumber = ProposedCashReportNumber();
    slip.position = ProposedCashReportPosition();
    const TDziennikItem* entry = nullptr;
    if (noPrint) {
        entry = IssueCashSlip(slip, false);
    } else {
        PdfOutputScope pdf(args[1]);
        entry = IssueCashSlip(slip, true);
    }
    if (!entry) {
        ErrLine("Dokument kasowy nie został zapisany w dzienniku.");
        return 1;
    }
    OutLine(entry->Number());
    return 0;
}
}  // namespace
