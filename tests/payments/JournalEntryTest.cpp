// The journal entry record: its stored layout, its texts, MergeTotals and the table of kinds.
#include "JournalFixture.h"

#include "payments/DocumentKinds.h"
#include "payments/Journal.h"
#include "storage/RecordClasses.h"
#include "storage/ZunStream.h"

#include <QtEndian>

namespace {
// Builds expected bytes field by field, little-endian.
class Bytes {
public:
    Bytes& u16(quint16 v) { return raw(qToLittleEndian(v)); }
    Bytes& i16(qint16 v) { return raw(qToLittleEndian(v)); }
    Bytes& i32(qint32 v) { return raw(qToLittleEndian(v)); }
    Bytes& i64(qint64 v) { return raw(qToLittleEndian(v)); }
    Bytes& f64(double v) { return raw(v); }
    Bytes& str(const QByteArray& s) { i16(qint16(s.size())); bytes_ += s; return *this; }
    Bytes& zeros(int n) { bytes_ += QByteArray(n, '\0'); return *this; }
    Bytes& byte(char c) { bytes_ += c; return *this; }
    const QByteArray& get() const { return bytes_; }

private:
    template <typename T>
    Bytes& raw(T v) { bytes_ += QByteArray(reinterpret_cast<const char*>(&v), sizeof v); return *this; }
    QByteArray bytes_;
};

// An empty person record: 18 string fields, the identity card and e-mail fields always joined by "|".
Bytes& EmptyPerson(Bytes& b)
{
    for (int k = 0; k < 13; ++k)
        b.i16(0);
    b.str("||").str("|");
    for (int k = 0; k < 3; ++k)
        b.i16(0);
    return b;
}

QByteArray Stored(const TDziennikItem& entry)
{
    tZunStream stream;
    stream.WriteObject(&entry);
    return stream.Bytes();
}

class JournalEntry : public JournalTest {};
}  // namespace

TEST_F(JournalEntry, AnEmptyEntryIsItsTypeNumberAndA648ByteBody)
{
    Bytes expected;
    expected.u16(4029);
    for (int k = 0; k < 11; ++k)
        expected.i16(0);           // strings
    expected.zeros(11 * 4 + 11 * 8 + 11 + 11 * 8);  // integers, amounts, flags, dates
    EmptyPerson(expected);         // issuer
    EmptyPerson(expected);         // recipient
    expected.zeros(225).zeros(92);  // payment and slip blocks
    const QByteArray bytes = Stored(TDziennikItem());
    EXPECT_EQ(bytes.size(), 2 + 648);
    EXPECT_EQ(bytes.toHex(), expected.get().toHex());
}

TEST_F(JournalEntry, FieldsLieInTheirSlotsAndTheBlocksFollowThePersons)
{
    TDziennikItem entry;
    entry.SetKind(0x1FF);  // only the low byte counts
    entry.SetTitle("za fakturę");
    entry.SetNumber("7");
    entry.SetExtraText("x");
    entry.SetAmount(Money::FromUnits(1234567));
    entry.SetCashOnDelivery(Money::FromUnits(5));
    entry.SetPostage(Money::FromUnits(-6));
    entry.SetDocDate(45366.5);
    entry.SetElixir(true);
    entry.SetPrintDate(true);
    entry.SetWasOnBulkList(true);
    entry.SetConfirmed(true);
    entry.Issuer.id = "A";
    entry.Recipient.telefon = "12";
    entry.PaymentBlock[0] = 'P';
    entry.PaymentBlock[224] = 'Q';
    entry.SlipBlock[91] = 'S';
    EXPECT_EQ(entry.Kind(), 0xFF);

    Bytes e;
    e.u16(4029).i16(0).i16(0).str("za faktur\xea").i16(0).i16(0).str("7").str("x");
    for (int k = 7; k < 11; ++k)
        e.i16(0);
    e.i32(0xFF);
    e.zeros(10 * 4);
    e.i64(1234567).i64(5).i64(-6).zeros(8 * 8);
    e.byte(1).byte(0).byte(0).byte(1).byte(0).byte(0).byte(1).byte(1).zeros(3);
    e.f64(45366.5).zeros(10 * 8);
    e.str("A");
    for (int k = 1; k < 13; ++k)
        e.i16(0);
    e.str("||").str("|").i16(0).i16(0).i16(0);
    for (int k = 0; k < 13; ++k)
        e.i16(0);
    e.str("||").str("|").str("12").i16(0).i16(0);
    QByteArray payment(225, '\0');
    payment[0] = 'P';
    payment[224] = 'Q';
    QByteArray slip(92, '\0');
    slip[91] = 'S';
    const QByteArray expected = e.get() + payment + slip;
    EXPECT_EQ(Stored(entry).toHex(), expected.toHex());

    tZunStream stream(expected);
    auto read = stream.ReadObject();
    auto* back = dynamic_cast<TDziennikItem*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Title(), "za fakturę");
    EXPECT_EQ(back->Amount().Units(), 1234567);
    EXPECT_EQ(back->Postage().Units(), -6);
    EXPECT_TRUE(back->Confirmed());
    EXPECT_FALSE(back->Cash());
    EXPECT_EQ(back->Recipient.telefon, "12");
    EXPECT_EQ(back->PaymentBlock, payment);
    EXPECT_EQ(back->SlipBlock, slip);
    EXPECT_TRUE(back->SameAs(&entry));
}

TEST_F(JournalEntry, ATruncatedEntryIsRefusedNotReadPastItsEnd)
{
    const QByteArray bytes = Stored(*SampleEntry(0));
    for (int cut : {10, 300, int(bytes.size()) - 1}) {
        tZunStream stream(bytes.left(cut));
        EXPECT_ANY_THROW(stream.ReadObject()) << cut;
    }
}

TEST_F(JournalEntry, AssignAndSameAsCoverThePersonsAndBothBlocks)
{
    auto original = SampleEntry(7, Zl(12, 34), Day(2024, 3, 1));
    original->SlipBlock[3] = 'k';
    TDziennikItem copy;
    copy.AssignFrom(original.get());
    EXPECT_TRUE(copy.SameAs(original.get()));
    EXPECT_EQ(copy.Recipient.Miasto, "Gdańsk");

    copy.SlipBlock[3] = 'm';
    EXPECT_FALSE(copy.SameAs(original.get()));
    copy.SlipBlock[3] = 'k';
    copy.Issuer.Konto = "1";
    EXPECT_FALSE(copy.SameAs(original.get()));

    copy.AssignFrom(nullptr);
    const TDziennikItem empty;
    EXPECT_TRUE(copy.SameAs(&empty));
    EXPECT_EQ(copy.PaymentBlock, QByteArray(225, '\0'));
    EXPECT_TRUE(copy.Title().isEmpty());
}

TEST_F(JournalEntry, ExportLineHasTheGenericColumnsThenBothPersons)
{
    const auto entry = SampleEntry(18, Zl(5));
    const QString title = entry->ExportTitleString('\t');
    const QStringList names = title.split('\t');
    EXPECT_EQ(names.value(0), "s0");
    EXPECT_EQ(names.value(55), "id");
    EXPECT_EQ(names.value(55 + 26), "id");
    const QStringList values = entry->ExportString('\t').split('\t');
    EXPECT_EQ(values.size(), names.size());
    EXPECT_EQ(values.value(11), "18");                    // i0, the kind
    EXPECT_EQ(values.value(55), "FIRMA");
    EXPECT_EQ(values.value(55 + 26), "KOWALSKI");
}

TEST_F(JournalEntry, DescriptionShowsDateKindAmountPartiesAndTitle)
{
    auto entry = SampleEntry(0, Zl(1234, 50), Day(2024, 3, 5), "czynsz <marzec> & media");
    EXPECT_EQ(entry->Description(),
              "<IMG src=\"res://TDI_PRZELEW\" align=\"bottom\"> 5-03-2024 -- przelew -- <b>1 234,50 zł</b><br>"
              "Firma dla <b>Kowalski</b>, czynsz &lt;marzec&gt; &amp; media");

    entry->SetDocDate(0);
    entry->SetKind(45);
    entry->Issuer.id.clear();
    entry->Recipient.id.clear();
    entry->SetTitle(QString(100, 'a'));
    const QString text = entry->Description();
    EXPECT_TRUE(text.startsWith("<IMG src=\"res://TDI_\" align=\"bottom\"> - -- - -- <b>1 234,50 zł</b><br>"
                                "Biuro Rachunkowe Lipa … dla <b>Jan Kowalski</b>, "))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(", " + QString(45, 'a') + "…")) << "a title without blanks is cut to half";
}

TEST_F(JournalEntry, MergeTotalsAddsAmountsAndEmptiesWhatDiffers)
{
    auto total = SampleEntry(0, Zl(100), Day(2024, 3, 1));
    total->SetCashOnDelivery(Zl(1));
    const auto same = SampleEntry(0, Zl(50), Day(2024, 3, 1));
    same->SetPostage(Zl(2));

    total->MergeTotals(*same);
    EXPECT_EQ(total->Amount(), Zl(100)) << "merging is off until MergeEnabled";
    EXPECT_EQ(total->MergeCount, 0);

    total->SetMergeEnabled(true);
    total->MergeTotals(*same);
    EXPECT_EQ(total->Amount(), Zl(150));
    EXPECT_EQ(total->CashOnDelivery(), Zl(1));
    EXPECT_EQ(total->Postage(), Zl(2));
    EXPECT_EQ(total->MergeCount, 1);
    EXPECT_EQ(total->Kind(), 0);
    EXPECT_EQ(total->DocDate(), Day(2024, 3, 1));
    EXPECT_EQ(total->Issuer.id, "FIRMA");
    EXPECT_EQ(total->Title(), "za fakturę 1/2024");

    auto other = SampleEntry(22, Zl(1), Day(2024, 3, 2), "inny tytuł");
    other->Recipient.Konto = "99";
    other->SetNumber("2");
    other->Issuer.id = "INNY SKRÓT";  // the short name is not one of the texts compared
    total->MergeTotals(*other);
    EXPECT_EQ(total->Amount(), Zl(151));
    EXPECT_EQ(total->MergeCount, 2);
    EXPECT_EQ(total->Kind(), kKindMerged);
    EXPECT_EQ(total->DocDate(), 0);
    EXPECT_EQ(total->Issuer.id, "FIRMA");
    EXPECT_TRUE(total->Recipient.ImieNazwisko.isEmpty());
    EXPECT_TRUE(total->Recipient.id.isEmpty());
    EXPECT_TRUE(total->Title().isEmpty());
    EXPECT_TRUE(total->Number().isEmpty());
}

TEST(DocumentKinds, NamesCategoriesAndPictures)
{
    struct Case {
        int kind;
        const char* name;
        const char* category;
        const char* icon;
    };
    const Case cases[] = {
        {0, "przelew", "przelew", "TDI_PRZELEW"},     {2, "BDW", "wpłata", "TDI_PRZELEW"},
        {3, "ZUS", "ZUS", "TDI_ZUS"},                 {5, "przekaz", "przekaz", "TDI_KASOWE"},
        {6, "zbiorówka", "inne", "TDI_"},             {7, "KP", "wpłata", "TDI_KASOWE"},
        {8, "KW", "wypłata", "TDI_KASOWE"},           {10, "faktura", "faktura", "TDI_FAKTURA"},
        {12, "nota", "inne", "TDI_"},                 {18, "koperta", "poczta", "TDI_POCZTA"},
        {19, "zam.", "inne", "TDI_MAGAZYN"},          {24, "faktura RR", "faktura", "TDI_"},
        {29, "przelew", "przelew", "TDI_PRZELEW"},    {31, "przelew zagr.", "przelew", "TDI_"},
        {32, "zlec. wypłaty", "wypłata", "TDI_KASOWE"}, {36, "podatki", "-", "TDI_PODATKI"},
        {39, "str. adresowa", "poczta", "TDI_POCZTA"}, {41, "Umowa", "umowa", "TDI_"},
        {44, "korespondencja", "poczta", "TDI_POCZTA"}, {45, "-", "-", "TDI_"},
        {46, "Remanent", "RM", "TDI_MAGAZYN"},        {52, "-", "-", "TDI_"},
        {53, "-", "-", "TDI_"},                       {255, "-", "-", "TDI_"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KindName(c.kind), QString::fromUtf8(c.name)) << c.kind;
        EXPECT_EQ(KindCategory(c.kind), QString::fromUtf8(c.category)) << c.kind;
        EXPECT_EQ(KindIconName(c.kind), c.icon) << c.kind;
    }
    for (int kind = 0; kind <= 52; ++kind)
        EXPECT_FALSE(KindName(kind).isEmpty()) << kind;
}

TEST(DocumentKinds, PaymentAndReprintableGroups)
{
    const QList<int> payments = {0, 1, 2, 3, 4, 9, 13, 22, 25, 26, 27, 28, 29, 36, 37, 40};
    const QList<int> cashDocuments = {5, 7, 8, 11, 12};
    for (int kind = 0; kind < 256; ++kind) {
        EXPECT_EQ(IsPaymentKind(kind), payments.contains(kind)) << kind;
        EXPECT_EQ(IsReprintableKind(kind), payments.contains(kind) || cashDocuments.contains(kind)) << kind;
    }
}

TEST(DocumentKinds, FilterGroupsCoverEveryKindUpTo52ExceptThePaymentOrder)
{
    KindSet all;
    for (int g = 0; g < int(KindFilterGroup::Count); ++g)
        all |= KindsOfFilterGroup(KindFilterGroup(g));
    for (int kind = 0; kind <= kLastFilteredKind; ++kind)
        EXPECT_EQ(all.test(size_t(kind)), kind != 32 && kind <= 52) << kind;
    // Kinds 13 and 18 are in two groups.
    EXPECT_TRUE(KindsOfFilterGroup(KindFilterGroup::Zus).test(13));
    EXPECT_TRUE(KindsOfFilterGroup(KindFilterGroup::Inne).test(13));
    EXPECT_TRUE(KindsOfFilterGroup(KindFilterGroup::Poczta).test(18));
    EXPECT_TRUE(KindsOfFilterGroup(KindFilterGroup::Inne).test(18));
    EXPECT_TRUE(KindsOfFilterGroup(KindFilterGroup::Inne).test(kKindTripOrder));
    EXPECT_TRUE(KindsOfFilterGroup(KindFilterGroup::Przelewy).test(30));
    EXPECT_FALSE(KindsOfFilterGroup(KindFilterGroup::Przelewy).test(2));
}
