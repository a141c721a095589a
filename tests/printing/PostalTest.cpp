// Envelopes and address pages: window positions and page geometry in tenths of a millimetre (a
// 254 dpi printer has one pixel per tenth), the quarters of an envelope, paper set per job, the
// letter's placeholders and the addressee's texts.
#include "PrintingFixture.h"
#include "RecordingTarget.h"

#include "ScriptedDialogs.h"
#include "persons/TDane.h"
#include "printing/AddressPage.h"
#include "printing/Envelope.h"
#include "printing/MarkupConverter.h"
#include "platform/Errors.h"

#include <QFontMetrics>

#include <QPageSize>

namespace {
PageGeometry A4At254(int unprintable = 42)
{
    MarginPolicy policy;
    policy.useMinimums = true;
    return ComputePageGeometry(A4Metrics(254, unprintable), policy);
}

// The window's corner measured from the paper's corner.
QPoint WindowOnPaper(const AddressPageLayout& l, const PageGeometry& g)
{
    return {l.window.left - g.paperLeft, l.window.top - g.paperTop};
}

class PostalTest : public PrintingTest {};
}  // namespace

TEST(WindowButtons, PositionFollowsTheCheckMarkAndTheEnvelopeType)
{
    struct Case {
        int type, checked, position;
    };
    const Case cases[] = {
        {3, 0, 5},  // B5 with "lewe górne" (the defaults): "prawe dolne", the checked button is disabled
        {4, 4, 5},  // DL with "prawe środek"
        {0, 2, 3},  // C4 with "lewe dolne"
        {0, 0, 0}, {2, 5, 3}, {1, 1, 1}, {1, 2, 2}, {3, 4, 4}, {1, 3, 5}, {4, 2, 2}, {4, 0, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPositionOf(c.type, c.checked), c.position) << c.type << "/" << c.checked;
    EXPECT_TRUE(WindowButtonEnabled(4, 5));
    EXPECT_FALSE(WindowButtonEnabled(4, 1));
    EXPECT_FALSE(WindowButtonEnabled(3, 0));
    EXPECT_EQ(EnvelopeTypes().size(), 5);
    EXPECT_EQ(EnvelopeTypes()[kDefaultEnvelopeEntry].code, 3);
}

TEST(AddressPageGeometry, WindowPlacedFromThePaperCornerInTenthsOfAMillimetre)
{
    struct Case {
        int type, position;
        QPoint corner;  // tenths of a millimetre from the paper's corner
    };
    const Case cases[] = {
        {0, 0, {100, 100}},
        {0, 3, {1100, 100}},
        {1, 1, {100, 460}},   // (1480 - 100 - 460) div 2: 5 mm above the panel's exact centre
        {3, 4, {1100, 460}},
        {1, 2, {100, 920}},
        {3, 5, {1100, 920}},
        {4, 2, {100, 430}},
        {4, 5, {1100, 430}},
    };
    for (int unprintable : {0, 42, 63}) {
        const PageGeometry g = A4At254(unprintable);
        for (const Case& c : cases) {
            const AddressPageLayout l = ComputeAddressPageLayout(g, c.type, c.position);
            EXPECT_EQ(WindowOnPaper(l, g), c.corner) << c.type << "/" << c.position << " at " << unprintable;
            EXPECT_EQ(l.window.Width(), 900);
            EXPECT_EQ(l.window.Height(), 460);
        }
    }
}

TEST(AddressPageGeometry, PanelAddressOutlineSideAndLetterStart)
{
    const PageGeometry g = A4At254(42);
    // C5 folded in half, window at the left in the middle.
    AddressPageLayout l = ComputeAddressPageLayout(g, 1, 1);
    EXPECT_EQ(l.panel, (PixelRect{0, 0, 2016, 1438}));  // the panel clipped to the printable area
    EXPECT_EQ(l.window, (PixelRect{58, 418, 958, 878}));
    EXPECT_EQ(l.address, l.window);
    EXPECT_EQ(l.outline, (PixelRect{28, 388, 988, 908}));
    // Beside the window up to the content's right edge (margins 25 mm top, 15 mm right).
    EXPECT_EQ(l.side, (PixelRect{958, 208, 1908, 848}));
    EXPECT_EQ(l.letterTop, 898);

    // Right window: the side area lies left of it, from the content's left edge.
    l = ComputeAddressPageLayout(g, 3, 5);
    EXPECT_EQ(l.window, (PixelRect{1058, 878, 1958, 1338}));
    EXPECT_EQ(l.side.left, g.contentLeft);
    EXPECT_EQ(l.side.right, 1058);

    // A window partly outside the printable area prints only its visible part.
    const PageGeometry wide = A4At254(150);
    l = ComputeAddressPageLayout(wide, 0, 0);
    EXPECT_EQ(l.address.left, 0);
    EXPECT_EQ(l.address.top, 0);
    EXPECT_EQ(l.address.right, l.window.right);
}

TEST(EnvelopeLayout, QuartersSplitTheContentAtItsCentre)
{
    const EnvelopeQuarters q = ComputeEnvelopeQuarters({127, 127, 2073, 973});
    EXPECT_EQ(q.lowerLeft, (PixelRect{127, 550, 1100, 973}));
    EXPECT_EQ(q.upperRight, (PixelRect{1100, 127, 2073, 550}));
    EXPECT_EQ(q.sender, (PixelRect{127, 127, 1100, 550}));
    EXPECT_EQ(q.recipient, (PixelRect{1100, 550, 2073, 973}));
}

TEST(EnvelopeTexts, TitleGuessIgnoresLetterCase)
{
    const std::pair<QString, QString> cases[] = {
        {"Anna Nowak", "Pani"}, {"ANNA NOWAK", "Pani"}, {"Kuba Nowak", "Pani"},
        {"Jan Kowalski", "Pan"}, {"JAN", "Pan"},         {"", "Pan"},
    };
    for (const auto& [name, title] : cases)
        EXPECT_EQ(GuessTitle(name), title) << name.toStdString();
}

TEST(EnvelopeTexts, AddresseeFallsBackFieldByField)
{
    TDane d;
    d.ImieNazwisko = "Anna Nowak";
    d.Firma = "Nowak & Syn";
    d.Adres = "Polna 1";
    d.Kod = "00-001";
    d.Miasto = "Warszawa";
    d.AdresWysylki = "Skrytka 5";
    const EnvelopeAddressee a = AddresseeOfContractor(d);
    EXPECT_EQ(a.address, "Skrytka 5");
    EXPECT_EQ(a.code, "00-001");
    EXPECT_EQ(a.town, "Warszawa");
    EXPECT_EQ(a.title, "Pani");
    EXPECT_EQ(RecipientBlock(a), "Pani Anna Nowak<br>Nowak &amp; Syn<br>Skrytka 5<br><b>00-001 Warszawa</b>");
    const EnvelopeAddressee fromRecord = AddresseeOfRecord(d);
    EXPECT_EQ(fromRecord.address, "Skrytka 5");
    EXPECT_EQ(fromRecord.code, "");

    // A tax office: no name, the office as the firm line; the journal copy is named by it.
    const EnvelopeAddressee office{"", "", "Urząd Skarbowy Kraków-Krowodrza", "Al. Słowackiego 1", "30-001", "KRAKÓW"};
    EXPECT_EQ(RecipientBlock(office), "Urząd Skarbowy Kraków-Krowodrza<br>Al. Słowackiego 1<br><b>30-001 KRAKÓW</b>");
    const TDane journal = JournalRecipientOf(office);
    EXPECT_EQ(journal.ImieNazwisko, "");
    EXPECT_EQ(journal.Firma, "Urząd Skarbowy Kraków-Krowodrza");
    EXPECT_EQ(journal.Nazwa, journal.Firma);
    EXPECT_FALSE(journal.id.isEmpty());
}

TEST(EnvelopeTexts, ReturnShipmentAlwaysPrintsItsAddressee)
{
    struct Case {
        bool printSender, returnShipment;
        QString recipient, sender;
    };
    const Case cases[] = {
        {true, false, "K", "U"},
        {false, false, "K", ""},
        {true, true, "U", "K"},
        {false, true, "U", ""},  // the user is the addressee and is printed as such
    };
    for (const Case& c : cases) {
        const EnvelopeBlocks b = ComposeEnvelopeBlocks("U", "K", c.printSender, c.returnShipment);
        EXPECT_EQ(b.recipient, c.recipient);
        EXPECT_EQ(b.sender, c.sender);
    }
    EXPECT_FALSE(DefaultUpperRightNote().contains("RUP"));
}

TEST_F(PostalTest, PlaceholdersLongerNamesFirstEscapedAndKeptWithoutARecord)
{
    TDane user;
    user.ImieNazwisko = "Jan <Szef> Kowalski";
    user.Miasto = "Kraków";
    user.MiastoWysylki = "Gdańsk";
    user.Adres = "Polna 1";
    user.AdresWysylki = "Skrytka 5";
    QString text = "#UMIASTOW/#umiasto/[UMIASTO]/#UADRESW/[uadres]/[UNIP]x/[UIMIENAZWISKO]/[KMIASTO]/#DATA";
    ExpandPersonPlaceholders(&user, nullptr, text);
    QString expected = "Gdańsk/Kraków/Kraków/Skrytka 5/Polna 1/x/Jan &lt;Szef&gt; Kowalski/[KMIASTO]/15 marca 2024";
    ConvertMarkup(expected, false);
    EXPECT_EQ(text, expected);

    TDane addressee;
    addressee.Miasto = "Łódź";
    text = "[KMIASTO] #KMIASTOW.";
    ExpandPersonPlaceholders(nullptr, &addressee, text);
    QString expected2 = "Łódź .";
    ConvertMarkup(expected2, false);
    EXPECT_EQ(text, expected2);
    EXPECT_EQ(PersonPlaceholderNames().first().size(), QString("DOWODWYSTAWCA").size());
}

TEST_F(PostalTest, JobPaperIsSetForTheJobAndRestoredAfterwards)
{
    RecordingPrinter printer(A4Metrics(254));
    AnswerPrint();
    {
        const JobPaperScope paper(JobPaper{QPageSize::EnvelopeDL, true, 2});
        ASSERT_TRUE(PrintEnvelope("Pan Jan<br>Polna 1<br><b>00-001 WARSZAWA</b>", "Nadawca", "dół", "góra"));
    }
    EXPECT_EQ(printer.Last().choice.pageSizeId, int(QPageSize::EnvelopeDL));
    EXPECT_TRUE(printer.Last().choice.landscape);
    EXPECT_EQ(printer.Last().choice.paperSource, 2);
    EXPECT_TRUE(Script().History().last().printer.landscape);  // the dialog opened in the envelope's orientation
    EXPECT_FALSE(LastPrinterChoice().landscape);
    EXPECT_EQ(printer.Last().title, "Koperta");

    AnswerPrint();
    ASSERT_TRUE(PrintAddressPage(3, 5, "Adresat", "", "", "", false));
    EXPECT_EQ(printer.Last().choice.pageSizeId, int(QPageSize::A4));
    EXPECT_FALSE(printer.Last().choice.landscape);
    EXPECT_EQ(printer.Last().choice.paperSource, -1);
}

TEST_F(PostalTest, EnvelopeQuartersAreDrawnWhereTheyBelong)
{
    RecordingPrinter printer(A4Metrics(254));
    AnswerPrint();
    ASSERT_TRUE(PrintEnvelope("Odbiorca", "Nadawca", "Polecony", "Opłata"));
    EXPECT_TRUE(JobPrinted());
    const PageGeometry& g = CurrentGeometry();
    const int midX = (g.contentLeft + g.contentRight) / 2, midY = (g.contentTop + g.contentBottom) / 2;
    const RecordedPage& page = printer.Page(0);
    const auto at = [&](const QString& text) {
        const RecordedText* t = page.Find(text);
        return t ? t->baseline.toPoint() : QPoint(-1, -1);
    };
    EXPECT_LT(at("Nadawca").x(), midX);
    EXPECT_LT(at("Nadawca").y(), midY);
    EXPECT_GT(at("Odbiorca").x(), midX);
    EXPECT_GT(at("Odbiorca").y(), midY);
    EXPECT_LT(at("Polecony").x(), midX);
    EXPECT_GT(at("Polecony").y(), midY);
    EXPECT_GT(at("Opłata").x(), midX);
    EXPECT_LT(at("Opłata").y(), midY);
    // The recipient block is right-aligned as a whole: it ends near the content's right edge.
    EXPECT_NEAR(at("Odbiorca").x() + QFontMetrics(page.Find("Odbiorca")->font).horizontalAdvance("Odbiorca"),
                g.contentRight, 60);
    EXPECT_EQ(page.Find("Odbiorca")->font.family(), RoleFontOf(FontRole::Koperta).font.family());
}

TEST_F(PostalTest, AddressPagePrintsTheAddressInTheWindowAndTheLetterBelow)
{
    RecordingPrinter printer(A4Metrics(254));
    AnswerPrint();
    TDane addressee;
    addressee.ImieNazwisko = "Anna Nowak";
    addressee.Adres = "Polna 1";
    addressee.Kod = "00-001";
    addressee.Miasto = "Warszawa";
    ASSERT_TRUE(PrintAddressPageForPerson(1, 1, &addressee, true, "Pilne", "",
                                          "Szanowna Pani,\r\n_wcięty wiersz\r\nKoniec"));
    EXPECT_EQ(printer.Last().title, "Strona adresowa Pilne");
    const AddressPageLayout l = ComputeAddressPageLayout(CurrentGeometry(), 1, 1);
    const RecordedPage& page = printer.Page(0);
    const RecordedText* name = page.Find("Anna Nowak");
    ASSERT_NE(name, nullptr);
    EXPECT_GE(name->baseline.x(), l.address.left);
    EXPECT_LT(name->baseline.x(), l.address.left + 20);
    EXPECT_GT(name->baseline.y(), l.address.top);
    EXPECT_LT(name->baseline.y(), l.address.bottom);
    const RecordedText* note = page.Find("Pilne");
    ASSERT_NE(note, nullptr);
    EXPECT_LT(note->baseline.y(), name->baseline.y());  // the note above the address
    // The dashed outline 3 mm around the address.
    ASSERT_FALSE(page.paths.isEmpty());
    EXPECT_EQ(page.paths.first().style, Qt::DashLine);
    EXPECT_NEAR(page.paths.first().bounds.left(), l.outline.left, 2);
    EXPECT_NEAR(page.paths.first().bounds.bottom(), l.outline.bottom, 2);
    // The letter starts below the window; a line starting with "_" is indented.
    const RecordedText* first = page.Find("Szanowna");
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->baseline.y(), l.letterTop);
    const RecordedText* indented = page.Find("wcięty");
    ASSERT_NE(indented, nullptr);
    EXPECT_GT(indented->baseline.x(), first->baseline.x());
}

TEST_F(PostalTest, PreviewIsNoPrintAndCancelRaises)
{
    RecordingPrinter printer(A4Metrics(254));
    AnswerPreview();
    EXPECT_TRUE(PrintEnvelope("a", "b", "", ""));
    EXPECT_FALSE(JobPrinted());
    Script().Answer(ScriptedDialogs::Cancel{});
    EXPECT_THROW(PrintAddressPage(0, 0, "a", "", "", "", true), ZunError);
    EXPECT_FALSE(JobActive());
}

TEST(Letter, PreparationDropsBreaksAfterBreaksAndRules)
{
    TDane user;
    user.ImieNazwisko = "Jan";
    const QString text = PrepareLetter(&user, nullptr, "A<br>\r\nB<hr>\r\nC\r\n[UIMIENAZWISKO]");
    EXPECT_FALSE(text.contains("<br>\r\n"));
    EXPECT_TRUE(text.endsWith("Jan"));
    EXPECT_TRUE(DefaultLetter().startsWith("<right>[DATA]<br><left>\r\n[KIMIENAZWISKO]"));
}
