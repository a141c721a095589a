// vendrola-cli trip-new: makes a trip in the bases of the root folder as the new trip dialog does,
// with the order printed into a PDF file and the journal entry recorded.
#include "CliCommand.h"

#include "payments/Journal.h"
#include "persons/PersonBases.h"
#include "persons/PersonsModule.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "printing/PrintJob.h"
#include "storage/BaseKinds.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "text/MoneyText.h"
#include "trips/NewTrip.h"
#include "trips/NewTripRules.h"
#include "trips/TDelegacja.h"
#include "trips/TripBase.h"
#include "trips/TripDocuments.h"
#include "trips/TripTitles.h"

#include <QDate>
#include <QFileInfo>
#include <optional>

namespace {
int MakeTrip(const QStringList& args);

CliCommand tripNewCommand{
    "trip-new",
    "trip-new --employer N --employee N --from RRRR-MM-DD --to RRRR-MM-DD [--dest TEKST] [--purpose TEKST] "
    "[--transport TEKST] [--advance KWOTA] --pdf PLIK_WYNIKOWY.pdf",
    "Tworzy delegację jak \"Utwórz delegację...\": pracodawca to N-ta osoba bazy użytkowników, pracownik N-ta "
    "osoba bazy kontrahentów (od 1); polecenie wyjazdu trafia do pliku PDF, wpis do Dziennika; wypisuje tytuł "
    "nowej delegacji",
    MakeTrip};

// The bases a trip touches, read from the root folder (a missing file is created by the first save).
void OpenTripBases()
{
    RegisterStorageRecordClasses();
    RegisterPersonsModule();
    RegisterTripsModule();
    RegisterPaymentsModule();
    SetCommandLineTask(true);
    for (int kind : {kUsersKind, kContractorsKind, kTripBaseKind, kJournalBaseKind, kPlanBaseKind, kCashReportBaseKind})
        if (!FindOpenBase(kind)) {
            std::unique_ptr<tZunList> base = MakeBaseList(kind);
            base->OpenBase(kind);
            KeepBase(std::move(base));
        }
    LockBasesForThisRun();
}

// The n-th person of a base, counted from 1 over the persons it holds.
tZunItem* NthPerson(tZunList* base, int n)
{
    for (int i = 0, seen = 0; base && i < base->Count(); ++i)
        if (auto* person = base->GetAs<tZunItem>(i); person && ++seen == n)
            return person;
    return nullptr;
}

std::optional<double> DayOf(const QString& text)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid() || text.size() != 10)
        return std::nullopt;
    return DayNumber(date);
}

int PositiveNumber(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n > 0 ? n : 0;
}

int MakeTrip(const QStringList& arguments)
{
    QStringList args = arguments;
    const int employerNumber = PositiveNumber(TakeOption(args, "--employer"));
    const int employeeNumber = PositiveNumber(TakeOption(args, "--employee"));
    const std::optional<double> from = DayOf(TakeOption(args, "--from"));
    const std::optional<double> to = DayOf(TakeOption(args, "--to"));
    const QString dest = TakeOption(args, "--dest");
    const QString purpose = TakeOption(args, "--purpose");
    const QString transport = TakeOption(args, "--transport");
    const std::optional<Money> advance = ParseDecimalMoney(TakeOption(args, "--advance", "0"));
    const QString pdfPath = TakeOption(args, "--pdf");
    if (!args.isEmpty() || !employerNumber || !employeeNumber || !from || !to || !advance || pdfPath.isEmpty())
        return UsageError(tripNewCommand);

    OpenTripBases();
    tZunItem* employer = NthPerson(UsersBase(), employerNumber);
    if (!employer) {
        ErrLine(QString("W bazie użytkowników nie ma osoby numer %1.").arg(employerNumber));
        return 1;
    }
    tZunItem* employee = NthPerson(ContractorsBase(), employeeNumber);
    if (!employee) {
        ErrLine(QString("W bazie kontrahentów nie ma osoby numer %1.").arg(employeeNumber));
        return 1;
    }

    // The number goes on from the dialog's counter; the rest is what the options say, with the
    // dialog's rules for the dates, the advance, the place and the position.
    NewTripForm remembered;
    RestoreNewTripForm(remembered);
    NewTripForm form;
    form.numerPrzed = remembered.numerPrzed;
    form.numer = remembered.numer;
    form.numerPo = remembered.numerPo;
    NewTripValues values = NewTripValues::Opened(TodayNumber());
    values.SetTerminOd(*from);
    values.SetTerminDo(*to);
    values.SetZaliczkaWnioskowana(*advance);
    form.dataWystawienia = values.dataWystawienia;
    form.terminOd = values.terminOd;
    form.terminDo = values.terminDo;
    form.dataWyplatyZaliczki = values.dataWyplatyZaliczki;
    form.terminRozliczenia = values.terminRozliczenia;
    form.zaliczkaWnioskowana = values.zaliczkaWnioskowana;
    form.zaliczkaUdzielona = values.zaliczkaUdzielona;
    form.miejsceDelegowania = dest;
    form.celDelegowania = purpose;
    form.srodekTransportu = transport;
    ApplyEmployer(form, employer);
    ApplyEmployee(form, employee);

    // One copy of the order into the file; the trip keeps its number of copies for later prints.
    const auto printToPdf = [&](TDelegacja& trip) {
        {
            PdfOutputScope pdf(pdfPath);
            PrintTableDocument(TripOrderDocument(trip), "Delegacja " + trip.Numer());
        }
        return JobPrinted() && QFileInfo(pdfPath).isFile();
    };
    try {
        const TDelegacja* trip = CreateNewTrip(form, employer, employee, printToPdf);
        if (!trip) {
            ErrLine("Nie udało się zapisać pliku: " + pdfPath);
            return 1;
        }
        OutLine(PlainTripTitle(*trip));
    } catch (const ZunError& e) {
        ErrLine(e.Text().mid(e.Text().startsWith('%') ? 1 : 0));
        return 1;
    }
    return 0;
}
}  // namespace
