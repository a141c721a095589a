#include "forms/ui/TripPaymentWindows.h"

#include "forms/TransferOrder.h"
#include "payments/PersonCopies.h"
#include "payments/ui/TeNoweKasowe.h"
#include "persons/PersonBases.h"
#include "storage/ZunItem.h"
#include "trips/TripPayments.h"

#include <initializer_list>
#include <memory>

namespace {
// The wizard offers the bases' persons: the one a trip's copy came from, else the copy itself.
std::shared_ptr<tZunItem> ItemOf(const TDane& copy, std::initializer_list<tZunList*> bases)
{
    for (tZunList* base : bases)
        if (tZunItem* item = PersonItemOfCopy(base, copy))
            return std::shared_ptr<tZunItem>(item, [](tZunItem*) {});  // the base keeps it
    auto item = std::make_shared<tZunItem>();
    SetDane(*item, copy);
    return item;
}
}  // namespace

void InstallTripPaymentWindows()
{
    SetTripPaymentWindows(
        [](const TDane& payer, const TDane& recipient, const QString& title, Money amount, double date) {
            const auto from = ItemOf(payer, {UsersBase()});
            const auto to = ItemOf(recipient, {ContractorsBase(), UsersBase()});
            return OpenNewTransferWith(from.get(), to.get(), title, amount, date);
        },
        [](const TDane& issuer, const TDane& client, const QString& title, Money amount, double date, bool kw) {
            return OpenNewSlipWith(&issuer, &client, title, amount, date, kw);
        });
}
