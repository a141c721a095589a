/*
 * Fills the users and contractors bases with tZunItem records of people and firms drawn from a
 * SampleRandom. NewPerson and NewFirm set names, identifiers and contacts, and both call
 * FillAddress and FillBankAccount. The bank comes from the list passed in, and the account is
 * generated for its sort number. FillUsers makes the first user a firm marked Default and the rest
 * people who may have a car; FillContractors mixes firms and people.
 */
#include "sample/SamplePersons.h"

#include "persons/ShippedBanks.h"
#include "sample/SampleData.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

namespace {
void FillAddress(tZunItem& item, SampleRandom& random)
{
    // The postal code is drawn apart from the city, so the two need not match.
    item.SetValue(tZunItem::Adres, RandomStreet(random));
    item.SetValue(tZunItem::Kod, PostalCodeText(random.Below(100000)));
    item.SetValue(tZunItem::Miasto, RandomCity(random));
    if (random.Chance(10)) {  // a separate correspondence address
        item.SetValue(tZunItem::AdresWysylki, RandomStreet(random));
        item.SetValue(tZunItem::KodWysylki, PostalCodeText(random.Below(100000)));
        item.SetValue(tZunItem::MiastoWysylki, RandomCity(random));
    } else {
        item.SetValue(tZunItem::AdresWysylki, item.Value(tZunItem::Adres));
        item.SetValue(tZunItem::KodWysylki, item.Value(tZunItem::Kod));
        item.SetValue(tZunItem::MiastoWysylki, item.Value(tZunItem::Miasto));
    }
}

void FillBankAccount(tZunItem& item, SampleRandom& random, const QList<ShippedBank>& banks)
{
    // With no banks the record gets no bank fields and no numbers are drawn.
    if (banks.isEmpty())
        return;
    const ShippedBank& bank = banks[random.Below(int(banks.size()))];
    item.SetValue(tZunItem::Bank, bank.name);
    item.SetValue(tZunItem::Konto, RandomAccount(random, bank.number));
}

QString Phone(SampleRandom& random)
{
    // Gives text such as "42 123 45 67", with a leading two-digit number 12..95.
    return QString::number(random.Between(12, 95)) + " " + random.Digits(3) + " " + random.Digits(2) + " " +
           random.Digits(2);
}

std::unique_ptr<tZunItem> NewPerson(SampleRandom& random, const QList<ShippedBank>& banks, bool withCar)
{
    const SamplePerson person = RandomPerson(random);
    auto item = std::make_unique<tZunItem>();
    const QString name = person.firstName + " " + person.surname;
    item->SetValue(tZunItem::Nazwa, name);
    item->SetValue(tZunItem::ImieNazwisko, name);
    item->SetValue(tZunItem::Id, ShortIdOf(name));
    FillAddress(*item, random);
    item->SetValue(tZunItem::PEsel, RandomPesel(random, person.female));
    // An identity card number is "A", one random letter and six digits, as "AK123456"; its issuer
    // names the city just drawn for the address.
    item->SetValue(tZunItem::Dowod, QString("A%1%2").arg(QChar('A' + random.Below(26))).arg(random.Digits(6)));
    item->SetValue(tZunItem::DowodWystawca, "Prezydent Miasta " + item->Value(tZunItem::Miasto));
    item->SetValue(tZunItem::Komorka, random.Digits(3) + " " + random.Digits(3) + " " + random.Digits(3));
    // Only users can get a car, about 30% of them, with a registration such as "KR 12345".
    if (withCar && random.Chance(30))
        item->SetValue(tZunItem::Samochod, "K" + QString(QChar('A' + random.Below(26))) + " " + random.Digits(5));
    // About 60% of people get a bank account.
    if (random.Chance(60))
        FillBankAccount(*item, random, banks);
    return item;
}

std::unique_ptr<tZunItem> NewFirm(SampleRandom& random, const QList<ShippedBank>& banks)
{
    auto item = std::make_unique<tZunItem>();
    const QString name = RandomFirmName(random);
    item->SetValue(tZunItem::Nazwa, name);
    item->SetValue(tZunItem::Firma, name);
    item->SetValue(tZunItem::Id, ShortIdOf(name));
    FillAddress(*item, random);
    item->SetValue(tZunItem::NIP, RandomNip(random));
    item->SetValue(tZunItem::Regon, RandomRegon(random));
    item->SetValue(tZunItem::Telefon, Phone(random));
    if (random.Chance(50))
        item->SetValue(tZunItem::Faks, Phone(random));
    // The domain is the lower-cased Id without any horizontal ellipsis (U+2026), so the e-mail and
    // web addresses share it.
    const QString domain = item->Value(tZunItem::Id).toLower().remove(QChar(0x2026)) + ".pl";
    item->SetValue(tZunItem::Email, "biuro@" + domain);
    item->SetValue(tZunItem::Www, "www." + domain);
    // Every firm gets an account when banks are given, unlike people.
    FillBankAccount(*item, random, banks);
    item->ThirdNumber = random.Chance(50) ? 14 : 30;  // the usual term of payment in days
    return item;
}
}  // namespace

void FillUsers(tZunList& users, int count, SampleRandom& random, const QList<ShippedBank>& banks)
{
    for (int k = 0; k < count; ++k) {
        // Only k == 0 makes the firm, the one record marked Default; every other user is a person.
        std::unique_ptr<tZunItem> item = k == 0 ? NewFirm(random, banks) : NewPerson(random, banks, true);
        item->Default = k == 0;
        users.Add(std::move(item));
    }
}

void FillContractors(tZunList& contractors, int count, SampleRandom& random, const QList<ShippedBank>& banks)
{
    // About 75% of contractors are firms; contractor people never get a car.
    for (int k = 0; k < count; ++k)
        contractors.Add(random.Chance(75) ? NewFirm(random, banks) : NewPerson(random, banks, false));
}
