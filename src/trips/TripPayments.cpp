#include "trips/TripPayments.h"

#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "storage/ZunList.h"
#include "text/MoneyText.h"
#include "trips/TDelegacja.h"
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

// Whether the journal already holds a payment of this title and amount.
bool AlreadyInJournal(const TripPaymentData& data)
{
    tZunList& journal = JournalBase();
    for (int i = 0; i < journal.Count(); ++i)
        if (const auto* entry = journal.ViewAs<TDziennikItem>(i);
            entry && entry->Amount() == data.amount && entry->Title() == data.title)
            return true;
    return false;
}
}  // namespace

TripPaymentData TripPaymentOf(const TDelegacja& trip, TripPayment payment)
{
    struct Rule {
        Money amount;
        const char* zeroMessage;
        const char* titlePrefix;
        bool kw;
    };
    const Rule rule = [&]() -> Rule {
        switch (payment) {
        case TripPayment::TransferAdvance:
            return {trip.ZaliczkaUdzielona(), "Nie ma zaliczki do wypłaty w tej delegacji!", "", false};
        case TripPayment::TransferRefund:
            return {trip.DoWyplaty(), "Nie ma zwrotu kosztów w tej delegacji!", "zwrot kosztów ", false};
        case TripPayment::SlipReturnOfAdvance:
            return {trip.DoZwrotu(), "Nie ma zaliczki do zwrotu w tej delegacji!", "zwrot zaliczki ", false};
        case TripPayment::SlipPayoutOfAdvance:
            return {trip.ZaliczkaUdzielona(), "Nie ma zaliczki do wypłaty w tej delegacji!", "wypłata zaliczki ",
                    true};
        case TripPayment::SlipPayoutOfRefund:
            break;
        }
        return {trip.DoWyplaty(), "Nie ma zwrotu kosztów do wypłaty w tej delegacji!", "wypłata zwrotu kosztów ",
                true};
    }();
    // Fractions of a grosz cannot be paid: an amount below half a grosz is no payment.
    const Money amount = RoundToGrosze(rule.amount);
    if (amount.IsZero())
        RaiseUserError(QString::fromUtf8(rule.zeroMessage));
    return {IsTransfer(payment), rule.kw, amount, QString::fromUtf8(rule.titlePrefix) + PaymentTitle(trip)};
}

void SetTripPaymentWindows(TripTransferWindow transfer, TripSlipWindow slip)
{
    TransferWindow() = std::move(transfer);
    SlipWindow() = std::move(slip);
}

bool CanPayTrip(TripPayment payment) { return IsTransfer(payment) ? bool(TransferWindow()) : bool(SlipWindow()); }

bool PayTrip(const TDelegacja& trip, TripPayment payment)
{
    const TripPaymentData data = TripPaymentOf(trip, payment);
    if (!CanPayTrip(payment))
        return false;
    if (AlreadyInJournal(data) &&
        !Warn("Czy na pewno chcesz zapłacić jeszcze raz?\r\nW Dzienniku Formika jest już płatność \"" + data.title +
              "\" na kwotę " + MoneyText(data.amount) + "."))
        return false;
    const double today = TodayNumber();
    if (data.transfer)
        return TransferWindow()(trip.Pracodawca, trip.Pracownik, data.title, data.amount, today);
    return SlipWindow()(trip.Pracodawca, trip.Pracownik, data.title, data.amount, today, data.kw);
}
