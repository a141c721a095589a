#include "payments/LateInterest.h"

#include "payments/InterestThreshold.h"

#include "platform/Clock.h"
#include "platform/Cp1250.h"
#include "platform/Messages.h"
#include "platform/PrivateProfile.h"
#include "platform/RootFolder.h"
#include "platform/Settings.h"
#include "text/MoneyText.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>

static void InitTaxRateResources() { Q_INIT_RESOURCE(taxrates); }

namespace {
constexpr const char* kStatutory = "Ustawowe";
constexpr const char* kTax = "Podatkowe";
constexpr int kStatutorySlots = 14;
constexpr int kMinimumTaxSlots = 41;  // the older programs of the family keep 41

// What the rates file held after the last read or write, so that an unchanged table is not written.
InterestRateTables& FileContents()
{
    static InterestRateTables contents;
    return contents;
}

// The rates file was there at the start but could not be read: it is not written at the end.
bool& RatesFileUnreadable()
{
    static bool unreadable = false;
    return unreadable;
}

int DateNumber(const QDate& d) { return d.year() * 10000 + d.month() * 100 + d.day(); }

QList<InterestRateSlot> ShippedTaxRates()
{
    InitTaxRateResources();
    QList<InterestRateSlot> slots;
    QFile file(":/dane/odsetki-podatkowe.csv");
    if (file.open(QIODevice::ReadOnly)) {
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const QStringList parts = line.split(';');
            const QDate d = QDate::fromString(parts.value(0), "yyyy-MM-dd");
            bool ok = false;
            const double rate = parts.value(1).toDouble(&ok);
            if (d.isValid() && ok)
                slots.append({DateNumber(d), rate});
        }
    }
    while (slots.size() < kMinimumTaxSlots)
        slots.append(InterestRateSlot{});
    return slots;
}

QList<InterestRateSlot> ShippedStatutoryRates()
{
    QList<InterestRateSlot> slots{{19930501, 54}, {19951215, 46}, {19970101, 35}, {19980415, 33}, {19990201, 24},
                                  {19990515, 21}, {20001101, 30}, {20011215, 20}, {20020725, 16}};
    while (slots.size() < kStatutorySlots)
        slots.append(InterestRateSlot{});
    return slots;
}

InterestRateSlot ParseSlot(const QString& value)
{
    const int semicolon = value.indexOf(';');
    const QString rate = semicolon < 0 ? value : value.left(semicolon);
    const QString date = semicolon < 0 ? QString() : value.mid(semicolon + 1);
    bool ok = false;
    InterestRateSlot s;
    const qint64 hundredths = rate.trimmed().toLongLong(&ok);
    s.rate = ok ? double(hundredths) / 100.0 : 0;
    s.date = date.trimmed().toInt(&ok);
    if (!ok)
        s.date = 0;
    return s;
}

void ReadSection(const ProfileFile& file, const char* section, QList<InterestRateSlot>& slots)
{
    for (int key = 1;; ++key) {
        const std::optional<QString> value = file.Value(section, QString::number(key));
        if (!value) {
            if (key > slots.size())
                break;
            continue;
        }
        while (slots.size() < key)
            slots.append(InterestRateSlot{});
        slots[key - 1] = ParseSlot(*value);
    }
}

QString SectionText(const char* section, const QList<InterestRateSlot>& slots)
{
    QString text = QString("[%1]\r\n").arg(section);
    for (int i = 0; i < slots.size(); ++i) {
        const InterestRateSlot& s = slots[i];
        const QString value = s.date == 0 && s.rate == 0
                                  ? QStringLiteral("0;0")
                                  : QString("%1;%2").arg(RoundHalfUp(s.rate * 100)).arg(s.date);
        text += QString("%1=%2\r\n").arg(i + 1).arg(value);
    }
    return text;
}

QDate DateOfNumber(int yyyymmdd) { return QDate(yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100); }
}  // namespace

InterestRateTables BuiltInInterestRates() { return {ShippedStatutoryRates(), ShippedTaxRates()}; }

InterestRateTables& CurrentInterestRates()
{
    static InterestRateTables tables = BuiltInInterestRates();
    return tables;
}

QString InterestRatesFilePath()
{
    const QString fallback = QFileInfo(SharedIniPath()).absolutePath() + "/odsetki.dat";
    const QString path = PathFromStore(ReadIni(QString(), "Odsetki", "Plik", PathForStore(fallback)));
    WriteIni(QString(), "Odsetki", "Plik", PathForStore(path));
    return path;
}

bool ReadInterestRatesFile(const QString& path, InterestRateTables& tables, QString* error)
{
    ProfileFile file;
    if (!file.Read(path, error))
        return false;
    ReadSection(file, kStatutory, tables.statutory);
    ReadSection(file, kTax, tables.tax);
    return true;
}

bool WriteInterestRatesFile(const QString& path, const InterestRateTables& tables)
{
    // The whole file at once, under a temporary name renamed over the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(ToCp1250(SectionText(kStatutory, tables.statutory) + "\r\n" + SectionText(kTax, tables.tax)));
    return file.commit();
}

void LoadInterestRates()
{
    InterestRateTables tables = BuiltInInterestRates();
    InterestRateTables inFile;
    const QString path = InterestRatesFilePath();
    QString error;
    const bool read = ReadInterestRatesFile(path, inFile, &error);
    if (read)
        ReadInterestRatesFile(path, tables);
    else
        Warn(error + "\r\nOdsetki liczę według stawek wbudowanych w program; pliku stawek nie zmieniam.");
    CurrentInterestRates() = tables;
    FileContents() = inFile;
    RatesFileUnreadable() = !read;
}

void SaveInterestRates()
{
    const InterestRateTables& tables = CurrentInterestRates();
    // A file that is there but could not be read holds what the program never saw.
    if (RatesFileUnreadable() || tables == FileContents())
        return;
    if (WriteInterestRatesFile(InterestRatesFilePath(), tables))
        FileContents() = tables;
}

double TaxRateOn(const QList<InterestRateSlot>& table, int yyyymmdd)
{
    int best = 0;
    double rate = 0;
    for (const InterestRateSlot& s : table)
        if (s.date != 0 && s.date <= yyyymmdd && s.date >= best) {
            best = s.date;
            rate = s.rate;
        }
    return rate;
}

namespace {
// The interest in 1/10000 zł is InterestSum / kSumPerUnit.
constexpr __int128 kSumPerUnit = __int128(100) * 10000 * 365;

// Sum of amount (1/10000 zł) x days x rate (1/10000 %) over the periods of one rate, the days from
// the day after the deadline to the payment day inclusive; 0 when nothing is late.
__int128 InterestSum(Money amount, double deadline, double paymentDate, const QList<InterestRateSlot>& taxRates)
{
    const int first = int(deadline) + 1, last = int(paymentDate);
    if (int(deadline) <= 0 || last < first || amount.Units() <= 0)
        return 0;
    // The rate changes inside the period, in date order.
    QList<InterestRateSlot> changes;
    for (const InterestRateSlot& s : taxRates)
        if (s.date != 0 && DateOfNumber(s.date).isValid())
            changes.append(s);
    std::stable_sort(changes.begin(), changes.end(),
                     [](const InterestRateSlot& a, const InterestRateSlot& b) { return a.date < b.date; });
    __int128 sum = 0;
    int day = first;
    while (day <= last) {
        const int today = DateNumber(DateOfDayNumber(day));
        double rate = 0;
        int next = last + 1;
        for (const InterestRateSlot& s : changes) {
            if (s.date <= today)
                rate = s.rate;
            else {
                next = std::min(next, DayNumber(DateOfNumber(s.date)));
                break;
            }
        }
        const qint64 days = next - day;
        sum += __int128(amount.Units()) * days * RoundHalfUp(rate * 10000);
        day = next;
    }
    return sum;
}
}  // namespace

Money LateInterest(Money amount, double deadline, double paymentDate, const QList<InterestRateSlot>& taxRates)
{
    const __int128 sum = InterestSum(amount, deadline, paymentDate, taxRates);
    // Whole złote, 50 groszy upwards.
    const __int128 perZloty = kSumPerUnit * Money::kUnitsPerZloty;
    const __int128 zlote = (sum * 2 + perZloty) / (perZloty * 2);
    return Money::FromZlote(qint64(zlote));
}

ChargedInterest ChargedLateInterest(Money amount, double deadline, double paymentDate,
                                    const QList<InterestRateSlot>& taxRates)
{
    ChargedInterest c;
    const __int128 sum = InterestSum(amount, deadline, paymentDate, taxRates);
    const std::optional<Money> threshold = InterestThresholdOn(DateOfDayNumber(int(paymentDate)));
    // Compared before rounding: 8,70 zł is not charged, 8,7001 zł is.
    if (sum > 0 && threshold && sum <= __int128(threshold->Units()) * kSumPerUnit) {
        c.belowThreshold = true;
        c.threshold = *threshold;
        return c;
    }
    c.interest = LateInterest(amount, deadline, paymentDate, taxRates);
    return c;
}

QString BelowThresholdText(Money threshold)
{
    return "odsetki nie przekraczają " + MoneyText(threshold) +
           ", więc się ich nie nalicza (Ordynacja podatkowa, art. 54 § 1 pkt 5)";
}

bool IsGeneratedObligation(const QString& text) { return text.startsWith("W TYM ODS."); }

InterestTexts InterestForObligation(const ChargedInterest& charged, const QString& typedObligation)
{
    InterestTexts t;
    const bool paid = charged.interest > Money();
    t.interest = charged.interest;
    t.labelVisible = paid || charged.belowThreshold;
    t.label = paid ? "odsetki za zwłokę wynoszą " + MoneyText(charged.interest)
                   : charged.belowThreshold ? "- " + BelowThresholdText(charged.threshold) + "." : QString();
    const bool replace = typedObligation.trimmed().isEmpty() || IsGeneratedObligation(typedObligation);
    t.obligation = !replace ? typedObligation : paid ? "W TYM ODS." + MoneyText(charged.interest) : QString();
    return t;
}
