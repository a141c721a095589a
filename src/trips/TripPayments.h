#pragma once
#include "persons/TDane.h"
#include "text/Money.h"

#include <QString>
#include <functional>

class TDelegacja;
class TDelegacjaZagraniczna;

// The payments a trip starts: the transfer of the advance or of the refund, the KP slip for an
// advance returned by the employee and the KW slips paying out the advance or the refund. Each takes
// one amount of the trip, refuses a zero one, names the payment after the trip and opens the
// transfer or cash-slip window filled in, which records what it prints in the journal.

enum class TripPayment { TransferAdvance, TransferRefund, SlipReturnOfAdvance, SlipPayoutOfAdvance, SlipPayoutOfRefund };

// The payments as the trip windows offer them, in their order: caption and the control's name.
struct TripPaymentAction {
    const char* caption;
    const char* name;
    TripPayment payment;
};
inline constexpr TripPaymentAction kTripPaymentActions[] = {
    {"Przelew zwrotu kosztów", "bPrzelewZwrotu", TripPayment::TransferRefund},
    {"KW na zwrot kosztów...", "bKWZwrot", TripPayment::SlipPayoutOfRefund},
    {"KP na zwrot zaliczki...", "bKPZwrotZaliczki", TripPayment::SlipReturnOfAdvance},
    {"Przelew zaliczki...", "bPrzelewZaliczki", TripPayment::TransferAdvance},
    {"KW na zaliczkę...", "bKWZaliczka", TripPayment::SlipPayoutOfAdvance},
};

struct TripPaymentData {
    bool transfer = false;
    bool kw = false;     // for a slip: KW pays out, KP takes the returned advance in
    Money amount;        // in whole grosze
    QString title;
};
// What the payments take of a trip, domestic or foreign: the persons, the amounts in złoty (of a
// foreign trip the advances paid in złoty) and the trip's title for the payment's.
struct TripPaymentSubject {
    const TDane* employer = nullptr;
    const TDane* employee = nullptr;
    Money advance;
    Money doWyplaty;
    Money doZwrotu;
    QString title;
};
TripPaymentSubject PaymentSubjectOf(const TDelegacja& trip);
TripPaymentSubject PaymentSubjectOf(const TDelegacjaZagraniczna& trip);

// The payment the operation makes for the trip; raises its message when the amount is zero.
TripPaymentData TripPaymentOf(const TripPaymentSubject& trip, TripPayment payment);
inline TripPaymentData TripPaymentOf(const TDelegacja& trip, TripPayment payment)
{
    return TripPaymentOf(PaymentSubjectOf(trip), payment);
}

// The windows the payments open, installed by the program; the slip one gets the kind to preset.
using TripTransferWindow =
    std::function<bool(const TDane& payer, const TDane& recipient, const QString& title, Money amount, double date)>;
using TripSlipWindow = std::function<bool(const TDane& issuer, const TDane& client, const QString& title,
                                          Money amount, double date, bool kw)>;
void SetTripPaymentWindows(TripTransferWindow transfer, TripSlipWindow slip);
// Whether the operation has its window (without one the trip list offers it disabled).
bool CanPayTrip(TripPayment payment);

// Checks the amount, asks first when the journal already holds a payment with this title and
// amount, and opens the window with the trip's copies of the employer and the employee, the title,
// the amount and today; true when that window recorded the payment.
bool PayTrip(const TripPaymentSubject& trip, TripPayment payment);
inline bool PayTrip(const TDelegacja& trip, TripPayment payment) { return PayTrip(PaymentSubjectOf(trip), payment); }
