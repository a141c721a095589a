#include "forms/SimplifiedTransfer.h"

#include "forms/BoxField.h"
#include "forms/FormColours.h"
#include "forms/FormTexts.h"
#include "forms/PaymentPrintData.h"
#include "forms/PlainSheet.h"
#include "payments/PaymentAmount.h"
#include "persons/AccountNumber.h"
#include "persons/ShortenText.h"
#include "platform/Messages.h"
#include "printing/PrintSettings.h"
#include "text/DateText.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
constexpr TzunOpcjePolaNaWplacie kBoxes = opwKratkiMiedzyLiterami | opwLinieDolne | opwLinieGorne;
constexpr int kRowHeight = 55;

class SectionPainter {
public:
    SectionPainter(PlainSheet& sheet, const PaymentPrintData& p)
        : s_(sheet), p_(sheet.Painter()), pay_(p), o_(CurrentPrintSettings()), lines_(FormLinesColour()),
          background_(FormBackgroundColour()), fill_(RoleFontOf(FontRole::CzerwoneDruki)),
          caption_(RoleFontOf(FontRole::CzerwoneDrukiOpis))
    {
    }

    // The section in the quarter l, t, r (device pixels from the paper's corner).
    void Draw(const QString& name, int l, int t, int r)
    {
        const int width = s_.X(SimplifiedLayout::kFieldWidth);
        l_ = l;
        f_ = l + std::max(0, (r - l - width) / 2);
        r_ = f_ + width;
        t_ = t;
        p_.setPen(QPen(lines_, 1));
        p_.setBrush(background_);
        p_.drawRect(QRect(QPoint(f_ - s_.X(10), T(30)), QPoint(r_ + s_.X(10), T(850))));
        p_.drawLine(l, T(30), r, T(30));
        p_.drawLine(l, T(850), r, T(850));
        Rows();
        Stamps();
        Captions(name);
    }

private:
    int T(int tenths) const { return t_ + s_.Y(tenths); }
    int F(int tenths) const { return f_ + s_.X(tenths); }

    // A row of boxes from x1 to x2 with its caption just above the row's top y.
    void Boxes(int x1, int x2, int y, const QString& caption, int count, const QString& mask, const QString& text,
               bool ordinary = false)
    {
        if (!caption.isEmpty()) {
            p_.setFont(caption_.font);
            p_.setPen(lines_);
            const QFontMetricsF m(caption_.font, p_.device());
            p_.drawText(QPointF(x1, y - m.descent()), caption);
        }
        p_.setPen(fill_.color);
        const QRect rect(x1, y, x2 - x1, s_.Y(kRowHeight));
        DrawBoxField(p_, rect, &fill_.font, ordinary, false, kBoxes, mask, text, lines_, Qt::white, count, 1.0,
                     double(rect.width()) / count, o_.redCapitals);
    }

    void Account(int y, const QString& account, const char* bankCaption, const char* accountCaption,
                 const QString& bankMask)
    {
        const FormAccount a = LayoutFormAccount(account, o_);
        Boxes(f_, F(100), y, "L.k.", 2, "_J/", a.checkDigits);
        Boxes(F(100), F(500), y, QString::fromUtf8(bankCaption), 8, bankMask, a.sortCode);
        Boxes(F(500), r_, y, QString::fromUtf8(accountCaption), 17, {}, a.accountPart, a.accountPart.size() > 17);
    }

    void Rows()
    {
        const int g = 50, step = SimplifiedLayout::kRowStep;
        const TitleLines title = SplitFormTitle(pay_.title);
        Boxes(f_, r_, T(g), "Nazwa odbiorcy:", 27, {}, ShortenText(pay_.recipient.Nazwa, 50), true);
        Boxes(f_, r_, T(g + step), "Adres odbiorcy:", 27, {}, ShortenText(FormAddressLine(pay_.recipient), 50), true);
        Account(T(g + 2 * step), pay_.recipient.Konto, "Nr banku odbiorcy:", "Nr konta odbiorcy:", "_______J");
        const int amountRow = T(g + 3 * step);
        Boxes(F(400), F(450), amountRow, "W", 1, "U", {});
        Boxes(F(450), F(500), amountRow, "P", 1, "U", {});
        Boxes(F(550), F(700), amountRow, "Waluta", 3, {}, "PLN");
        Boxes(F(750), r_, amountRow, "Kwota", 12, {}, pay_.printAmount ? AmountFigures(pay_.amount) : QString());
        const int payerRow = T(g + 4 * step);
        if (!pay_.cash)
            Account(payerRow, pay_.issuer.Konto, "Nr banku zleceniodawcy:", "Nr konta zleceniodawcy:", "L______J");
        else if (pay_.printAmount)
            Boxes(f_, r_, payerRow, QString::fromUtf8("kwota słownie"), 27, {},
                  DepositWords(pay_.amount, o_.amountWordsNoGrosze), true);
        Boxes(f_, r_, T(g + 5 * step), "nazwa zleceniodawcy", 27, {}, ShortenText(pay_.issuer.Nazwa, 50), true);
        Boxes(f_, r_, T(g + 6 * step), "adres zleceniodawcy", 27, {}, ShortenText(FormAddressLine(pay_.issuer), 50),
              true);
        Boxes(f_, r_, T(g + 7 * step), QString::fromUtf8("tytułem"), 27, {}, title.first, true);
        Boxes(f_, r_, T(g + 650), {}, 27, {}, title.second, true);
    }

    void Stamps()
    {
        const int l = f_;
        p_.setPen(QPen(lines_, 1));
        p_.setBrush(Qt::white);
        const QRect stamp(QPoint(l_ + s_.X(1050), T(750)), QPoint(l_ + s_.X(1250), T(950)));
        p_.drawRect(stamp);
        p_.setPen(QPen(lines_, 1, Qt::DotLine));
        p_.setBrush(Qt::NoBrush);
        p_.drawEllipse(stamp.adjusted(s_.X(10), s_.Y(10), -s_.X(10), -s_.Y(10)));
        p_.setPen(QPen(lines_, 1));
        p_.setBrush(Qt::white);
        p_.drawRect(QRect(QPoint(l, T(750)), QPoint(l_ + s_.X(900), T(950))));
        p_.setFont(caption_.font);
        p_.setPen(lines_);
        p_.drawText(QRect(l + s_.X(10), T(810), s_.X(880), s_.Y(40)), Qt::AlignLeft | Qt::TextSingleLine | Qt::TextDontClip,
                    QString::fromUtf8("pieczęć, data i podpis zleceniodawcy"));
        if (pay_.printDate) {
            p_.setFont(fill_.font);
            p_.setPen(fill_.color);
            p_.drawText(QRect(l + s_.X(10), T(900), s_.X(880), s_.Y(50)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                        ShortDate(pay_.date));
        }
    }

    void Rotated(int x, int bottom, const QString& text)
    {
        p_.save();
        p_.setFont(caption_.font);
        p_.setPen(lines_);
        const QFontMetricsF m(caption_.font, p_.device());
        p_.translate(x, bottom);
        p_.rotate(-90);
        p_.drawText(QPointF(0, m.ascent()), text);
        p_.restore();
    }

    void Captions(const QString& name)
    {
        Rotated(f_ - s_.X(40), T(700),
                MakerWebSite() + "   " + QString::fromUtf8(pay_.cash ? "Wpłata gotówkowa" : "Polecenie przelewu"));
        Rotated(r_ + s_.X(10), T(700), name);
    }

    PlainSheet& s_;
    QPainter& p_;
    const PaymentPrintData& pay_;
    const PrintSettings& o_;
    QColor lines_, background_;
    RoleFont fill_, caption_;
    int l_ = 0, f_ = 0, r_ = 0, t_ = 0;
};

void DrawSimplified(PlainSheet& sheet, const PaymentPrintData& p)
{
    const PixelRect a = sheet.Area();
    const int cx = (a.left + a.right) / 2, cy = (a.top + a.bottom) / 2;
    const bool elixir = CurrentPrintSettings().elixir;
    struct Quarter {
        const char* name;
        int l, t, r;
    };
    QList<Quarter> quarters{{"Odcinek dla banku zleceniodawcy", a.left, a.top, cx}};
    if (elixir)
        quarters << Quarter{"Odcinek dla zleceniodawcy", a.left, cy, cx};
    else
        quarters << Quarter{"Odcinek dla banku odbiorcy", a.left, cy, cx}
                 << Quarter{"Odcinek dla odbiorcy", cx, a.top, a.right}
                 << Quarter{"Odcinek dla zleceniodawcy", cx, cy, a.right};
    QPainter& painter = sheet.Painter();
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawLine(cx, sheet.Sheet().top, cx, sheet.Sheet().bottom);
    if (elixir)
        painter.drawLine(sheet.Sheet().left, cy, sheet.Sheet().right, cy);
    SectionPainter section(sheet, p);
    for (const Quarter& q : quarters) {
        section.Draw(QString::fromUtf8(q.name), q.l, q.t, q.r);
    }
}
}  // namespace

bool PrintSimplifiedTransfer(const PaymentPrintData& payment)
{
    return PrintPlainSheet("Przelew " + payment.title, true, [&](PlainSheet& sheet) { DrawSimplified(sheet, payment); });
}
