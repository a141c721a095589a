// Recording printed documents: the journal, the plan and the cash report, the entry they share,
// LastJournalEntry, the limit of a base file and the pick list of transfers.
#include "JournalFixture.h"

#include "payments/DocumentKinds.h"
#include "payments/Journal.h"
#include "platform/Errors.h"
#include "printing/PrintJob.h"
#include "storage/BaseKinds.h"
#include "storage/StartupBases.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QFile>

namespace {
class AddEntry : public JournalTest {};

TDziennikItem* AddTransfer(const QString& title, Money amount = Zl(10))
{
    const TDane issuer = SampleIssuer(), recipient = SampleRecipient();
    return AddJournalEntry(0, &issuer, &recipient, nullptr, nullptr, title, "N", amount, Day(2024, 3, 15), true,
                           false, false, true, true);
}
}  // namespace

TEST_F(AddEntry, CopiesTheArgumentsAndPutsTheNewestOnTopOfTheSavedJournal)
{
    const TDane issuer = SampleIssuer(), recipient = SampleRecipient();
    QByteArray payment(225, 'p'), slip(92, 's');
    TDziennikItem* first = AddJournalEntry(3, &issuer, &recipient, &payment, &slip, "składki", "12", Zl(99, 5),
                                           Day(2024, 3, 10), true, false, false, true, false);
    ASSERT_NE(first, nullptr);
    TDziennikItem* second = AddTransfer("czynsz");
    EXPECT_EQ(LastJournalEntry(), second);
    EXPECT_EQ(JournalBase().Count(), 2);
    EXPECT_EQ(JournalBase().Get(0), second) << "the newest first";

    const auto file = Reread(kJournalBaseKind);
    ASSERT_EQ(file->Count(), 2);
    const auto* stored = file->GetAs<TDziennikItem>(1);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Kind(), 3);
    EXPECT_EQ(stored->Title(), "składki");
    EXPECT_EQ(stored->Number(), "12");
    EXPECT_EQ(stored->Amount(), Zl(99, 5));
    EXPECT_EQ(stored->DocDate(), Day(2024, 3, 10));
    EXPECT_TRUE(stored->Elixir());
    EXPECT_FALSE(stored->Cash());
    EXPECT_TRUE(stored->PrintAmount());
    EXPECT_FALSE(stored->PrintDate());
    EXPECT_EQ(stored->Issuer.NIP, issuer.NIP);
    EXPECT_EQ(stored->Recipient.Miasto, "Gdańsk");
    EXPECT_EQ(stored->PaymentBlock, payment);
    EXPECT_EQ(stored->SlipBlock, slip);
    EXPECT_EQ(Reread(kCashReportBaseKind)->Count(), 0);
    EXPECT_EQ(Reread(kPlanBaseKind)->Count(), 0);
}

TEST_F(AddEntry, AShortBlockIsPaddedAndAPaymentWithoutRecipientGoesToZus)
{
    const QByteArray shortPayment("abc");
    TDziennikItem* entry = AddJournalEntry(25, nullptr, nullptr, &shortPayment, nullptr, "ZUS", "", Zl(1), 0, false,
                                           false, false, true, false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->PaymentBlock.size(), 225);
    EXPECT_TRUE(entry->PaymentBlock.startsWith("abc"));
    EXPECT_EQ(entry->Recipient.id, "ZUS");
    EXPECT_TRUE(entry->Issuer.Nazwa.isEmpty());

    TDziennikItem* noBlock = AddJournalEntry(18, nullptr, nullptr, nullptr, nullptr, "list", "", {}, 0, false, true,
                                             false, false, false);
    EXPECT_TRUE(noBlock->Recipient.id.isEmpty());
}

TEST_F(AddEntry, ByValueMarksAmountAndDatePrintedOnlyWhenSet)
{
    const TDane issuer = SampleIssuer();
    struct Case {
        Money amount;
        double date;
    };
    for (const Case& c : {Case{Zl(5), Day(2024, 1, 2)}, Case{{}, 0}, Case{Zl(5), 0}}) {
        TDziennikItem* entry = AddJournalEntryByValue(kKindTripOrder, &issuer, nullptr, "t", "n", c.amount, c.date);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->PrintAmount(), !c.amount.IsZero());
        EXPECT_EQ(entry->PrintDate(), c.date != 0);
        EXPECT_TRUE(entry->Cash());
        EXPECT_FALSE(entry->Elixir());
        EXPECT_EQ(entry->KindName(), "-");
    }
    EXPECT_EQ(Reread(kJournalBaseKind)->Count(), 3);
}

TEST_F(AddEntry, ForPersonsCopiesThePersonRecordsOfTheItems)
{
    tZunItem user, contractor;
    user.SetValue(tZunItem::Nazwa, "Firma X");
    contractor.SetValue(tZunItem::Miasto, "Kraków");
    TDziennikItem* entry = AddJournalEntryForPersons(39, &user, &contractor, nullptr, nullptr, "adres", "", {}, 0,
                                                     false, false, false, false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Issuer.Nazwa, "Firma X");
    EXPECT_EQ(entry->Recipient.Miasto, "Kraków");
    EXPECT_EQ(JournalBase().Count(), 1);
}

TEST_F(AddEntry, CashSlipsAreSharedWithTheCashReportAndPlansGoOnlyToThePlan)
{
    const TDane issuer = SampleIssuer();
    TDziennikItem* kp = AddJournalEntry(kKindKP, &issuer, nullptr, nullptr, nullptr, "wpłata", "KP 1", Zl(20), 0,
                                        false, true, false, true, true);
    TDziennikItem* kw = AddJournalEntry(kKindKW, &issuer, nullptr, nullptr, nullptr, "wypłata", "KW 1", Zl(30), 0,
                                        false, true, false, true, true);
    TDziennikItem* planned = AddJournalEntry(0, &issuer, nullptr, nullptr, nullptr, "na później", "", Zl(40), 0, false,
                                             false, true, true, true);
    EXPECT_EQ(JournalBase().Count(), 2);
    EXPECT_EQ(PlanBase().Count(), 1);
    EXPECT_EQ(PlanBase().Get(0), planned);
    ASSERT_EQ(CashReportBase().Count(), 2);
    EXPECT_EQ(CashReportBase().Get(0), kp) << "the cash report keeps the order of printing";
    EXPECT_EQ(CashReportBase().Get(1), kw);
    EXPECT_EQ(JournalBase().Get(0), kw) << "one object in both bases";
    EXPECT_EQ(LastJournalEntry(), planned);

    // The files hold their own copies, as they always did.
    EXPECT_EQ(Reread(kCashReportBaseKind)->Count(), 2);
    EXPECT_EQ(Reread(kJournalBaseKind)->Count(), 2);
    EXPECT_EQ(Reread(kPlanBaseKind)->Count(), 1);

    // Deleting the slip from the journal leaves the cash report's hold intact.
    JournalBase().Delete(0);
    ASSERT_EQ(CashReportBase().Count(), 2);
    EXPECT_EQ(CashReportBase().GetAs<TDziennikItem>(1)->Number(), "KW 1");
}

TEST_F(AddEntry, LastEntryIsForgottenWhenItLeavesItsBase)
{
    AddTransfer("a");
    ASSERT_NE(LastJournalEntry(), nullptr);
    CloseAllBases();
    EXPECT_EQ(LastJournalEntry(), nullptr) << "freed with the whole base";

    const TDane issuer = SampleIssuer();
    TDziennikItem* kp = AddJournalEntry(kKindKP, &issuer, nullptr, nullptr, nullptr, "wpłata", "", Zl(20), 0, false,
                                        true, false, true, true);
    ASSERT_EQ(LastJournalEntry(), kp);
    CashReportBase().Delete(CashReportBase().IndexOf(kp));
    EXPECT_EQ(LastJournalEntry(), kp) << "still in the journal, where it was added";
    JournalBase().Delete(0);
    EXPECT_EQ(LastJournalEntry(), nullptr);
}

TEST_F(AddEntry, NothingIsRecordedForAPreview)
{
    PrinterChoice preview;
    preview.action = PrinterChoice::Action::Preview;
    CurrentTestRoot().Dialogs().Answer(preview);
    ASSERT_TRUE(BeginDocument("Przelew", false, false, true));
    ASSERT_TRUE(PreviewMode());
    EXPECT_EQ(AddTransfer("tylko podgląd"), nullptr);
    EndDocument();
    EXPECT_EQ(JournalBase().Count(), 0);
    EXPECT_EQ(LastJournalEntry(), nullptr);

    // A planned document was never printed: what the last job was does not concern it.
    const TDane issuer = SampleIssuer();
    EXPECT_NE(AddJournalEntry(0, &issuer, nullptr, nullptr, nullptr, "plan", "", Zl(1), 0, false, false, true, true,
                              true),
              nullptr);
    EXPECT_EQ(PlanBase().Count(), 1);

    // The next real job ends the preview state.
    ASSERT_TRUE(BeginDocumentToPdf(CurrentTestRoot().File("a.pdf"), "Przelew", false, false, true));
    EndDocument();
    EXPECT_NE(AddTransfer("wydrukowany"), nullptr);
}

TEST_F(AddEntry, AFullJournalRefusesBeforeAnyBaseChanges)
{
    tZunList& journal = JournalBase();
    for (int k = 0; k < kShortListLimit; ++k)
        journal.Add(std::make_shared<TDziennikItem>());
    const TDane issuer = SampleIssuer();
    EXPECT_THROW(RequireJournalRoom(false), ZunError);
    EXPECT_NO_THROW(RequireJournalRoom(true));
    EXPECT_THROW(AddJournalEntry(kKindKP, &issuer, nullptr, nullptr, nullptr, "wpłata", "", Zl(20), 0, false, true,
                                 false, true, true),
                 ZunError);
    EXPECT_EQ(CashReportBase().Count(), 0) << "the slip is not half recorded";
    EXPECT_EQ(journal.Count(), kShortListLimit);
    EXPECT_EQ(LastJournalEntry(), nullptr);
    EXPECT_NE(AddJournalEntry(0, &issuer, nullptr, nullptr, nullptr, "plan", "", {}, 0, false, false, true, false,
                              false),
              nullptr)
        << "the plan still has room";
}

TEST_F(AddEntry, PickTransferListsPaymentsNewestFirstAndCancellingStops)
{
    AddTransfer("pierwszy");
    AddJournalEntryByValue(18, nullptr, nullptr, "koperta", "", {}, 0);
    TDziennikItem* newest = AddTransfer("drugi");
    auto& script = CurrentTestRoot().Dialogs();
    script.Answer(0);
    EXPECT_EQ(PickTransfer("Który przelew chcesz sklonować?"), newest);
    const auto& shown = script.History().last();
    EXPECT_EQ(shown.caption, "Wybierz przelew");
    EXPECT_EQ(shown.text, "Który przelew chcesz sklonować?");
    ASSERT_EQ(shown.lines.size(), 2);
    EXPECT_TRUE(shown.lines[0].contains("drugi"));
    EXPECT_TRUE(shown.lines[0].endsWith("<hr>"));
    EXPECT_TRUE(shown.lines[1].contains("pierwszy"));

    script.Answer(ScriptedDialogs::Cancel{});
    try {
        PickTransfer("?");
        ADD_FAILURE() << "cancelling must stop";
    } catch (const ZunError& e) {
        EXPECT_EQ(e.Text(), "%Nie wybrałeś przelewu!");
    }
}

TEST_F(AddEntry, PickTransferListsAtMost301)
{
    tZunList& journal = JournalBase();
    for (int k = 0; k < 400; ++k)
        journal.Add(SampleEntry(0));
    CurrentTestRoot().Dialogs().Answer(300);
    EXPECT_EQ(PickTransfer("?"), journal.Get(300));
    EXPECT_EQ(CurrentTestRoot().Dialogs().History().last().lines.size(), 301);
}

TEST_F(AddEntry, TheBasesOpenAtStartUpWithTheRecordClass)
{
    for (const char* name : {"Użytkownicy.dat", "Kontrahenci.dat", "zbiorówka.dat"}) {
        QFile empty(DataFolder() + QString::fromUtf8(name));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        empty.write(QByteArray(6, '\0'));
    }
    OpenStartupBases();
    EXPECT_NE(FindOpenBase(kJournalBaseKind), nullptr);
    EXPECT_NE(FindOpenBase(kPlanBaseKind), nullptr);
    EXPECT_NE(FindOpenBase(kCashReportBaseKind), nullptr);
    EXPECT_EQ(&JournalBase(), FindOpenBase(kJournalBaseKind));
}
