// The print dispatcher and stored payments: what prints, what is refused, and how a printed payment
// reaches the journal.
#include "PrintingJournalFixture.h"

#include "ScriptedDialogs.h"
#include "forms/PrintDispatcher.h"
#include "payments/Journal.h"
#include "payments/JournalActions.h"
#include "payments/TDziennikItem.h"
#include "platform/Errors.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettingsStore.h"
#include "storage/ZunList.h"

namespace {
class StoredPaymentTest : public PrintingJournalTest {
protected:
    QString Printed() { return printer_->Last().pages.isEmpty() ? QString() : printer_->Page(0).AllText(); }
};
}  // namespace

TEST_F(StoredPaymentTest, KindsWithoutAPrinterGiveFalse)
{
    PaymentPrintData p;
    p.kind = 5;
    EXPECT_FALSE(PrintDocumentOfKind(p));
    EXPECT_EQ(Script().LastText(), QString::fromUtf8("Nie umiem jeszcze drukować przekazu pocztowego!"));
    for (int kind : {6, 7, 8, 30, 32, 99}) {
        p.kind = kind;
        EXPECT_FALSE(PrintDocumentOfKind(p)) << kind;
        EXPECT_FALSE(CanPrintDocumentOfKind(kind)) << kind;
    }
    EXPECT_FALSE(printer_->Last().started);
    for (int kind : {0, 1, 2, 4, 22, 26, 27, 28, 29})
        EXPECT_TRUE(CanPrintDocumentOfKind(kind));
}

TEST_F(StoredPaymentTest, PlannedPaymentMovesToTheTopOfTheJournalWhenPrinted)
{
    JournalBase().Add(SampleEntry(27, Zl(5)));
    AddJournalEntry(26, nullptr, nullptr, nullptr, nullptr, "plan", "", Zl(12, 5), 0, false, false, true, true,
                    true);
    TDziennikItem* planned = PlanBase().GetAs<TDziennikItem>(0);
    ASSERT_NE(planned, nullptr);
    AnswerPrint();
    Script().Yes();  // the plan file shrinks to nothing: the storage asks before saving it
    ASSERT_TRUE(PrintStoredPayment(*planned));
    EXPECT_EQ(PlanBase().Count(), 0);
    ASSERT_EQ(JournalBase().Count(), 2);
    EXPECT_EQ(JournalBase().Get(0), planned);  // the same object, held once
    EXPECT_EQ(LastJournalEntry(), planned);
    EXPECT_EQ(Reread(kPlanBaseKind)->Count(), 0);
    EXPECT_EQ(Reread(kJournalBaseKind)->Count(), 2);
    // Deleting it from the journal now forgets it as the last entry.
    JournalBase().Delete(0);
    EXPECT_EQ(LastJournalEntry(), nullptr);
}

TEST_F(StoredPaymentTest, ReprintFromTheJournalLeavesItAsItIsAndACloneIsRecorded)
{
    JournalBase().Add(SampleEntry(26, Zl(7)));
    TDziennikItem* entry = JournalBase().GetAs<TDziennikItem>(0);
    AnswerPreview();
    EXPECT_FALSE(PrintStoredPayment(*entry));
    EXPECT_EQ(JournalBase().Count(), 1);
    AnswerPrint();
    ASSERT_TRUE(PrintStoredPayment(*entry));
    EXPECT_EQ(JournalBase().Count(), 1);  // never the same entry twice
    // The journal window prints its transfers through the same dispatcher.
    RegisterStoredPaymentReprinters();
    EXPECT_TRUE(CanReprintEntry(entry));
    AnswerPrint();
    ReprintEntry(entry);
    EXPECT_TRUE(printer_->Last().finished);
    EXPECT_EQ(JournalBase().Count(), 1);

    auto clone = SampleEntry(27, Zl(7));
    AnswerPrint();
    ASSERT_TRUE(PrintStoredPayment(*clone));
    ASSERT_EQ(JournalBase().Count(), 2);
    EXPECT_NE(JournalBase().Get(0), clone.get());
    EXPECT_TRUE(JournalBase().GetAs<TDziennikItem>(0)->SameAs(clone.get()));
}

TEST_F(StoredPaymentTest, EachReprintUsesTheEntrysOwnCashFlag)
{
    auto cash = SampleEntry(28, Zl(12, 5));
    cash->SetCash(true);
    auto transfer = SampleEntry(28, Zl(12, 5));
    JournalBase().Add(cash);
    JournalBase().Add(transfer);
    AnswerPrint();
    ASSERT_TRUE(PrintStoredPayment(*cash));
    EXPECT_TRUE(Printed().contains(QString::fromUtf8("JED*DWA*ZŁ*ZER*PIE*GR"))) << Printed().toStdString();
    AnswerPrint();
    ASSERT_TRUE(PrintStoredPayment(*transfer));
    EXPECT_FALSE(Printed().contains("*GR"));
}

TEST_F(StoredPaymentTest, WithoutPrintAmountNeitherFiguresNorWordsAppear)
{
    PaymentPrintData p;
    p.kind = 26;
    p.recipient.Nazwa = "Odbiorca";
    p.recipient.Konto = "27114020040000300201355387";
    p.amount = Zl(1234, 56);
    p.cash = true;
    p.printAmount = false;
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(p));
    EXPECT_FALSE(Printed().contains("1234,56"));
    EXPECT_FALSE(Printed().contains("*"));
    p.printAmount = true;
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(p));
    EXPECT_EQ(Printed().count("1234,56"), 4);  // two sections and two confirmations
}

TEST_F(StoredPaymentTest, ACancelledPrinterChoiceStopsWithoutRecording)
{
    JournalBase().Add(SampleEntry(26, Zl(7)));
    Script().Answer(ScriptedDialogs::Cancel{});
    EXPECT_ANY_THROW(PrintStoredPayment(*JournalBase().GetAs<TDziennikItem>(0)));
    EXPECT_EQ(JournalBase().Count(), 1);
}

TEST_F(StoredPaymentTest, PlainPaperFormsAreReprintedAndRecordedLikeTheOthers)
{
    RegisterStoredPaymentReprinters();
    int recorded = 0;
    for (int kind : {0, 1, 2, 4, 22, 29}) {
        SCOPED_TRACE(kind);
        auto entry = SampleEntry(kind, Zl(7));
        EXPECT_TRUE(CanReprintEntry(entry.get()));
        AnswerPreview();
        PrintStoredPayment(*entry);
        EXPECT_EQ(JournalBase().Count(), recorded);  // a preview records nothing
        AnswerPrint();
        ASSERT_TRUE(PrintStoredPayment(*entry));
        EXPECT_EQ(JournalBase().Count(), ++recorded);
        EXPECT_TRUE(Printed().remove(' ').contains("7,00")) << Printed().toStdString();  // box by box or running
    }
}

TEST_F(StoredPaymentTest, StoredPaymentsNoFormCanHoldAreRefusedBeforePrinting)
{
    auto longTitle = SampleEntry(0, Zl(7));
    longTitle->SetTitle(QString(101, 't'));
    auto negative = SampleEntry(26, Zl(7));
    negative->SetAmount(Money::FromZlote(-7));
    for (TDziennikItem* entry : {longTitle.get(), negative.get()}) {
        EXPECT_THROW(PrintStoredPayment(*entry), ZunError);
        EXPECT_FALSE(printer_->Last().started);
        EXPECT_EQ(JournalBase().Count(), 0);
    }
}
