// The journal as the window lists it: filters, the cells of the rows, the summary and the preview.
#include "JournalFixture.h"

#include "payments/Journal.h"
#include "payments/JournalListing.h"
#include "storage/ZunList.h"

namespace {
class Listing : public JournalTest {
protected:
    // Adds an entry at the end of the journal (older than every entry already there).
    TDziennikItem* Add(std::shared_ptr<TDziennikItem> entry)
    {
        TDziennikItem* raw = entry.get();
        JournalBase().Add(std::move(entry));
        return raw;
    }
    static JournalFilter NoKindFilter()
    {
        JournalFilter filter;
        filter.groups.fill(false);
        return filter;
    }
};
}  // namespace

TEST_F(Listing, KindFiltersAreTheUnionOfTheCheckedGroups)
{
    for (int kind : {0, 3, 7, 10, 18, 32, 45, 53, 200})
        Add(SampleEntry(kind));
    const auto kinds = [](const JournalListing& listing) {
        QList<int> list;
        for (const auto* entry : listing.entries)
            list << entry->Kind();
        return list;
    };
    EXPECT_EQ(kinds(ListJournal(JournalBase(), NoKindFilter())), (QList<int>{0, 3, 7, 10, 18, 32, 45, 53, 200}))
        << "no box checked: every kind";
    EXPECT_EQ(kinds(ListJournal(JournalBase(), JournalFilter())), (QList<int>{0, 3, 7, 10, 18, 45}))
        << "all boxes checked: not 32 nor the kinds above 52";
    JournalFilter post = NoKindFilter();
    post.groups[size_t(KindFilterGroup::Poczta)] = true;
    post.groups[size_t(KindFilterGroup::Kasowe)] = true;
    EXPECT_EQ(kinds(ListJournal(JournalBase(), post)), (QList<int>{7, 18}));
}

TEST_F(Listing, DatesCountWholeDaysAndAnEntryWithoutDatePassesAnyRange)
{
    const double today = Day(2024, 3, 15);
    Add(SampleEntry(0, Zl(1), today + 0.99));
    Add(SampleEntry(0, Zl(2), 0));
    Add(SampleEntry(0, Zl(4), today - 1));
    Add(SampleEntry(0, Zl(8), today + 1));
    JournalFilter filter;
    filter.from = today + 0.5;  // the time of day never matters
    filter.to = today;
    const JournalListing listing = ListJournal(JournalBase(), filter);
    ASSERT_EQ(listing.entries.size(), 2);
    EXPECT_EQ(listing.sum, Zl(3));
    EXPECT_EQ(listing.inBase, 4);
}

TEST_F(Listing, TextFiltersIgnoreLetterCase)
{
    Add(SampleEntry(0, Zl(1), 0, "CZYNSZ za MARZEC"));
    Add(SampleEntry(0, Zl(1), 0, "energia"));
    auto other = SampleEntry(0, Zl(1), 0, "czynsz");
    other->Recipient = TDane();
    other->Recipient.Nazwa = "Żabka Sp.";
    Add(other);
    JournalFilter filter;
    filter.inTitle = "czynsz";
    EXPECT_EQ(ListJournal(JournalBase(), filter).entries.size(), 2);
    filter.inPersons = "żABKA";
    EXPECT_EQ(ListJournal(JournalBase(), filter).entries.size(), 1);
    filter.inTitle.clear();
    filter.inPersons = "firma";  // the issuer's short name
    EXPECT_EQ(ListJournal(JournalBase(), filter).entries.size(), 3);
    filter.inPersons = "Anna Lipa";  // not searched: the first and last name
    EXPECT_EQ(ListJournal(JournalBase(), filter).entries.size(), 0);
}

TEST_F(Listing, EmptyPlacesAreRemovedBeforeListing)
{
    Add(SampleEntry(0));
    JournalBase().Add(nullptr);
    Add(SampleEntry(0));
    const JournalListing listing = ListJournal(JournalBase(), JournalFilter());
    EXPECT_EQ(listing.entries.size(), 2);
    EXPECT_EQ(listing.inBase, 2);
    EXPECT_EQ(JournalBase().Count(), 2);
}

TEST_F(Listing, SummaryAgreesInNumberAndSaysWhenNothingMatches)
{
    struct Case {
        int count;
        const char* start;
    };
    const Case cases[] = {{1, "pasuje <b>1</b> druk"},       {2, "pasują <b>2</b> druki"},
                          {5, "pasuje <b>5</b> druków"},     {12, "pasuje <b>12</b> druków"},
                          {22, "pasują <b>22</b> druki"},    {112, "pasuje <b>112</b> druków"},
                          {104, "pasują <b>104</b> druki"}};
    for (const Case& c : cases) {
        JournalListing listing;
        static TDziennikItem entry;
        for (int k = 0; k < c.count; ++k)
            listing.entries.append(&entry);
        listing.sum = Zl(1234, 50);
        listing.inBase = 300;
        EXPECT_EQ(JournalSummary(listing), QString::fromUtf8(c.start)
                                               + "    na sumę: <b>1 234,50 zł</b>,    ogółem w bazie: <b>300</b>")
            << c.count;
    }
    JournalListing none;
    none.inBase = 7;
    EXPECT_EQ(JournalSummary(none), "Nie znalazłem <b>żadnych</b> druków!    ogółem w bazie: <b>7</b>");
}

TEST_F(Listing, RowCellsAndShortening)
{
    auto entry = SampleEntry(22, Zl(1234, 5), Day(2024, 3, 5), "linia pierwsza\r\nlinia druga");
    entry->Recipient.Nazwa = "JAN KOWALSKI";
    EXPECT_EQ(JournalRowCells(*entry, 3, true),
              (QStringList{"3", "<IMG src=\"res://TDI_PRZELEW\" align=\"bottom\"> przelew", "Jan Kowalski", "",
                           "5-03-2024", "1 234,05 zł", "Biuro Rachunkowe Lipa sp. z o.o.",
                           "linia pierwsza linia druga"}));

    entry->SetTitle(QString(100, 'x').replace(50, 1, ' '));
    const QString shortTitle = JournalRowCells(*entry, 1, true)[ColTytulem];
    EXPECT_LE(shortTitle.size(), 71);
    EXPECT_TRUE(shortTitle.endsWith("…"));
    EXPECT_EQ(JournalRowCells(*entry, 1, false)[ColTytulem].size(), 100) << "the export carries the full texts";

    struct Amount {
        Money amount;
        bool printAmount;
        const char* shown;
    };
    for (const Amount& a : {Amount{{}, false, "-"}, Amount{{}, true, "0,00 zł"}, Amount{Zl(5), false, "5,00 zł"}}) {
        entry->SetAmount(a.amount);
        entry->SetPrintAmount(a.printAmount);
        EXPECT_EQ(JournalRowCells(*entry, 1, true)[ColKwota], QString::fromUtf8(a.shown));
    }
    entry->SetDocDate(0);
    EXPECT_EQ(JournalRowCells(*entry, 1, true)[ColData], "-");
}

TEST_F(Listing, PreviewShowsBothPartiesTitleMarkAndExtraText)
{
    auto entry = SampleEntry(0, Zl(10), 0, "za <towar>\r\ndruga linia");
    entry->SetExtraText("dopisek");
    EXPECT_EQ(JournalPreview(entry.get()),
              "rodzaj: <b><IMG src=\"res://TDI_PRZELEW\" align=\"bottom\"> przelew</b><br>"
              "wystawca:   526-000-12-46<br>Biuro Rachunkowe Lipa sp. z o.o. (Anna Lipa)<br>ul. Długa 5, 00-950 "
              "Warszawa<br>"
              "kwota:   <b>10,00 zł</b><br>"
              "tytułem:<br>za &lt;towar&gt;, druga linia<br>"
              "odbiorca:   <br>JAN KOWALSKI (Jan Kowalski)<br>Polna 3, 80-001 Gdańsk<br>"
              "dopisek");

    entry->Recipient = TDane();
    entry->SetWasOnBulkList(true);
    entry->SetExtraText({});
    const QString preview = JournalPreview(entry.get());
    EXPECT_FALSE(preview.contains("odbiorca"));
    EXPECT_TRUE(preview.endsWith("druga linia<hr><br>już był na zbiorówce<br>"));
    EXPECT_TRUE(JournalPreview(nullptr).isEmpty());
}
