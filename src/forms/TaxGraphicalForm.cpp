// The tax payment drawn on plain paper (kind 36): a band report of two bands per A4 sheet, four
// sections A to D (two, B then A, with the option "Elixir").
#include "forms/BandReport.h"
#include "forms/FormTexts.h"
#include "forms/TaxForms.h"
#include "payments/PaymentAmount.h"
#include "persons/AccountNumber.h"
#include "persons/NumberChecks.h"
#include "persons/PersonTexts.h"
#include "platform/Messages.h"
#include "printing/PrintSettings.h"
#include "text/DateText.h"
#include "text/NumberWords.h"

bool PrintTaxGraphicalForm(const TaxPaymentPrint& payment);

namespace {
constexpr TzunOpcjePolaNaWplacie kFieldOptions =
    opwBialyPrzecinek | opwSkrajneKrawedzie | opwKratkiMiedzyLiterami | opwLinieDolne | opwLinieGorne;

// A Windows colour value (0x00BBGGRR) as the settings keep it.
QColor ColourOf(int colorref) { return QColor(colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF); }

QFont Caption(int points = 0)
{
    QFont f = RoleFontOf(FontRole::CzerwoneDrukiOpis).font;
    if (points > 0)
        f.setPointSize(points);
    return f;
}

BandItem Field(const QString& name, int left, int top, int width, int boxes, const QString& mask = {},
               bool capitals = true, int height = 61, bool running = false)
{
    return BandBoxField(name, left, top, width, height, boxes, mask,
                        kFieldOptions | (capitals ? opwWielkieLitery : 0u), running);
}

// The band as the form describes it (tenths of a millimetre inside the band).
Band TaxBand()
{
    Band b;
    const QFont c = Caption();
    b.items = {
        BandRectangle("frame", 0, 0, 1601, 1050, Qt::transparent, Qt::gray, Qt::DotLine),
        BandRectangle("background", 148, 21, 1352, 857, QColor(255, 220, 220), Qt::red),
        BandRectangle("stamp", 159, 807, 669, 222, Qt::white, Qt::red),
        BandRectangle("fee", 1085, 804, 230, 220, Qt::white, Qt::red),
        BandEllipse("feeCircle", 1111, 831, 172, 169, Qt::white, Qt::red),
        BandLine("line786", 79, 786, 1500, 786, Qt::red),
        BandLine("cutLeft", 79, 0, 79, 1050, Qt::red, 0, Qt::DashLine),
        BandLine("cutRight", 1561, 0, 1561, 1050, Qt::red, 0, Qt::DashLine),
        BandLine("short870", 1498, 870, 1567, 870, Qt::red),
        BandLine("mark1", 138, 21, 217, 21, Qt::black, 3),
        BandLine("mark2", 1455, 21, 1534, 21, Qt::black, 3),
        BandLine("mark3", 135, 24, 135, 104, Qt::black, 3),
        BandLine("mark4", 1532, 24, 1532, 104, Qt::black, 3),
        BandLine("mark5", 135, 720, 135, 800, Qt::black, 3),
        BandLine("mark6", 138, 796, 218, 796, Qt::black, 3),
        BandLabel("c01", 159, 13, "01. Nazwa i adres organu podatkowego", c),
        BandLabel("c02", 159, 95, "02. Nazwa i adres organu podatkowego cd.", c),
        BandLabel("c03", 159, 185, "03. Numer rachunku bankowego organu podatkowego", c),
        BandLabel("c04", 511, 262, "04.", c),
        BandLabel("cWaluta", 712, 262, "Waluta:", c),
        BandLabel("c05", 908, 262, "05. kwota", c),
        BandLabel("c06", 156, 341, "06. Nr rachunku bankowego zobowiązanego (przelew) / kwota słownie (wpłata)", c),
        BandLabel("c07", 159, 426, "07. Nazwa i adres zobowiązanego", c),
        BandLabel("c08", 159, 513, "08. Nazwa i adres zobowiązanego cd.", c),
        BandLabel("c09", 156, 595, "09. NIP lub identyfikator uzupełniający zobowiązanego", c),
        BandLabel("c10", 802, 595, "10. typ identyfikatora", c),
        BandLabel("c11", 1087, 595, "11. okres (rok, typ okresu, nr okresu)", c),
        BandLabel("c12", 159, 685, "12. symbol formularza lub płatności", c),
        BandLabel("c13", 593, 685,
                  "13. identyfikacja zobowiązania (rodzaj dokumentu, np. decyzja, tyt. wykonawczy, postanowienie)",
                  Caption(5)),
        BandLabel("c15", 857, 886, "15. Opłata:", c),
        BandLabel("c07b", 1400, 796, "07", c),
        BandLabel("crossW", 550, 291, QString(QChar(0x00D7)), Caption(12)),
        BandLabel("crossP", 603, 291, QString(QChar(0x00D7)), Caption(12)),
        BandLabel("letter", 1516, 153, "A", Caption(14)),
        BandMemo("signature", 175, 997, 600, 60, "14. pieczęć, data i podpis(y) zleceniodawcy", c),
        BandRotatedLabel("rot1", 5, 11, "Polecenie przelewu / Wpłata gotówkowa", c),
        BandRotatedLabel("rot2", 111, 148, "Polecenie przelewu / Wpłata gotówkowa", c),
        BandRotatedLabel("section", 1516, 296, "odcinek dla banku zleceniodawcy", c),
        BandRotatedLabel("footerLeft", 30, 700, "Vendrola", Caption(5)),
        BandRotatedLabel("footerRight", 1580, 700, "Vendrola - przelew podatkowy", Caption(5)),
        Field("przNazwaUrzedu", 156, 37, 1349, 27, {}, true, 61, true),
        Field("przAdresUrzedu", 155, 122, 1350, 27, {}, true, 61, true),
        Field("przOdbiorcaLk", 156, 209, 101, 2, "LJ"),
        Field("przOdbiorcaBank", 257, 209, 400, 8, "L______J"),
        Field("przOdbiorcaKonto", 656, 209, 849, 17, "L"),
        Field("wp1", 548, 291, 103, 2, "UU", false, 56),
        Field("przWaluta", 709, 288, 151, 3, {}, false),
        Field("przKwota", 902, 288, 603, 12),
        Field("przKontoLK", 156, 368, 101, 2, "LJ"),
        Field("przKontoBank", 257, 368, 400, 8, "L______J"),
        Field("przKontoKonto", 656, 368, 849, 17, "L"),
        Field("przSlownie", 155, 368, 1350, 27, {}, true, 61, true),
        Field("przNazwaZleceniodawcy", 155, 452, 1350, 27, {}, true, 61, true),
        Field("przNazwaZleceniodawcy2", 155, 540, 1350, 27, {}, true, 61, true),
        Field("przID", 155, 627, 700, 14),
        Field("przTypID", 908, 627, 50, 1, "U"),
        Field("przOkres", 1109, 627, 350, 7, "RRULJLJ"),
        Field("przFormularz", 155, 717, 300, 6, "L____J"),
        Field("przZobowiazanie", 452, 717, 1050, 19),
        Field("qrOplata", 857, 923, 200, 4, "LzgJ", false),
        BandLabel("przData", 175, 810, QString(), RoleFontOf(FontRole::CzerwoneDruki).font),
    };
    b.Item("przData").tags << "data";
    b.Item("letter").enabled = false;  // kept on the form, never printed
    return b;
}

struct Section {
    const char* caption;
};
const Section kFour[] = {{"odcinek dla banku zleceniodawcy"},
                         {"odcinek dla banku odbiorcy"},
                         {"odcinek dla odbiorcy"},
                         {"odcinek dla zleceniodawcy"}};
const Section kElixir[] = {{"odcinek B dla zleceniodawcy"}, {"odcinek A dla banku"}};

// The payer in two lines of the form.
TitleLines PayerLines(const TDane& payer)
{
    const QString address = AddressLine(payer);
    if (payer.Nazwa.size() < 50 && address.size() < 50)
        return {payer.Nazwa, address};
    const QString joined = payer.Nazwa + ", " + address;
    if (joined.size() > 100)
        Warn("Treść pola ZLECENIODAWCA została obcięta do 100 znaków - taki jest limit długości pola na tzw. "
             "nowych drukach.");
    return SplitFormTitle(joined);
}
}  // namespace

bool PrintTaxGraphicalForm(const TaxPaymentPrint& pay)
{
    const PrintSettings& o = CurrentPrintSettings();
    const QColor lines = ColourOf(o.redLines), background = ColourOf(o.redBackground);
    const RoleFont fill = RoleFontOf(FontRole::CzerwoneDruki);
    BandReport r;
    r.title = "Przelew podatkowy";
    r.marginLeft = 200;
    r.marginRight = 300;
    r.marginTop = 100;
    r.marginBottom = 150;
    r.bandHeight = 1050;
    r.band = TaxBand();
    r.recordCount = o.elixir ? 2 : 4;
    Recolour(r.band, {lines, background, fill.font, fill.color, background, true,
                      {"frame", "crossW", "crossP", "c07b", "mark1", "mark2", "mark3", "mark4", "mark5", "mark6"},
                      {"data"}, {}});
    const TBankSkladnikiNumeruKonta recipient = SplitAccountNumber(TaxFormAccount(pay.account, pay.recipient));
    const TBankSkladnikiNumeruKonta payer = SplitAccountNumber(pay.payer.Konto);
    const TitleLines payerLines = PayerLines(pay.payer);
    r.fillBand = [&](int record, Band& b) {
        b.SetText("section", (o.elixir ? kElixir[record] : kFour[record]).caption);
        b.SetEnabled("signature", o.elixir);
        b.SetEnabled("crossW", o.printX && !pay.cash);
        b.SetEnabled("crossP", o.printX && pay.cash);
        for (const char* mark : {"mark1", "mark2", "mark3", "mark4", "mark5", "mark6"})
            b.SetEnabled(mark, o.printMarks);
        b.SetText("przNazwaUrzedu", pay.recipient.Nazwa.left(50));
        b.SetText("przAdresUrzedu",
                  QString("%1, %2 %3").arg(pay.recipient.Adres, pay.recipient.Kod, pay.recipient.Miasto).left(50));
        b.SetText("przOdbiorcaLk", recipient.KontrolneCyfry);
        b.SetText("przOdbiorcaBank", recipient.NumerBanku);
        b.SetText("przOdbiorcaKonto", DigitsOf(recipient.Konto));
        b.Item("przOdbiorcaKonto").ordinary = DigitsOf(recipient.Konto).size() > 17;
        b.SetText("wp1", "WP");
        b.SetText("przWaluta", "PLN");
        b.SetText("przKwota", pay.printAmount ? AmountFigures(pay.amount) : QString());
        b.SetEnabled("przKontoLK", !pay.cash);
        b.SetEnabled("przKontoBank", !pay.cash);
        b.SetEnabled("przKontoKonto", !pay.cash);
        b.SetEnabled("przSlownie", pay.cash);
        b.SetText("przKontoLK", payer.KontrolneCyfry);
        b.SetText("przKontoBank", payer.NumerBanku);
        b.SetText("przKontoKonto", DigitsOf(payer.Konto));
        b.Item("przKontoKonto").ordinary = DigitsOf(payer.Konto).size() > 17;
        b.SetText("przSlownie", pay.printAmount ? AmountInDigitWords(RoundToGrosze(pay.amount), false) : QString());
        b.SetText("przNazwaZleceniodawcy", payerLines.first);
        b.SetText("przNazwaZleceniodawcy2", payerLines.second);
        b.SetText("przID", pay.identifier);
        b.SetText("przTypID", QString(pay.typeLetter));
        b.SetText("przOkres", pay.period);
        b.SetText("przFormularz", pay.symbol);
        b.SetText("przZobowiazanie", pay.obligation);
        b.SetText("przData", pay.printDate ? ShortDate(pay.date) : QString());
    };
    return PrintBandReport(r);
}
