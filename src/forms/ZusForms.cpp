#include "forms/ZusForms.h"

#include "forms/BankForms.h"
#include "printing/PaperTransform.h"
#include "forms/BoxField.h"
#include "forms/FormCanvas.h"
#include "forms/FormColours.h"
#include "forms/ZusGraphicalForm.h"
#include "payments/ZusPaymentBlock.h"
#include "persons/AccountNumber.h"
#include "persons/NumberChecks.h"
#include "persons/TDane.h"
#include "printing/PageGeometry.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"
#include "text/DateText.h"

#include <QPainter>
#include <QTransform>

namespace {
constexpr int kPreprintedRow = 55;  // the rows of the pre-printed form are 5.5 mm tall
constexpr int kDrawnRow = 56;       // the fields of the drawn forms 5.6 mm

// The drawn forms' box fields: every option of the graphical ZUS form, with its exceptions.
constexpr TzunOpcjePolaNaWplacie kBoxed = opwBialyPrzecinek | opwKwadraciki | opwSkrajneKrawedzie |
                                          opwKratkiMiedzyLiterami | opwLinieDolne | opwLinieGorne;
constexpr TzunOpcjePolaNaWplacie kLetterBox = opwBialyPrzecinek | opwLinieDolne | opwLinieGorne;
constexpr TzunOpcjePolaNaWplacie kNoTicks = kBoxed & ~(opwKwadraciki | opwSkrajneKrawedzie);
constexpr TzunOpcjePolaNaWplacie kNoShortTicks = kBoxed & ~opwKwadraciki;

QString PayerDisplayName(const TDane& d)
{
    for (const QString& s : {d.Nazwa, d.ImieNazwisko, d.Firma})
        if (!s.trimmed().isEmpty())
            return s;
    return {};
}

// One section of a ZUS form on the sheet, positions in tenths of a millimetre from its corner.
class ZusSheet {
public:
    ZusSheet(QPainter& painter, const ZusPaymentBlock& block, const TDane& payer, bool cash, const QString& dateText)
        : p_(painter), b_(block), payer_(payer), cash_(cash), date_(dateText), o_(CurrentPrintSettings()),
          g_(CurrentGeometry())
    {
        p_.setWorldTransform(PaperTransform(g_, false));
        fill_ = RoleFontOf(FontRole::CzerwoneDruki);
        caption_ = RoleFontOf(FontRole::CzerwoneDrukiOpis);
        background_ = FormBackgroundColour();
        lines_ = FormLinesColour();
    }
    ~ZusSheet() { p_.setWorldTransform(QTransform()); }

    void At(int left, int top) { ox_ = left, oy_ = top; }

    // The pre-printed form: only the characters, at the form's rows.
    void PreprintedSection(int account)
    {
        const int i = account - 51;
        Row(930, 1030, 200, 2, QString::number(account));
        Row(480, 580, 290, 2, cash_ ? " X" : "X ", false, "__");
        Row(830, 1430, 290, 12, b_.amounts[size_t(i)]);
        if (!cash_) {
            const TBankSkladnikiNumeruKonta a = SplitAccountNumber(payer_.Konto);
            Row(80, 180, 370, 2, a.KontrolneCyfry);
            Row(180, 580, 370, 8, a.NumerBanku);
            Row(580, 1430, 370, 17, a.Konto, true);
        } else {
            Row(80, 180, 370, 2, "  ");
            Row(180, 1430, 370, 25, b_.words[size_t(i)], true);
        }
        const QString name = UpperCaseForBoxes(payer_.Nazwa);
        Row(80, 1430, 450, 54, name.left(54), true);
        Row(80, 1430, 530, 54, name.mid(54, 54), true);
        Row(80, 580, 620, 10, ZusNipForForm(payer_));
        Row(630, 680, 620, 1, QString(b_.idType).trimmed());
        Row(730, 1430, 620, 14, ZusIdentifierForForm(b_.idType, b_.identifier));
        Row(80, 130, 710, 1, QString(b_.paymentType).trimmed());
        Row(230, 530, 710, 6, b_.period);
        Row(580, 680, 710, 2, b_.declaration);
        QString text = date_;
        if (cash_)
            text += '\n' + QString::fromUtf8("%1 • %2, %3 %4")
                               .arg(PayerDisplayName(payer_), payer_.Adres, payer_.Kod, payer_.Miasto);
        p_.setFont(fill_.font);
        p_.setPen(fill_.color);
        p_.drawText(QRect(QPoint(X(100), Y(800)), QPoint(X(750), Y(1040))), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                    text);
    }

    // The drawn forms: the section's frame, background, captions and box fields. The older form
    // (kind 9) is narrower: its fields stand 7 mm further left and its captions are upper case.
    void DrawnSection(int kind, int account, int width, int height, const QString& sectionName)
    {
        const bool older = kind == 9;
        const int dx = older ? -70 : 0;
        const int i = account - 51;
        p_.setPen(QPen(lines_, 2));
        p_.setBrush(Qt::white);
        p_.drawRect(QRect(QPoint(X(0), Y(0)), QPoint(X(width), Y(height))));
        p_.setPen(Qt::NoPen);
        p_.fillRect(Box(220 + dx, 20, 1570 + dx, 870), background_);
        for (const QRect& r : {Box(220 + dx, 790, 900 + dx, 1040), Box(1060 + dx, 800, 1300 + dx, 1030),
                               Box(1460 + dx, 800, 1560 + dx, 860)})
            p_.fillRect(r, Qt::white);
        p_.setPen(QPen(lines_, 1));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(Box(1060 + dx, 800, 1300 + dx, 1030));
        p_.drawEllipse(Box(1110 + dx, 850, 1250 + dx, 980));
        p_.drawRect(Box(220 + dx, 790, 900 + dx, 1040));

        const auto cap = [older](const char* text) {
            const QString t = QString::fromUtf8(text);
            return older ? t.toUpper() : t;
        };
        Rotated(20, 690, 6, cap("Pismo maszynowe: normalna czcionka"));
        Rotated(50, 690, 6, cap("Pismo odręczne: duże drukowane litery, każda w osobnej kratce"));
        Rotated(80, 690, 6, cap("wypełniać długopisem mocno dociskając"));
        Rotated(160, 690, 8, cap(cash_ ? "Wpłata gotówkowa" : "Polecenie przelewu"));
        QFont heading = older ? caption_.font : RoleFontOf(FontRole::Title).font;
        heading.setBold(true);
        if (older) {  // the narrower older form names its section above the fields
            Caption(1111 + dx, 180, sectionName, heading);
        } else {
            Rotated(width - 40, 690, 8, sectionName);
        }
        Caption(400 + dx, 60, cap("Zakład Ubezpieczeń Społecznych"), heading);
        Caption(400 + dx, 110, cap("Należności z tytułu składek"));
        Caption(222 + dx, 175, cap("L.k."));
        Caption(328 + dx, 175, cap("Nr rachunku ZUS:"));
        Caption(773 + dx, 265, cap("Waluta:"));
        Caption(974 + dx, 265, cap("Kwota"));
        Caption(233 + dx, 344, cap("L.k."));
        Caption(328 + dx, 344, cap("Nr rachunku zleceniodawcy (przelew) / kwota słownie (wpłata)"));
        Caption(233 + dx, 434, cap("Nazwa skrócona płatnika lub nazwisko i imię płatnika"));
        Caption(233 + dx, 513, cap("Nazwa skrócona płatnika lub nazwisko i imię płatnika cd."));
        Caption(233 + dx, 598, cap("NIP płatnika"));
        Caption(730 + dx, 598, cap("Typ id. uzup."));
        Caption(889 + dx, 598, cap("Identyfikator uzupełniający płatnika"));
        Caption(233 + dx, 683, cap("Typ wpłaty"));
        Caption(370 + dx, 683, cap("Deklaracja:"));
        Caption(730 + dx, 677, cap("Nr dekl."));
        Caption(1111 + dx, 63, cap("Ubezpieczenie społeczne - 51"));
        Caption(1111 + dx, 93, cap("Ubezpieczenie zdrowotne - 52"));
        Caption(1111 + dx, 123, cap("FP i FGŚP - 53"));
        Caption(1061 + dx, 780, cap("Opłata:"));

        const QString zusAccount = ZusAccountText(kind, account);  // the older text is longer than its boxes
        Field(220 + dx, 201, 950, 19, "LJL______JL", kBoxed, zusAccount, zusAccount.size() > 19);
        Field(610 + dx, 290, 103, 2, "__", kNoShortTicks, cash_ ? QString::fromUtf8("W×") : QString::fromUtf8("×P"));
        Field(770 + dx, 290, 150, 3, {}, kBoxed, "PLN");
        Field(968 + dx, 291, 600, 12, {}, kBoxed, b_.amounts[size_t(i)]);
        if (!cash_) {
            const TBankSkladnikiNumeruKonta a = SplitAccountNumber(payer_.Konto);
            Field(220 + dx, 370, 100, 2, {}, kBoxed, a.KontrolneCyfry);
            Field(315 + dx, 370, 405, 8, "L______J", kBoxed, a.NumerBanku);
            Field(717 + dx, 370, 852, 17, "L", kBoxed, a.Konto, a.Konto.size() > 17);
        } else {
            Field(220 + dx, 370, 100, 2, {}, kBoxed, "  ");
            Field(320 + dx, 370, 1249, 25, {}, kBoxed, b_.words[size_t(i)], b_.words[size_t(i)].size() > 25);
        }
        Field(220 + dx, 460, 1350, 27, {}, kBoxed, UpperCaseForBoxes(payer_.Nazwa), true);
        Field(220 + dx, 540, 1350, 27, {}, kBoxed, {}, true);
        Field(220 + dx, 624, 505, 10, {}, kBoxed, ZusNipForForm(payer_));
        Field(767 + dx, 624, 56, 1, "U", kLetterBox, QString(b_.idType).trimmed());
        Field(868 + dx, 624, 700, 14, {}, kBoxed, ZusIdentifierForForm(b_.idType, b_.identifier));
        Field(220 + dx, 709, 50, 1, "U", kLetterBox, QString(b_.paymentType).trimmed());
        Field(373 + dx, 709, 302, 6, "RRRRMM", kBoxed, b_.period);
        Field(720 + dx, 709, 101, 2, "LJ", kNoTicks, b_.declaration);

        QFont small = caption_.font;
        p_.setFont(small);
        p_.setPen(lines_);
        const QRect stamp(QPoint(X(250 + dx), Y(cash_ ? 1000 : 970)), QPoint(X(850 + dx), Y(1040)));
        p_.drawText(stamp, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                    cap(cash_ ? "Nazwisko, imię i adres wpłacającego:" : "Pieczęć i podpis zleceniodawcy"));
        QString text = date_;
        if (cash_ && older)  // the older form writes the date and the payer on one line
            text = QString::fromUtf8("%1, %2 • %3, %4 %5")
                       .arg(date_, PayerDisplayName(payer_), payer_.Adres, payer_.Kod, payer_.Miasto);
        else if (cash_)
            text += '\n' + QString::fromUtf8("%1 • %2, %3 %4")
                               .arg(PayerDisplayName(payer_), payer_.Adres, payer_.Kod, payer_.Miasto);
        p_.setFont(fill_.font);
        p_.setPen(fill_.color);
        p_.drawText(QRect(QPoint(X(250 + dx), Y(800)), QPoint(X(850 + dx), Y(height - 60))),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        QFont footer = caption_.font;
        footer.setPointSizeF(std::max(5.0, caption_.font.pointSizeF() - 1));
        p_.setFont(footer);
        p_.setPen(lines_);
        p_.drawText(QRect(QPoint(X(0), Y(height - 40)), QPoint(X(width), Y(height))), Qt::AlignHCenter | Qt::AlignBottom,
                    QString::fromUtf8("wydrukowano programem Vendrola"));
    }

private:
    int X(int tenths) const { return g_.TenthsToPixelsX(ox_ + tenths); }
    int Y(int tenths) const { return g_.TenthsToPixelsY(oy_ + tenths); }
    QRect Box(int x1, int y1, int x2, int y2) const { return QRect(QPoint(X(x1), Y(y1)), QPoint(X(x2), Y(y2))); }

    // A pre-printed row: the characters box by box (or running), no lines of its own.
    void Row(int x1, int x2, int y, int boxes, const QString& text, bool running = false, const QString& mask = {})
    {
        const int left = X(x1), right = X(x2);
        p_.setPen(fill_.color);
        DrawBoxField(p_, QRect(left, Y(y), right - left, g_.TenthsToPixelsY(kPreprintedRow)), &fill_.font, running,
                     true, 0, mask, text, caption_.color, Qt::white, boxes, 1.0, double(right - left) / boxes,
                     o_.redCapitals);
    }

    // A drawn field: white boxes with the form's lines.
    void Field(int x, int y, int width, int boxes, const QString& mask, TzunOpcjePolaNaWplacie options,
               const QString& text, bool running = false)
    {
        const int left = X(x), right = X(x + width);
        p_.setPen(fill_.color);
        DrawBoxField(p_, QRect(left, Y(y), right - left, g_.TenthsToPixelsY(kDrawnRow)), &fill_.font, running, false,
                     options, mask, text, lines_, Qt::white, boxes, 1.0, double(right - left) / boxes, o_.redCapitals);
    }

    void Caption(int x, int y, const QString& text, const QFont& font)
    {
        p_.setFont(font);
        p_.setPen(lines_);
        p_.drawText(QPoint(X(x), Y(y)), text);
    }
    void Caption(int x, int y, const QString& text) { Caption(x, y, text, caption_.font); }

    // Upwards along the left edge, the text's start at (x, y).
    void Rotated(int x, int y, int points, const QString& text)
    {
        QFont f = caption_.font;
        f.setPointSize(points);
        p_.save();
        p_.setFont(f);
        p_.setPen(lines_);
        p_.translate(X(x), Y(y));
        p_.rotate(-90);
        p_.drawText(QPoint(0, 0), text);
        p_.restore();
    }

    QPainter& p_;
    const ZusPaymentBlock& b_;
    const TDane& payer_;
    bool cash_;
    QString date_;
    const PrintSettings& o_;
    const PageGeometry& g_;
    RoleFont fill_, caption_;
    QColor background_, lines_;
    int ox_ = 0, oy_ = 0;
};

// The accounts the block pays, in order.
QList<int> PaidAccounts(const ZusPaymentBlock& block)
{
    QList<int> accounts;
    for (int i = 0; i < 3; ++i)
        if (block.HasAmount(i))
            accounts << kZusAccounts[i];
    return accounts;
}

void DrawKind(ZusSheet& sheet, int kind, int account)
{
    if (kind == 25) {
        const QPoint upper = CornerOffset("PrzesuniecieZUS.PG"), lower = CornerOffset("PrzesuniecieZUS.PD");
        sheet.At(610 + upper.x(), 850 + upper.y());
        sheet.PreprintedSection(account);
        sheet.At(610 + lower.x(), 1900 + lower.y());
        sheet.PreprintedSection(account);
    } else if (kind == 13) {
        sheet.At(0, 0);
        sheet.DrawnSection(kind, account, 1630, 1060, "Odcinek A dla banku");
        sheet.At(0, 1060);
        sheet.DrawnSection(kind, account, 1630, 1060, QString::fromUtf8("Odcinek B dla wpłacającego"));
    } else {
        sheet.At(0, 0);
        sheet.DrawnSection(kind, account, 1500, 1050, "ODCINEK A DLA BANKU");
        sheet.At(0, 1150);
        sheet.DrawnSection(kind, account, 1500, 1050, QString::fromUtf8("ODCINEK B DLA WPŁACAJĄCEGO"));
    }
}
}  // namespace

bool CanPrintZusKind(int kind) { return kind == 25 || kind == 13 || kind == 9 || kind == 3; }

QString ZusIdentifierForForm(QChar type, const QString& identifier)
{
    if (type == '1' || type == '2') {
        QString kept;
        for (const QChar c : identifier)
            if (c.isLetterOrNumber())
                kept += c.toUpper();
        return kept;
    }
    return DigitsOf(identifier);
}

QString ZusNipForForm(const TDane& payer) { return DigitsOf(payer.NIP); }

QString ZusAccountText(int kind, int account)
{
    if (kind == 9)
        return "1010102326 - 139 - " + QString::number(account);
    if (kind == 3)
        return QString::fromUtf8("  1010102326—139—") + QString::number(account);
    return "  1010102326-139-" + QString::number(account);
}

bool PrintZusPayment(int kind, const TDane& payer, const ZusPaymentBlock& block, bool printDate, double date, bool cash)
{
    if (!CanPrintZusKind(kind))
        return false;
    const QList<int> accounts = PaidAccounts(block);
    if (accounts.isEmpty())
        return false;  // a form with nothing to pay is not a printed payment
    if (kind == 3)
        return PrintBandReport(ZusGraphicalReport(payer, block, cash, printDate ? ShortDate(date) : QString()));
    const JobPaperScope portrait(JobPaper{-1, false, -1});
    const QString title = (kind == 25 ? "Formularz ZUS " : "Wpłata ZUS ") + payer.id;
    return PrintFormDocument(title, int(accounts.size()), [&](QPainter& painter, int page) {
        ZusSheet sheet(painter, block, payer, cash, printDate ? ShortDate(date) : QString());
        DrawKind(sheet, kind, accounts[page]);
    });
}
