#pragma once
#include "persons/TDane.h"
#include "persons/TSkarboweDane.h"
#include "storage/ZunObject.h"
#include "text/Money.h"
#include "trips/ForeignPerDiem.h"

#include <QString>
#include <vector>

// One foreign business trip: who sends whom, where and why, the countries with the time spent in
// each, the border crossings, the domestic parts before and after, meals, lodging and lump sums,
// the advances, the expenses in any currency, the exchange rates used and the settlement in złoty.
// A record class of its own in a base of its own ("Delegacje zagraniczne.dat"), so that a domestic
// trip's bytes never change because of it. The byte layout is described in
// docs/foreign-trip-record.md.

// How the border was crossed; by air the time is the take-off from (or landing at) a Polish
// airport, by sea leaving (or entering) a Polish port.
enum class BorderMode : quint8 { Land = 0, Air = 1, Sea = 2 };
QString BorderModeText(BorderMode mode);  // "lądem", "samolotem", "statkiem"

// A currency code of the złoty: advances and expenses in it need no rate.
inline constexpr const char* kZlotyCode = "PLN";

struct HotelBill {
    Money amount;
    QString currency;  // ISO 4217
    bool operator==(const HotelBill&) const = default;
};

// The time spent in one country of destination, from its beginning to the next stay's (the first
// begins at the border crossing on the way out, the last ends at the one on the way back).
struct ForeignStay {
    QString country;  // ISO 3166-1 alpha-2
    double from = 0;  // date-time; ignored for the first stay
    qint32 breakfasts = 0, lunches = 0, dinners = 0;  // meals provided, counted from its first day
    qint32 nightsWithoutBill = 0;
    std::vector<HotelBill> bills;  // one a night
    bool localTransport = false;   // the local transport lump sum is claimed
    StationTransfer stationTransfer = StationTransfer::None;  // to and from the station, not paid as a fare
    bool operator==(const ForeignStay&) const = default;
};

struct ForeignAdvance {
    QString currency;  // "PLN" or a foreign currency
    Money amount;
    double paid = 0;   // the day it was paid, 0 when not yet
    bool operator==(const ForeignAdvance&) const = default;
};

struct ForeignExpense {
    QString description;  // "bilet lotniczy", "wiza"
    QString currency;
    Money amount;
    bool operator==(const ForeignExpense&) const = default;
};

// A rate of exchange used by the settlement: the NBP's average rate with its table, or one typed
// by hand (table and number "ręcznie").
struct UsedRate {
    QString currency;
    double mid = 0;
    QString table;
    QString number;
    double effectiveDate = 0;
    bool ByHand() const;
    bool operator==(const UsedRate&) const = default;
};

class TDelegacjaZagraniczna : public tZunObject {
public:
    static constexpr quint16 kTypeNumber = 10251;
    static constexpr quint8 kLayoutVersion = 1;
    // More than any trip has; a count above it is a damaged record.
    static constexpr int kListLimit = 1000;

    QString ClassName() const override { return "TDelegacjaZagraniczna"; }

    QString Numer;
    double DataWystawienia = 0;
    QString MiejsceWystawienia;
    QString Stanowisko;
    QString MiejsceDelegowania;  // the places of destination, as typed
    QString CelDelegowania;
    QString SrodekTransportu;
    QString Uwagi;
    qint32 IleKopii = 1;

    double Wyjazd = 0;         // leaving the place of work; 0: the trip begins at the border
    double GranicaWyjazd = 0;  // crossing the border on the way out
    double GranicaPowrot = 0;  // crossing it on the way back
    double Przyjazd = 0;       // back at the place of work; 0: the trip ends at the border
    BorderMode RodzajWyjazdu = BorderMode::Land;
    BorderMode RodzajPowrotu = BorderMode::Land;
    std::vector<ForeignStay> Pobyty;
    bool ZgodaPonadLimit = false;  // the employer consented to lodging above the limit

    std::vector<ForeignAdvance> Zaliczki;
    std::vector<ForeignExpense> Wydatki;
    std::vector<UsedRate> Kursy;
    double DataKursow = 0;  // the day the rates are taken for; 0: the settlement date

    double TerminRozliczenia = 0;
    double DataRozliczenia = 0;
    bool Rozliczona = false;
    Money RazemZl;     // the whole trip in złoty, as settled
    Money ZaliczkiZl;  // the advances in złoty, as settled
    Money DoWyplaty;
    Money DoZwrotu;

    TDane Pracodawca;
    TDane Pracownik;
    TSkarboweDane DaneSkarbowe;

    // The rate kept for a currency; none when the trip has none.
    const UsedRate* KursWaluty(const QString& currency) const;
    // Keeps the rate, replacing one of the same currency.
    void UstawKurs(const UsedRate& rate);
    // The countries' codes as a list ("AT, DE").
    QString Kraje() const;

    void Load(tZunStream& stream) override;
    void Store(tZunStream& stream) const override;
    QString ExportString(QChar separator) const override;
    QString ExportTitleString(QChar separator) const override;
};
