#include "PersonsJournalFixture.h"

#include "../trips/WidgetLookup.h"
#include "RunCli.h"
#include "payments/BulkList.h"
#include "payments/DocumentKinds.h"
#include "payments/Journal.h"
#include "payments/JournalActions.h"
#include "payments/ui/PaymentReprints.h"
#include "payments/ui/TeNowaZbiorowka.h"
#include "persons/PersonBases.h"
#include "persons/ui/RunGuarded.h"
#include "platform/Errors.h"
#include "printing/PrintJob.h"
#include "storage/StartupBases.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {
constexpr int kKindEnvelope = 18;
const QString kAccount = "12 1020 1026 0000 1234 5678 9012";

class BulkListTest : public PersonsJournalTest {
protected:
    // A printed transfer of the given day in the journal (or the plan), newest first as recorded.
    static TDziennikItem* Transfer(Money amount, double date, bool toPlan = false, int kind = kKindTransfer)
    {
        TDane recipient = SampleRecipient();
        recipient.Konto = kAccount;
        const TDane issuer = SampleIssuer();
        TDziennikItem* entry = AddJournalEntry(JournalEntryData{kind, &issuer, &recipient, nullptr, nullptr, "czynsz",
                                                                {}, amount, date, false, false, toPlan, true, true});
        EXPECT_NE(entry, nullptr);
        return entry;
    }
    static BulkListOptions Options()
    {
        BulkListOptions o;
        o.date = Day(2024, 3, 15);
        return o;
    }
    static QStringList LinesOf(const QList<BulkCandidate>& candidates)
    {
        QStringList lines;
        for (const BulkCandidate& c : candidates)
            lines << c.line;
        return lines;
    }
};
}  // namespace

TEST_F(BulkListTest, CandidatesFollowTheBoxes)
{
    Transfer(Zl(100), Day(2024, 3, 11));
    Transfer(Zl(200), Day(2024, 3, 12))->SetWasOnBulkList(true);
    Transfer(Zl(300), Day(2024, 3, 13));
    Transfer(Zl(400), Day(2024, 3, 1));                         // older than a week
    Transfer(Zl(500), Day(2024, 3, 14), true);                  // planned
    Transfer(Zl(0), Day(2024, 3, 14));                          // no amount
    Transfer(Zl(600), Day(2024, 3, 14))->SetCash(true);         // paid in cash
    Transfer(Zl(700), Day(2024, 3, 14), false, kKindKP);        // not a payment
    Transfer(Zl(800), Day(2024, 3, 14), false, kKindEnvelope);
    Transfer(Zl(900), Day(2024, 3, 14), false, kKindTripOrder);

    BulkListOptions o = Options();
    o.withAccounts = false;
    EXPECT_EQ(LinesOf(BulkListCandidates(o)), (QStringList{"100,00 zł", "300,00 zł", "500,00 zł"}));
    o.notYetListed = false;
    EXPECT_EQ(LinesOf(BulkListCandidates(o)), (QStringList{"100,00 zł", "200,00 zł", "300,00 zł", "500,00 zł"}));
    o.lastWeekOnly = false;
    // In the order of recording, the oldest first; the plan's after the journal's.
    EXPECT_EQ(LinesOf(BulkListCandidates(o)),
              (QStringList{"100,00 zł", "200,00 zł", "300,00 zł", "400,00 zł", "500,00 zł"}));
    o.withAccounts = true;
    EXPECT_EQ(BulkListCandidates(o).first().line, kAccount + "|100,00 zł");
    EXPECT_EQ(BulkListCandidates(o).last().entry, PlanBase().Get(0));
}

TEST_F(BulkListTest, TooManyCandidatesKeepTheNewest)
{
    for (int i = 1; i <= 400; ++i)
        Transfer(Money::FromZlote(i), Day(2024, 3, 14));
    bool truncated = false;
    BulkListOptions o = Options();
    o.withAccounts = false;
    const QStringList lines = LinesOf(BulkListCandidates(o, &truncated));
    EXPECT_TRUE(truncated);
    ASSERT_EQ(lines.size(), kBulkListMaxCandidates);
    EXPECT_EQ(lines.first(), "51,00 zł");
    EXPECT_EQ(lines.last(), "400,00 zł");
    bool fewer = true;
    BulkListCandidates(Options(), &fewer);
    EXPECT_TRUE(fewer);
}

TEST(BulkListSum, LinesAreReadAfterTheBar)
{
    struct Case {
        const char* text;
        Money sum;
        bool malformed;
    };
    const Case cases[] = {
        {"12 1020 1026 0000 1234 5678 9012|1 234,56 zł\n100,00 zł", Zl(1334, 56), false},
        {"100,00 zł\n\nabc", Zl(100), true},
        {"12 1020 1026 0000 1234 5678 9012\n50 zł", Zl(50), true},  // an account alone is no amount
        {"a|b|7,5", Money(), true},
        {"", Money(), false},
        {"1|2,50\r\n3|0,50", Zl(3), false},
    };
    for (const Case& c : cases) {
        bool malformed = false;
        EXPECT_EQ(BulkListSum(QString::fromUtf8(c.text), &malformed), c.sum) << c.text;
        EXPECT_EQ(malformed, c.malformed) << c.text;
    }
    EXPECT_EQ(BulkListSumLabel("100,00 zł"), QString::fromUtf8("Suma zbiorówki: <b>100,00 zł"));
    EXPECT_TRUE(BulkListSumLabel("abc").endsWith(QString::fromUtf8("<br>Sprawdź tekst, któraś z linii jest źle wpisana.")));
}

TEST_F(BulkListTest, CompletedListIsPrintedRecordedAndMarked)
{
    TDziennikItem* a = Transfer(Zl(1234, 56), Day(2024, 3, 13));
    TDziennikItem* b = Transfer(Zl(100), Day(2024, 3, 14), true);
    BulkListJob job;
    job.payer = SampleIssuer();
    job.payer.Konto = "61 1090 1014 0000 0712 1981 2874";
    job.date = Day(2024, 3, 15);
    job.leadText = DefaultBulkLeadText();
    job.listText = kAccount + "|1 234,56 zł\n" + kAccount + "|100,00 zł\n5,00 zł";
    job.listed = {a, b};
    const QString pdf = CurrentTestRoot().File("bulk.pdf");
    Script().Answer(Choice(PrinterChoice::Action::SavePdf, pdf)).Answer(1);
    TDziennikItem* entry = CompleteBulkList(job);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(Script().Texts().last().contains(QString::fromUtf8("Zbiorówka wydrukowała się poprawnie.")));

    const QString text = PdfText(pdf);
    // Both columns carry everything: the heading, every line (the account above its amount), the sum.
    const struct {
        const char* text;
        int count;
    } expected[] = {{"Zbiorcze polecenie przelewu", 2}, {"15/03/2024", 2}, {"Wystawca: Biuro Rachunkowe Lipa", 2},
                    {"Prosimy o wykonanie", 2}, {"SUMA: 1 339,56 zł", 2}, {"pieczęć i podpisy", 2}, {"datownik", 2},
                    {"1 234,56 zł", 2}, {"5,00 zł", 2}, {"12 1020 1026 0000 1234 5678 9012", 4}};
    for (const auto& e : expected)
        EXPECT_EQ(text.count(QString::fromUtf8(e.text)), e.count) << e.text << "\n" << text.toStdString();

    EXPECT_EQ(entry->Kind(), kKindBulkList);
    EXPECT_EQ(entry->Amount(), Zl(1339, 56));
    EXPECT_EQ(entry->DocDate(), Day(2024, 3, 15));
    EXPECT_EQ(entry->Title(), DefaultBulkLeadText() + "\r\n" + kAccount + "|1 234,56 zł\r\n" + kAccount +
                                  "|100,00 zł\r\n5,00 zł");
    EXPECT_TRUE(a->WasOnBulkList());
    EXPECT_TRUE(b->WasOnBulkList());
    // The marks are in the files already.
    const auto journal = Reread(kJournalBaseKind);
    ASSERT_EQ(journal->Count(), 2);
    EXPECT_TRUE(journal->GetAs<TDziennikItem>(1)->WasOnBulkList());
    EXPECT_TRUE(Reread(kPlanBaseKind)->GetAs<TDziennikItem>(0)->WasOnBulkList());

    // Printed again from the journal: the lead text and the lines, with the list's own date.
    InstallSlipAndBulkListReprints();
    const QString again = CurrentTestRoot().File("again.pdf");
    Script().Answer(Choice(PrinterChoice::Action::SavePdf, again)).Answer(1);
    ReprintEntry(entry);
    const QString againText = PdfText(again);
    EXPECT_EQ(againText.count("Prosimy o wykonanie"), 2) << againText.toStdString();
    EXPECT_EQ(againText.count(QString::fromUtf8("SUMA: 1 339,56 zł")), 2);
    EXPECT_TRUE(againText.contains(QString::fromUtf8("piątek, 15 marca 2024")));
    UnregisterJournalReprinter(kKindKP);
    UnregisterJournalReprinter(kKindKW);
    UnregisterJournalReprinter(kKindBulkList);
}

TEST_F(BulkListTest, PreviewAndUnmarkedLists)
{
    TDziennikItem* a = Transfer(Zl(10), Day(2024, 3, 13));
    BulkListJob job;
    job.payer = SampleIssuer();
    job.date = Day(2024, 3, 15);
    job.leadText = DefaultBulkLeadText();
    job.listText = "10,00 zł";
    job.listed = {a};
    Script().Answer(Choice(PrinterChoice::Action::Preview));
    EXPECT_THROW(CompleteBulkList(job), ZunError);
    EXPECT_EQ(JournalBase().Count(), 1);
    EXPECT_FALSE(a->WasOnBulkList());
    for (const QString& shown : Script().Texts())
        EXPECT_FALSE(shown.contains(QString::fromUtf8("wydrukowała się poprawnie")));

    job.markListed = false;
    Script().Answer(Choice(PrinterChoice::Action::SavePdf, CurrentTestRoot().File("b.pdf"))).Answer(1);
    ASSERT_NE(CompleteBulkList(job), nullptr);
    EXPECT_FALSE(a->WasOnBulkList());
    EXPECT_EQ(BulkListCandidates(Options()).size(), 1);  // still offered next time
}

TEST_F(BulkListTest, LongListsContinueOnFurtherPages)
{
    QStringList lines;
    for (int i = 1; i <= 80; ++i)
        lines << kAccount + "|" + QString::number(i) + ",00 zł";
    BulkListJob job;
    job.payer = SampleIssuer();
    job.date = Day(2024, 3, 15);
    job.leadText = DefaultBulkLeadText();
    job.listText = lines.join('\n');
    const QString pdf = CurrentTestRoot().File("long.pdf");
    Script().Answer(Choice(PrinterChoice::Action::SavePdf, pdf)).Answer(1);
    ASSERT_NE(CompleteBulkList(job), nullptr);
    EXPECT_GE(LastJobPageCount(), 3);
    const QString text = PdfText(pdf, false);
    EXPECT_TRUE(text.contains(QString::fromUtf8("z 79... ciąg dalszy >>"))) << text.toStdString();
    // The sum and the signatures follow the last line, on the last page.
    const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3);
    const QString last = pages[LastJobPageCount() - 1];
    EXPECT_TRUE(last.contains(QString::fromUtf8("SUMA: 3 240,00 zł"))) << last.toStdString();
    EXPECT_TRUE(last.contains("80,00"));
    EXPECT_FALSE(pages[0].contains("SUMA"));
}

TEST_F(BulkListTest, CliListsThisWeeksTransfers)
{
    const QString pdf = CurrentTestRoot().File("cli.pdf");
    QString out, err;
    CloseAllBases();
    EXPECT_EQ(RunCli({"bulk-list", pdf, "--payer", "1", "--date", "2024-03-15"}, &out, &err), 1);
    EXPECT_FALSE(err.isEmpty());
    OpenStartupBases();
    Transfer(Zl(150), Day(2024, 3, 13));
    Transfer(Zl(50, 50), Day(2024, 3, 14));
    CloseAllBases();
    ASSERT_EQ(RunCli({"bulk-list", pdf, "--payer", "1", "--date", "2024-03-15"}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(out, QString::fromUtf8("Suma zbiorówki: 200,50 zł\n"));
    EXPECT_EQ(PdfText(pdf).count(QString::fromUtf8("SUMA: 200,50 zł")), 2);
    const auto journal = Reread(kJournalBaseKind);
    ASSERT_EQ(journal->Count(), 3);
    EXPECT_EQ(journal->GetAs<TDziennikItem>(0)->Kind(), kKindBulkList);
    EXPECT_TRUE(journal->GetAs<TDziennikItem>(1)->WasOnBulkList());
    EXPECT_TRUE(journal->GetAs<TDziennikItem>(2)->WasOnBulkList());

    EXPECT_EQ(RunCli({"bulk-list", pdf, "--payer", "x"}, &out, &err), 2);
    EXPECT_EQ(RunCli({"bulk-list", pdf, "--payer", "3", "--date", "2024-03-15"}, &out, &err), 1);
}

TEST_F(BulkListTest, WizardWalksThePagesAndCompletes)
{
    TDziennikItem* a = Transfer(Zl(120), Day(2024, 3, 13));
    Transfer(Zl(80), Day(2024, 3, 14))->SetWasOnBulkList(true);
    TeNowaZbiorowka wizard;
    EXPECT_EQ(wizard.windowTitle(), QString::fromUtf8("Nowa zbiorówka"));
    Field<QComboBox>(wizard, "cbUser")->setCurrentIndex(0);
    wizard.Next();
    ASSERT_EQ(wizard.Page(), 1);
    auto* list = Field<QListWidget>(wizard, "lbPrzelewy");
    ASSERT_EQ(list->count(), 1);  // the one already listed is not offered
    Field<QCheckBox>(wizard, "cbTylkoSwieze")->click();
    EXPECT_EQ(list->count(), 2);
    Field<QCheckBox>(wizard, "cbTylkoSwieze")->click();
    wizard.SetAllChecked(true);
    wizard.Next();
    EXPECT_EQ(wizard.ListText(), kAccount + "|120,00 zł");
    Field<QPlainTextEdit>(wizard, "mZbiorowka")->appendPlainText("100,00 zł");
    EXPECT_TRUE(Field<QLabel>(wizard, "lbSuma")->text().contains("220,00"));
    Field<QPlainTextEdit>(wizard, "mZbiorowka")->appendPlainText("abc");
    EXPECT_TRUE(Field<QLabel>(wizard, "lbSuma")->text().contains(QString::fromUtf8("źle wpisana")));
    wizard.Next();
    ASSERT_EQ(wizard.Page(), 3);
    Script().Answer(Choice(PrinterChoice::Action::SavePdf, CurrentTestRoot().File("w.pdf"))).Answer(1);
    wizard.Next();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_TRUE(a->WasOnBulkList());
    EXPECT_EQ(JournalBase().GetAs<TDziennikItem>(0)->Kind(), kKindBulkList);
    EXPECT_EQ(JournalBase().GetAs<TDziennikItem>(0)->Amount(), Zl(220));
}

TEST_F(BulkListTest, WizardWantsAPayerAndOffersListedTransfersWhenNoneIsNew)
{
    UsersBase()->Delete(0);
    {
        TeNowaZbiorowka wizard;
        RunGuarded([&] { wizard.Next(); });  // the refusal shows OK only
        EXPECT_EQ(wizard.Page(), 0);
        EXPECT_TRUE(Script().Texts().last().contains(QString::fromUtf8("Musisz podać nazwę dłużnika!")));
    }
    auto user = std::make_shared<tZunItem>();
    SetDane(*user, SampleIssuer());
    UsersBase()->Add(std::move(user));
    Transfer(Zl(80), Day(2024, 3, 14))->SetWasOnBulkList(true);
    TeNowaZbiorowka wizard;
    wizard.Next();
    EXPECT_FALSE(Field<QCheckBox>(wizard, "cbTylkoSwieze")->isChecked());
    EXPECT_EQ(Field<QListWidget>(wizard, "lbPrzelewy")->count(), 1);
}
