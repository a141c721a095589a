#include "payments/ZusPaymentBlock.h"

#include "payments/BlockText.h"
#include "payments/DocumentKinds.h"
#include "payments/PaymentAmount.h"
#include "payments/TDziennikItem.h"
#include "platform/Cp1250.h"
#include "text/MoneyText.h"

namespace {
constexpr int kAmountOffset = 0, kAmountField = 13;
constexpr int kWordsOffset = 39, kWordsField = 36;
constexpr int kIdTypeOffset = 147;
constexpr int kIdOffset = 148;
constexpr int kPaymentTypeOffset = 163;
constexpr int kDeclarationOffset = 164, kDeclarationLength = kZusDeclarationLength;
constexpr int kPeriodOffset = 167, kPeriodLength = kZusPeriodLength;

// A stored letter; a zero byte (an older block) reads as a blank.
QChar LetterAt(const QByteArray& block, int offset)
{
    if (block.size() <= offset || block[offset] == '\0')
        return ' ';
    return FromCp1250Char(quint8(block[offset]));
}

char LetterByte(QChar letter) { return letter.isNull() ? ' ' : ToCp1250Char(letter); }
}  // namespace

Money ZusPaymentBlock::Amount(int i) const { return ReadZusAmount(amounts[size_t(i)]).value_or(Money()); }

Money ZusPaymentBlock::Total() const
{
    Money sum;
    for (int i = 0; i < 3; ++i)
        sum += Amount(i);
    return sum;
}

QByteArray ZusPaymentBlock::Encode() const
{
    QByteArray block(TDziennikItem::kPaymentBlockSize, '\0');
    for (int i = 0; i < 3; ++i) {
        PutBlockText(block, kAmountOffset + i * kAmountField, kZusAmountLength, amounts[size_t(i)]);
        PutBlockText(block, kWordsOffset + i * kWordsField, kZusWordsLength, words[size_t(i)]);
    }
    block[kIdTypeOffset] = LetterByte(idType);
    PutBlockText(block, kIdOffset, kZusIdentifierLength, identifier);
    block[kPaymentTypeOffset] = LetterByte(paymentType);
    PutBlockText(block, kDeclarationOffset, kDeclarationLength, declaration);
    PutBlockText(block, kPeriodOffset, kPeriodLength, period);
    return block;
}

ZusPaymentBlock ZusPaymentBlock::Decode(const QByteArray& block)
{
    ZusPaymentBlock z;
    for (int i = 0; i < 3; ++i) {
        z.amounts[size_t(i)] = GetBlockText(block, kAmountOffset + i * kAmountField, kZusAmountLength);
        z.words[size_t(i)] = GetBlockText(block, kWordsOffset + i * kWordsField, kZusWordsLength);
    }
    z.idType = LetterAt(block, kIdTypeOffset);
    z.identifier = GetBlockText(block, kIdOffset, kZusIdentifierLength);
    z.paymentType = LetterAt(block, kPaymentTypeOffset);
    z.declaration = GetBlockText(block, kDeclarationOffset, kDeclarationLength);
    z.period = GetBlockText(block, kPeriodOffset, kPeriodLength);
    return z;
}

bool IsZusPaymentKind(int kind)
{
    return kind >= 0 && kind <= kLastFilteredKind && KindsOfFilterGroup(KindFilterGroup::Zus).test(size_t(kind));
}

QString ZusAmountText(Money amount) { return AmountFigures(amount); }

std::optional<Money> ReadZusAmount(const QString& text)
{
    QString t = text.trimmed();
    if (t.endsWith(QString::fromUtf8("zł")))
        t.chop(2);
    t.remove(' ');
    t.remove(QChar(0xA0));
    if (t.isEmpty())
        return std::nullopt;
    return ParseDecimalMoney(t);
}

const std::array<ZusChoice, 7>& ZusPaymentTypes()
{
    static const std::array<ZusChoice, 7> types{{
        {'S', "S: składka za 1 miesiąc"},
        {'M', "M: składka dłuższa niż 1 miesiąc"},
        {'U', "U: układ ratalny"},
        {'T', "T: odroczenie terminu"},
        {'D', "D: opłata dodatkowa"},
        {'E', "E: egzekucja"},
        {'K', "K: przypisy pokontrolne"},
    }};
    return types;
}

const std::array<ZusChoice, 4>& ZusIdentifierTypes()
{
    static const std::array<ZusChoice, 4> types{{
        {'R', "R: Regon"},
        {'P', "P: Pesel"},
        {'1', "1: Dowód osobisty"},
        {'2', "2: Paszport"},
    }};
    return types;
}
