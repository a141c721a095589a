#include "trips/TDelegacjaZagraniczna.h"

#include "storage/EzunException.h"
#include "storage/ZunStream.h"
#include "text/DateText.h"
#include "text/MoneyText.h"

namespace {
const char* const kByHand = "ręcznie";

enum Flag : quint8 { kSettled = 1, kAboveLimit = 2 };
enum StayFlag : quint8 { kLocalTransport = 1 };

// A count of a list, refused when it is above the limit or when the bytes left cannot hold that
// many entries of at least minimumBytes each.
int ReadCount(tZunStream& stream, int minimumBytes)
{
    const qint16 count = stream.ReadInt16();
    if (count < 0 || count > TDelegacjaZagraniczna::kListLimit || qint64(count) * minimumBytes > stream.Remaining())
        throw EzunException("Uszkodzony zapis delegacji zagranicznej: nieprawidłowa liczba pozycji (" + QString::number(count) + ").");
    return count;
}

void WriteCount(tZunStream& stream, size_t count)
{
    stream.WriteInt16(qint16(std::min<size_t>(count, TDelegacjaZagraniczna::kListLimit)));
}

template <typename T, typename Write>
void WriteList(tZunStream& stream, const std::vector<T>& list, Write write)
{
    WriteCount(stream, list.size());
    for (size_t i = 0; i < list.size() && i < size_t(TDelegacjaZagraniczna::kListLimit); ++i)
        write(list[i]);
}

template <typename T, typename Read>
void ReadList(tZunStream& stream, std::vector<T>& list, int minimumBytes, Read read)
{
    list.clear();
    const int count = ReadCount(stream, minimumBytes);
    list.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        list.push_back(read());
}

Money ReadMoney(tZunStream& stream) { return Money::FromUnits(stream.ReadInt64()); }

BorderMode ReadMode(tZunStream& stream)
{
    const quint8 mode = stream.ReadByte();
    if (mode > quint8(BorderMode::Sea))
        throw EzunException("Uszkodzony zapis delegacji zagranicznej: nieznany sposób przekroczenia granicy.");
    return BorderMode(mode);
}

StationTransfer ReadTransfer(quint8 value)
{
    if (value > quint8(StationTransfer::BothWays))
        throw EzunException("Uszkodzony zapis delegacji zagranicznej: nieznany ryczałt za dojazdy.");
    return StationTransfer(value);
}

QString DateOrEmpty(double date) { return ShortDateOrEmpty(date); }
}  // namespace

QString BorderModeText(BorderMode mode)
{
    switch (mode) {
    case BorderMode::Air: return "samolotem";
    case BorderMode::Sea: return "statkiem";
    case BorderMode::Land: break;
    }
    return "lądem";
}

bool UsedRate::ByHand() const { return table == kByHand; }

const UsedRate* TDelegacjaZagraniczna::KursWaluty(const QString& currency) const
{
    for (const UsedRate& rate : Kursy)
        if (rate.currency.compare(currency, Qt::CaseInsensitive) == 0)
            return &rate;
    return nullptr;
}

void TDelegacjaZagraniczna::UstawKurs(const UsedRate& rate)
{
    for (UsedRate& kept : Kursy)
        if (kept.currency.compare(rate.currency, Qt::CaseInsensitive) == 0) {
            kept = rate;
            return;
        }
    Kursy.push_back(rate);
}

QString TDelegacjaZagraniczna::Kraje() const
{
    QStringList codes;
    for (const ForeignStay& stay : Pobyty)
        if (!codes.contains(stay.country.toUpper()))
            codes << stay.country.toUpper();
    return codes.join(", ");
}

void TDelegacjaZagraniczna::Store(tZunStream& s) const
{
    s.WriteByte(kLayoutVersion);
    for (const QString* text : {&Numer, &MiejsceWystawienia, &Stanowisko, &MiejsceDelegowania, &CelDelegowania,
                                &SrodekTransportu, &Uwagi})
        s.WriteString(*text);
    for (double date : {DataWystawienia, Wyjazd, GranicaWyjazd, GranicaPowrot, Przyjazd, DataKursow, TerminRozliczenia,
                        DataRozliczenia})
        s.WriteDouble(date);
    s.WriteByte(quint8(RodzajWyjazdu));
    s.WriteByte(quint8(RodzajPowrotu));
    s.WriteByte(quint8((Rozliczona ? kSettled : 0) | (ZgodaPonadLimit ? kAboveLimit : 0)));
    s.WriteInt32(IleKopii);
    for (Money amount : {RazemZl, ZaliczkiZl, DoWyplaty, DoZwrotu})
        s.WriteInt64(amount.Units());

    WriteList(s, Pobyty, [&](const ForeignStay& stay) {
        s.WriteString(stay.country);
        s.WriteDouble(stay.from);
        for (qint32 count : {stay.breakfasts, stay.lunches, stay.dinners, stay.nightsWithoutBill})
            s.WriteInt32(count);
        s.WriteByte(stay.localTransport ? kLocalTransport : 0);
        s.WriteByte(quint8(stay.stationTransfer));
        WriteList(s, stay.bills, [&](const HotelBill& bill) {
            s.WriteInt64(bill.amount.Units());
            s.WriteString(bill.currency);
        });
    });
    WriteList(s, Zaliczki, [&](const ForeignAdvance& advance) {
        s.WriteString(advance.currency);
        s.WriteInt64(advance.amount.Units());
        s.WriteDouble(advance.paid);
    });
    WriteList(s, Wydatki, [&](const ForeignExpense& expense) {
        s.WriteString(expense.description);
        s.WriteString(expense.currency);
        s.WriteInt64(expense.amount.Units());
    });
    WriteList(s, Kursy, [&](const UsedRate& rate) {
        s.WriteString(rate.currency);
        s.WriteDouble(rate.mid);
        s.WriteString(rate.table);
        s.WriteString(rate.number);
        s.WriteDouble(rate.effectiveDate);
    });
    Pracodawca.Store(s);
    Pracownik.Store(s);
    DaneSkarbowe.Store(s);
}

void TDelegacjaZagraniczna::Load(tZunStream& s)
{
    if (const quint8 version = s.ReadByte(); version != kLayoutVersion)
        throw EzunException("Zapis delegacji zagranicznej w nieznanej wersji " + QString::number(version) + ".");
    for (QString* text : {&Numer, &MiejsceWystawienia, &Stanowisko, &MiejsceDelegowania, &CelDelegowania,
                          &SrodekTransportu, &Uwagi})
        *text = s.ReadString();
    for (double* date : {&DataWystawienia, &Wyjazd, &GranicaWyjazd, &GranicaPowrot, &Przyjazd, &DataKursow,
                         &TerminRozliczenia, &DataRozliczenia})
        *date = s.ReadDouble();
    RodzajWyjazdu = ReadMode(s);
    RodzajPowrotu = ReadMode(s);
    const quint8 flags = s.ReadByte();
    Rozliczona = flags & kSettled;
    ZgodaPonadLimit = flags & kAboveLimit;
    IleKopii = s.ReadInt32();
    for (Money* amount : {&RazemZl, &ZaliczkiZl, &DoWyplaty, &DoZwrotu})
        *amount = ReadMoney(s);

    // The smallest entry of each list: no texts, numbers only.
    ReadList(s, Pobyty, 1 + 8 + 16 + 2 + 2, [&] {
        ForeignStay stay;
        stay.country = s.ReadString();
        stay.from = s.ReadDouble();
        for (qint32* count : {&stay.breakfasts, &stay.lunches, &stay.dinners, &stay.nightsWithoutBill})
            *count = s.ReadInt32();
        stay.localTransport = s.ReadByte() & kLocalTransport;
        stay.stationTransfer = ReadTransfer(s.ReadByte());
        ReadList(s, stay.bills, 8 + 1, [&] {
            HotelBill bill;
            bill.amount = ReadMoney(s);
            bill.currency = s.ReadString();
            return bill;
        });
        return stay;
    });
    ReadList(s, Zaliczki, 1 + 8 + 8, [&] {
        ForeignAdvance advance;
        advance.currency = s.ReadString();
        advance.amount = ReadMoney(s);
        advance.paid = s.ReadDouble();
        return advance;
    });
    ReadList(s, Wydatki, 1 + 1 + 8, [&] {
        ForeignExpense expense;
        expense.description = s.ReadString();
        expense.currency = s.ReadString();
        expense.amount = ReadMoney(s);
        return expense;
    });
    ReadList(s, Kursy, 1 + 8 + 1 + 1 + 8, [&] {
        UsedRate rate;
        rate.currency = s.ReadString();
        rate.mid = s.ReadDouble();
        rate.table = s.ReadString();
        rate.number = s.ReadString();
        rate.effectiveDate = s.ReadDouble();
        return rate;
    });
    Pracodawca.Load(s);
    Pracownik.Load(s);
    DaneSkarbowe.Load(s);
}

QString TDelegacjaZagraniczna::ExportString(QChar separator) const
{
    QStringList cells{Numer, DateOrEmpty(DataWystawienia), Pracownik.ImieNazwisko, MiejsceDelegowania, Kraje(),
                      CelDelegowania, DateOrEmpty(GranicaWyjazd), DateOrEmpty(GranicaPowrot),
                      Rozliczona ? "tak" : "nie", PlainTwoDecimals(RazemZl), PlainTwoDecimals(ZaliczkiZl),
                      PlainTwoDecimals(DoWyplaty), PlainTwoDecimals(DoZwrotu)};
    QString line;
    for (QString cell : cells) {
        // One line a trip: line breaks and the separator typed inside a text become spaces.
        cell.replace("\r\n", " ").replace('\n', ' ').replace(separator, ' ');
        line += cell + separator;
    }
    return line + Pracodawca.ExportString(separator) + separator + Pracownik.ExportString(separator) + separator;
}

QString TDelegacjaZagraniczna::ExportTitleString(QChar separator) const
{
    QString line;
    for (const char* title : {"Numer", "Data wystawienia", "Pracownik", "Miejsce delegowania", "Kraje", "Cel",
                              "Wyjazd za granicę", "Powrót do kraju", "Rozliczona", "Razem zł", "Zaliczki zł",
                              "Do wypłaty zł", "Do zwrotu zł"})
        line += QString::fromUtf8(title) + separator;
    const QString person = TDane::ExportTitleString(separator) + separator;
    return line + person + person;
}
