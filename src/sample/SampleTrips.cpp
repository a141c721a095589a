#include "sample/SampleTrips.h"

#include "sample/SampleData.h"
#include "sample/SampleJournal.h"
#include "storage/ZunList.h"
#include "trips/TDelegacja.h"
#include "trips/TripSettlement.h"

#include <QDate>
#include "platform/Clock.h"

namespace {
constexpr int kOpenDays = 60;  // trips of the last two months are not settled yet

double At(int day, int hour, int minute) { return day + (hour * 60 + minute) / 1440.0; }

// The legs there, on and back; every one of the three is used by some trips.
Money FillLegs(TDelegacja& trip, SampleRandom& random, const QString& home, int from, int to)
{
    const int legs = random.Between(1, TDelegacja::kLegCount);
    const QString destination = trip.MiejsceDelegowania();
    const QString onward = RandomCity(random);
    const QString stops[][2] = {{home, destination}, {destination, legs == 3 ? onward : home}, {onward, home}};
    std::vector<LegFare> fares;
    for (int leg = 1; leg <= legs; ++leg) {
        const int day = leg == 1 ? from : to;
        trip.SetOdcinek(leg, true);
        trip.SetWyjazd(leg, stops[leg - 1][0]);
        trip.SetPrzyjazd(leg, stops[leg - 1][1]);
        trip.SetSrodek(leg, RandomTransport(random));
        const int hour = leg == 1 ? random.Between(5, 9) : random.Between(13, 18);
        trip.SetWyjazdCzas(leg, At(day, hour, random.Below(4) * 15));
        trip.SetPrzyjazdCzas(leg, At(day, hour + random.Between(1, 4), random.Below(4) * 15));
        trip.SetKoszt(leg, Money::FromGrosze(random.Between(1500, 25000)));
        fares.push_back({true, trip.Koszt(leg)});
    }
    return TickedFaresTotal(fares);
}

void Settle(TDelegacja& trip, SampleRandom& random, Money fares, int days)
{
    SettlementEntries entries;
    entries.przejazdy = fares;
    entries.diety = Money::FromZlote(45) * days;
    entries.noclegi = days > 1 ? Money::FromGrosze(random.Between(15000, 40000)) * (days - 1) : Money();
    entries.dojazdyRyczalt = random.Chance(30) ? Money::FromGrosze(900) * days : Money();
    entries.inneWydatki = random.Chance(20) ? Money::FromGrosze(random.Between(500, 20000)) : Money();
    entries.zaliczkaUdzielona = trip.ZaliczkaUdzielona();
    const SettlementResult result = RecalculateSettlement(entries);
    trip.SetPrzejazdy(entries.przejazdy);
    trip.SetDiety(entries.diety);
    trip.SetNoclegi(entries.noclegi);
    trip.SetDojazdyRyczalt(entries.dojazdyRyczalt);
    trip.SetInneWydatki(entries.inneWydatki);
    trip.SetRazem(result.razem);
    trip.SetDoWyplaty(result.doWyplaty);
    trip.SetDoZwrotu(result.doZwrotu);
    trip.SetRozliczona(true);
    trip.SetDataRozliczenia(trip.TerminDo() + random.Between(1, 10));
    trip.SetDataWyplaty(trip.DataRozliczenia());
}
}  // namespace

void FillTrips(tZunList& trips, int count, SampleRandom& random, const TDane& employer, const QList<TDane>& employees)
{
    const int span = LastOfficeDay() - FirstOfficeDay() - 5;
    int serial = 0;
    int year = 0;
    for (int k = 0; k < count; ++k) {
        auto trip = std::make_unique<TDelegacja>();
        const int issued = FirstOfficeDay() + int(qint64(k) * span / count);
        const int from = issued + random.Between(1, 4);
        const int days = random.Chance(60) ? 1 : random.Between(2, 5);
        const int to = from + days - 1;
        if (DateOfDayNumber(issued).year() != year) {
            year = DateOfDayNumber(issued).year();
            serial = 0;
        }
        trip->SetNumer(QString("DEL/%1/%2").arg(++serial).arg(year));
        trip->SetDataWystawienia(issued);
        trip->SetTerminOd(from);
        trip->SetTerminDo(to);
        trip->SetTerminRozliczenia(to + 14);
        trip->Pracodawca = employer;
        if (!employees.isEmpty())
            trip->Pracownik = employees[random.Below(int(employees.size()))];
        trip->SetStanowisko(RandomJobTitle(random));
        trip->SetMiejsceWystawienia(employer.Miasto);
        trip->SetMiejsceDelegowania(RandomCity(random));
        trip->SetCelDelegowania(RandomTripPurpose(random));
        trip->SetSrodekTransportu(RandomTransport(random));
        trip->SetIleKopii(random.Between(1, 2));
        if (random.Chance(60)) {
            const Money advance = Money::FromZlote(random.Between(1, 10) * 100);
            trip->SetZaliczkaWnioskowana(advance);
            trip->SetZaliczkaUdzielona(advance);
            trip->SetDataWyplatyZaliczki(issued);
        }
        const Money fares = FillLegs(*trip, random, employer.Miasto, from, to);
        if (issued < LastOfficeDay() - kOpenDays || random.Chance(30))
            Settle(*trip, random, fares, days);
        trips.Add(std::move(trip));
    }
}
