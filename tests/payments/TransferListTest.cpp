// The list of the transfers window: which payments are offered in each state, the filters, the
// grouping with subtotals, the cells, the period chooser, and what the actions do to the bases.
#include "JournalFixture.h"

#include "ScriptedDialogs.h"
#include "payments/DocumentKinds.h"
#include "payments/Journal.h"
#include "platform/Errors.h"
#include "payments/TransferList.h"
#include "platform/Clock.h"
#include "printing/PrintJob.h"
#include "storage/BaseKinds.h"
#include "storage/ZunList.h"

#include <QProcess>

namespace {
// The fixture works over the journal and plan bases. AddTo appends a sample entry and returns the
// base's last item, List lists both bases with the given options, State sets only the state, and
// Entries keeps the listed entries in row order.
class TransferListTest : public JournalTest {
protected:
    TDziennikItem* AddTo(tZunList& base, int kind, Money amount, double date = 0, const QString& title = "czynsz")
    {
        base.Add(SampleEntry(kind, amount, date, title));
        return base.GetAs<TDziennikItem>(base.Count() - 1);
    }
    TransferListing List(const TransferListOptions& o) { return ListTransfers(JournalBase(), PlanBase(), o); }
    static TransferListOptions State(TransferState s)
    {
        TransferListOptions o;
        o.state = s;
        return o;
    }
    static QList<const TDziennikItem*> Entries(const TransferListing& l)
    {
        QList<const TDziennikItem*> entries;
        for (const TransferRow& r : l.rows)
            entries << r.entry;
        return entries;
    }
    // Friday, 15 March 2024, the day the cells, colours and printed heading are judged against.
    double today_ = Day(2024, 3, 15);
};
}  // namespace

// Only payment kinds are listed. The journal holds four entries, but the printed state shows the
// two payments, confirmed ones included, summing 10 + 20 = 30 zł. The All state lists the plan's
// entries before the journal's.
TEST_F(TransferListTest, EachStateOffersItsBaseAndOnlyPayments)
{
    TDziennikItem* printed = AddTo(JournalBase(), 26, Zl(10));
    AddTo(JournalBase(), 7, Zl(99));   // a cash slip is no payment
    AddTo(JournalBase(), 45, Zl(0));   // nor is a trip order
    TDziennikItem* confirmed = AddTo(JournalBase(), 37, Zl(20));
    confirmed->SetConfirmed(true);
    TDziennikItem* planned = AddTo(PlanBase(), 27, Zl(5));
    AddTo(PlanBase(), 18, Zl(1));      // an envelope in the plan is not listed either

    const TransferListing printedList = List(State(TransferState::Printed));
    EXPECT_EQ(Entries(printedList), (QList<const TDziennikItem*>{printed, confirmed}));
    EXPECT_EQ(TransferListSummary(printedList),
              QString::fromUtf8("<b>2</b> z 4 elementów w Dzienniku ogółem, suma kwot: <b>30,00 zł</b>"));

    // The planned ones are counted, while the second number stays the size of the journal.
    const TransferListing plannedList = List(State(TransferState::Planned));
    EXPECT_EQ(Entries(plannedList), (QList<const TDziennikItem*>{planned}));
    EXPECT_TRUE(plannedList.rows[0].planned);
    EXPECT_EQ(TransferListSummary(plannedList),
              QString::fromUtf8("<b>1</b> z 4 elementów w Dzienniku ogółem, suma kwot: <b>5,00 zł</b>"));

    // The confirmed state narrows the journal to its confirmed entries.
    EXPECT_EQ(Entries(List(State(TransferState::Confirmed))), (QList<const TDziennikItem*>{confirmed}));
    EXPECT_EQ(Entries(List(State(TransferState::All))),
              (QList<const TDziennikItem*>{planned, printed, confirmed}));
}

// The journal receives the plan's own object through Share, so the three additions hold two
// entries. Each is listed once, summed 10 + 1 = 11 zł, not 21.
TEST_F(TransferListTest, AnEntryHeldByBothBasesIsListedAndCountedOnce)
{
    AddTo(PlanBase(), 26, Zl(10));
    JournalBase().Add(PlanBase().Share(0));
    AddTo(JournalBase(), 26, Zl(1));
    const TransferListing all = List(State(TransferState::All));
    EXPECT_EQ(all.rows.size(), 2);
    EXPECT_EQ(all.shown, 2);
    EXPECT_EQ(all.sum, Zl(11));
}

// Filters match case-insensitively on part of a text and apply only with contentPanel set; the
// recipient filter also searches the city, and the issuer filter the issuer's texts.
TEST_F(TransferListTest, ContentFilterIgnoresCaseAndWorksOnlyWhileItsPanelIsOpen)
{
    AddTo(JournalBase(), 26, Zl(1), 0, "Czynsz za MARZEC");
    AddTo(JournalBase(), 26, Zl(2), 0, "prąd");
    JournalBase().GetAs<TDziennikItem>(1)->Recipient.Miasto = "Sopot";
    TransferListOptions o;
    o.title = "marzec";
    EXPECT_EQ(List(o).rows.size(), 2);  // the panel is closed: no filter
    o.contentPanel = true;
    EXPECT_EQ(List(o).rows.size(), 1);
    o.title.clear();
    o.recipient = "SOPOT";
    ASSERT_EQ(List(o).rows.size(), 1);
    EXPECT_EQ(List(o).rows[0].entry->Title(), QString::fromUtf8("prąd"));
    o.issuer = "lipa";  // the issuer's texts hold "Lipa"
    EXPECT_EQ(List(o).rows.size(), 1);
    o.issuer = "nikt";
    EXPECT_EQ(List(o).rows.size(), 0);
    // A transfer of the wizard holds the recipient's name without the other person texts.
    o.issuer.clear();
    o.recipient = "kowalski";
    JournalBase().GetAs<TDziennikItem>(0)->Recipient = TDane();
    JournalBase().GetAs<TDziennikItem>(0)->Recipient.Nazwa = "Jan Kowalski";
    // Entry 0 keeps only a name and still matches, while clearing entry 1's two name fields makes
    // it drop out, so the filter reads the name fields even when the other texts are empty.
    JournalBase().GetAs<TDziennikItem>(1)->Recipient.ImieNazwisko.clear();
    JournalBase().GetAs<TDziennikItem>(1)->Recipient.Nazwa.clear();
    ASSERT_EQ(List(o).rows.size(), 1);
    EXPECT_EQ(List(o).rows[0].entry, JournalBase().GetAs<TDziennikItem>(0));
}

// The 1 to 10 March range keeps 1 (10 March in the evening, the fraction ignored), 2 (1 March) and
// the undated 16, for 19 zł. The 29 February evening and 11 March fall outside. With the end open,
// 8 joins for 27 zł, and with the panel closed all 31 zł count.
TEST_F(TransferListTest, DateFilterComparesWholeDaysAndLetsUndatedEntriesThrough)
{
    AddTo(JournalBase(), 26, Zl(1), Day(2024, 3, 10) + 0.75);  // late in the evening of the last day
    AddTo(JournalBase(), 26, Zl(2), Day(2024, 3, 1));          // the first day, at midnight
    AddTo(JournalBase(), 26, Zl(4), Day(2024, 2, 29) + 0.99);
    AddTo(JournalBase(), 26, Zl(8), Day(2024, 3, 11));
    AddTo(JournalBase(), 26, Zl(16), 0);                        // no date: passes any filter
    TransferListOptions o;
    o.datePanel = true;
    o.from = Day(2024, 3, 1);
    o.to = Day(2024, 3, 10);
    EXPECT_EQ(List(o).sum, Zl(1 + 2 + 16));
    o.to = 0;  // an empty field leaves that side open
    EXPECT_EQ(List(o).sum, Zl(1 + 2 + 8 + 16));
    o.datePanel = false;
    EXPECT_EQ(List(o).sum, Zl(31));
}

TEST_F(TransferListTest, GroupsMergeEntriesWhoseKeysDifferOnlyInLetterCase)
{
    // Grouping by recipient name lowercases the key, so ABC and abc share one group row while Zeta
    // stays apart.
    AddTo(JournalBase(), 26, Zl(10))->Recipient.Nazwa = "ABC";
    AddTo(JournalBase(), 26, Zl(5))->Recipient.Nazwa = "Zeta";
    AddTo(JournalBase(), 27, Zl(7))->Recipient.Nazwa = "abc";
    TransferListOptions o;
    o.groupPanel = true;
    o.groupBy = 1;  // "Nazwy kontrahenta"
    TransferListing l = List(o);
    ASSERT_EQ(l.rows.size(), 2);
    EXPECT_EQ(l.rows[0].key, "abc");
    // A group row has no entry of its own. Its summary sums 10 + 7 = 17 zł and, as kinds 26 and 27
    // differ, takes the merged kind, while shown and sum still count all three entries.
    EXPECT_EQ(l.rows[0].entry, nullptr);
    EXPECT_EQ(l.rows[0].Count(), 2);
    EXPECT_EQ(l.rows[0].summary->Amount(), Zl(17));
    EXPECT_EQ(l.rows[0].summary->Kind(), kKindMerged);  // the kinds differ
    EXPECT_EQ(l.shown, 3);
    EXPECT_EQ(l.sum, Zl(22));
    // The number cell shows the row number and, in bold brackets, how many entries the row holds.
    EXPECT_EQ(TransferRowCells(l, 0, today_)[TcNumber], "1<br><b>(2)</b>");
    // A group row stands for no single transfer, so asking for its transfer throws.
    EXPECT_THROW(TransferOfRow(&l.rows[0]), ZunError);
    // Persons are compared by their contact texts, which do not hold the name: the first name stays.
    EXPECT_EQ(l.rows[0].summary->Recipient.Nazwa, "ABC");

    // Sorted alphabetically by key; without the grouping panel open, no groups at all.
    AddTo(JournalBase(), 26, Zl(1))->Recipient.Nazwa = "Alfa";
    // With sortGroups set, alfa lands between abc and zeta.
    o.sortGroups = true;
    l = List(o);
    EXPECT_EQ(l.rows[0].key, "abc");
    EXPECT_EQ(l.rows[1].key, "alfa");
    EXPECT_EQ(l.rows[2].key, "zeta");
    o.groupPanel = false;
    EXPECT_EQ(List(o).rows.size(), 4);
}

// Each grouping index gives a lowercased key. Indexes 9 to 11 use the issue date (13 March 2024),
// its week's Monday (11 March) and the first of its month. Indexes 4 and 8 take digits 3 to 10 of
// the recipient's and issuer's accounts, and index 13 right-aligns 1 234,56 zł with leading
// blanks.
TEST_F(TransferListTest, GroupingKeys)
{
    TDziennikItem* e = AddTo(JournalBase(), 26, Money::FromGrosze(123456), Day(2024, 3, 13), "Faktura 7/2024");
    e->Recipient.Konto = "27 1140 2004 0000 3002 0135 5387";
    e->Issuer.Konto = "61109010140000071219812874";
    e->Recipient.NIP = "526-000-12-46";
    struct Case {
        int groupBy;
        const char* key;
    };
    const Case cases[] = {
        {1, "jan kowalski"}, {2, "gdańsk"},     {3, "526-000-12-46"},  {4, "11402004"},
        {5, "biuro rachunkowe lipa sp. z o.o."}, {6, "warszawa"},      {7, "526-000-12-46"},
        {8, "10901014"},     {9, "13-03-2024"},  {10, "11-03-2024"},   {11, "1-03-2024"},
        {12, "faktura 7/2024"},                  {13, "       1 234,56 zł"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TransferGroupKey(*e, c.groupBy), QString::fromUtf8(c.key)) << c.groupBy;
    EXPECT_EQ(TransferGroupKey(*e, 0), QString());
    EXPECT_EQ(TransferGroupingCaptions().size(), kTransferGroupingCount);
}

TEST_F(TransferListTest, DateGroupsShowTheirKeyInTheDateCell)
{
    // 12 and 14 March 2024 share the week starting Monday 11 March, so one group row shows that
    // key above the summed 3,00 zł.
    AddTo(JournalBase(), 26, Zl(1), Day(2024, 3, 12));
    AddTo(JournalBase(), 26, Zl(2), Day(2024, 3, 14));
    TransferListOptions o;
    o.groupPanel = true;
    o.groupBy = 10;  // "Tygodnia wystawienia"
    const TransferListing l = List(o);
    ASSERT_EQ(l.rows.size(), 1);
    EXPECT_EQ(TransferRowCells(l, 0, today_)[TcDateAmount], QString::fromUtf8("11-03-2024<br><b>3,00 zł</b>"));
}

TEST_F(TransferListTest, CellsOfAnEntry)
{
    // Zl(12, 5) is 12 zł and 5 grosze, printed 12,05 zł; the long issuer and recipient names are
    // cut at a blank and end with an ellipsis.
    TDziennikItem* e = AddTo(JournalBase(), 26, Zl(12, 5), Day(2024, 3, 1),
                             "Faktura <VAT> nr 12/2024 za usługi\r\ntransportowe w lutym 2024 r. & inne");
    e->Recipient.Nazwa = "Przedsiębiorstwo Wielobranżowe Kowalski i Synowie";
    TransferListing l = List({});
    QStringList cells = TransferRowCells(l, 0, today_);
    EXPECT_EQ(cells[TcIcon], "<IMG src=\"res://TDI_PRZELEW\" align=\"bottom\">");
    EXPECT_EQ(cells[TcNumber], "1<br>przelew</b>");
    EXPECT_EQ(cells[TcIssuer], QString::fromUtf8("Biuro Rachunkowe …<br>Warszawa</b>"));
    EXPECT_EQ(cells[TcRecipient], QString::fromUtf8("<b>Przedsiębiorstwo …</b><br>Gdańsk</b>"));
    EXPECT_EQ(cells[TcDateAmount], "1-03-2024<br><b>12,05 zł</b>");  // the journal's dates are not coloured
    // The line break becomes ", ", the text is escaped, the line broken at the last blank before 40.
    EXPECT_EQ(cells[TcTitle], QString::fromUtf8("Faktura &lt;VAT&gt; nr 12/2024 za usługi,<br>transportowe w lutym 2024 r. "
                                                "&amp; inne"));
    // Confirming puts » after the number, in bold.
    e->SetConfirmed(true);
    cells = TransferRowCells(l, 0, today_);
    EXPECT_EQ(cells[TcNumber], QString::fromUtf8("<b>1 »</b><br>przelew</b>"));
    // The header holds one caption per column.
    EXPECT_EQ(TransferListHeader().size(), TransferColumnCount);
}

// Against 15 March, the plan entry dated yesterday is red, tomorrow navy and a week ahead gray.
TEST_F(TransferListTest, PlannedDatesAreColouredByHowSoonTheyFallDue)
{
    AddTo(PlanBase(), 26, Zl(1), today_ - 1);
    AddTo(PlanBase(), 26, Zl(1), today_ + 1);
    AddTo(PlanBase(), 26, Zl(1), today_ + 7);
    const TransferListing l = List(State(TransferState::Planned));
    EXPECT_TRUE(TransferRowCells(l, 0, today_)[TcDateAmount].startsWith("<font color=\"clRed\"><b>14-03-2024</font>"));
    EXPECT_TRUE(TransferRowCells(l, 1, today_)[TcDateAmount].startsWith("<font color=\"clNavy\"><b>16-03-2024"));
    EXPECT_TRUE(TransferRowCells(l, 2, today_)[TcDateAmount].startsWith("<font color=\"clGray\"><b>22-03-2024"));
}

// Index 1 is today, and 2 to 5 are the current week (Monday to Sunday), month, quarter and year.
// Indexes 6 to 9 are the previous ones, so 15 January 2003 gives the fourth quarter of 2002 and 29
// February 2004 the whole of 2003. Today is passed at noon, and the bounds are truncated to whole
// days.
TEST_F(TransferListTest, PeriodChooserSetsBothDates)
{
    struct Case {
        int index;
        QDate today, from, to;
    };
    const Case cases[] = {
        {1, {2003, 3, 15}, {2003, 3, 15}, {2003, 3, 15}},
        {2, {2003, 3, 12}, {2003, 3, 10}, {2003, 3, 16}},
        {3, {2003, 3, 15}, {2003, 3, 1}, {2003, 3, 31}},
        {4, {2003, 5, 15}, {2003, 4, 1}, {2003, 6, 30}},
        {5, {2003, 5, 15}, {2003, 1, 1}, {2003, 12, 31}},
        {6, {2003, 3, 12}, {2003, 3, 3}, {2003, 3, 9}},
        {7, {2003, 3, 15}, {2003, 2, 1}, {2003, 2, 28}},
        {8, {2003, 1, 15}, {2002, 10, 1}, {2002, 12, 31}},
        {9, {2004, 2, 29}, {2003, 1, 1}, {2003, 12, 31}},
    };
    for (const Case& c : cases) {
        const auto range = TransferPeriod(c.index, DayNumber(c.today) + 0.5);
        ASSERT_TRUE(range.has_value()) << c.index;
        EXPECT_EQ(DateOfDayNumber(int(range->from)), c.from) << c.index;
        EXPECT_EQ(DateOfDayNumber(int(range->to)), c.to) << c.index;
    }
    // Index 0 chooses no period, and ten captions are offered.
    EXPECT_FALSE(TransferPeriod(0, today_).has_value());
    EXPECT_EQ(TransferPeriodCaptions().size(), 10);
}

TEST_F(TransferListTest, WithoutAnEntryTheGroupingMessageEndsTheAction)
{
    // Without an entry, TransferOfRow throws a user error, marked by the leading %, explaining
    // that the transfers are grouped.
    try {
        TransferOfRow(nullptr);
        FAIL() << "no error";
    } catch (const ZunError& e) {
        EXPECT_TRUE(e.Text().startsWith(QString::fromUtf8("%Przelewy są grupowane.")));
        EXPECT_TRUE(e.Text().endsWith(QString::fromUtf8("Będziesz mógł edytować, klonować, planować nowe przelewy.")));
    }
}

// Confirming saves the base at once, as the reread copy shows, and a second call finds the entry
// confirmed and returns false; a planned entry is saved into the plan base the same way.
TEST_F(TransferListTest, ConfirmationIsSavedAtOnceAndOnlyOnce)
{
    TDziennikItem* e = AddTo(JournalBase(), 26, Zl(3));
    JournalBase().Save();
    EXPECT_TRUE(ConfirmTransfer(*e));
    EXPECT_TRUE(Reread(kJournalBaseKind)->GetAs<TDziennikItem>(0)->Confirmed());
    EXPECT_FALSE(ConfirmTransfer(*e));  // already confirmed: nothing changes
    TDziennikItem* planned = AddTo(PlanBase(), 27, Zl(3));
    EXPECT_TRUE(ConfirmTransfer(*planned));
    EXPECT_TRUE(Reread(kPlanBaseKind)->GetAs<TDziennikItem>(0)->Confirmed());
}

TEST_F(TransferListTest, DeleteAsksAndRemovesTheEntryFromEveryBaseHoldingIt)
{
    // The shared entry ends up first in the journal and is the plan's only entry; declining the
    // warning returns false and removes nothing.
    AddTo(PlanBase(), 26, Zl(10));
    AddTo(JournalBase(), 26, Zl(1));
    JournalBase().Insert(0, PlanBase().Share(0));
    auto* shared = JournalBase().GetAs<TDziennikItem>(0);
    PlanBase().Save();
    JournalBase().Save();

    Script().No();
    EXPECT_FALSE(DeleteTransfer(*shared));
    EXPECT_EQ(Script().History().last().warning.heading,
              QString::fromUtf8("Czy na pewno i nieodwołalnie usunąć informację o tym przelewie?"));
    EXPECT_EQ(JournalBase().Count(), 2);

    // Two yes answers are queued because the plan base asks again once it becomes empty.
    // Afterwards the entry is gone from both bases, in memory and on disk, and only the 1 zł entry
    // remains.
    Script().Yes();
    Script().Yes();  // the plan file shrinks to nothing: the storage asks before saving it
    EXPECT_TRUE(DeleteTransfer(*shared));
    EXPECT_EQ(PlanBase().Count(), 0);
    ASSERT_EQ(JournalBase().Count(), 1);
    EXPECT_EQ(JournalBase().GetAs<TDziennikItem>(0)->Amount(), Zl(1));
    EXPECT_EQ(Reread(kPlanBaseKind)->Count(), 0);
    EXPECT_EQ(Reread(kJournalBaseKind)->Count(), 1);
}

// Prints to a PDF in landscape: the printer dialog receives landscape, the saved file is reported,
// and the remembered printer choice is portrait again afterwards.
TEST_F(TransferListTest, PrintedListIsLandscapeAndThePrinterComesBackToPortrait)
{
    AddTo(JournalBase(), 26, Zl(12, 5), today_, "Czynsz | marzec");
    const TransferListing l = List({});
    const QString pdf = CurrentTestRoot().File("wykaz.pdf");
    PrinterChoice choice;
    choice.action = PrinterChoice::Action::SavePdf;
    choice.pdfPath = pdf;
    choice.landscape = true;
    Script().Answer(choice);
    PrintTransferList(TransferListGrid(l, today_), TransferListSummary(l), today_);
    EXPECT_TRUE(Script().LastOf("printer").printer.landscape);
    EXPECT_EQ(Script().LastText(), "<b>Zapisano plik PDF:</b><br>   " + pdf);
    EXPECT_FALSE(LastPrinterChoice().landscape);
    // The PDF's text is extracted by an external program, waiting at most 20 seconds, to check the
    // heading with its weekday, the title cell and the summary.
    QProcess text;
    text.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QString::fromUtf8("Wykaz przelewów na piątek, 15 marca 2024"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QString::fromUtf8("Czynsz ¦ marzec")));  // "|" would split the cell
    EXPECT_TRUE(printed.contains(QString::fromUtf8("elementów w Dzienniku ogółem")));

    // A cancelled printer choice ends the print, and the printer is in portrait again.
    PrinterChoice wide;
    wide.action = PrinterChoice::Action::Cancel;
    wide.landscape = true;
    Script().Answer(wide);
    // A cancelled printer choice throws ZunError, and the portrait choice is still restored.
    EXPECT_THROW(PrintTransferList(TransferListGrid(l, today_), TransferListSummary(l), today_), ZunError);
    EXPECT_FALSE(LastPrinterChoice().landscape);
}

// Settings round-trip through Save and Load: the state, the three filter texts, grouping, sorting,
// period and both date texts come back, but the content panel does not.
TEST_F(TransferListTest, WindowSettingsAreRemembered)
{
    TransferWindowSettings s;
    s.options.state = TransferState::Confirmed;
    s.options.title = "czynsz";
    s.options.issuer = "lipa";
    s.options.recipient = "kowalski";
    s.options.groupBy = 12;
    s.options.sortGroups = true;
    s.options.contentPanel = true;  // panels are not remembered
    s.period = 3;
    s.fromText = "1-03-2024";
    s.toText = "31-03-2024";
    SaveTransferWindowSettings(s);
    const TransferWindowSettings back = LoadTransferWindowSettings();
    EXPECT_EQ(back.options.state, TransferState::Confirmed);
    EXPECT_EQ(back.options.title, "czynsz");
    EXPECT_EQ(back.options.issuer, "lipa");
    EXPECT_EQ(back.options.recipient, "kowalski");
    EXPECT_EQ(back.options.groupBy, 12);
    EXPECT_TRUE(back.options.sortGroups);
    EXPECT_FALSE(back.options.contentPanel);
    EXPECT_EQ(back.period, 3);
    EXPECT_EQ(back.fromText, "1-03-2024");
    EXPECT_EQ(back.toText, "31-03-2024");
}
