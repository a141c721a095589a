#include "payments/TaxPayment.h"

#include "persons/NumberChecks.h"
#include "platform/Clock.h"
#include "platform/Cp1250.h"
#include "text/Calendar.h"

#include <QDate>
#include <QLocale>

namespace {
// Offsets and widths (characters) of the block's texts; each text is a length byte and its characters.
struct BlockText {
    int offset;
    int width;
    QString TaxPaymentBlock::*field;
};
const BlockText kTexts[] = {
    {1, kTaxIdentifierLength, &TaxPaymentBlock::identifier},
    {16, kTaxSymbolLength, &TaxPaymentBlock::symbol},
    {23, kTaxObligationLength, &TaxPaymentBlock::obligation},
    {45, kTaxPeriodLength, &TaxPaymentBlock::period},
    {53, kTaxOfficeTextLength, &TaxPaymentBlock::officeName},
    {104, kTaxOfficeTextLength, &TaxPaymentBlock::officeAddress},
    {155, kTaxOfficeTextLength, &TaxPaymentBlock::account},
};
constexpr int kBlockSize = 225;

QString BeforeColon(const QString& text)
{
    const int colon = text.indexOf(':');
    return colon < 0 ? text : text.left(colon);
}

bool IsDigitText(const QString& text)
{
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    return !text.isEmpty();
}

QString OfficeAddress(const TDane& d) { return QString("%1, %2 %3").arg(d.Adres, d.Kod, d.Miasto); }
}  // namespace

bool IsTaxKind(int kind) { return kind == kTaxKindGraphical || kind == kTaxKindFull || kind == kTaxKindShortened; }

QByteArray EncodeTaxBlock(const TaxPaymentBlock& b)
{
    QByteArray bytes(kBlockSize, '\0');
    if (!b.typeLetter.isNull())
        bytes[0] = ToCp1250Char(b.typeLetter);
    for (const BlockText& t : kTexts) {
        const QByteArray text = ToCp1250((b.*t.field).left(t.width));
        bytes[t.offset] = char(text.size());
        for (int i = 0; i < text.size(); ++i)
            bytes[t.offset + 1 + i] = text[i];
    }
    return bytes;
}

TaxPaymentBlock DecodeTaxBlock(const QByteArray& in)
{
    QByteArray bytes = in.left(kBlockSize);
    bytes.append(QByteArray(kBlockSize - bytes.size(), '\0'));
    TaxPaymentBlock b;
    if (bytes[0] != '\0')
        b.typeLetter = FromCp1250Char(uchar(bytes[0]));
    for (const BlockText& t : kTexts) {
        const int length = std::min(int(uchar(bytes[t.offset])), t.width);
        b.*t.field = FromCp1250(bytes.mid(t.offset + 1, length));
    }
    return b;
}

QByteArray BuildTaxBlock(QChar typeLetter, const QString& identifier, const QString& symbol,
                         const QString& obligation, const QString& period, const TDane& recipient,
                         const QString& account)
{
    TaxPaymentBlock b;
    b.typeLetter = typeLetter;
    b.identifier = identifier;
    b.symbol = symbol;
    b.obligation = obligation;
    b.period = period;
    b.officeName = recipient.Nazwa;
    b.officeAddress = OfficeAddress(recipient);
    b.account = account;
    return EncodeTaxBlock(b);
}

QString PrintedTaxIdentifier(QChar typeLetter, const QString& identifier)
{
    const QChar t = typeLetter.toUpper();
    if (t == 'N' || t == 'R' || t == 'P')
        return DigitsOf(identifier);
    QString kept;
    for (const QChar c : identifier)
        if (c.isLetterOrNumber())
            kept += c.toUpper();
    return kept;
}

bool IsValidTaxIdentifier(QChar typeLetter, const QString& identifier)
{
    switch (typeLetter.toUpper().unicode()) {
    case 'N': return IsValidNip(identifier);
    case 'R': return IsValidRegon(identifier);
    case 'P': return IsValidPesel(identifier);
    default: return identifier.trimmed().size() > 8;
    }
}

QString PrintedTaxPeriod(const QString& year, const QString& periodLine)
{
    const QString y = year.trimmed();
    if (y.size() != 4 || !IsDigitText(y))
        return {};
    return y.mid(2, 2) + BeforeColon(periodLine).trimmed().left(5);
}

QString PrintedTaxSymbol(const QString& symbolLine)
{
    QString kept;
    for (const QChar c : BeforeColon(symbolLine))
        if (c.isLetterOrNumber() || c == '.' || c == '_')
            kept += c;
    return kept.left(6);
}

QString PrintedTaxObligation(const QString& obligationLine) { return BeforeColon(obligationLine).left(19); }

QStringList TaxPeriodLines()
{
    QStringList lines{"R: cały rok"};
    for (int q = 1; q <= 4; ++q)
        lines << QString("K0%1: %1. kwartał roku").arg(q);
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    for (int m = 1; m <= 12; ++m)
        lines << QString("M%1: %2. miesiąc roku - %3")
                     .arg(m, 2, 10, QChar('0'))
                     .arg(m)
                     .arg(polish.standaloneMonthName(m, QLocale::LongFormat));
    lines << "D0101: pierwsza dekada stycznia" << "D0201: druga dekada stycznia";
    return lines;
}

QStringList TaxSymbolLines()
{
    return {"AKC: decyzja w sprawie podatku akcyzowego",
            "AKC2A: informacja o podatku akcyzowym",
            "CIT: decyzja w sprawie podatku dochodowego od osób prawnych",
            "CIT2: miesięczna zaliczka podatku dochodowego od osób prawnych",
            "GL: dezycja w sprawie podatku od gier",
            "INNE: inne należności, np. podatek od środków transportowych",
            "KP: dezycja w sprawie zryczałtowanego podatku w formie karty podatkowej",
            "OS: opłata skarbowa",
            "PCC: podatek od czynności cywilnoprawnych",
            "PIT: decyzja w sprawie podatku dochodowego",
            "PIT37: roczne zeznanie podatkowe",
            "PIT4: zaliczka miesięczna",
            "PIT5: miesięczna zaliczka podatku dochodowego",
            "PIT8: miesięczna zaliczka podatku dochodowego",
            "PIT8A: miesięczna zaliczka podatku dochodowego",
            "PIT8B: miesięczna zaliczka podatku dochodowego",
            "PN: podatek od nieruchomości",
            "PPE: ryczałt od przychodów ewidencjonowanych",
            "SD: decyzja w sprawie podatku od spadków i darowizn",
            "VAT: decyzja w sprawie VAT",
            "VAT7: miesięczna deklaracja VAT"};
}

QStringList TaxAccountSuffixLines()
{
    return {"-222-1: CIT", "-222-2: VAT, akcyza", "-222-3: PIT", "-222-5: doch. jedn. budż.",
            "-222-7: inne", "-223-0: wydatki budżetu", "-223-1: dochody budżetu"};
}

namespace {
struct QuickLine {
    const char* line;
    int day;
    bool nextMonth;
    const char* symbol;
    const char* suffix;
};
const QuickLine kQuick[] = {
    {"VAT-7 za ostatni miesiąc", 25, false, "VAT7", "-222-2"},
    {"PIT-4 za ostatni miesiąc", 20, false, "PIT4", "-222-3"},
    {"PIT-5 za ostatni miesiąc", 20, false, "PIT5", "-222-3"},
    {"PIT-8 za ostatni miesiąc", 20, false, "PIT8", "-222-3"},
    {"PIT-8B za ostatni miesiąc", 20, false, "PIT8B", "-222-3"},
    {"RYCZAŁT za ostatni miesiąc", 20, false, "PPE", "-222-3"},
    {"VAT-7 za ten miesiąc", 25, true, "VAT7", "-222-2"},
    {"PIT-4 za ten miesiąc", 20, true, "PIT4", "-222-3"},
    {"PIT-5 za ten miesiąc", 20, true, "PIT5", "-222-3"},
    {"RYCZAŁT za ten miesiąc", 20, true, "PPE", "-222-3"},
};
}  // namespace

QStringList QuickTaxPaymentLines()
{
    QStringList lines{"-"};
    for (const QuickLine& q : kQuick)
        lines << QString::fromUtf8(q.line);
    return lines;
}

TSzybkaPlatnoscPodatki QuickTaxPayment(const QString& choice, double today)
{
    TSzybkaPlatnoscPodatki p;
    for (const QuickLine& q : kQuick) {
        if (choice != QString::fromUtf8(q.line))
            continue;
        const double day = q.nextMonth ? EndOfMonth(today) + q.day : StartOfMonth(today) + q.day - 1;
        p.valid = true;
        p.deadline = NextWorkingDay(day, false);
        p.symbol = q.symbol;
        p.suffix = q.suffix;
    }
    return p;
}

QString TaxMicroAccount(const QString& nipOrPesel)
{
    const QString digits = DigitsOf(nipOrPesel);
    QString tail;
    if (digits.size() == 11 && IsValidPesel(digits))
        tail = "1" + digits + "0";
    else if (digits.size() == 10 && IsValidNip(digits))
        tail = "2" + digits + "00";
    else
        return {};
    const QString bban = "10100071222" + tail;
    const int check = 98 - IbanRemainder("PL00" + bban);
    return QString("%1").arg(check, 2, 10, QChar('0')) + bban;
}

QString TaxTransferTitle(QChar typeLetter, const QString& identifier, const QString& period,
                         const QString& symbol, const QString& obligation)
{
    QString title = "/TI/" + QString(typeLetter) + PrintedTaxIdentifier(typeLetter, identifier).left(14) +
                    "/OKR/" + period + "/SFP/" + symbol;
    if (!obligation.trimmed().isEmpty())
        title += "/TXT/" + obligation.trimmed().left(20);
    return title;
}
