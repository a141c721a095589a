#include "forms/ZusPayment.h"

#include "forms/TransferChecks.h"
#include "forms/TransferOrder.h"
#include "forms/ZusForms.h"
#include "forms/PaymentPrintData.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "payments/PaymentAmount.h"
#include "persons/NumberChecks.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"
#include "text/Calendar.h"
#include "text/MoneyText.h"
#include "text/NumberWords.h"

#include <cmath>

namespace {
QString TwoDigits(int n) { return QString::number(n).rightJustified(2, '0'); }

// An amount of account i (0 to 2) that enters a block: above zero and within the form's boxes; paid
// in cash, also its spelling within the block's field.
void CheckZusAmount(int i, Money amount, bool cash)
{
    if (amount.IsNegative() || amount.IsZero())
        RaiseUserError(QString("Kwota składek na konto %1 musi być większa od zera!").arg(kZusAccounts[i]));
    if (ZusAmountText(amount).size() > kZusAmountLength)
        RaiseUserError(QString("Kwota składek na konto %1 nie mieści się w %2 kratkach formularza!")
                           .arg(kZusAccounts[i])
                           .arg(kZusAmountLength));
    if (cash && AmountInDigitWords(amount, false).size() > kZusWordsLength)
        RaiseUserError(QString("Kwota słownie na konto %1 nie mieści się na formularzu - "
                               "zapłać ją przelewem albo podziel wpłatę.")
                           .arg(kZusAccounts[i]));
}

// The spelling the block keeps: empty when it does not fit (a transfer never prints it).
QString BlockWords(Money amount)
{
    const QString words = amount.IsZero() ? QString() : AmountInDigitWords(amount, false);
    return words.size() <= kZusWordsLength ? words : QString();
}
}  // namespace

QString ZusPaymentForm::Identifier() const { return hasPayer ? IdentifierOfType(payer, idType) : QString(); }

ZusPaymentForm NewZusPaymentForm()
{
    ZusPaymentForm f;
    const QDate previous = DateOfDayNumber(int(AddMonths(-1, DayNumber(Today()))));
    f.year = previous.year();
    f.month = previous.month();
    f.date = DayNumber(Today());
    return f;
}

QChar PreselectedIdType(const TDane& d)
{
    if (!d.Regon.trimmed().isEmpty())
        return 'R';
    if (!d.PEsel.trimmed().isEmpty())
        return 'P';
    if (!d.Dowod.trimmed().isEmpty())
        return '1';
    if (!d.Paszport.trimmed().isEmpty())
        return '2';
    return ' ';
}

QString IdentifierOfType(const TDane& d, QChar type)
{
    switch (type.unicode()) {
    case 'R': return d.Regon.trimmed();
    case 'P': return d.PEsel.trimmed();
    case '1': return d.Dowod.trimmed();
    case '2': return d.Paszport.trimmed();
    default: return {};
    }
}

void SetZusPayer(ZusPaymentForm& form, const TDane* payer)
{
    form.hasPayer = payer != nullptr;
    form.payer = payer ? *payer : TDane();
    form.idType = payer ? PreselectedIdType(*payer) : QChar(' ');
}

bool ZusNipAccepted(const ZusPaymentForm& form) { return form.hasPayer && IsValidNip(form.payer.NIP); }

bool ZusIdentifierAccepted(const ZusPaymentForm& form)
{
    const QString id = form.Identifier();
    if (id.isEmpty())
        return false;
    if (form.idType == 'R')
        return IsValidRegon(id);
    if (form.idType == 'P')
        return IsValidPesel(id);
    return true;
}

void RecalculateZus(ZusPaymentForm& form, int typing)
{
    if (!form.autoRecalc)
        return;
    for (int i = 0; i < 3; ++i) {
        if (i == typing)
            continue;
        const size_t k = size_t(i);
        form.amounts[k] =
            form.checked[k] ? RoundToGrosze(Money::FromDouble(form.base.ToDouble() * form.percent[k] / 100.0)) : Money();
    }
}

void TypeZusAmount(ZusPaymentForm& form, int i, Money amount)
{
    const size_t k = size_t(i);
    form.amounts[k] = amount;
    if (!form.autoRecalc)
        return;
    if (!amount.IsZero())
        form.checked[k] = true;
    if (form.percent[k] != 0)
        form.base = Money::FromDouble(amount.ToDouble() / (form.percent[k] / 100.0));
    RecalculateZus(form, i);
}

Money ZusTotal(const ZusPaymentForm& form)
{
    Money sum;
    for (int i = 0; i < 3; ++i)
        if (form.Enters(i))
            sum += PaymentAmount(form.amounts[size_t(i)]);
    return sum;
}

QString ZusPercentText(double percent) { return QString::number(percent, 'f', 2).replace('.', ','); }

QString ZusPercentTotalText(const ZusPaymentForm& form)
{
    const double sum = form.percent[0] + form.percent[1] + form.percent[2];
    return QString("<p align=\"alCenter\">razem %1%").arg(ZusPercentText(sum));
}

QString ZusAmountTotalText(const ZusPaymentForm& form)
{
    return QString("<p align=\"alRight\">razem: <b>%1</b>").arg(MoneyText(ZusTotal(form)));
}

void CheckZusPayment(const ZusPaymentForm& form)
{
    if (!form.hasPayer)
        RaiseUserError("Musisz wybrać użytkownika");
    if (!ZusNipAccepted(form))
        RaiseUserError("Musisz podać NIP płatnika!");
    if (!form.cash)
        CheckAccountOf("płatnika", form.payer.Konto);
    if (!ZusIdentifierAccepted(form))
        RaiseUserError("Musisz podać identyfikator uzupełniający!");
    if (!form.checked[0] && !form.checked[1] && !form.checked[2])
        RaiseUserError("Wybierz przynajmniej jeden z rodzajów składek ZUS!");
    for (int i = 0; i < 3; ++i) {
        const size_t k = size_t(i);
        if (!form.checked[k])
            continue;
        const Money amount = PaymentAmount(form.amounts[k]);
        if (amount.IsZero())
            RaiseUserError("Wpisz kwotę składek na poszczególne konta!");
        CheckZusAmount(i, amount, form.cash);
    }
    if (form.year < 1998 || form.year > 2999 || form.month < 1 || form.month > 12)
        RaiseUserError("Podaj okres: rok od 1998 do 2999 i miesiąc od 1 do 12!");
    if (form.declaration < 0 || form.declaration > 99)
        RaiseUserError("Numer deklaracji musi być liczbą od 0 do 99!");
}

ZusPaymentBlock BuildZusBlock(const ZusPaymentForm& form)
{
    ZusPaymentBlock b;
    for (int i = 0; i < 3; ++i) {
        if (!form.Enters(i))
            continue;
        const Money amount = PaymentAmount(form.amounts[size_t(i)]);
        b.amounts[size_t(i)] = ZusAmountText(amount);
        b.words[size_t(i)] = BlockWords(amount);
    }
    const bool letters = form.idType != ' ' && !form.paymentType.isNull() && form.paymentType != ' ';
    b.idType = letters ? form.idType : QChar(' ');
    b.paymentType = letters ? form.paymentType : QChar(' ');
    b.identifier = form.Identifier().left(kZusIdentifierLength);
    b.declaration = TwoDigits(form.declaration);
    b.period = QString::number(form.year).rightJustified(4, '0') + TwoDigits(form.month);
    return b;
}

QString ZusEntryTitle(const ZusPaymentForm& form)
{
    const ZusPaymentBlock b = BuildZusBlock(form);
    return b.period + ' ' + b.declaration;
}

bool CompleteZusPayment(const ZusPaymentForm& form)
{
    CheckZusPayment(form);
    RequireJournalRoom(false);
    const ZusPaymentBlock block = BuildZusBlock(form);
    const bool printed = PrintZusPayment(form.kind, form.payer, block, form.printDate, form.date, form.cash);
    if (printed && JobPrinted() && !PreviewMode()) {
        const QByteArray bytes = block.Encode();
        JournalEntryData d;
        d.kind = form.kind;
        d.issuer = &form.payer;
        d.paymentBlock = &bytes;
        d.title = ZusEntryTitle(form);
        d.number = d.title;
        d.amount = block.Total();
        d.date = DayNumber(Today());
        d.elixir = CurrentPrintSettings().elixir;
        d.cash = form.cash;
        d.printAmount = true;
        d.printDate = false;
        AddJournalEntry(d);
    }
    const bool previewed = PreviewMode();
    if (!printed && !previewed)
        RaiseUserError("Nie udało się wydrukować!");
    return printed || previewed;
}

void CheckZusNrsAccount(const QString& account, const TDane& payer)
{
    switch (NrsFaultOf(account)) {
    case NrsFault::CheckDigits:
        RaiseUserError("Podaj numer rachunku składkowego (NRS): 26 cyfr z poprawnymi cyframi kontrolnymi.");
    case NrsFault::SortNumber:
        RaiseUserError(QString("To nie jest numer rachunku składkowego ZUS: cyfry od 3. do 10. muszą być %1.")
                           .arg(kNrsSortNumber));
    case NrsFault::FixedPart:
        RaiseUserError(QString("To nie jest numer rachunku składkowego ZUS: cyfry od 11. do 13. muszą być %1.")
                           .arg(kNrsFixedPart));
    case NrsFault::None:
        break;
    }
    const QString nip = DigitsOf(payer.NIP);
    if (IsValidNip(payer.NIP) && DigitsOf(account).right(10) != nip)
        RaiseUserError("Numer rachunku składkowego nie zawiera NIP płatnika (" + nip +
                       ").\r\nSprawdź numer w informacji z ZUS.");
}

QString ZusNrsTitle(const ZusPaymentForm& form)
{
    return QString::fromUtf8("Składki ZUS za %1/%2").arg(TwoDigits(form.month)).arg(form.year);
}

bool CompleteZusNrsTransfer(const ZusPaymentForm& form, const ZusNrsTransfer& transfer)
{
    if (!form.hasPayer)
        RaiseUserError("Musisz wybrać użytkownika");
    CheckZusNrsAccount(transfer.account, form.payer);
    const Money total = ZusTotal(form);
    if (GroszeOf(total) <= 0)
        RaiseUserError("Wpisz kwotę składek na poszczególne konta!");
    TransferOrder order;
    PaymentPrintData& p = order.payment;
    p.kind = transfer.formKind;
    p.issuer = form.payer;
    p.recipient.Nazwa = QString::fromUtf8(kZusRecipientName);
    p.recipient.id = "ZUS";
    p.recipient.Konto = DigitsOf(transfer.account);
    p.title = transfer.title.trimmed().isEmpty() ? ZusNrsTitle(form) : transfer.title.trimmed();
    p.amount = total;
    p.date = form.date;
    p.printDate = form.printDate;
    p.printAmount = true;
    p.cash = form.cash;
    order.elixirO = transfer.elixirO;
    const TransferResult result = CompleteTransfer(order);
    return result.success;
}

bool PrintZusOrder(const PaymentPrintData& order)
{
    ZusPaymentBlock block = ZusPaymentBlock::Decode(order.paymentBlock);
    if (order.paymentBlock.size() != TDziennikItem::kPaymentBlockSize) {
        const Money amount = PaymentAmount(order.amount);
        CheckZusAmount(0, amount, order.cash);
        block.amounts[0] = ZusAmountText(amount);
        block.words[0] = BlockWords(amount);
        block.paymentType = 'S';
        const QStringList title = order.title.trimmed().split(' ');
        const bool journalTitle = title.size() == 2 && title[0].size() == 6 && title[1].size() == 2 &&
                                  DigitsOf(title.join(QString())).size() == 8;
        if (journalTitle) {
            block.period = title[0];
            block.declaration = title[1];
        } else {
            const QDate d = DateOfDayNumber(int(order.date));
            block.period = d.isValid() ? d.toString("yyyyMM") : QString();
            block.declaration = "01";
        }
    }
    return PrintZusPayment(order.kind, order.issuer, block, order.printDate, order.date, order.cash);
}

ZusEntryFields ZusFieldsOfEntry(const TDziennikItem& entry)
{
    const ZusPaymentBlock b = ZusPaymentBlock::Decode(entry.PaymentBlock);
    ZusEntryFields f;
    f.kind = entry.Kind();
    f.nip = entry.Issuer.NIP;
    f.declaration = b.declaration;
    f.period = b.period;
    f.paymentType = b.paymentType;
    f.idType = b.idType;
    f.identifier = b.identifier;
    for (int i = 0; i < 3; ++i)
        f.amounts[size_t(i)] = b.HasAmount(i) ? PlainTwoDecimals(b.Amount(i)) : QString();
    return f;
}

void StoreZusFields(TDziennikItem& entry, const ZusEntryFields& f)
{
    ZusPaymentBlock b = ZusPaymentBlock::Decode(entry.PaymentBlock);
    std::array<Money, 3> amounts{};
    for (int i = 0; i < 3; ++i) {
        const QString typed = f.amounts[size_t(i)].trimmed();
        const std::optional<Money> m = typed.isEmpty() ? std::optional<Money>(Money()) : ReadZusAmount(typed);
        if (!m)
            RaiseUserError(typed + " nie jest liczbą!");
        amounts[size_t(i)] = PaymentAmount(*m);
        if (!amounts[size_t(i)].IsZero())  // an empty or zero amount pays nothing on that account
            CheckZusAmount(i, amounts[size_t(i)], entry.Cash());
    }
    if (amounts[0].IsZero() && amounts[1].IsZero() && amounts[2].IsZero())
        RaiseUserError("Wpisz kwotę składek na poszczególne konta!");
    for (int i = 0; i < 3; ++i) {
        const Money m = amounts[size_t(i)];
        b.amounts[size_t(i)] = m.IsZero() ? QString() : ZusAmountText(m);
        b.words[size_t(i)] = BlockWords(m);
    }
    b.declaration = f.declaration.trimmed().left(2);
    b.period = DigitsOf(f.period).left(6);
    if (!f.paymentType.isNull() && f.paymentType != ' ')
        b.paymentType = f.paymentType;
    if (!f.idType.isNull() && f.idType != ' ')
        b.idType = f.idType;
    b.identifier = f.identifier.trimmed().left(kZusIdentifierLength);
    entry.PaymentBlock = b.Encode();
    entry.Issuer.NIP = f.nip.trimmed();
    entry.SetAmount(b.Total());
    entry.SetKind(IsZusPaymentKind(f.kind) ? f.kind : 25);
}
