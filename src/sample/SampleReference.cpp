#include "sample/SampleReference.h"

#include "persons/ShippedBanks.h"
#include "persons/TBAnk.h"
#include "persons/TKodPocztowy.h"
#include "persons/TMiasto.h"
#include "persons/TUrzadSkarbowy.h"
#include "sample/SampleData.h"
#include "storage/ZunList.h"

#include <iterator>

namespace {
const char* const kVoivodeships[] = {"dolnośląskie", "kujawsko-pomorskie", "lubelskie", "lubuskie", "łódzkie",
                                     "małopolskie", "mazowieckie", "opolskie", "podkarpackie", "podlaskie",
                                     "pomorskie", "śląskie", "świętokrzyskie", "warmińsko-mazurskie",
                                     "wielkopolskie", "zachodniopomorskie"};
const char* const kOrdinals[] = {"", "Pierwszy ", "Drugi ", "Trzeci ", "Czwarty ", "Piąty "};

QString Voivodeship(int k) { return QString::fromUtf8(kVoivodeships[k % int(std::size(kVoivodeships))]); }
}  // namespace

void FillBanks(tZunList& banks, SampleRandom& random, const QList<ShippedBank>& register_)
{
    for (const ShippedBank& unit : register_) {
        auto bank = std::make_unique<TBAnk>();
        bank->Numer() = unit.number;
        bank->NumerBanku() = unit.number.left(4);
        bank->Skrot() = unit.name.section(' ', 0, 1);
        bank->Nazwa() = unit.name;
        bank->Ulica() = RandomStreet(random);
        bank->Kod() = PostalCodeText(random.Below(100000));
        bank->Miasto() = RandomCity(random);
        bank->NumerBRIR() = unit.number.left(4).toInt();
        bank->PolecenieZaplaty() = random.Chance(70);
        bank->IBAN() = true;
        bank->Czeki() = random.Chance(20);
        banks.Add(std::move(bank));
    }
}

void FillTaxOffices(tZunList& offices, int count, SampleRandom& random)
{
    for (int k = 0; k < count; ++k) {
        auto office = std::make_unique<TUrzadSkarbowy>();
        // Large cities have several offices: "Pierwszy Urząd Skarbowy w Krakowie" and so on.
        const int round = k / CityCount();
        const QString city = CityByIndex(k);
        office->Nazwa = QString::fromUtf8(kOrdinals[round % int(std::size(kOrdinals))]) +
                        "Urząd Skarbowy w " + city;
        if (round >= int(std::size(kOrdinals)))
            office->Nazwa += QString(" (%1)").arg(round);
        office->Adres = RandomStreet(random);
        office->Kod = PostalCodeText(random.Below(100000));
        office->Miasto = city;
        office->Konto = "10101010-" + random.Digits(16);
        office->PrefiksNIP1 = QString::number(100 + k);
        office->PrefiksNIP2 = random.Chance(20) ? QString::number(600 + k % 300) : QString();
        office->Opis = "Naczelnik: " + RandomPerson(random).surname;
        office->Zasieg = "miasto " + city + "\r\ngmina " + RandomCity(random);
        office->Wojewodztwo = Voivodeship(k);
        office->MiastaGminy = city + "\r\n" + RandomCity(random) + "\r\n" + RandomCity(random);
        office->IBAN = 1;
        offices.Add(std::move(office));
    }
}

void FillPostalCodes(tZunList& codes, tZunList& cities, int count, SampleRandom& random)
{
    // Distinct codes in ascending order, as the postal register lists them.
    const int step = qMax(1, 99000 / qMax(1, count));
    for (int k = 0; k < count; ++k) {
        const QString code = PostalCodeText(k * step + random.Below(step));
        const QString city = CityByIndex(k * CityCount() / qMax(1, count));
        auto entry = std::make_unique<TKodPocztowy>();
        entry->Teksty[0] = code;
        entry->Teksty[1] = city;
        entry->Teksty[2] = RandomStreet(random).mid(4);
        entry->Teksty[3] = QString("%1-%2").arg(random.Between(1, 40)).arg(random.Between(41, 120));
        entry->Teksty[4] = city;  // the commune
        entry->Teksty[5] = city;  // the district
        entry->Teksty[6] = Voivodeship(k * 16 / qMax(1, count));
        codes.Add(std::move(entry));
        auto place = std::make_unique<TMiasto>();
        place->Kod = code;
        place->Miasto = city;
        cities.Add(std::move(place));
    }
}
