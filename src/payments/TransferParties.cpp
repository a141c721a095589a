#include "payments/TransferParties.h"

#include "persons/PersonBases.h"
#include "platform/Messages.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

namespace {
struct PartyWords {
    const char* one;     // "użytkownika"
    const char* many;    // "użytkowników"
};
PartyWords WordsOf(TransferParty party)
{
    return party == TransferParty::Payer ? PartyWords{"użytkownika", "użytkowników"}
                                         : PartyWords{"kontrahenta", "kontrahentów"};
}
}  // namespace

void SetTransferFields(TDane& d, const TDane& fields)
{
    d.Nazwa = fields.Nazwa;
    d.Adres = fields.Adres;
    d.Kod = fields.Kod;
    d.Miasto = fields.Miasto;
    d.Konto = fields.Konto;
    d.Bank = fields.Bank;
}

tZunItem* SaveTransferParty(TransferParty party, tZunItem* chosen, const TDane& fields)
{
    const PartyWords words = WordsOf(party);
    tZunList* base = party == TransferParty::Payer ? UsersBase() : ContractorsBase();
    if (!base)
        RaiseUserError("Baza " + QString::fromUtf8(words.many) + " nie jest otwarta.");
    tZunItem* item = chosen;
    const bool added = !item;
    if (added) {
        if (!Warn(QString("Nie zaznaczyłeś na liście żadnego %1. Czy chcesz zatem dodać nowego %1 do bazy?")
                      .arg(QString::fromUtf8(words.one))))
            return nullptr;
        base->RequireRoomFor(1);
        auto fresh = std::make_shared<tZunItem>();
        item = fresh.get();
        base->Add(std::move(fresh));
    }
    TDane d = DaneOf(*item);
    SetTransferFields(d, fields);
    if (added && d.id.isEmpty())
        d.id = fields.Nazwa.left(32);
    SetDane(*item, d);
    if (party == TransferParty::Payer)
        SetCurrentUser(item);
    else
        SetCurrentContractor(item);
    if (added)
        WarnKeyed(QString("*Zapisałem dane w bazie %1.\r\nBaza jest wspólna dla wszystkich programów "
                          "korzystających z tych danych, więc znajdziesz w nich te same dane.")
                      .arg(QString::fromUtf8(words.many)),
                  "nowyPrzelewDodalemZunItem");
    SaveAllBases();
    return item;
}
