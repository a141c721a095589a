#include "forms/TaxForms.h"

#include "forms/FormCanvas.h"
#include "forms/FormTexts.h"
#include "forms/PaymentPrintData.h"
#include "forms/TransferChecks.h"
#include "payments/PaymentAmount.h"
#include "payments/TaxPayment.h"
#include "persons/NumberChecks.h"
#include "platform/Messages.h"
#include "printing/PageGeometry.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"
#include "text/DateText.h"
#include "text/NumberWords.h"

#include <QRegularExpression>

bool PrintTaxGraphicalForm(const TaxPaymentPrint& payment);  // TaxGraphicalForm.cpp

namespace {
QByteArray& LastBlock()
{
    static QByteArray block;
    return block;
}

const QList<TaxPreprintedForm>& Forms()
{
    static const QList<TaxPreprintedForm> forms{
        {kTaxKindFull, true,
         {{30, 0, "PrzesuniecieWPpodatki.LG"},
          {30, 1040, "PrzesuniecieWPpodatki.LD"},
          {1520, 0, "PrzesuniecieWPpodatki.PG"},
          {1520, 1040, "PrzesuniecieWPpodatki.PD"}}},
        {kTaxKindShortened, false,
         {{610, 850, "PrzesunieciePodSkr.PG"}, {610, 1900, "PrzesunieciePodSkr.PD"}}},
    };
    return forms;
}

QString AddressWithPlace(const TDane& d)
{
    QString text = d.Adres;
    if (!d.Kod.isEmpty() || !d.Miasto.isEmpty())
        text += ", " + d.Kod + ' ' + d.Miasto;
    return text;
}

class TaxSectionPainter {
public:
    TaxSectionPainter(FormCanvas& canvas, const TaxPaymentPrint& pay) : c_(canvas), pay_(pay) {}

    void Section(int left, int top)
    {
        c_.SetOrigin(left, top);
        const PrintSettings& o = c_.Options();
        c_.Row(70, 1420, 40, 50, pay_.recipient.Nazwa.left(50));
        c_.Row(70, 1420, 125, 50, AddressWithPlace(pay_.recipient).left(50));
        AccountRow(210, TaxFormAccount(pay_.account, pay_.recipient));
        c_.Row(470, 570, 295, 2, o.printX ? (pay_.cash ? " X" : "X ") : "  ", false, "__");
        if (pay_.printAmount)
            c_.Row(820, 1420, 295, 12, AmountFigures(pay_.amount));
        if (!pay_.cash)
            AccountRow(380, pay_.payer.Konto);
        else if (pay_.printAmount)
            c_.Row(70, 1420, 380, 27, AmountInDigitWords(RoundToGrosze(pay_.amount), false));
        c_.Row(70, 1420, 465, 50, pay_.payer.Nazwa.left(50));
        c_.Row(70, 1420, 550, 50, AddressWithPlace(pay_.payer).left(50));
        c_.Row(70, 770, 635, 14, pay_.identifier, false);
        c_.Row(820, 870, 635, 1, QString(pay_.typeLetter), false);
        c_.Row(1020, 1370, 635, 7, pay_.period, false);
        c_.Row(70, 370, 720, 6, pay_.symbol, false);
        c_.Row(370, 1420, 720, 19, pay_.obligation, false);
        const bool marks = o.printMarks;
        if (marks)
            c_.CornerMarks();
        if (pay_.printDate) {
            // The date keeps its distance from the first row, which may have been lowered into
            // the printable area.
            int reference = c_.Py(c_.OriginY() + 40);
            if (o.forceFields)
                reference = std::max(reference, c_.Printable().top());
            const int x = marks ? 62 : 70, below = marks ? 840 - 40 : 850 - 40;
            c_.TextAt(c_.RowLeft(c_.OriginX() + x), reference + c_.Py(below), ShortDate(pay_.date));
        }
    }

private:
    void AccountRow(int y, const QString& account)
    {
        const PrintSettings& o = c_.Options();
        const FormAccount a = LayoutFormAccount(account, o);
        const bool checkDigits = !a.checkDigits.isEmpty() && !a.olderForm;
        if ((o.ibanContinuous || o.ibanGroupsOf4) && checkDigits && !a.oldSplit) {
            c_.Row(70, 1420, y, 27, a.text);
        } else {
            c_.Row(70, 170, y, 2, a.checkDigits);
            c_.Row(170, 570, y, 8, a.sortCode);
            c_.Row(570, 1420, y, 17, a.accountPart);
        }
    }

    FormCanvas& c_;
    const TaxPaymentPrint& pay_;
};

bool PrintPreprintedTaxForm(const TaxPaymentPrint& payment)
{
    const TaxPreprintedForm* form = TaxPreprintedFormOfKind(payment.kind);
    if (!form)
        form = TaxPreprintedFormOfKind(kTaxKindFull);
    return PrintFormDocument("Przelew podatkowy " + payment.symbol + ' ' + payment.identifier, [&](QPainter& painter) {
        FormCanvas c(painter, CurrentPrintSettings(), form->landscape);
        TaxSectionPainter sections(c, payment);
        for (const TaxFormSection& s : form->sections) {
            const QPoint offset = CornerOffset(s.offsetStem);
            sections.Section(s.left + offset.x(), s.top + offset.y());
        }
    });
}
}  // namespace

const TaxPreprintedForm* TaxPreprintedFormOfKind(int kind)
{
    for (const TaxPreprintedForm& f : Forms())
        if (f.kind == kind)
            return &f;
    return nullptr;
}

QString TaxFormAccount(const QString& given, const TDane& recipient)
{
    if (given.size() > 8 && DigitsOf(given).size() >= 16)
        return given;
    QString account = recipient.Konto;
    if (!account.contains(given))
        account += given;
    while (account.contains("--"))
        account.replace("--", "-");
    return account;
}

void CheckTaxAmount(Money amount, bool printAmount)
{
    if (GroszeOf(amount) <= 0)
        RaiseUserError("Kwota płatności musi być większa od zera!");
    PaymentPrintData p;
    p.amount = amount;
    p.printAmount = printAmount;
    CheckFormAmount(p);
}

bool PrintTaxPayment(const TaxPaymentPrint& payment)
{
    struct KeepBlock {
        const TaxPaymentPrint& p;
        ~KeepBlock()
        {
            LastBlock() = BuildTaxBlock(p.typeLetter, p.identifier, p.symbol, p.obligation, p.period, p.recipient,
                                        p.account);
        }
    } keep{payment};
    CheckTaxAmount(payment.amount, payment.printAmount);
    if (payment.kind == kTaxKindGraphical)
        return PrintTaxGraphicalForm(payment);
    return PrintPreprintedTaxForm(payment);
}

QByteArray LastTaxBlock() { return LastBlock(); }

TaxPaymentPrint TaxPaymentOfOrder(const PaymentPrintData& order)
{
    TaxPaymentPrint t;
    t.kind = order.kind;
    t.payer = order.issuer;
    t.recipient = order.recipient;
    t.printDate = order.printDate;
    t.printAmount = order.printAmount;
    t.date = order.date;
    t.amount = order.amount;
    t.cash = order.cash;
    const bool hasBlock = order.paymentBlock.size() > 0 && order.paymentBlock.count('\0') != order.paymentBlock.size();
    if (hasBlock) {
        const TaxPaymentBlock b = DecodeTaxBlock(order.paymentBlock);
        t.typeLetter = b.typeLetter.isNull() ? QChar('N') : b.typeLetter;
        t.identifier = PrintedTaxIdentifier(t.typeLetter, b.identifier);
        t.symbol = b.symbol;
        t.obligation = b.obligation.left(19);
        t.period = b.period;
        t.account = b.account;
        return t;
    }
    static const QRegularExpression structured(
        R"(^/TI/(.)([^/]*)/OKR/([^/]*)/SFP/([^/]*)(?:/TXT/(.*))?$)");
    const QRegularExpressionMatch m = structured.match(order.title.trimmed());
    if (m.hasMatch()) {
        t.typeLetter = m.captured(1).at(0).toUpper();
        t.identifier = PrintedTaxIdentifier(t.typeLetter, m.captured(2));
        t.period = m.captured(3).left(7);
        t.symbol = PrintedTaxSymbol(m.captured(4));
        t.obligation = PrintedTaxObligation(m.captured(5));
        return t;
    }
    const QStringList words = order.title.split(' ', Qt::SkipEmptyParts);
    t.symbol = PrintedTaxSymbol(words.value(0));
    t.period = words.value(1).left(7);
    t.obligation = PrintedTaxObligation(words.mid(2).join(' '));
    const bool byPesel = DigitsOf(order.issuer.NIP).isEmpty() && !order.issuer.PEsel.isEmpty();
    t.typeLetter = byPesel ? 'P' : 'N';
    t.identifier = PrintedTaxIdentifier(t.typeLetter, byPesel ? order.issuer.PEsel : order.issuer.NIP);
    return t;
}
