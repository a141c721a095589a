// Completing a transfer order: what is printed, exported, planned and recorded, and when nothing is.
#include "PrintingJournalFixture.h"

#include "ScriptedDialogs.h"
#include "forms/PrintDispatcher.h"
#include "forms/TransferOrder.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "platform/Errors.h"
#include "platform/RootFolder.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettingsStore.h"
#include "storage/ZunList.h"

#include <QFile>

namespace {
class CompleteTransferTest : public PrintingJournalTest {
protected:
    static TransferOrder Order(int kind = 27)
    {
        TransferOrder o;
        o.payment.kind = kind;
        o.payment.issuer = SampleIssuer();
        o.payment.issuer.Konto = "61 1090 1014 0000 0712 1981 2874";
        o.payment.recipient = SampleRecipient();
        o.payment.recipient.Konto = "27 1140 2004 0000 3002 0135 5387";
        o.payment.title = "za fakturę 7/2024";
        o.payment.amount = Zl(250);
        o.payment.date = Day(2024, 3, 15);
        return o;
    }
    static QString Refusal(const TransferOrder& o)
    {
        try {
            CompleteTransfer(o);
        } catch (const ZunError& e) {
            return e.Text();
        }
        return {};
    }
};
}  // namespace

TEST_F(CompleteTransferTest, PrintedOrderIsRecordedAtTheTopOfTheJournal)
{
    JournalBase().Add(SampleEntry(26));
    AnswerPrint();
    const TransferResult r = CompleteTransfer(Order());
    ASSERT_TRUE(r.success);
    ASSERT_EQ(JournalBase().Count(), 2);
    auto* entry = JournalBase().GetAs<TDziennikItem>(0);
    EXPECT_EQ(entry, r.entry);
    EXPECT_EQ(entry, LastJournalEntry());
    EXPECT_EQ(entry->Kind(), 27);
    EXPECT_EQ(entry->Title(), QString::fromUtf8("za fakturę 7/2024"));
    EXPECT_EQ(entry->Amount(), Zl(250));
    EXPECT_EQ(entry->Recipient.Konto, "27 1140 2004 0000 3002 0135 5387");
    EXPECT_EQ(Reread(kJournalBaseKind)->Count(), 2);
}

TEST_F(CompleteTransferTest, PreviewOrCancelRecordsNothing)
{
    AnswerPreview();
    const TransferResult r = CompleteTransfer(Order());
    EXPECT_FALSE(r.success);
    EXPECT_TRUE(r.previewed);
    Script().Answer(ScriptedDialogs::Cancel{});
    EXPECT_FALSE(Refusal(Order()).isEmpty());
    EXPECT_EQ(JournalBase().Count(), 0);
}

TEST_F(CompleteTransferTest, AddressOnTopPrintsTheVerticalFormAndRecordsItsKind)
{
    TransferOrder o = Order(28);
    o.addressOnTop = true;
    o.payment.recipient.Nazwa = "Kowalski & <Syn>";
    AnswerPrint();
    ASSERT_TRUE(CompleteTransfer(o).success);
    EXPECT_EQ(JournalBase().GetAs<TDziennikItem>(0)->Kind(), 26);
    EXPECT_TRUE(printer_->Last().title.startsWith("Przelew pionowy "));
    // The user's text is printed as typed, not read as mark-up.
    EXPECT_TRUE(printer_->Page(0).AllText().contains("Kowalski & <Syn>"));
}

TEST_F(CompleteTransferTest, OrdersThatCannotBePrintedAreRefusedBeforePrinting)
{
    struct Case {
        std::function<void(TransferOrder&)> change;
        const char* message;
    };
    const Case cases[] = {
        {[](TransferOrder& o) { o.payment.title = "  "; }, "%Musisz podać tytuł płatności!"},
        {[](TransferOrder& o) { o.payment.title = QString(101, 't'); }, "%Treść pola TYTUŁEM została obcięta do 100 znaków"},
        {[](TransferOrder& o) { o.payment.recipient.Konto = "27 1140 2004 0000 3002 0135 5388"; },
         "%Numer konta wierzyciela nie jest prawidłowy!"},
        // 26 digits checked as a Polish account, not as country "97" with check digits "06"
        {[](TransferOrder& o) { o.payment.recipient.Konto = "97061532183988468520586036"; },
         "%Numer konta wierzyciela nie jest prawidłowy!"},
        {[](TransferOrder& o) { o.payment.issuer.Konto = "62 1090 1014 0000 0712 1981 2874"; },
         "%Numer konta dłużnika nie jest prawidłowy!"},
        {[](TransferOrder& o) { o.payment.kind = 30; }, "%Ten rodzaj formularza nie jest jeszcze dostępny."},
        {[](TransferOrder& o) { o.payment.amount = Money::FromUnits(-100); }, "%Kwota"},
        {[](TransferOrder& o) { o.payment.amount = Money::FromZlote(1000000000); }, "%Kwota 1000000000,00 nie mieści się"},
    };
    for (const Case& c : cases) {
        TransferOrder o = Order();
        c.change(o);
        EXPECT_TRUE(Refusal(o).startsWith(QString::fromUtf8(c.message))) << c.message;
    }
    EXPECT_FALSE(printer_->Last().started);
    EXPECT_EQ(JournalBase().Count(), 0);
}

TEST_F(CompleteTransferTest, PlannedOrderGoesToThePlanWithTheChosenKind)
{
    TransferOrder o = Order(28);
    o.planOnly = true;
    const TransferResult r = CompleteTransfer(o);
    ASSERT_TRUE(r.success);
    EXPECT_EQ(PlanBase().Count(), 1);
    EXPECT_EQ(JournalBase().Count(), 0);
    EXPECT_EQ(PlanBase().GetAs<TDziennikItem>(0)->Kind(), 28);
    EXPECT_FALSE(printer_->Last().started);
}

TEST_F(CompleteTransferTest, ExportIsRecordedOnlyOnceWrittenWhateverTheLastPreview)
{
    // A preview left behind by an earlier print does not stop an order that prints nothing.
    AnswerPreview();
    PaymentPrintData preview = Order().payment;
    EXPECT_FALSE(PrintDocumentOfKind(preview));
    ASSERT_TRUE(PreviewMode());

    TransferOrder o = Order();
    o.elixirO = true;
    Script().Answer(QString());  // the save dialog cancelled
    EXPECT_EQ(Refusal(o), "%Plik Elixir-O: Nie wybrano lokalizacji.");
    EXPECT_EQ(JournalBase().Count(), 0);

    const QString path = RootFolder() + "/zlecenia.xir";
    Script().Answer(path);
    ASSERT_TRUE(CompleteTransfer(o).success);
    EXPECT_EQ(JournalBase().Count(), 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("110,20240315,25000,10901014,"));

    // Both formats: nothing is recorded when the second file is not written.
    o.videoTel = true;
    Script().Answer(path).Answer(QString("12")).Answer(QString());
    EXPECT_FALSE(Refusal(o).isEmpty());
    EXPECT_EQ(JournalBase().Count(), 1);
}
