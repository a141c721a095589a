#include "printing/AddressPage.h"

#include "persons/PersonTexts.h"
#include "persons/TDane.h"
#include "platform/Progress.h"
#include "printing/Canvas.h"
#include "printing/MarkupConverter.h"
#include "printing/MarkupPrinter.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"
#include "text/MarkupEscape.h"
#include "text/MarkupHtml.h"
#include "text/Placeholders.h"
#include "text/TextUtils.h"

#include <QPageSize>
#include <QPainter>
#include <algorithm>
#include <utility>
#include <vector>

const QList<EnvelopeType>& EnvelopeTypes()
{
    static const QList<EnvelopeType> types{
        {0, "<b>nie zginana</b><br>duża koperta <b>C4</b>229x324mm", 2970, {0, 3}},
        {2, "nie zginana<br>duża koperta większa <b>B4</b> 250x353mm", 2970, {0, 3}},
        {1, "<b>zginana na pół</b><br>średnia koperta <b>C5</b>162x229mm", 1480, {1, 2, 4, 5}},
        {3, "zginana na pół<br>średnia koperta większa <b>B5</b> 176x250mm", 1480, {1, 2, 4, 5}},
        {4, "<b>zginana na trzy</b><br>podłużna koperta <b>DL</b>110x220mm", 990, {2, 5}},
    };
    return types;
}

const EnvelopeType& EnvelopeTypeOfCode(int code)
{
    for (const EnvelopeType& type : EnvelopeTypes())
        if (type.code == code)
            return type;
    return EnvelopeTypes()[kDefaultEnvelopeEntry];
}

const QStringList& WindowButtonCaptions()
{
    static const QStringList captions{"lewe górne", "lewe środek", "lewe dolne",
                                      "prawe górne", "prawe środek", "prawe dolne"};
    return captions;
}

bool WindowButtonEnabled(int typeCode, int button) { return EnvelopeTypeOfCode(typeCode).positions.contains(button); }

int WindowPositionOf(int typeCode, int checked)
{
    switch (EnvelopeTypeOfCode(typeCode).code) {
    case 0:
    case 2: return checked == 0 ? 0 : 3;
    case 4: return checked == 2 ? 2 : 5;
    default: return checked == 1 || checked == 2 || checked == 4 ? checked : 5;
    }
}

namespace {
PixelRect Intersect(const PixelRect& a, const PixelRect& b)
{
    const PixelRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom)};
    return r.left < r.right && r.top < r.bottom ? r : PixelRect{};
}

bool IsEmpty(const PixelRect& r) { return r.left >= r.right || r.top >= r.bottom; }
}  // namespace

AddressPageLayout ComputeAddressPageLayout(const PageGeometry& g, int typeCode, int position)
{
    const int W = g.TenthsToPixelsX(2100);
    const int H = g.TenthsToPixelsY(EnvelopeTypeOfCode(typeCode).panelHeight);
    const int w = g.TenthsToPixelsX(kWindowWidth), h = g.TenthsToPixelsY(kWindowHeight);
    const int mx = g.TenthsToPixelsX(kWindowMargin), my = g.TenthsToPixelsY(kWindowMargin);
    // Offsets of the window's corner from the paper's corner.
    const int left = position <= 2 ? mx : W - w - mx;
    int top = my;
    if (position == 1 || position == 4)
        top = (H - my - h) / 2;
    else if (position == 2 || position == 5)
        top = H - h - my;

    AddressPageLayout l;
    const PixelRect printable{0, 0, g.printableWidth, g.printableHeight};
    const PixelRect panel{g.paperLeft, g.paperTop, g.paperLeft + W, g.paperTop + H};
    l.panel = Intersect(panel, printable);
    l.window = {g.paperLeft + left, g.paperTop + top, g.paperLeft + left + w, g.paperTop + top + h};
    l.address = Intersect(l.window, l.panel);
    const int gx = g.TenthsToPixelsX(kOutlineGap), gy = g.TenthsToPixelsY(kOutlineGap);
    if (!IsEmpty(l.address))
        l.outline = {l.address.left - gx, l.address.top - gy, l.address.right + gx, l.address.bottom + gy};
    const PixelRect side = position <= 2
                               ? PixelRect{l.window.right, g.contentTop, g.contentRight, l.window.bottom - gy}
                               : PixelRect{g.contentLeft, g.contentTop, l.window.left, l.window.bottom - gy};
    l.side = Intersect(side, l.panel);
    l.letterTop = (IsEmpty(l.side) ? l.window.bottom - gy : l.side.bottom) + g.TenthsToPixelsY(50);
    return l;
}

bool PrintAddressPage(int typeCode, int position, const QString& addressMarkup, const QString& letter,
                      const QString& sideText, const QString& titleNote, bool outline)
{
    // The sheet is always A4 in portrait; the printer's own settings come back after the job.
    const JobPaperScope paper(JobPaper{QPageSize::A4, false, -1});
    if (!BeginDocument("Strona adresowa " + MarkupPlainText(titleNote), true, false, true))
        return false;
    const AddressPageLayout l = ComputeAddressPageLayout(CurrentGeometry(), typeCode, position);
    Canvas& canvas = JobCanvas();
    if (outline && !IsEmpty(l.outline) && canvas.CanDraw()) {
        canvas.pen.setStyle(Qt::DashLine);
        QPainter& p = canvas.Paint();
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(l.outline.ToQRect(), TenthsToPixelsX(kOutlineCorner) / 2.0,
                          TenthsToPixelsY(kOutlineCorner) / 2.0);
        canvas.pen.setStyle(Qt::SolidLine);
    }
    DrawMarkupBlock(addressMarkup, l.address, &RoleFontOf(FontRole::Okienko).font, 0, 0);
    if (!sideText.isEmpty() && !IsEmpty(l.side))
        DrawMarkupBlock(sideText, l.side, &RoleFontOf(FontRole::Text).font, 2, 0);
    if (!letter.isEmpty())
        PrintMarkupText("Strona adresowa cd.", letter, nullptr, false, std::max(1, l.letterTop), 0, 0);
    EndDocument();
    return true;
}

bool PrintAddressPageForPerson(int typeCode, int position, const TDane* addressee, bool outline,
                               const QString& note, const QString& sideText, const QString& letterIn)
{
    QString letter = letterIn;
    ReplaceAllText("<br>\r\n", "<br>", letter);
    ReplaceAllText("<hr>\r\n", "<br>", letter);
    letter.replace("\r\n", "<br>");
    letter.replace("<br>_", "<br>   ", Qt::CaseInsensitive);
    QString address = "<okienkofont>" + (addressee ? AddressBlock(*addressee) : QString());
    if (!note.isEmpty())
        address = "<opisfont>" + note + "</font><hr>" + address;
    return PrintAddressPage(typeCode, position, address, letter, sideText, note, outline);
}

namespace {
using Placeholder = std::pair<QString, TDane::Member>;

// Longer names first: "MIASTOW" before "MIASTO", "ADRESW" before "ADRES".
const std::vector<Placeholder>& Placeholders()
{
    static const std::vector<Placeholder> list = [] {
        std::vector<Placeholder> v{
            {"IMIENAZWISKO", &TDane::ImieNazwisko}, {"NAZWA", &TDane::Nazwa},
            {"FIRMA", &TDane::Firma},               {"ULICA", &TDane::Adres},
            {"ADRES", &TDane::Adres},               {"KOD", &TDane::Kod},
            {"MIASTO", &TDane::Miasto},             {"MIASTOW", &TDane::MiastoWysylki},
            {"ADRESW", &TDane::AdresWysylki},       {"KODW", &TDane::KodWysylki},
            {"BANK", &TDane::Bank},                 {"KONTO", &TDane::Konto},
            {"NIP", &TDane::NIP},                   {"REGON", &TDane::Regon},
            {"PESEL", &TDane::PEsel},               {"PASZPORT", &TDane::Paszport},
            {"DOWOD", &TDane::Dowod},               {"DOWODWYSTAWCA", &TDane::dowodWystawca},
            {"DOWODDATAW", &TDane::dowodDataW},     {"EMAIL", &TDane::email},
            {"E-MAIL", &TDane::email},              {"TELEFON", &TDane::telefon},
            {"FAKS", &TDane::faks},                 {"KOMORKA", &TDane::komorka},
        };
        std::stable_sort(v.begin(), v.end(),
                         [](const Placeholder& a, const Placeholder& b) { return a.first.size() > b.first.size(); });
        return v;
    }();
    return list;
}

void ExpandOne(const QString& prefix, const TDane& d, QString& text)
{
    for (const auto& [name, member] : Placeholders()) {
        const QString value = EscapeMarkup(d.*member);
        ReplaceAllText("[" + prefix + name + "]", value, text);
        ReplaceAllText("#" + prefix + name, value, text);
    }
}
}  // namespace

QStringList PersonPlaceholderNames()
{
    QStringList names;
    for (const auto& [name, member] : Placeholders())
        names << name;
    return names;
}

void ExpandPersonPlaceholders(const TDane* user, const TDane* addressee, QString& text)
{
    if (user)
        ExpandOne("U", *user, text);
    if (addressee)
        ExpandOne("K", *addressee, text);
    ExpandStandardPlaceholders(text);
    ConvertMarkup(text, false);
}

QString PrepareLetter(const TDane* user, const TDane* addressee, const QString& letter)
{
    QString text = letter;
    ExpandPersonPlaceholders(user, addressee, text);
    ReplaceAllText("<br>\r\n", "<br>", text);
    ReplaceAllText("<hr>\r\n", "<br>", text);
    return text;
}

QString DefaultLetter()
{
    return QStringList{"<right>[DATA]<br><left>",
                       "[KIMIENAZWISKO]",
                       "[KFIRMA]<br>",
                       "[KMIASTO]<br><br>",
                       "Z przyjemnością przesyłamy Panu zamówione materiały.",
                       "Pozdrawiam,",
                       "",
                       "[UIMIENAZWISKO]",
                       "",
                       "",
                       "PS. Delegacje, przelewy, koperty i dziennik druków prowadzimy w programie Vendrola.",
                       "Polecamy go wszystkim, którzy chcą mniej czasu spędzać nad papierami.",
                       "Więcej o nim na stronie internetowej producenta."}
        .join("\r\n");
}
