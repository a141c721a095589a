// vendrola-cli trips, trip-pdf: the trips of a trip base file, and their documents as PDF files.
#include "CliCommand.h"
#include "CliFiles.h"

#include "printing/PrintJob.h"
#include "storage/RecordClasses.h"
#include "storage/SafeFiles.h"
#include "storage/ZunList.h"
#include "text/MoneyText.h"
#include "trips/TDelegacja.h"
#include "trips/TripBase.h"
#include "trips/TripDocuments.h"
#include "trips/TripTitles.h"

#include <QFileInfo>

namespace {
int ListTripsOfFile(const QStringList& args);
int PrintTripPdf(const QStringList& args);

CliCommand tripsCommand{"trips", "trips PLIK_BAZY",
                        "Wypisuje delegacje z bazy: numer pozycji, tytuł, \"rozl.\", razem, do wypłaty, do zwrotu "
                        "(rozdzielone tabulatorem)",
                        ListTripsOfFile};
CliCommand tripPdfCommand{"trip-pdf", "trip-pdf PLIK_BAZY N (order|settlement) PLIK_WYNIKOWY.pdf",
                          "Drukuje do pliku PDF polecenie wyjazdu (order) lub rozliczenie (settlement) delegacji "
                          "numer N (od 1), jeden egzemplarz",
                          PrintTripPdf};

int ListTripsOfFile(const QStringList& args)
{
    if (args.size() != 1)
        return UsageError(tripsCommand);
    const auto list = ReadBaseFile(args[0]);
    if (!list)
        return 1;
    for (int i = 0; i < list->Count(); ++i) {
        const auto* trip = list->ViewAs<TDelegacja>(i);
        if (!trip)
            continue;
        OutLine(QStringList({QString::number(i + 1), PlainTripTitleFor(*trip), trip->Rozliczona() ? "rozl." : "",
                             MoneyText(trip->Razem()), MoneyText(trip->DoWyplaty()), MoneyText(trip->DoZwrotu())})
                    .join('\t'));
    }
    return 0;
}

int PrintTripPdf(const QStringList& args)
{
    bool numberOk = false;
    const int position = args.size() == 4 ? args[1].toInt(&numberOk) : 0;
    if (!numberOk || (args.value(2) != "order" && args.value(2) != "settlement"))
        return UsageError(tripPdfCommand);
    const auto list = ReadBaseFile(args[0]);
    if (!list)
        return 1;
    const auto* trip = position >= 1 && position <= list->Count() ? list->GetAs<TDelegacja>(position - 1) : nullptr;
    if (!trip) {
        ErrLine(QString("W bazie nie ma delegacji numer %1.").arg(args[1]));
        return 1;
    }
    const bool order = args[2] == "order";
    // The PDF is printed under a temporary name and takes its own only when it is complete.
    StagedFile output(args[3]);
    output.Finish();
    {
        PdfOutputScope pdf(output.Path());
        PrintTableDocument(order ? TripOrderDocument(*trip) : TripSettlementDocument(*trip),
                           (order ? "Delegacja " : "Rozliczenie ") + trip->Numer());
    }
    if (!JobPrinted()) {
        ErrLine("Nie mogę zapisać pliku " + args[3] + ": drukowanie do pliku PDF nie powiodło się.");
        return 1;
    }
    output.Commit();
    OutLine(args[3]);
    return 0;
}
}  // namespace
