/*
 * Composes the foreign order and settlement as table documents and prints them in IleKopii copies.
 * Anonymous helpers build the shared texts (the delegated block, amounts with their currency, rate
 * notes) that both document functions place in the upper, lower and row areas. Each function then
 * applies the common trip layout and overrides the column settings. PrintForeignSettlement works
 * the settlement out anew from the trip itself, so the printed figures follow its current values
 * and rates.
 */
#include "trips/ForeignTripDocuments.h"

#include "persons/PersonTexts.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "printing/PrintJob.h"
#include "text/DateText.h"
#include "text/MarkupEscape.h"
#include "text/MoneyText.h"
#include "text/NumberWords.h"
#include "trips/ForeignSettlement.h"
#include "trips/ForeignTrip.h"
#include "trips/TDelegacjaZagraniczna.h"
#include "trips/TripDocuments.h"

namespace {
// A zero date prints as "-"; any other as the lower-cased long date and time.
QString DateTimeOf(double date) { return date == 0 ? QStringLiteral("-") : LongDateTime(date).toLower(); }

// Looks the code up among the shipped rate rows, ignoring case, and falls back to the code itself
// when no row matches.
QString CountryName(const QString& code)
{
    for (const ForeignRateRow& row : ForeignRates::Shipped().Rows())
        if (row.code.compare(code, Qt::CaseInsensitive) == 0)
            return row.name;
    return code;
}

// Names in the order of first appearance, each once: three stays in two countries give two names.
QString Countries(const TDelegacjaZagraniczna& trip)
{
    QStringList names;
    for (const ForeignStay& stay : trip.Pobyty)
        if (!names.contains(CountryName(stay.country)))
            names << CountryName(stay.country);
    return names.join(", ");
}

// The employee, the destination and the times of the trip, with the signature of the person who
// delegates.
QString DelegatedBlock(const TDelegacjaZagraniczna& trip)
{
    QString block = "<opisfont>delegowany:<br><textfont><b>" + EscapeMarkup(trip.Pracownik.ImieNazwisko) + "</b>  " +
                    EscapeMarkup(trip.Stanowisko) + "<br>do: <b>" + EscapeMarkup(trip.MiejsceDelegowania) + "</b> (" +
                    EscapeMarkup(Countries(trip)) + ")<br>";
    // Departure and arrival lines appear only when set; the two border lines always do, with "-"
    // for a zero time.
    if (trip.Wyjazd != 0)
        block += "wyjazd: " + DateTimeOf(trip.Wyjazd) + "<br>";
    block += "przekroczenie granicy: <b>" + DateTimeOf(trip.GranicaWyjazd) + "</b> (" + BorderModeText(trip.RodzajWyjazdu) +
             ")<br>powrót do kraju: <b>" + DateTimeOf(trip.GranicaPowrot) + "</b> (" + BorderModeText(trip.RodzajPowrotu) +
             ")<br>";
    if (trip.Przyjazd != 0)
        block += "przyjazd: " + DateTimeOf(trip.Przyjazd) + "<br>";
    return block + "<opisfont>cel wyjazdu służbowego:<br><textfont><b>" + EscapeMarkup(trip.CelDelegowania) +
           "</b><br>środki lokomocji: " + EscapeMarkup(trip.SrodekTransportu) +
           "<br><opisfont><right>Podpis delegującego:<br><textfont><i>" + EscapeMarkup(trip.Pracodawca.ImieNazwisko) +
           "</i><br><left>";
}

// Złoty amounts use the plain money text; others are written with their code in capitals.
QString AmountIn(Money amount, const QString& currency)
{
    return currency.compare(kZlotyCode, Qt::CaseInsensitive) == 0 ? MoneyText(amount) : MoneyTextIn(amount, currency.toUpper());
}

QString AdvancesText(const TDelegacjaZagraniczna& trip)
{
    QStringList amounts;
    for (const ForeignAdvance& advance : trip.Zaliczki)
        amounts << AmountIn(advance.amount, advance.currency);
    // Written as "-" when no advance was given.
    return amounts.isEmpty() ? QStringLiteral("-") : amounts.join(", ");
}

QString RateText(const UsedRate& rate)
{
    // Four decimals with a comma: a mid of 4.2512 reads "4,2512".
    const QString mid = QString::number(rate.mid, 'f', 4).replace('.', ',');
    // A rate typed by hand is noted with its effective date only; an NBP rate also with its table
    // number.
    if (rate.ByHand())
        return QString("kurs %1 zł (wpisany ręcznie, z dnia %2)").arg(mid, ShortDate(rate.effectiveDate));
    return QString("kurs średni NBP %1 zł, tabela nr %2 z dnia %3").arg(mid, EscapeMarkup(rate.number), ShortDate(rate.effectiveDate));
}

// Cells are separated by '|'; the currency and złoty cells are right-aligned.
QString Row(const QString& label, const QString& inCurrency, const QString& inZloty)
{
    return label + "|<right>" + inCurrency + "|<right>" + inZloty;
}
}  // namespace

TableDocument ForeignOrderDocument(const TDelegacjaZagraniczna& trip)
{
    TableDocument doc;
    doc.TitleBlock = "<titlefont>Polecenie wyjazdu służbowego za granicę";
    if (!trip.Numer.isEmpty())
        doc.TitleBlock += " nr " + EscapeMarkup(trip.Numer);
    doc.TitleBlock += "<br><left>Delegujący:<textfont><br>" + PartyDescription(trip.Pracodawca) + "<br><br>";
    doc.UpperLeft = DelegatedBlock(trip);
    doc.UpperLeftPercent = 60;
    doc.UpperRight = "<right><opisfont>miejsce i data sporządzenia<br><textfont>" + EscapeMarkup(trip.MiejsceWystawienia) +
                     ", " + (trip.DataWystawienia == 0 ? QString("-") : LongDate(trip.DataWystawienia).toLower()) +
                     "<Hr><br><left><titlefont>Potwierdzenie pobytu:<br><opisfont>(pieczęć, data i podpis)";

    QStringList rows{"Kraj|Pobyt od|Waluta|<right>Dieta / limit noclegu"};
    for (size_t i = 0; i < trip.Pobyty.size(); ++i) {
        const ForeignStay& stay = trip.Pobyty[i];
        // The first stay, and any stay with no start, begins at the border crossing on the way
        // out.
        const double from = i == 0 || stay.from == 0 ? trip.GranicaWyjazd : stay.from;
        // The rate in force for that country on that day; when none is found, the currency and
        // amount cells stay empty.
        const auto rate = ForeignRates::Shipped().InForce(stay.country, DateOfValue(from));
        rows << EscapeMarkup(CountryName(stay.country)) + "|" + DateTimeOf(from) + "|" + (rate ? rate->currency : QString()) +
                    "|<right>" + (rate ? MoneyTextIn(rate->diet, rate->currency) + " / " + MoneyTextIn(rate->hotelLimit, rate->currency)
                                       : QString());
    }
    doc.Rows = rows;
    // With no settlement deadline the text says only "w terminie".
    const QString deadline = trip.TerminRozliczenia == 0 ? QString("w terminie") : "do dnia " + ShortDate(trip.TerminRozliczenia);
    doc.LowerLeft = "Zaliczka: <b>" + AdvancesText(trip) + "</b><br><br>Potwierdzam odbiór zaliczki. Zobowiązuję się "
                    "rozliczyć zaliczkę " + deadline + ".<br><br><right><i>" +
                    EscapeMarkup(trip.Pracownik.ImieNazwisko) + "</i><br><left>";
    doc.LowerRight = trip.Uwagi.isEmpty() ? QString() : "Uwagi: " + EscapeMarkup(trip.Uwagi);
    doc.LowerLeftPercent = 60;
    SetTripDocumentLayout(doc);
    // Set after SetTripDocumentLayout so that these column settings override whatever it chose.
    doc.StretchColumn = 0;
    doc.FixedColumns = {};
    return doc;
}

TableDocument ForeignSettlementDocument(const TDelegacjaZagraniczna& trip, const ForeignSettlement& s)
{
    TableDocument doc;
    doc.PageHeader = "<titlefont>Rozliczenie kosztów podróży służbowej zagranicznej nr " + EscapeMarkup(trip.Numer);
    doc.TitleBlock = "<left>Delegujący:<textfont><br>" + PartyDescription(trip.Pracodawca) + "<br><br>";
    doc.UpperLeft = DelegatedBlock(trip);
    doc.UpperLeftPercent = 60;
    doc.UpperRight = "<right><opisfont>data rozliczenia<br><textfont>" +
                     (trip.DataRozliczenia == 0 ? QString("-") : LongDate(trip.DataRozliczenia).toLower()) + "<Hr><br>";

    QStringList rows{"Pozycja|<right>W walucie|<right>W złotych"};
    for (const ForeignStageResult& stage : s.allowances.stages) {
        const QString country = EscapeMarkup(stage.name);
        // Zero items are left out, so a stay shows only the allowances it earned.
        auto item = [&](const char* label, Money amount) {
            if (!amount.IsZero())
                rows << Row(QString::fromUtf8(label) + " - " + country, MoneyTextIn(amount, stage.currency), QString());
        };
        item("Diety", stage.diety);
        item("Noclegi wg rachunków", stage.noclegi);
        item("Noclegi - ryczałt", stage.noclegiRyczalt);
        item("Komunikacja miejscowa - ryczałt", stage.komunikacja);
        item("Dojazdy - ryczałt", stage.dojazdy);
    }
    // An expense in złoty fills the złoty column; one in another currency fills only the currency
    // column, its złoty value entering that currency's sum line.
    for (const ForeignExpense& expense : trip.Wydatki)
        rows << Row("Inne wydatki: " + EscapeMarkup(expense.description),
                    expense.currency.compare(kZlotyCode, Qt::CaseInsensitive) == 0 ? QString() : AmountIn(expense.amount, expense.currency),
                    expense.currency.compare(kZlotyCode, Qt::CaseInsensitive) == 0 ? MoneyText(expense.amount) : QString());
    // One sum per currency with the rate used, in the currency and in złoty.
    for (const ForeignCurrencyLine& line : s.currencies)
        rows << Row("<b>Razem w " + line.currency + "</b>, " + RateText(line.rate), MoneyTextIn(line.Due(), line.currency),
                    MoneyText(line.duePln));
    if (!s.domesticDiety.IsZero())
        rows << Row("Diety za czas podróży w kraju", QString(), MoneyText(s.domesticDiety));
    rows << Row("<b>Ogółem</b>", QString(), "<b>" + MoneyText(s.razem) + "</b>");
    // Advances per currency, only for currencies that had one; złoty advances follow in their own
    // row.
    for (const ForeignCurrencyLine& line : s.currencies)
        if (!line.advances.IsZero())
            rows << Row("Pobrano zaliczkę w " + line.currency, MoneyTextIn(line.advances, line.currency), MoneyText(line.advancesPln));
    if (!s.advancesPln.IsZero())
        rows << Row("Pobrano zaliczkę w złotych", QString(), MoneyText(s.advancesPln));
    // Both balance rows are always printed.
    rows << Row("Do wypłaty", QString(), MoneyText(s.doWyplaty)) << Row("Do zwrotu", QString(), MoneyText(s.doZwrotu));
    doc.Rows = rows;

    doc.LowerLeft = CheckingLines();
    doc.LowerRight = BalanceInWords(s.doWyplaty, s.doZwrotu) +
                     "Sumę rozliczenia otrzymałem:<br><br><right><opisfont>(podpis pracownika jeśli wypłata,<br>"
                     "podpis kasjera jeśli zwrot)<br>";
    doc.LowerLeftPercent = 60;
    SetTripDocumentLayout(doc);
    doc.StretchColumn = 0;
    doc.FixedColumns = {};
    // The first column, the item's label, takes 60 percent of the width.
    doc.ColumnPercents = {60};
    return doc;
}

bool PrintForeignOrder(TDelegacjaZagraniczna& trip)
{
    return PrintDocumentCopies(trip.IleKopii, ForeignOrderDocument(trip), "Delegacja zagraniczna " + trip.Numer);
}

bool PrintForeignSettlement(TDelegacjaZagraniczna& trip)
{
    // Works the settlement out from the stored trip; an incomplete one raises its message and
    // nothing is printed.
    const ForeignSettlement settlement = SettleForeignTrip(trip);
    if (!settlement.Complete())
        RaiseUserError(settlement.error);
    return PrintDocumentCopies(trip.IleKopii, ForeignSettlementDocument(trip, settlement),
                               "Rozliczenie delegacji zagranicznej " + trip.Numer);
}
