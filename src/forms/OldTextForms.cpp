/*
 * Draws the three older text forms in black on a plain sheet: the transfer order and the bank
 * deposit slip in four quarters each, and the postal deposit in four narrow strips side by side.
 * Writer wraps the sheet's painter and DrawTextBox, converts tenths of a millimetre to device
 * pixels and returns each text's height, so every drawing routine advances its running y by what
 * it printed and draws frame lines afterwards, from the tops it saved to the final y. Each public
 * function hands a drawing callback to PrintPlainSheet with a job name made from the form and the
 * payment title.
 */
#include "forms/OldTextForms.h"

#include "forms/FormTexts.h"
#include "forms/PaymentPrintData.h"
#include "forms/PlainSheet.h"
#include "payments/CashSlips.h"
#include "platform/Messages.h"
#include "printing/PageDecorations.h"
#include "printing/PrintSettings.h"
#include "printing/TextPrimitives.h"
#include "text/DateText.h"

#include <QPainter>

namespace {
// Text and lines of one form, in device pixels from the paper's corner, in black.
class Writer {
public:
    // Keeps references to the sheet and its painter, so a Writer must not outlive the sheet it was
    // made from.
    explicit Writer(PlainSheet& sheet) : s_(sheet), p_(sheet.Painter()) {}

    // Separate conversions along x and y, taken from the sheet.
    int Mm(int tenths) const { return s_.X(tenths); }
    int MmY(int tenths) const { return s_.Y(tenths); }

    // Text in the span left..right from top with the classic flags; returns its height.
    int Text(const QFont& font, int left, int top, int right, const QString& text, int flags = DT_LEFT)
    {
        QSize size;
        int height = 0;
        DrawTextBox(&height, left, top, size, &font, flags | DT_NOPREFIX, text, right);
        return height;
    }
    int Wrapped(const QFont& font, int left, int top, int right, const QString& text, bool centred = false)
    {
        return Text(font, left, top, right, text, DT_WORDBREAK | (centred ? DT_CENTER : DT_LEFT));
    }
    // One line centred on x.
    int Centred(const QFont& font, int x, int top, const QString& text)
    {
        // A span of 100 mm on each side of x, wide enough for any single line.
        return Text(font, x - Mm(1000), top, x + Mm(1000), text, DT_CENTER | DT_SINGLELINE);
    }
    int RightAligned(const QFont& font, int right, int top, const QString& text)
    {
        // A span of 200 mm ending at right, for single-line text.
        return Text(font, right - Mm(2000), top, right, text, DT_RIGHT | DT_SINGLELINE);
    }
    void Line(int x1, int y1, int x2, int y2, Qt::PenStyle style = Qt::SolidLine)
    {
        p_.setPen(QPen(Qt::black, 1, style));
        p_.drawLine(x1, y1, x2, y2);
    }
    // With square set, both the rectangle and the ellipse inside it are drawn.
    void DottedCircle(const QRect& r, bool square)
    {
        p_.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p_.setBrush(Qt::NoBrush);
        if (square)
            p_.drawRect(r);
        p_.drawEllipse(r);
    }
    // The program's line at the bottom of the sheet.
    void Identification(const QString& text)
    {
        QFont f = Font(FontRole::Text);
        f.setPointSize(4);
        Text(f, s_.Area().left, s_.Area().bottom + MmY(5), s_.Area().right, text, DT_CENTER | DT_SINGLELINE);
    }

    static QFont Font(FontRole role) { return RoleFontOf(role).font; }

private:
    PlainSheet& s_;
    QPainter& p_;
};

struct Quarter {
    int l, t, r, b;
};

// The four quarters of the form's area in the order the sections are drawn, the gaps between them
// as wide as the sheet's margins; then the cutting lines.
QList<Quarter> Quarters(PlainSheet& sheet)
{
    // Order is top left, bottom left, top right, bottom right. With an area 0 to 2000 wide and a
    // margin of 50 pixels, cx is 1000, the left quarters end at 950 and the right ones start at
    // 1050.
    const PixelRect a = sheet.Area();
    const int cx = (a.left + a.right) / 2, cy = (a.top + a.bottom) / 2;
    const int gx = sheet.X(PlainSheet::kMargin), gy = sheet.Y(PlainSheet::kMargin);
    return {{a.left, a.top, cx - gx, cy - gy},
            {a.left, cy + gy, cx - gx, a.bottom},
            {cx + gx, a.top, a.right, cy - gy},
            {cx + gx, cy + gy, a.right, a.bottom}};
}

// The cutting lines run through the centre, in the middle of the gaps Quarters leaves.
void CuttingLines(PlainSheet& sheet, Writer& w)
{
    const PixelRect a = sheet.Area();
    const int cx = (a.left + a.right) / 2, cy = (a.top + a.bottom) / 2;
    w.Line(cx, a.top, cx, a.bottom);
    w.Line(a.left, cy, a.right, cy);
}

QString PersonText(const TDane& d) { return d.Nazwa + '\n' + FormAddressLine(d); }

// Kind 1: one quarter of the transfer order.
void OldTransferSection(Writer& w, const Quarter& q, QChar letter, const PaymentPrintData& p, const QString& number)
{
    const QFont title = Writer::Font(FontRole::Title), text = Writer::Font(FontRole::Text),
                caption = Writer::Font(FontRole::Opis);
    const int l = q.l, r = q.r, m = (l + r) / 2;
    int y = q.t;
    const QFont& head = number.isEmpty() ? title : text;
    const int h = w.Text(head, l, y, r, number.isEmpty() ? QString("2") : "nr " + number, DT_SINGLELINE);
    w.RightAligned(head, r, y, QString(letter));
    w.Centred(head, m, y, "Polecenie przelewu");
    y += h;
    w.Line(l, y, r, y);
    // Top of the framed area; the side and middle lines are drawn from here once the final y is
    // known.
    const int y0 = y;
    // Only the left caption advances y; the right one is drawn at the same top, as if both were
    // one line tall.
    y += w.Centred(caption, (l + m) / 2, y, QString::fromUtf8("W ciężar rachunku"));
    w.Centred(caption, (m + r) / 2, y0, "Na dobro rachunku");
    w.Line(l, y, r, y);
    const QString dateText = p.printDate ? FormatDateEx("d/mm/yyyy", p.date) : QString();
    const QString amountText = p.printAmount ? FiguresForKind(p.kind, p.amount) : QString();
    const struct {
        QString leftCaption, rightCaption, left, right;
    } rows[] = {
        {QString::fromUtf8(" nazwa dłużnika:"), "nazwa wierzyciela:", PersonText(p.issuer), PersonText(p.recipient)},
        {" w banku:", "w banku:", p.issuer.Bank, p.recipient.Bank},
        {" nr rachunku:", "nr rachunku:", ConfirmationAccountText(p.issuer.Konto), ConfirmationAccountText(p.recipient.Konto)},
        {" data:", "kwota:", dateText, amountText},
    };
    // Captions split 1.5 mm right of the middle, while the values below split at the middle.
    const int split = m + w.Mm(15);
    for (const auto& row : rows) {
        w.Wrapped(caption, l, y, split, row.leftCaption);
        y += w.Wrapped(caption, split, y, r, row.rightCaption);
        // Each row is as tall as the taller of its two wrapped, centred columns.
        y += std::max(w.Wrapped(text, l, y, m, row.left, true), w.Wrapped(text, m, y, r, row.right, true));
        w.Line(l, y, r, y);
    }
    w.Line(m, y0, m, y);
    y += w.Text(caption, l, y, r, QString::fromUtf8("tytułem"), DT_SINGLELINE);
    y += w.Wrapped(text, l, y, r, p.title, true);
    w.Line(l, y, r, y);
    w.Line(l, y0, l, y);
    w.Line(r, y0, r, y);
    // Below a 1 mm gap, a 20 mm square and circle sit 1 mm to 21 mm down at the right edge.
    y += w.MmY(10);
    w.DottedCircle(QRect(QPoint(r - w.Mm(200), y + w.MmY(10)), QPoint(r, y + w.MmY(210))), true);
    w.Text(caption, l, y, r, QString::fromUtf8("pieczęć i podpisy:"), DT_SINGLELINE);
}

void DrawOldTransfer(PlainSheet& sheet, const PaymentPrintData& p)
{
    Writer w(sheet);
    // The heading number is the slip block's position; with no block, or a position of zero or
    // less, the number stays empty.
    const qint32 position = p.slipBlock.isEmpty() ? 0 : DecodeSlipBlock(p.slipBlock).position;
    const QString number = position > 0 ? QString::number(position) : QString();
    const QList<Quarter> quarters = Quarters(sheet);
    const char letters[] = {'A', 'B', 'C', 'D'};
    // Letters A to D follow the order Quarters returns.
    for (int i = 0; i < 4; ++i)
        OldTransferSection(w, quarters[i], QChar(letters[i]), p, number);
    CuttingLines(sheet, w);
    w.Identification(IdentificationText());
}

// Kind 2: one quarter of the bank deposit slip.
void OldDepositSection(Writer& w, const Quarter& q, const QString& numeral, const QString& name,
                       const PaymentPrintData& p)
{
    const QFont title = Writer::Font(FontRole::Title), text = Writer::Font(FontRole::Text),
                caption = Writer::Font(FontRole::Opis);
    // The frame runs 3 mm in from the quarter's left and 2 mm in from its right; text starts 1 mm
    // inside the frame or the middle line.
    const int a = q.l + w.Mm(30), z = q.r - w.Mm(20), m = (q.l + q.r) / 2;
    const int x1 = a + w.Mm(10), x2 = m + w.Mm(10);
    const int half = w.MmY(5);
    int y = q.t;
    // The numeral ends at the frame's left line, in the 3 mm strip outside it.
    w.RightAligned(title, a, y, numeral);
    w.RightAligned(title, z, y, p.printAmount ? FiguresForKind(p.kind, p.amount) : QString());
    y += w.Text(title, x1, y, z, QString::fromUtf8("Bankowy dowód wpłaty"), DT_SINGLELINE);
    y += w.Text(text, x1, y, z, name, DT_SINGLELINE) + half;
    w.Line(a, q.t, a, y);
    w.Line(z, q.t, z, y);
    w.Line(q.l, y, z, y);
    // Each row starts half a millimetre below the line before it and is closed by its side lines.
    const auto row = [&](const std::function<int(int top)>& body, bool middle, bool fullLine = true) {
        const int top = y;
        y = body(top + half);
        w.Line(a, top, a, y);
        w.Line(z, top, z, y);
        if (middle)
            w.Line(m, top, m, y);
        w.Line(a, y, fullLine ? z : m, y);
    };
    const QString words = p.printAmount ? WordsForKind(p.kind, p.amount) : QString();
    row([&](int t) {
        t += w.Text(caption, x1, t, z, QString::fromUtf8("słownie złotych"), DT_SINGLELINE);
        return t + w.Wrapped(text, x1, t, z, words) + half;
    }, false);
    row([&](int t) {
        int left = t + w.Text(caption, x1, t, m, "Nazwa i adres odbiorcy wpłaty", DT_SINGLELINE);
        left += w.Wrapped(text, x1, left, m, PersonText(p.recipient));
        int right = t + w.Text(caption, x2, t, z, "Na dobro rachunku:", DT_SINGLELINE);
        right += w.Wrapped(text, x2, right, z, ConfirmationAccountText(p.recipient.Konto));
        right += w.Text(caption, x2, right, z, "W banku:", DT_SINGLELINE);
        right += w.Wrapped(text, x2, right, z, p.recipient.Bank);
        // The row ends at the lower of its two columns.
        return std::max(left, right);
    }, true);
    row([&](int t) {
        t += w.Text(caption, x1, t, z, QString::fromUtf8("Tytuł wpłaty:"), DT_SINGLELINE);
        return t + w.Wrapped(text, x1, t, z, p.title) + half;
    }, false);
    // Saved so the stamp circle can be placed from the top of the last row.
    const int lastTop = y;
    row([&](int t) {
        int left = t + w.Text(caption, x1, t, m, QString::fromUtf8("Nazwa i adres wpłacającego:"), DT_SINGLELINE);
        left += w.Wrapped(text, x1, left, m, PersonText(p.issuer));
        w.Text(caption, x2, t, z, "Stempel banku:", DT_SINGLELINE);
        return left;
    }, true, false);
    // A 20 mm dotted circle 3 mm in from the quarter's right edge, in the stamp half.
    w.DottedCircle(QRect(QPoint(q.r - w.Mm(230), lastTop + w.MmY(10)), QPoint(q.r - w.Mm(30), lastTop + w.MmY(210))),
                   false);
}

void DrawOldBankDeposit(PlainSheet& sheet, const PaymentPrintData& p)
{
    Writer w(sheet);
    const QList<Quarter> quarters = Quarters(sheet);
    const struct {
        const char* numeral;
        const char* name;
    } sections[] = {{"I", "Dowód wpłaty"}, {"II", "Pokwitowanie"}, {"III", "Zawiadomienie o księgowaniu"},
                    {"IV", "Odcinek dla banku odbiorcy"}};
    for (int i = 0; i < 4; ++i)
        OldDepositSection(w, quarters[i], sections[i].numeral, QString::fromUtf8(sections[i].name), p);
    CuttingLines(sheet, w);
    w.Identification(IdentificationText());
}

// Kind 4: one strip of the postal deposit; returns the y where it ends.
int PostalStrip(Writer& w, int l, int t, int r, const QString& name, const PaymentPrintData& p)
{
    const QFont title = Writer::Font(FontRole::Title), text = Writer::Font(FontRole::Text),
                caption = Writer::Font(FontRole::Opis);
    int y = t;
    y += w.Text(caption, l, y, r, name, DT_SINGLELINE) + w.MmY(15);
    const QString figures = p.printAmount ? FiguresForKind(p.kind, p.amount) : QString();
    // Without a printed amount a blank "zł" pattern is printed to fill by hand.
    y += w.Wrapped(title, l, y, r, figures.isEmpty() ? QString::fromUtf8("zł _____, __") : figures, true);
    const QString words = p.printAmount ? WordsForKind(p.kind, p.amount) : QString();
    // Without words, a line of 31 dots on its own line is left for writing the amount.
    y += w.Wrapped(caption, l, y, r, "słownie: \n" + (words.isEmpty() ? '\n' + QString(31, '.') : words) + '\n', true);
    y += w.MmY(25);
    w.Line(l, y, r, y);
    y += w.MmY(25);
    y += w.Wrapped(caption, l, y, r, QString::fromUtf8("nazwa wpłacającego:"));
    y += w.Wrapped(text, l, y, r, PersonText(p.issuer), true) + w.MmY(5);
    y += w.Wrapped(caption, l, y, r, QString::fromUtf8("tytułem: ") + p.title, true);
    w.Line(l, y, r, y);
    y += w.MmY(15);
    y += w.Wrapped(caption, l, y, r, "nazwa odbiorcy:");
    y += w.Wrapped(text, l, y, r, PersonText(p.recipient), true);
    y += w.Wrapped(title, l, y, r, ConfirmationAccountText(p.recipient.Konto), true);
    y += w.Wrapped(text, l, y, r, p.recipient.Bank, true);
    w.Line(l, y, r, y);
    y += w.MmY(15);
    const int signature = w.Wrapped(caption, l, y, r, QString::fromUtf8("podpis przyjmującego"));
    // The fee caption shares its top with the signature caption but is right-aligned.
    w.Text(caption, l, y, r, QString::fromUtf8("pobrano opłatę:\n"), DT_RIGHT);
    w.DottedCircle(QRect(QPoint(l, y + w.MmY(10)), QPoint(l + w.Mm(200), y + w.MmY(210))), false);
    return std::max(y + signature, y + w.MmY(210));
}

void DrawOldPostalDeposit(PlainSheet& sheet, const PaymentPrintData& p)
{
    Writer w(sheet);
    const PixelRect a = sheet.Area();
    const char* names[] = {"A: pokwitowanie dla wpłacającego", "odcinek B dla poczty", "odcinek C dla banku",
                           "odcinek D dla posiadacza rachunku"};
    // Strip edges are truncated from multiples of the exact quarter, so neighbouring strips share
    // an edge and rounding does not pile up.
    const double part = (a.right - a.left) / 4.0;
    int end = a.top;
    for (int k = 0; k < 4; ++k) {
        const int l = a.left + int(k * part), r = a.left + int((k + 1) * part);
        // Each strip is inset 2 mm on the left and 4 mm on the right; end keeps the lowest strip
        // bottom so the separators reach it.
        end = std::max(end, PostalStrip(w, l + w.Mm(20), a.top, r - w.Mm(40), QString::fromUtf8(names[k]), p));
    }
    // Three separators between the four strips.
    for (int k = 1; k < 4; ++k) {
        const int x = a.left + int(k * part);
        w.Line(x, a.top, x, end);
    }
    QFont small = Writer::Font(FontRole::Text);
    small.setPointSize(4);
    // A 4-point footer 2.5 mm below the lowest strip.
    w.Text(small, a.left, end + w.MmY(25), a.right,
           ApplicationTitle() + QString::fromUtf8(" — druk zatwierdzony do obrotu pocztowego pismem BPP CZPP ") +
               "(BUF/DB/471/97) z 13.05.97",
           DT_SINGLELINE);
}
}  // namespace

bool PrintOldTransfer(const PaymentPrintData& payment)
{
    // The job is named by the form type and the payment title.
    return PrintPlainSheet("PRZELEW " + payment.title, true, [&](PlainSheet& s) { DrawOldTransfer(s, payment); });
}

bool PrintOldBankDeposit(const PaymentPrintData& payment)
{
    return PrintPlainSheet("BDW " + payment.title, true, [&](PlainSheet& s) { DrawOldBankDeposit(s, payment); });
}

bool PrintOldPostalDeposit(const PaymentPrintData& payment)
{
    return PrintPlainSheet(QString::fromUtf8("WPŁATA ") + payment.title, true,
                           [&](PlainSheet& s) { DrawOldPostalDeposit(s, payment); });
}
