/*
 * Builds the names of a trip in two forms: mark-up with the typed number and name escaped, and
 * plain text. The payment title is derived from the mark-up title by turning it back into plain
 * text, so the journal's titles and the payments' titles come from one source.
 */
#include "trips/TripTitles.h"

#include "text/DateText.h"
#include "text/MarkupEscape.h"
#include "text/TextUtils.h"
#include "trips/MarkupToPlainText.h"
#include "trips/TDelegacja.h"
#include "trips/TDelegacjaZagraniczna.h"

namespace {
// A zero issue date shows as "-".
QString IssueDateText(double date) { return date == 0 ? QStringLiteral("-") : ShortDate(date); }
QString IssueDateText(const TDelegacja& trip) { return IssueDateText(trip.DataWystawienia()); }

QString PlainTextOf(QString title)
{
    // Line breaks become ", " before the mark-up is stripped, so a multi-line title turns into a
    // single line.
    ReplaceAllText("\r\n", ", ", title);
    return MarkupToPlainText(title);
}
}  // namespace

QString PlainTripTitle(const TDelegacja& trip)
{
    // The number goes in unescaped, because this form is for plain-text output.
    return QString("Delegacja nr %1 z dn. %2").arg(trip.Numer(), IssueDateText(trip));
}

QString TripTitle(const TDelegacja& trip)
{
    // Only the typed number is escaped; the date text is built by the program.
    return QString("Delegacja nr %1 z dn. %2").arg(EscapeMarkup(trip.Numer()), IssueDateText(trip));
}

QString TripTitleFor(const TDelegacja& trip)
{
    return TripTitle(trip) + " dla " + EscapeMarkup(trip.Pracownik.ImieNazwisko);
}

QString PlainTripTitleFor(const TDelegacja& trip)
{
    return PlainTripTitle(trip) + " dla " + trip.Pracownik.ImieNazwisko;
}

// Escaping and then converting back to plain text gives the number as typed, inside the same
// wording as TripTitle.
QString PaymentTitle(const TDelegacja& trip) { return PlainTextOf(TripTitle(trip)); }

QString TripTitle(const TDelegacjaZagraniczna& trip)
{
    return QString("Delegacja zagraniczna nr %1 z dn. %2").arg(EscapeMarkup(trip.Numer), IssueDateText(trip.DataWystawienia));
}

QString TripTitleFor(const TDelegacjaZagraniczna& trip)
{
    return TripTitle(trip) + " dla " + EscapeMarkup(trip.Pracownik.ImieNazwisko);
}

QString PaymentTitle(const TDelegacjaZagraniczna& trip) { return PlainTextOf(TripTitle(trip)); }
