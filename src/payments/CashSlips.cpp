#include "payments/CashSlips.h"

#include "payments/BlockText.h"
#include "payments/DocumentKinds.h"
#include "payments/Journal.h"
#include "payments/SlipBooks.h"
#include "payments/SlipNumbering.h"
#include "payments/TDziennikItem.h"
#include "persons/PersonTexts.h"
#include "platform/Cp1250.h"
#include "platform/FaultPoint.h"
#include "platform/Messages.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"
#include "storage/BaseChange.h"
#include "storage/ZunList.h"
#include "text/DateText.h"
#include "text/MarkupEscape.h"
#include "text/MoneyText.h"
#include "text/NumberWords.h"

#include <QtEndian>

namespace {
constexpr int kNumberOffset = 12;
constexpr int kNumberMax = 12;
constexpr int kPlanOffset = 25;
constexpr int kPlanMax = TDziennikItem::kSlipBlockSize - kPlanOffset - 1;

qint32 GetInt(const QByteArray& block, int offset)
{
    if (block.size() < offset + 4)
        return 0;
    return qFromLittleEndian<qint32>(block.constData() + offset);
}

QString Pad3(const QString& text) { return text.isEmpty() ? QStringLiteral("___") : text.leftJustified(3, ' '); }
}  // namespace

QByteArray EncodeSlipBlock(const SlipBlockData& data)
{
    QByteArray block(TDziennikItem::kSlipBlockSize, '\0');
    qToLittleEndian<qint32>(data.counter, block.data());
    qToLittleEndian<qint32>(data.reportNumber, block.data() + 4);
    qToLittleEndian<qint32>(data.position, block.data() + 8);
    PutBlockText(block, kNumberOffset, kNumberMax, data.numberText);
    PutBlockText(block, kPlanOffset, kPlanMax, data.planText);
    return block;
}

SlipBlockData DecodeSlipBlock(const QByteArray& block)
{
    return {GetInt(block, 0), GetInt(block, 4), GetInt(block, 8), GetBlockText(block, kNumberOffset, kNumberMax),
            GetBlockText(block, kPlanOffset, kPlanMax)};
}

int SlipKind(bool kw) { return kw ? kKindKW : kKindKP; }

void CheckCashSlip(const CashSlip& slip)
{
    if (!slip.hasCashier)
        RaiseUserError("Musisz wybrać kasjera!");
    if (slip.client.Nazwa.trimmed().isEmpty())
        RaiseUserError("Musisz podać nazwę kontrahenta!");
    if (slip.title.trimmed().isEmpty())
        RaiseUserError("Musisz podać tytuł płatności!\r\nMoże to być numer faktury, określenie zobowiązania itd.");
    if (slip.amount.IsNegative())
        RaiseUserError("Musisz podać kwotę wpłaty/wypłaty!");
}

int ProposedCashReportNumber()
{
    tZunList& report = CashReportBase();
    int number = report.Count() + 1;
    if (report.Count() > 0)
        if (auto* first = report.GetAs<TDziennikItem>(0); first && first->MergeEnabled())
            --number;
    return number;
}

// The report's positions count from 1; 0 is kept for a slip that is not in the report.
int ProposedCashReportPosition() { return CashReportBase().Count() + 1; }

TableDocument CashSlipDocument(const SlipPrintData& slip, int copy)
{
    const bool kw = slip.kind == kKindKW;
    const QString kindName = kw ? QStringLiteral("KW: Zlecenie wypłaty") : QStringLiteral("KP: Dowód wpłaty");
    const QString dateText = slip.printDate ? LongDateWithWeekday(slip.date) : QStringLiteral("-");
    const QString amountText = slip.printAmount ? MoneyText(slip.amount) : QString();
    static const QString kFirstLabel[2] = {"1: Pokwitowanie<br>", "1: Dowód wypłaty<br>"};
    const QString label = copy == 0   ? kFirstLabel[kw]
                          : copy == 1 ? QStringLiteral("2: Polecenie księgowania<br>")
                                      : QStringLiteral("3: Pokwitowanie dodatkowe<br>");
    TableDocument doc;
    doc.TitleBlock = "<opisfont>nazwa i adres wystawcy:<br><textfont>" + PartyDescription(slip.issuer) +
                     "<br><br><titlefont>" + kindName + "  " +
                     EscapeMarkup(slip.numberText) +
                     // A number longer than the usual 12 characters would run into the copy label.
                     (slip.numberText.size() > kNumberMax ? "<br>" : "") + "<ind x=\"50%\">" + label +
                     "<ind x=\"50%\"><textfont>data wystawienia: <b>" + dateText + "</b>";
    doc.UpperLeft = "<left><opisfont>" + QString(kw ? "wypłacający:" : "wpłacający:") + "<br><textfont>" +
                    PartyDescription(slip.client) + "<br>";
    doc.UpperLeftPercent = 60;
    doc.UpperRight = QString("Plan kasowy: <b>%1</b><br>Raport kasowy nr <b>%2</b>, poz. <b>%3</b><br>")
                         .arg(Pad3(EscapeMarkup(slip.planText)), Pad3(QString::number(slip.reportNumber)),
                              Pad3(QString::number(slip.position)));
    const QString title = EscapeMarkup(slip.title);
    doc.Rows << "lp|za co|<right>Wpłata|<right>Wypłata|<center>Konto<br>Winien|<center>Konto<br>MA";
    if (kw) {
        doc.Rows << QString("1|%1|<right>—|<right><b>%2</b>||").arg(title, amountText);
        doc.Rows << QString("|<b>RAZEM:|<right>—|<right><titlefont>%1||").arg(amountText);
    } else {
        doc.Rows << QString("1|%1|<right><b>%2</b>|<right>—||").arg(title, amountText);
        doc.Rows << QString("|<b>RAZEM:|<right><titlefont>%1|<right>—||").arg(amountText);
    }
    doc.LowerLeftPercent = 10;
    doc.LowerRight = "<opisfont>słownie zł: <textfont>" + (slip.printAmount ? AmountInWords(slip.amount) : QString());
    // Each name under its own label, wrapping inside its column however long it is.
    const QString issuerName = EscapeMarkup(slip.issuer.ImieNazwisko);
    const QString signer = kw ? EscapeMarkup(slip.client.ImieNazwisko) : issuerName;
    doc.SignatureColumns = {"Wystawił:<br><br>" + issuerName, "Gł. księgowy:", "Zatwierdził:",
                            QString(kw ? "Otrzymał:" : "Kwotę otrzymałem:") + "<br><br>" + signer};
    if (kw) {
        doc.ClosingNote = "Numer i cechy dowodu tożsamości:<br>(albo notatka \"osobiście znany\")<br>";
        doc.AfterSignatures = "<ind x=\"50%\"><i>Kwituję odbiór powyższej kwoty w gotówce.<br>";
    }
    doc.HeaderRowInCaptionFont = true;
    doc.LastRowInCaptionFont = false;
    doc.LetterheadOnFirstPage = true;
    doc.RuleAfterTitle = true;
    doc.RuleBeforeNote = true;
    doc.ColumnPercents = {-1};
    for (int c = 0; c <= 5; ++c)
        doc.NoBorderCells.insert({c, 2});
    doc.StretchColumn = 1;
    doc.FixedColumns = {0, 2, 3, 4, 5};
    doc.CellPaddingX = 5;
    doc.CellPaddingY = 10;
    return doc;
}

bool PrintCashSlip(const SlipPrintData& slip)
{
    const QString jobTitle = slip.numberText;
    if (CurrentPrintSettings().kp3)
        PrintThreeTableDocuments(CashSlipDocument(slip, 0), CashSlipDocument(slip, 1), CashSlipDocument(slip, 2),
                                 jobTitle, true);
    else
        PrintTwoTableDocuments(CashSlipDocument(slip, 0), CashSlipDocument(slip, 1), jobTitle, true);
    return JobPrinted();
}

TDziennikItem* IssueCashSlip(const CashSlip& proposed, bool print)
{
    CashSlip slip = proposed;
    CheckCashSlip(slip);
    {
        // The number is given under the writer lock: the one proposed, unless another writer took it
        // since. It is committed before the print, so nobody prints the same number meanwhile.
        BaseChange change({&JournalBase(), &CashReportBase()});
        MendSlipBooksAfterInterruption();
        RequireJournalRoom(false);
        const int next = NextSlipCounter(slip.kw, slip.date);
        if (slip.counter < next) {
            const QString proposed = slip.numberText;
            slip.counter = next;
            slip.numberText = SlipNumberText(slip.kw, next, slip.date);
            Warn("Numer " + proposed + " nadał w międzyczasie inny program; ten dokument ma numer " +
                 slip.numberText + ".");
        }
        CommitSlipCounter(slip.kw, slip.counter);
        FaultPoint("slip-number-given");
    }
    auto giveBack = [&] {
        BaseChange change({&JournalBase(), &CashReportBase()});
        GiveBackSlipCounter(slip.kw, slip.counter, slip.date);
    };
    const int kind = SlipKind(slip.kw);
    TDane client;
    client.Nazwa = slip.client.Nazwa;
    client.Adres = slip.client.Adres;
    client.Kod = slip.client.Kod;
    client.Miasto = slip.client.Miasto;
    client.NIP = slip.client.NIP;
    // The receipt of a KW is signed under the client's name: a firm without a person signs as the firm.
    client.ImieNazwisko = slip.client.ImieNazwisko.isEmpty() ? slip.client.Nazwa : slip.client.ImieNazwisko;
    SlipBlockData block;
    block.counter = slip.counter;
    if (slip.inCashReport) {
        block.reportNumber = slip.reportNumber;
        block.position = slip.position;
    }
    block.numberText = slip.numberText;
    if (print) {
        SlipPrintData data{kind,           slip.cashier,      client,           block.position,
                           block.reportNumber, {},            slip.numberText,  slip.printAmount,
                           slip.printDate, slip.title,        slip.amount,      slip.date};
        bool printed = false;
        try {
            printed = PrintCashSlip(data);
        } catch (...) {
            giveBack();
            throw;
        }
        if (!printed || PreviewMode()) {
            giveBack();
            if (!printed)
                RaiseUserError("Nie udało się wydrukować!");
            return nullptr;
        }
    }
    const QByteArray bytes = EncodeSlipBlock(block);
    return AddJournalEntry(JournalEntryData{kind, &slip.cashier, &client, nullptr, &bytes, slip.title,
                                            slip.numberText, slip.amount, slip.date,
                                            CurrentPrintSettings().elixir, true, false,
                                            slip.printAmount, slip.printDate, !print});
}

void ReprintCashSlip(TDziennikItem& entry)
{
    const SlipBlockData block = DecodeSlipBlock(entry.SlipBlock);
    // The entry's number is the full one; the block keeps only its first 12 characters.
    const QString number = entry.Number().isEmpty() ? block.numberText : entry.Number();
    SlipPrintData data{entry.Kind(), entry.Issuer, entry.Recipient, block.position, block.reportNumber,
                       block.planText, number, true, true, entry.Title(), entry.Amount(), entry.DocDate()};
    PrintCashSlip(data);
}
