/*
 * Turns a trip into one of five payments: it picks the amount and the title prefix for the
 * operation, refuses an amount that rounds to zero, warns when the journal already holds a payment
 * for the trip with that amount, and opens the transfer or cash-slip window installed by the
 * program. Domestic and foreign trips are first reduced to a TripPaymentSubject, so every later
 * step works the same for both. The two windows live in function-local statics set by
 * SetTripPaymentWindows; without one, its operations are not run.
 */
#include "trips/TripPayments.h"

#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "storage/ZunList.h"
#include "text/DateText.h"
#include "text/MoneyText.h"
#include "trips/TDelegacja.h"
#include "trips/TDelegacjaZagraniczna.h"
#include "trips/TripTitles.h"

namespace {
TripTransferWindow& TransferWindow()
{
    static TripTransferWindow window;
    return window;
}

TripSlipWindow& SlipWindow()
{
    static TripSlipWindow window;
    return window;
}

bool IsTransfer(TripPayment p) { return p == TripPayment::TransferAdvance || p == TripPayment::TransferRefund; }

constexpr TripPayment kAllPayments[] = {TripPayment::TransferAdvance, TripPayment::TransferRefund,
                                        TripPayment::SlipReturnOfAdvance, TripPayment::SlipPayoutOfAdvance,
                                        TripPayment::SlipPayoutOfRefund};

// What each operation pays, what it says when there is nothing to pay and how its title begins.
struct Rule {
    // Pointer to the subject's member holding this operation's amount, read as trip.*amount.
    Money TripPaymentSubject::*amount;
    const char* zeroMessage;
    const char* titlePrefix;
    // For slips only: true presets a KW slip, false a KP one.
    bool kw;
};

Rule RuleOf(TripPayment payment)
{
    switch (payment) {
    case TripPayment::TransferAdvance:
        // The advance transfer has an empty prefix, so its title is the trip's title alone.
        return {&TripPaymentSubject::advance, "Nie ma zaliczki do wypłaty w tej delegacji!", "", false};
    case TripPayment::TransferRefund:
        return {&TripPaymentSubject::doWyplaty, "Nie ma zwrotu kosztów w tej delegacji!", "zwrot kosztów ", false};
    case TripPayment::SlipReturnOfAdvance:
        return {&TripPaymentSubject::doZwrotu, "Nie ma zaliczki do zwrotu w tej delegacji!", "zwrot zaliczki ", false};
    case TripPayment::SlipPayoutOfAdvance:
        return {&TripPaymentSubject::advance, "Nie ma zaliczki do wypłaty w tej delegacji!", "wypłata zaliczki ",
                true};
    case TripPayment::SlipPayoutOfRefund:
        // SlipPayoutOfRefund, like any value outside the listed cases, takes the rule after the
        // switch.
        break;
    }
    return {&TripPaymentSubject::doWyplaty, "Nie ma zwrotu kosztów do wypłaty w tej delegacji!", "wypłata zwrotu kosztów ",
            true};
}

QString TitleOf(const TripPaymentSubject& trip, TripPayment payment)
{
    return QString::fromUtf8(RuleOf(payment).titlePrefix) + trip.title;
}

// The journal's earlier payment of this amount for this trip, by transfer or by slip, whichever
// of the trip's payments it was; none when there is none.
const TDziennikItem* EarlierPayment(const TripPaymentSubject& trip, Money amount)
{
    // The titles of all five operations are collected, so a payment of the same amount made by
    // another operation of this trip is found too.
    QStringList titles;
    for (TripPayment p : kAllPayments)
        titles << TitleOf(trip, p);
    tZunList& journal = JournalBase();
    // Only journal items that view as TDziennikItem are checked; the first one whose amount and
    // title both match is returned.
    for (int i = 0; i < journal.Count(); ++i)
        if (const auto* entry = journal.ViewAs<TDziennikItem>(i);
            entry && entry->Amount() == amount && titles.contains(entry->Title()))
            return entry;
    return nullptr;
}

// "KW KW/3/2024 z 15-03-2024, »wypłata zwrotu kosztów ...«": the earlier payment as the journal has it.
QString Described(const TDziennikItem& entry)
{
    QString text = entry.KindName();
    // The number and the date appear only when the entry has them; a zero date counts as none.
    if (!entry.Number().isEmpty())
        text += " " + entry.Number();
    if (entry.DocDate() != 0)
        text += " z " + ShortDate(entry.DocDate());
    return text + ", \"" + entry.Title() + "\"";
}
}  // namespace

TripPaymentSubject PaymentSubjectOf(const TDelegacja& trip)
{
    return {&trip.Pracodawca, &trip.Pracownik, trip.ZaliczkaUdzielona(), trip.DoWyplaty(), trip.DoZwrotu(),
            PaymentTitle(trip)};
}

TripPaymentSubject PaymentSubjectOf(const TDelegacjaZagraniczna& trip)
{
    // Only an advance paid in złoty is paid by a transfer or a slip of this program.
    Money advance;
    for (const ForeignAdvance& a : trip.Zaliczki)
        if (a.currency.compare(kZlotyCode, Qt::CaseInsensitive) == 0)
            advance += a.amount;
    return {&trip.Pracodawca, &trip.Pracownik, advance, trip.DoWyplaty, trip.DoZwrotu, PaymentTitle(trip)};
}

TripPaymentData TripPaymentOf(const TripPaymentSubject& trip, TripPayment payment)
{
    const Rule rule = RuleOf(payment);
    // Fractions of a grosz cannot be paid: an amount below half a grosz is no payment.
    const Money amount = RoundToGrosze(trip.*rule.amount);
    // RaiseUserError stops the operation here with the rule's own message.
    if (amount.IsZero())
        RaiseUserError(QString::fromUtf8(rule.zeroMessage));
    return {IsTransfer(payment), rule.kw, amount, TitleOf(trip, payment)};
}

void SetTripPaymentWindows(TripTransferWindow transfer, TripSlipWindow slip)
{
    // Both windows are replaced at once; passing empty functions disables every payment.
    TransferWindow() = std::move(transfer);
    SlipWindow() = std::move(slip);
}

bool CanPayTrip(TripPayment payment) { return IsTransfer(payment) ? bool(TransferWindow()) : bool(SlipWindow()); }

bool PayTrip(const TripPaymentSubject& trip, TripPayment payment)
{
    // The zero-amount check comes before the window check, so a zero amount raises its message
    // even when the window is missing.
    const TripPaymentData data = TripPaymentOf(trip, payment);
    if (!CanPayTrip(payment))
        return false;
    // The warning quotes the earlier journal entry and the amount; declining it returns false and
    // opens nothing.
    if (const TDziennikItem* earlier = EarlierPayment(trip, data.amount);
        earlier && !Warn("Czy na pewno chcesz zapłacić jeszcze raz?\r\nW Dzienniku dokumentów jest już płatność "
                         + Described(*earlier) + " na kwotę " + MoneyText(data.amount) + "."))
        return false;
    // The payment is dated today, not with the trip's dates.
    const double today = TodayNumber();
    if (data.transfer)
        return TransferWindow()(*trip.employer, *trip.employee, data.title, data.amount, today);
    return SlipWindow()(*trip.employer, *trip.employee, data.title, data.amount, today, data.kw);
}
