#include "forms/ZusGraphicalForm.h"

#include "forms/FormColours.h"
#include "forms/ZusForms.h"
#include "payments/ZusPaymentBlock.h"
#include "persons/AccountNumber.h"
#include "persons/TDane.h"
#include "printing/PrintSettings.h"

namespace {
constexpr int kFieldHeight = 56;
constexpr TzunOpcjePolaNaWplacie kBoxed = opwBialyPrzecinek | opwKwadraciki | opwSkrajneKrawedzie |
                                          opwKratkiMiedzyLiterami | opwLinieDolne | opwLinieGorne;
constexpr TzunOpcjePolaNaWplacie kLetterBox = opwBialyPrzecinek | opwLinieDolne | opwLinieGorne;

QFont Sized(QFont f, double points)
{
    f.setPointSizeF(points);
    return f;
}

BandItem Field(const QString& name, int left, int top, int width, int boxes, const QString& mask,
               TzunOpcjePolaNaWplacie options, bool running = false)
{
    return BandBoxField(name, left, top, width, kFieldHeight, boxes, mask, options, running);
}

QList<BandItem> Components()
{
    const QFont caption = RoleFontOf(FontRole::CzerwoneDrukiOpis).font;
    const QFont small = Sized(caption, 6);
    const QFont fill = RoleFontOf(FontRole::CzerwoneDruki).font;
    QFont logo = Sized(RoleFontOf(FontRole::Title).font, 28);
    logo.setBold(true);
    logo.setItalic(true);
    const QColor background(255, 225, 225);
    const auto label = [&](const char* name, int x, int y, const char* text) {
        return BandLabel(name, x, y, QString::fromUtf8(text), caption);
    };
    const auto memo = [&](const char* name, int x, int y, int w, int h, const char* text) {
        return BandMemo(name, x, y, w, h, QString::fromUtf8(text), small);
    };
    const auto rotated = [&](const char* name, int x, int y, const char* text) {
        return BandRotatedLabel(name, x, y, QString::fromUtf8(text), small);
    };
    QList<BandItem> items{
        BandRectangle("frame", 0, 0, 1640, 1064, Qt::transparent, Qt::gray, Qt::DotLine),
        BandRectangle("tlo", 220, 24, 1350, 849, background),
        BandLine("ciecie", 151, 0, 151, 1064, Qt::black, 0, Qt::DashLine),
        BandLine("linia1", 148, 20, 1495, 20),
        BandLine("linia2", 220, 781, 1569, 781),
        BandLine("linia3", 900, 868, 1567, 868),
        BandRectangle("pieczec", 220, 795, 685, 245, Qt::white),
        BandRectangle("oplata", 1069, 800, 235, 235, Qt::white),
        BandEllipse("kolko", 1117, 850, 130, 130, Qt::white),
        BandLabel("logo", 233, 127, "ZUS", logo, QColor(200, 200, 200)),
        label("zus1", 402, 63, "Zakład Ubezpieczeń Społecznych"),
        label("zus2", 402, 106, "Należności z tytułu składek"),
        label("lk1", 222, 175, "L.k."),
        label("nrZus", 328, 175, "Nr rachunku ZUS:"),
        label("waluta", 773, 265, "Waluta:"),
        label("kwota", 974, 265, "Kwota"),
        label("lk2", 233, 344, "L.k."),
        label("konto", 328, 344, "Nr rachunku zleceniodawcy (przelew) / kwota słownie (wpłata)"),
        label("nazwa1", 233, 434, "Nazwa skrócona płatnika lub nazwisko i imię płatnika"),
        label("nazwa2", 233, 513, "Nazwa skrócona płatnika lub nazwisko i imię płatnika cd."),
        label("nip", 233, 598, "NIP płatnika"),
        label("typId", 730, 598, "Typ id. uzup."),
        label("id", 889, 598, "Identyfikator uzupełniający płatnika"),
        label("typWpl", 233, 683, "Typ wpłaty"),
        label("deklaracja", 370, 683, "Deklaracja:"),
        label("nrDekl", 730, 677, "Nr dekl."),
        label("oplataOpis", 921, 878, "Opłata:"),
        BandLabel("label00", 1466, 804, "00", caption),
        memo("konta", 1111, 63, 450, 100, "Ubezpieczenie społeczne - 51\nUbezpieczenie zdrowotne - 52\nFP i FGŚP - 53"),
        memo("typyId", 1312, 116, 255, 190,
             "Typ identyfikatora\nuzuplełniającego:\nR - REGON\nP - PESEL\n1 - Dowód osobisty\n2 - Paszport"),
        memo("typyWpl1", 889, 683, 380, 100,
             "Typ wpł.: \nS - składka za 1 m-c\nM - składka dłuższa niż 1 m-c\nU - układ ratalny"),
        memo("typyWpl2", 1275, 683, 290, 100,
             "T - odroczenie terminu\nD - oplata dodatkowa\nE - egzekucja\nK - przypisy pokontrolne"),
        memo("pieczecOpis", 339, 966, 560, 60, "Nazwisko, imię i adres wpłacającego\nlub pieczęć, podpis(y) zleceniodawcy"),
        rotated("r1", 21, 29, "normalna czcionka"),
        rotated("r2", 21, 503, "Pismo maszynowe:"),
        rotated("r3", 53, 29, "duże drukowane litery, każda w osobnej kratce"),
        rotated("r4", 53, 503, "Pismo odręczne:"),
        rotated("r5", 74, 29, "wypełniać długopisem mocno dociskając"),
        rotated("r6", 116, 344, "* niepotrzebne skreślić"),
        rotated("r7", 161, 74, "Polecenie przelewu / wpłata"),
        BandRotatedLabel("odcinek", 1582, 280, QString(), Sized(caption, 8)),
        memo("stopka", 5, 1000, 140, 60, "Vendrola\nwydruk\nkomputerowy"),
        Field("zusNumerKonta", 220, 201, 950, 19, "LJL______JL", kBoxed),
        Field("zusTypWplaty_", 610, 290, 103, 2, "__", kBoxed & ~opwKwadraciki),
        Field("waluta3", 770, 290, 150, 3, {}, kBoxed),
        Field("zusKwota", 968, 291, 600, 12, {}, kBoxed),
        Field("zusKontoPlatnikaLk", 220, 370, 100, 2, {}, kBoxed),
        Field("zusKontoPlatnikaBank", 315, 370, 405, 8, "L______J", kBoxed),
        Field("zusKontoPlatnikaNumer", 717, 370, 852, 17, "L", kBoxed, true),
        Field("zusSlownie", 320, 370, 1249, 25, {}, kBoxed, true),
        Field("zusNazwaPlatnika", 220, 460, 1350, 27, {}, kBoxed, true),
        Field("zusNazwaPlatnika2", 220, 540, 1350, 27, {}, kBoxed, true),
        Field("zusNIP", 220, 624, 505, 10, {}, kBoxed),
        Field("zusTypIdUzup", 767, 624, 56, 1, "U", kLetterBox),
        Field("zusIdUzup", 868, 624, 700, 14, {}, kBoxed),
        Field("zusTypWpl", 220, 709, 50, 1, "U", kLetterBox),
        Field("zusDeklaracja", 373, 709, 302, 6, "RRRRMM", kBoxed),
        Field("zusNrDeklaracji", 720, 709, 101, 2, "LJ", kBoxed & ~(opwKwadraciki | opwSkrajneKrawedzie)),
        BandMemo("zusNazwiskoImieAdres", 225, 807, 677, 214, {}, fill),
        BandLabel("krzyzykW", 614, 282, QString::fromUtf8("×"), Sized(fill, 14)),
        BandLabel("krzyzykP", 667, 282, QString::fromUtf8("×"), Sized(fill, 14)),
    };
    for (BandItem& i : items)
        if (i.name == "zusNazwiskoImieAdres")
            i.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    return items;
}
}  // namespace

BandReport ZusGraphicalReport(const TDane& payer, const ZusPaymentBlock& block, bool cash, const QString& dateText)
{
    BandReport r;
    r.title = QString::fromUtf8("Wpłata na ZUS");
    r.marginLeft = 200;
    r.marginRight = 260;
    r.marginTop = 150;
    r.marginBottom = 0;
    r.bandHeight = 1064;
    r.recordCount = 7;
    r.band.items = Components();
    const PrintSettings& o = CurrentPrintSettings();
    r.band.SetEnabled("logo", o.zusLogo);
    r.band.SetEnabled("krzyzykW", !cash);
    r.band.SetEnabled("krzyzykP", cash);
    Recolouring colours;
    colours.lines = FormLinesColour();
    colours.background = FormBackgroundColour();
    colours.fillFont = RoleFontOf(FontRole::CzerwoneDruki).font;
    colours.fillColour = RoleFontOf(FontRole::CzerwoneDruki).color;
    colours.boxColour = colours.lines;
    colours.keep = {"logo", "label00", "krzyzykW", "krzyzykP"};
    colours.textInLines = {"zusTypWplaty_"};
    Recolour(r.band, colours);

    r.printRecord = [block](int record) {
        const int i = record / 2;
        return i < 3 && block.HasAmount(i);
    };
    const TBankSkladnikiNumeruKonta account = cash ? TBankSkladnikiNumeruKonta{} : SplitAccountNumber(payer.Konto);
    r.fillBand = [=](int record, Band& band) {
        const int i = record / 2;
        band.SetText("odcinek", record % 2 == 0 ? "odcinek B dla zleceniodawcy" : "odcinek A dla banku");
        band.SetText("zusNumerKonta", ZusAccountText(3, kZusAccounts[i]));
        band.SetText("zusTypWplaty_", "WP");
        band.SetText("waluta3", "PLN");
        band.SetText("zusKwota", block.amounts[size_t(i)].leftJustified(12, QChar(0x2014)));
        band.SetText("zusKontoPlatnikaLk", cash ? QString("  ") : account.KontrolneCyfry);
        band.SetEnabled("zusKontoPlatnikaBank", !cash);
        band.SetEnabled("zusKontoPlatnikaNumer", !cash);
        band.SetEnabled("zusSlownie", cash);
        band.SetText("zusKontoPlatnikaBank", account.NumerBanku);
        band.SetText("zusKontoPlatnikaNumer", account.Konto);
        band.SetText("zusSlownie", block.words[size_t(i)]);
        band.SetText("zusNazwaPlatnika", payer.Nazwa.toUpper());
        band.SetText("zusNIP", ZusNipForForm(payer));
        band.SetText("zusTypIdUzup", QString(block.idType).trimmed());
        band.SetText("zusIdUzup", ZusIdentifierForForm(block.idType, block.identifier));
        band.SetText("zusTypWpl", QString(block.paymentType).trimmed());
        band.SetText("zusDeklaracja", block.period);
        band.SetText("zusNrDeklaracji", block.declaration);
        // The payer's city has no place in the old text; it follows the postal code here.
        band.SetText("zusNazwiskoImieAdres",
                     cash ? QString("%1, %2, %3 %4 %5").arg(dateText, payer.Nazwa, payer.Adres, payer.Kod, payer.Miasto)
                                .trimmed()
                          : QString());
    };
    return r;
}
