/*
 * Builds what the trip list shows and prints: the nine headings, one row of cells per domestic or
 * foreign trip, the summary line and the printed table document. TripListRows gathers the domestic
 * trips through TripListOrder and the foreign ones from the foreign base when it exists, then
 * merges them by issue date. Cells are the program's mark-up; typed texts are shortened and
 * escaped before they go in. Printing switches the printer to landscape for one job and back to
 * portrait afterwards, and deletion asks first, then saves every base.
 */
#include "trips/TripList.h"

#include "persons/ShortenText.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "printing/PageDecorations.h"
#include "printing/PrintJob.h"
#include "storage/ZunList.h"
#include "text/DateText.h"
#include "text/MarkupEscape.h"
#include "text/MoneyText.h"
#include "trips/ForeignTripBase.h"
#include "trips/TDelegacja.h"
#include "trips/TDelegacjaZagraniczna.h"
#include "trips/TripBase.h"
#include "trips/TripSettlement.h"
#include "trips/TripTitles.h"

#include <algorithm>
#include <iterator>

namespace {
// Paragraph prefix that right-aligns a cell; it goes before the row number and each money column.
const QString kRight = QStringLiteral("<p align=\"alRight\">");

// A zero date stands for no date and shows as "-".
QString DateOrDash(double date) { return date == 0 ? QStringLiteral("-") : ShortDate(date); }

// A typed text in a cell: shortened, made safe for the mark-up, and without "|", which separates the
// cells of a printed row.
QString Shortened(const QString& text, int n)
{
    // Escaping comes before the replacement, so a typed "|" ends up as the broken bar U+00A6 and
    // can no longer split the printed row.
    return EscapeMarkup(ShortenText(text, n)).replace(u'|', u'\u00A6');
}

QString TwoLines(const QString& top, const QString& bottom) { return top + "<br>" + bottom + "</b>"; }

// The program's identification line, as the engine writes it under every page.
QString PrintFooter() { return "<opisfont>" + EscapeMarkup(IdentificationText()); }
}  // namespace

// The heading order must match the order of the cells built below; each heading has two lines,
// like the cells.
QStringList TripListHeadings()
{
    return {"lp<br>stan</b>",
            "data<br>termin od-do</b>",
            "pracownik<br>stanowisko</b>",
            "miejscowość<br>cel wyjazdu</b>",
            "zaliczka wniosk.<br>wypłacona</b>",
            "diety<br>noclegi</b>",
            "przejazdy<br><b>ogółem</b>",
            "do wypłaty<br>do zwrotu</b>",
            "data rozliczenia<br>data wypłaty</b>"};
}

// Term example: start day 1 and end day 3 of a month give both dates and "(3 dni)", because
// TripDayCount counts inclusively.
QStringList TripListCells(const TDelegacja& t, int rowNumber)
{
    const QString term = QString("%1-%2 (%3 dni)")
                             .arg(DateOrDash(t.TerminOd()), DateOrDash(t.TerminDo()))
                             .arg(TripDayCount(t.TerminOd(), t.TerminDo()));
    return {
        kRight + TwoLines(QString::number(rowNumber), t.Rozliczona() ? "rozl." : ""),
        TwoLines(DateOrDash(t.DataWystawienia()), term),
        TwoLines(Shortened(t.Pracownik.ImieNazwisko, 36), Shortened(t.Stanowisko(), 36)),
        TwoLines(Shortened(t.MiejsceDelegowania(), 24), Shortened(t.CelDelegowania(), 24)),
        kRight + TwoLines(MoneyText(t.ZaliczkaWnioskowana()), MoneyText(t.ZaliczkaUdzielona())),
        kRight + TwoLines(MoneyText(t.Diety()), MoneyText(LodgingFigure(t.Noclegi(), t.NoclegiRyczalt()))),
        kRight + MoneyText(TravelFigure(t.Przejazdy(), t.DojazdyRyczalt())) + "<br><b>" + MoneyText(t.Razem()) + "</b>",
        kRight + "<b>" + TwoLines(MoneyTextOrEmpty(t.DoWyplaty()), MoneyTextOrEmpty(t.DoZwrotu())),
        TwoLines(DateOrDash(t.DataRozliczenia()), DateOrDash(t.DataWyplaty())),
    };
}

QStringList ForeignTripListCells(const TDelegacjaZagraniczna& t, int rowNumber)
{
    // An empty departure from the workplace falls back to the border crossing, and likewise the
    // arrival, so the term shows where the trip starts and ends.
    const double from = t.Wyjazd != 0 ? t.Wyjazd : t.GranicaWyjazd;
    const double to = t.Przyjazd != 0 ? t.Przyjazd : t.GranicaPowrot;
    const QString term = QString("%1-%2 (%3 dni)").arg(DateOrDash(from), DateOrDash(to)).arg(TripDayCount(from, to));
    QStringList advances;
    // Each advance is listed in its own currency; złoty ones are written as plain money, the
    // others with their currency code.
    for (const ForeignAdvance& advance : t.Zaliczki)
        advances << (advance.currency == kZlotyCode ? MoneyText(advance.amount) : MoneyTextIn(advance.amount, advance.currency));
    const QString place = t.MiejsceDelegowania + " (" + t.Kraje() + ")";
    return {
        kRight + TwoLines(QString::number(rowNumber), t.Rozliczona ? "rozl." : ""),
        TwoLines(DateOrDash(t.DataWystawienia), term),
        TwoLines(Shortened(t.Pracownik.ImieNazwisko, 36), Shortened(t.Stanowisko, 36)),
        TwoLines(Shortened(place, 24), Shortened(t.CelDelegowania, 24)),
        kRight + TwoLines(Shortened(advances.join(", "), 24), t.Rozliczona ? MoneyText(t.ZaliczkiZl) : QString()),
        kRight + TwoLines("zagraniczna", QString()),
        kRight + "<br><b>" + (t.Rozliczona ? MoneyText(t.RazemZl) : QString()) + "</b>",
        kRight + "<b>" + TwoLines(MoneyTextOrEmpty(t.DoWyplaty), MoneyTextOrEmpty(t.DoZwrotu)),
        TwoLines(DateOrDash(t.DataRozliczenia), "-"),
    };
}

// A null pointer means the row is a domestic trip.
QString TripCountryCell(const TDelegacjaZagraniczna* foreign) { return foreign ? foreign->Kraje() : QStringLiteral("PL"); }

QList<TripListRow> TripListRows(bool newestFirst, TripKindFilter filter)
{
    QList<TripListRow> domestic, foreign;
    if (filter != TripKindFilter::Foreign)
        for (const TDelegacja* trip : TripListOrder(false))
            domestic.append({trip, nullptr});
    // The foreign base is read only when the filter allows it and the base exists; its empty slots
    // are removed before its trips are taken.
    if (tZunList* base = filter != TripKindFilter::Domestic ? ForeignTripBaseIfAny() : nullptr) {
        base->RemoveEmptySlots();
        for (const TDelegacjaZagraniczna* trip : ForeignTripsOf(*base))
            foreign.append({nullptr, trip});
    }
    const auto issued = [](const TripListRow& row) {
        return row.domestic ? row.domestic->DataWystawienia() : row.foreign->DataWystawienia;
    };
    QList<TripListRow> rows;
    rows.reserve(domestic.size() + foreign.size());
    // At each step std::merge takes the row issued earlier and, on equal dates, the domestic one
    // first. Each base keeps its own order, so the list is ordered by date only as far as each
    // base already is.
    std::merge(domestic.begin(), domestic.end(), foreign.begin(), foreign.end(), std::back_inserter(rows),
               [&](const TripListRow& a, const TripListRow& b) { return issued(a) < issued(b); });
    // Turning the list round after the merge keeps the domestic and foreign rows in the same
    // relative places in both directions.
    if (newestFirst)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

int TripsInBases(TripKindFilter filter)
{
    int count = 0;
    if (filter != TripKindFilter::Foreign)
        count += TripBase().Count();
    if (tZunList* base = filter != TripKindFilter::Domestic ? ForeignTripBaseIfAny() : nullptr)
        count += base->Count();
    return count;
}

QString TripListSummary(int listed, int inBase)
{
    return QString("wyświetlonych delegacji: <b>%1</b> w bazie %2<br>").arg(listed).arg(inBase);
}

QList<const TDelegacja*> TripListOrder(bool newestFirst)
{
    tZunList& base = TripBase();
    base.RemoveEmptySlots();
    // Every trip, settled or not, whatever its dates: what ListTrips would give, without the titles.
    QList<const TDelegacja*> trips = TripsOf(base);
    if (newestFirst)
        std::reverse(trips.begin(), trips.end());
    return trips;
}

// Column 2, the employee, stretches to fill the page; columns 0, 1, 3, 4 and 5 keep a fixed width.
TableDocument TripListDocument(const QStringList& rows, const QString& summary, double today)
{
    TableDocument doc;
    doc.Rows = rows;
    doc.HeaderRowInCaptionFont = true;
    doc.LastRowInCaptionFont = false;
    doc.LetterheadOnFirstPage = true;
    doc.PageHeader = "<titlefont>Wykaz Delegacji";
    doc.PageFooter = PrintFooter();
    // The date is lowered so it reads on inside the sentence, after "na".
    doc.TitleBlock = "Wykaz Delegacji na " + LongDateWithWeekday(today).toLower();
    doc.ClosingNote = summary;
    doc.UpperLeftPercent = 50;
    doc.LowerLeftPercent = 50;
    doc.RuleAfterTitle = true;
    doc.RuleBeforeNote = true;
    doc.StretchColumn = 2;
    doc.FixedColumns = {0, 1, 3, 4, 5};
    doc.CellPaddingX = 5;
    doc.CellPaddingY = 5;
    return doc;
}

void PrintTripList(const TableDocument& document)
{
    // The landscape offer applies to the next job only; portrait is set back both when printing
    // throws, before the exception goes on, and after a normal end.
    OfferLandscapeForNextJob();
    try {
        PrintTableDocument(document, kTripListJobTitle);
    } catch (...) {
        SetPrinterPortrait();
        throw;
    }
    SetPrinterPortrait();
}

// A trip missing from the base is simply not removed; the bases are still saved and the result is
// true.
bool DeleteTripAsked(TDelegacja& trip)
{
    if (!Warn("Czy usunąć tę Delegację?\r\n" + TripTitle(trip)))
        return false;
    tZunList& base = TripBase();
    const int index = base.IndexOf(&trip);
    if (index >= 0)
        base.Delete(index);
    // The cursor scope lasts through the save and ends with the function.
    CursorScope saving(181);
    SaveAllBases();
    return true;
}
