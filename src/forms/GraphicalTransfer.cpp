/*
 * Builds the band reports for the graphical transfer forms of kind 0 and kind 22 and prints them.
 * The layout is a flat list of named band items made once by TransferSection (and, for kind 22,
 * Confirmation); the report then has one record per entry of Sections, and its fillBand callback
 * runs Fill with the record index and recolours the band. Fill finds items only by the names the
 * builders gave them, so a renamed item must change in both places. PrintGraphical builds the
 * report, warns about party blocks that must be cut, then prints it.
 */
#include "forms/GraphicalTransfer.h"

#include "forms/FormColours.h"
#include "forms/FormTexts.h"
#include "forms/PaymentPrintData.h"
#include "persons/AccountNumber.h"
#include "platform/Messages.h"
#include "printing/PrintSettings.h"
#include "text/DateText.h"

namespace {
// The box options every field shares; Field adds opwWielkieLitery on top when capitals are wanted.
constexpr TzunOpcjePolaNaWplacie kBoxes =
    opwBialyPrzecinek | opwSkrajneKrawedzie | opwKratkiMiedzyLiterami | opwLinieDolne | opwLinieGorne;
constexpr int kRow = 61;  // every row of boxes is 6.1 mm tall

// Where the transfer section's rows lie on each form (tenths of a millimetre inside the band).
struct SectionRows {
    int dx;                             // the section's fields from the band's left edge
    // Tops of the field rows, in tenths of a millimetre from the band's top; name1 also serves as
    // the reference that shifts the captions and shapes.
    int name1, name2, account, amount, payerAccount, payer1, payer2, title1, title2;
    // Absolute position of the fee field: unlike the other fields it is not moved by dx.
    int feeLeft, feeTop;
};
constexpr SectionRows kKind0Rows{0, 37, 122, 209, 288, 368, 452, 540, 627, 717, 857, 923};
// Against kind 0, name1 45 instead of 37 gives TransferSection a dy of 8, so the captions and
// shapes sit 0.8 mm lower, and dx 520 moves the section to the right of the confirmation.
constexpr SectionRows kKind22Rows{520, 45, 119, 204, 288, 368, 468, 553, 638, 725, 1376, 913};

QFont CaptionFont() { return RoleFontOf(FontRole::CzerwoneDrukiOpis).font; }
QFont FillFont() { return RoleFontOf(FontRole::CzerwoneDruki).font; }

// A white box field in the fill font; height defaults to one row of boxes.
BandItem Field(const QString& name, int left, int top, int width, int boxes, const QString& mask = {},
               bool capitals = true, int height = kRow)
{
    BandItem f = BandBoxField(name, left, top, width, height, boxes, mask, capitals ? kBoxes | opwWielkieLitery : kBoxes);
    f.ordinary = boxes == 27;  // the rows of 27 boxes take up to 50 characters as running text
    f.fill = Qt::white;
    f.font = FillFont();
    return f;
}

// The item's name is "opis " plus the text, so callers that fill a caption later must rename it.
BandItem Caption(const QString& text, int left, int top)
{
    return BandLabel("opis " + text, left, top, text, CaptionFont(), RoleFontOf(FontRole::CzerwoneDrukiOpis).color);
}

BandItem Rotated(const QString& name, int left, int top, const QString& text, int points = 6)
{
    QFont f = CaptionFont();
    f.setPointSize(points);
    return BandRotatedLabel(name, left, top, text, f, RoleFontOf(FontRole::CzerwoneDrukiOpis).color);
}

// The account fields of one row: check digits, sort code, account part.
void AccountFields(QList<BandItem>& items, const QString& stem, int dx, int top)
{
    // The three parts side by side: 2 boxes at +156, 8 at +257, 17 at +656; SetAccount fills them
    // by the same stem plus "Lk", "Bank" and "Konto".
    items << Field(stem + "Lk", dx + 156, top, 101, 2, "LJ") << Field(stem + "Bank", dx + 257, top, 400, 8, "L______J")
          << Field(stem + "Konto", dx + 656, top, 849, 17, "L");
}

// The transfer section of kind 0, also the right part of kind 22 (moved by its rows).
QList<BandItem> TransferSection(const SectionRows& r, bool confirmations)
{
    // Field rows come from r directly, while fixed captions and shapes add dy; for kind 22, dy =
    // 45 - 37 = 8.
    const int dx = r.dx, dy = r.name1 - kKind0Rows.name1;  // captions and shapes follow the rows
    QList<BandItem> items;
    items << BandRectangle("tlo", dx + 159, dy + 21, 1352, 857, QColor(Qt::red), Qt::red)
          << BandRectangle("pieczec", dx + 159, dy + 807, 669, 222, Qt::white, Qt::red)
          << BandRectangle("oplata", dx + 1085, dy + 804, 230, 220, Qt::white, Qt::red)
          << BandEllipse("kolo", dx + 1111, dy + 831, 172, 169, Qt::white, Qt::red)
          << BandLine("linia", dx + 79, dy + 786, dx + 1500, dy + 786, Qt::red)
          << BandLine("kreska", dx + 1498, dy + 870, dx + 1567, dy + 870, Qt::red)
          << BandLine("ciecieL", dx + 79, 0, dx + 79, 1050, Qt::red, 0, Qt::DashLine)
          << BandLine("ciecieP", dx + 1561, 0, dx + 1561, 1050, Qt::red, 0, Qt::DashLine);
    items << Field("przNazwaOdbiorcy", dx + 156, r.name1, 1349, 27) << Field("przNazwaOdbiorcy2", dx + 155, r.name2, 1350, 27);
    AccountFields(items, "przOdbiorca", dx, r.account);
    // The type, currency and amount fields use absolute x positions, not dx, so each layout
    // carries its own; Fill writes "WP" into przTypWplaty here or into wp1 in the other branch.
    if (confirmations) {
        items << Field("przTypWplaty", 1072, r.amount, 103, 2, "JL", false)
              << Field("przWaluta", 1225, r.amount, 151, 3, {}, false) << Field("przKwota", 1421, r.amount, 603, 12);
    } else {
        // On kind 0 the type field has its own top of 291 and a lower height of 56 rather than
        // following r.amount.
        items << Field("wp1", 548, 291, 103, 2, "UU", false, 56) << Field("przWaluta", 709, r.amount, 151, 3, {}, false)
              << Field("przKwota", 902, r.amount, 603, 12);
    }
    AccountFields(items, "przKonto", dx, r.payerAccount);
    items << Field("przSlownie", dx + 155, r.payerAccount, 1350, 27)
          << Field("przNazwaZleceniodawcy", dx + 155, r.payer1, 1350, 27)
          << Field("przNazwaZleceniodawcy2", dx + 155, r.payer2, 1350, 27)
          << Field("przTytulem1", dx + 155, r.title1, 1350, 27) << Field("przTytulem2", dx + 155, r.title2, 1350, 27)
          << Field("qrOplata", r.feeLeft, r.feeTop, 200, 4, "LzgJ", false);
    // The two cross positions sit 0.6 mm above the amount row; Fill enables at most one of them.
    const int crossW = confirmations ? 1072 : 550, crossP = confirmations ? 1124 : 603;
    items << BandLabel("krzyzykW", crossW, r.amount - 6, QString::fromUtf8("×"), FillFont())
          << BandLabel("krzyzykP", crossP, r.amount - 6, QString::fromUtf8("×"), FillFont());
    // Tagged "data" so that on kind 22 the recolouring keeps it, as the fillBand callback adds
    // "data" to keepTags.
    BandItem date = BandLabel("przData", dx + 175, dy + 810, {}, FillFont());
    date.tags << "data";
    items << date;
    // Offsets are those of the kind 0 layout; the loop below adds dx and dy.
    const struct {
        const char* text;
        int left, top;
    } captions[] = {
        {"Nazwa odbiorcy", 159, 13}, {"Nazwa odbiorcy cd.", 159, 95}, {"L.k.", 156, 183},
        {"Nr rachunku odbiorcy:", 241, 183}, {"Waluta:", 712, 262}, {"Kwota", 908, 262},
        {"Nr rachunku zleceniodawcy (przelew) / kwota słownie (wpłata)", 156, 341},
        {"Nazwa zleceniodawcy", 159, 426}, {"Nazwa zleceniodawcy cd.", 159, 513}, {"Tytułem:", 156, 595},
        {"Tytułem cd:", 159, 685}, {"Opłata:", 857, 886},
    };
    for (const auto& c : captions)
        items << Caption(QString::fromUtf8(c.text), dx + c.left, dy + c.top);
    items << Caption("W", dx + 560, dy + 262) << Caption("P", dx + 613, dy + 262);
    // Renamed from "opis 06" so the recolouring list in GraphicalTransferReport can name it as
    // "nr06".
    BandItem number = Caption("06", dx + 1410, dy + 796);
    number.name = "nr06";
    items << number;
    // Named "podpis"; Fill enables it only when the Elixir setting is on.
    BandItem memo = BandMemo("podpis", dx + 175, dy + 997, 640, 40, QString::fromUtf8("pieczęć, data i podpis(y) zleceniodawcy"),
                             CaptionFont());
    items << memo;
    // "odcinek" starts empty and gets the record's section caption in Fill.
    items << Rotated("rodzaj1", dx + 5, dy + 11, "Polecenie przelewu / Wpłata gotówkowa")
          << Rotated("rodzaj2", dx + 111, dy + 148, "Polecenie przelewu / Wpłata gotówkowa")
          << Rotated("odcinek", dx + 1516, dy + 296, {}, 7);
    BandItem letter = Rotated("litera", dx + 1516, dy + 153, {}, 10);
    letter.enabled = false;  // the section's letter is kept on the form but not printed
    items << letter << Rotated("stopka", dx + 1565, dy + 560, ApplicationTitle() + " - " + MakerWebSite(), 4);
    // The corner marks of the field area, black, of a heavier pen.
    items << BandLine("znacznik1", dx + 138, dy + 21, dx + 217, dy + 21, Qt::black, 3)
          << BandLine("znacznik2", dx + 1455, dy + 21, dx + 1534, dy + 21, Qt::black, 3)
          << BandLine("znacznik3", dx + 135, dy + 24, dx + 135, dy + 103, Qt::black, 3)
          << BandLine("znacznik4", dx + 1532, dy + 24, dx + 1532, dy + 103, Qt::black, 3)
          << BandLine("znacznik5", dx + 135, dy + 720, dx + 135, dy + 799, Qt::black, 3)
          << BandLine("znacznik6", dx + 138, dy + 796, dx + 218, dy + 796, Qt::black, 3);
    return items;
}

// The shortened confirmation left of the section on kind 22 (6.6 to 57.7 mm).
QList<BandItem> Confirmation()
{
    // Seven memos 51.1 mm wide at x 66, each tagged "data" so the recolouring keeps them; a
    // caption goes 2.6 mm above each row.
    QList<BandItem> items;
    const struct {
        const char* name;
        int top, height;
        const char* caption;
    } rows[] = {
        {"prz2KontoOdbiorcy1", 34, 60, "nr rachunku odbiorcy:"}, {"prz2KontoOdbiorcy2", 108, 60, "nr rachunku odbiorcy cd."},
        {"prz2NazwaOdbiorcy", 214, 140, "odbiorca:"},            {"prz2Kwota", 362, 60, "kwota:"},
        {"prz2slownie", 429, 95, ""},                             {"prz2NazwaZleceniodawcy", 534, 120, "zleceniodawca:"},
        {"prz2tytulem", 661, 200, "tytułem:"},
    };
    QFont data = FillFont();
    data.setPointSize(7);
    for (const auto& r : rows) {
        BandItem memo = BandMemo(r.name, 66, r.top, 511, r.height, {}, data);
        memo.tags << "data";
        items << memo;
        // The row with an empty caption (prz2slownie, amount in words or payer account) gets no
        // caption item.
        if (*r.caption)
            items << Caption(QString::fromUtf8(r.caption), 66, r.top - 26);
    }
    // These captions start with their placeholder names as text; the two renames below let Fill's
    // SetText("potwierdzenieOpis") and SetText("odcinekOpis") find them. Their negative top places
    // them above the band's top edge.
    items << BandLine("podpisPotwierdzenia", 66, 960, 577, 960, Qt::red)
          << Caption("podpis", 66, 965) << Rotated("potwierdzenie", 20, 200, {}, 7)
          << Caption("potwierdzenieOpis", 66, -25);
    items.last().name = "potwierdzenieOpis";
    items << Caption("odcinekOpis", 676, -25);
    items.last().name = "odcinekOpis";
    return items;
}

// One printed section: the caption written on it and its letter.
struct Section {
    const char* caption;
    QChar letter;
};

// The sections of the graphical forms, in print order.
QList<Section> Sections(int kind, bool elixir)
{
    // The list length sets the report's recordCount, and Fill indexes it with the record number,
    // so the two stay in step. Kind 22 has two sections, A then B; with Elixir there are two,
    // printed B first; otherwise four, A to D.
    if (kind == 22)
        return {{"odcinek dla banku odbiorcy", 'A'}, {"odcinek dla banku zleceniodawcy", 'B'}};
    if (elixir)
        return {{"odcinek B dla zleceniodawcy", 'B'}, {"odcinek A dla banku", 'A'}};
    return {{"odcinek dla banku zleceniodawcy", 'A'},
            {"odcinek dla banku odbiorcy", 'B'},
            {"odcinek dla odbiorcy", 'C'},
            {"odcinek dla zleceniodawcy", 'D'}};
}

// Splits the account by the current print settings into the three box fields; an account part
// longer than the 17 boxes, say 18 characters, switches that field to running text.
void SetAccount(Band& band, const QString& stem, const QString& account)
{
    const FormAccount a = LayoutFormAccount(account, CurrentPrintSettings());
    band.SetText(stem + "Lk", a.checkDigits);
    band.SetText(stem + "Bank", a.sortCode);
    band.SetText(stem + "Konto", a.accountPart);
    band.Item(stem + "Konto").ordinary = a.accountPart.size() > 17;
}

// Fills one record; record must be a valid index into Sections for the same kind and Elixir
// setting.
void Fill(const PaymentPrintData& p, const PartyRows& recipient, const PartyRows& payer, int record, Band& band)
{
    const PrintSettings& o = CurrentPrintSettings();
    const bool withConfirmations = p.kind == 22;
    const QString caption = QString::fromUtf8(Sections(p.kind, o.elixir).at(record).caption);
    // Both amount texts stay empty when the amount is not to be printed, which blanks every amount
    // field below.
    const QString figures = p.printAmount ? FiguresForKind(p.kind, p.amount) : QString();
    const QString words = p.printAmount ? WordsForKind(p.kind, p.amount) : QString();
    band.SetText("przNazwaOdbiorcy", recipient.first);
    band.SetText("przNazwaOdbiorcy2", recipient.second);
    SetAccount(band, "przOdbiorca", p.recipient.Konto);
    band.SetText(withConfirmations ? "przTypWplaty" : "wp1", "WP");
    band.SetText("przWaluta", "PLN");
    band.SetText("przKwota", figures);
    // The amount field runs as text only on kind 22.
    band.Item("przKwota").ordinary = withConfirmations;
    SetAccount(band, "przKonto", p.issuer.Konto);
    const FormAccount payerAccount = LayoutFormAccount(p.issuer.Konto, o);
    // On kind 22 with a complete new-style account (check digits present, neither old split nor
    // older form) and an IBAN layout of one run or groups of 4, the payer account is printed whole
    // in the przSlownie row instead of the three box fields.
    const bool accountInOneRow = withConfirmations && !payerAccount.oldSplit && !payerAccount.olderForm &&
                                 !payerAccount.checkDigits.isEmpty() && (o.ibanContinuous || o.ibanGroupsOf4);
    // The box fields show only for a transfer whose account is not in one row; a cash deposit
    // hides them.
    for (const char* part : {"przKontoLk", "przKontoBank", "przKontoKonto"})
        band.SetEnabled(part, !p.cash && !accountInOneRow);
    // The przSlownie row is shared: amount in words for cash, otherwise the payer account, which
    // stays hidden unless it goes in one row.
    band.SetText("przSlownie", p.cash ? words : payerAccount.text);
    band.SetEnabled("przSlownie", p.cash || accountInOneRow);
    band.SetText("przNazwaZleceniodawcy", payer.first);
    band.SetText("przNazwaZleceniodawcy2", payer.second);
    const TitleLines title = SplitFormTitle(p.title);
    band.SetText("przTytulem1", title.first);
    band.SetText("przTytulem2", title.second);
    // The fee field is cleared for every record.
    band.SetText("qrOplata", {});
    band.SetText("przData", p.printDate ? FormatDateEx("d/mm/yyyy", p.date) : QString());
    band.SetText("odcinek", caption);
    // Set even though the letter item is disabled in TransferSection.
    band.SetText("litera", QString(Sections(p.kind, o.elixir).at(record).letter));
    band.SetEnabled("krzyzykW", o.printX && !p.cash);
    band.SetEnabled("krzyzykP", o.printX && p.cash);
    // The six corner marks are toggled together by printMarks.
    for (int i = 1; i <= 6; ++i)
        band.SetEnabled(QString("znacznik%1").arg(i), o.printMarks);
    band.SetEnabled("podpis", o.elixir);
    // The rest fills items that exist only in the kind 22 layout.
    if (!withConfirmations)
        return;
    // Record 0 is the recipient's proof and record 1 the payer's, matching the A and B sections of
    // kind 22.
    const QString confirmation = record == 0 ? "dowód/pokwitowanie dla odbiorcy" : "dowód/pokwitowanie dla zleceniodawcy";
    band.SetText("potwierdzenie", confirmation);
    band.SetText("potwierdzenieOpis", confirmation);
    band.SetText("odcinekOpis", caption);
    const TBankSkladnikiNumeruKonta parts = SplitAccountNumber(p.recipient.Konto);
    // trimmed() drops the joining space when either part is empty.
    band.SetText("prz2KontoOdbiorcy1", (parts.KontrolneCyfry + ' ' + parts.NumerBanku).trimmed());
    band.SetText("prz2KontoOdbiorcy2", parts.Konto);
    band.SetText("prz2NazwaOdbiorcy", p.recipient.Nazwa + ' ' + FormAddressLine(p.recipient));
    band.SetText("prz2Kwota", p.printAmount ? "PLN " + figures : QString());
    band.SetText("prz2slownie", p.cash ? words : ConfirmationAccountText(p.issuer.Konto));
    band.SetText("prz2NazwaZleceniodawcy", p.issuer.Nazwa + ' ' + FormAddressLine(p.issuer));
    band.SetText("prz2tytulem", p.title);
}
}  // namespace

// Kind 22 puts the confirmation beside a section laid out by kKind22Rows; kind 0 uses kKind0Rows
// with wider margins and a dotted frame prepended, so the frame is drawn first, under the rest.
// The band is 1050 tenths, 105 mm, tall.
BandReport GraphicalTransferReport(const PaymentPrintData& p)
{
    const bool withConfirmations = p.kind == 22;
    BandReport r;
    r.title = "Nowy druk przelewu";  // as the printer choice names both forms
    r.bandHeight = 1050;
    if (withConfirmations) {
        r.marginTop = 500;
        r.marginBottom = 150;
        r.band.items = Confirmation() + TransferSection(kKind22Rows, true);
    } else {
        r.marginLeft = 200;
        r.marginRight = 300;
        r.marginTop = 100;
        r.marginBottom = 150;
        r.band.items = TransferSection(kKind0Rows, false);
        r.band.items.prepend(BandRectangle("ramka", 0, 0, 1601, 1050, Qt::transparent, Qt::black, Qt::DotLine));
    }
    r.recordCount = int(Sections(p.kind, CurrentPrintSettings().elixir).size());
    // Kind 22 takes name and address line as two rows as they stand, not through PartyRowsOf, so
    // its recipient is never flagged too long.
    const PartyRows recipient = withConfirmations ? PartyRows{p.recipient.Nazwa, FormAddressLine(p.recipient), false}
                                                  : PartyRowsOf(p.recipient, false);
    const PartyRows payer = PartyRowsOf(p.issuer, false);
    const Recolouring colours =
        GraphicalFormRecolouring({"krzyzykW", "krzyzykP", "nr06", "ramka", "znacznik1", "znacznik2", "znacznik3",
                                  "znacznik4", "znacznik5", "znacznik6"});
    // The callback captures the payment and rows by value, so it does not depend on the caller's
    // objects; it runs once per record with the record index.
    r.fillBand = [p, recipient, payer, colours, withConfirmations](int record, Band& band) {
        Fill(p, recipient, payer, record, band);
        // A fresh copy per record, so one record's changes do not carry into the next.
        Recolouring c = colours;
        c.memoFont = false;  // the signature memo keeps its small font: in the fill font it leaves its box
        if (withConfirmations)
            c.keepTags << "data";
        Recolour(band, c);
    };
    return r;
}

namespace {
bool PrintGraphical(const PaymentPrintData& payment)
{
    const BandReport report = GraphicalTransferReport(payment);
    // Only kind 0 checks the recipient, since kind 22 builds its recipient rows without
    // PartyRowsOf; the warnings come before printing.
    if (payment.kind != 22 && PartyRowsOf(payment.recipient, false).tooLong)
        Warn(PartyCutMessage(true));
    if (PartyRowsOf(payment.issuer, false).tooLong)
        Warn(PartyCutMessage(false));
    return PrintBandReport(report);
}
}  // namespace

// Both entry points take the same path; the kind in the payment picks the layout.
bool PrintGraphicalTransfer(const PaymentPrintData& payment) { return PrintGraphical(payment); }
bool PrintGraphicalTransferWithConfirmations(const PaymentPrintData& payment) { return PrintGraphical(payment); }
