#include "forms/BankForms.h"

#include "forms/BoxField.h"
#include "forms/FormCanvas.h"
#include "forms/FormTexts.h"
#include "forms/PaymentPrintData.h"
#include "payments/PaymentAmount.h"
#include "printing/MarkupPrinter.h"
#include "printing/PageGeometry.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"
#include "text/DateText.h"

#include <QPainter>

namespace {
constexpr int kRowHeight = FormCanvas::kRowHeight;  // every box row is 5.5 mm tall

const QList<PreprintedForm>& Forms()
{
    using L = SectionLayout;
    static const QList<PreprintedForm> forms{
        {26, "Przelew pionowy", false,
         {{L::Full, 610, 860, 0, "PrzesunieciePN.PG", true},
          {L::Full, 610, 1920, 0, "PrzesunieciePN.PD", true},
          {L::Confirmation, 100, 860, 550, "PrzesunieciePN.LG", false},
          {L::Confirmation, 100, 1910, 550, "PrzesunieciePN.LD", false}}},
        {27, "Przelew", true,
         {{L::Full, 30, 0, 0, "Przesuniecie.LG", false},
          {L::Full, 30, 1040, 0, "Przesuniecie.LD", true},
          {L::Full, 1520, 0, 0, "Przesuniecie.PG", false},
          {L::Full, 1520, 1040, 0, "Przesuniecie.PD", true}}},
        {28, "Przelew na składance", false, {{L::Full, 50, 0, 0, "PrzesuniecieSkladanka", false}}},
    };
    return forms;
}

class FormPainter {
public:
    FormPainter(QPainter& painter, const PaymentPrintData& payment, const PrintSettings& options, bool landscape)
        : c_(painter, options, landscape), p_(painter), pay_(payment), o_(options), g_(CurrentGeometry())
    {
        fill_ = c_.Fill();
    }

    void Section(const FormSection& s, const QString& extraText)
    {
        const QPoint offset = SectionOffset(s.offsetStem);
        c_.SetOrigin(s.left + offset.x(), s.top + offset.y());
        ox_ = c_.OriginX();
        oy_ = c_.OriginY();
        if (s.layout == SectionLayout::Full)
            FullSection(s.cornerMarks);
        else
            Confirmation(s.right + offset.x());
        if (s.layout == SectionLayout::Confirmation && s.offsetStem == "PrzesunieciePN.LG" && !extraText.isEmpty())
            ExtraText(extraText, offset);
    }

private:
    int Px(int tenths) const { return c_.Px(tenths); }
    int Py(int tenths) const { return c_.Py(tenths); }
    int RowTop(int tenths) const { return c_.RowTop(tenths); }
    int RowLeft(int tenths) const { return c_.RowLeft(tenths); }
    void Row(int x1, int x2, int y, int boxes, const QString& text, bool ordinary = true, const QString& mask = {})
    {
        c_.Row(x1, x2, y, boxes, text, ordinary, mask);
    }

    void AccountRow(int y, const QString& account)
    {
        const FormAccount a = LayoutFormAccount(account, o_);
        if (a.oldSplit) {
            Row(70, 170, y, 2, a.checkDigits, false);
            Row(170, 570, y, 8, a.sortCode, false);
            Row(570, 1430, y, 17, a.accountPart);
        } else if (a.olderForm) {
            Row(170, 1430, y, 27, a.text);
        } else {
            Row(70, 1430, y, 27, a.text);
        }
    }

    void FullSection(bool marks)
    {
        const TitleLines title = SplitFormTitle(pay_.title);
        Row(70, 1430, 40, 50, pay_.recipient.Nazwa.left(50));
        Row(70, 1430, 125, 50, FormAddressLine(pay_.recipient).left(50));
        AccountRow(210, pay_.recipient.Konto);
        Row(470, 570, 295, 2, o_.printX ? (pay_.cash ? " X" : "X ") : "  ", false, "__");
        if (pay_.printAmount)
            Row(820, 1430, 295, 12, AmountFigures(pay_.amount));
        if (!pay_.cash)
            AccountRow(380, pay_.issuer.Konto);
        else if (pay_.printAmount)
            Row(70, 1430, 380, 27, DepositWords(pay_.amount, o_.amountWordsNoGrosze));
        Row(70, 1430, 465, 50, pay_.issuer.Nazwa.left(50));
        Row(70, 1430, 550, 50, FormAddressLine(pay_.issuer).left(50));
        Row(70, 1430, 635, 50, title.first);
        Row(70, 1430, 720, 50, title.second);
        if (pay_.printDate)
            c_.TextAt(RowLeft(ox_ + 112), RowTop(oy_ + 840), ShortDate(pay_.date));
        if (marks && o_.printMarks)
            c_.CornerMarks();
    }

    void Wrapped(int right, int y1, int y2, const QString& text)
    {
        const QRect box(QPoint(RowLeft(ox_), RowTop(oy_ + y1)), QPoint(Px(right) - 1, RowTop(oy_ + y2) - 1));
        p_.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    }

    void Confirmation(int right)
    {
        QFont small = fill_.font;
        small.setPointSize(8);
        p_.setFont(small);
        p_.setPen(fill_.color);
        const FormAccount a = LayoutFormAccount(pay_.recipient.Konto, o_);
        const QString head = a.olderForm ? a.sortCode : a.checkDigits + ' ' + a.sortCode;
        Wrapped(right, 40, 40 + kRowHeight, head.trimmed());
        Wrapped(right, 125, 125 + kRowHeight, a.olderForm ? a.accountPart : a.accountPart);
        Wrapped(right, 210, 380, pay_.recipient.Nazwa + ' ' + FormAddressLine(pay_.recipient));
        if (pay_.printAmount)
            Wrapped(right, 380, 465, AmountFigures(pay_.amount));
        if (!pay_.cash)
            Wrapped(right, 456, 550, ConfirmationAccountText(pay_.issuer.Konto));
        else if (pay_.printAmount)
            Wrapped(right, 456, 550, DepositWords(pay_.amount, o_.amountWordsNoGrosze));
        Wrapped(right, 550, 720,
                pay_.issuer.Nazwa + ' ' + FormAddressLine(pay_.issuer) + '\n' + QChar(0x2013) + ' ' + pay_.title);
    }

    void ExtraText(const QString& markup, const QPoint& offset)
    {
        const int paperRight = int(double(g_.paperWidth) * 254.0 / g_.dpiX + 0.5);
        const PixelRect rect{Px(100 + offset.x()), Py(100 + offset.y()), Px(paperRight - 150 + offset.x()),
                             Py(640 + offset.y())};
        DrawMarkupBlock(markup, rect, nullptr, 0, 0);
    }

    FormCanvas c_;
    QPainter& p_;
    const PaymentPrintData& pay_;
    const PrintSettings& o_;
    const PageGeometry& g_;
    RoleFont fill_;
    int ox_ = 0, oy_ = 0;
};
}  // namespace

const PreprintedForm* PreprintedFormOfKind(int kind)
{
    for (const PreprintedForm& f : Forms())
        if (f.kind == kind)
            return &f;
    return nullptr;
}

QPoint SectionOffset(const QString& stem)
{
    if (stem == "PrzesuniecieSkladanka") {
        const PrintSettings& s = CurrentPrintSettings();
        return {s.continuousOffsetX, s.continuousOffsetY};
    }
    return CornerOffset(stem);
}

bool PrintPreprintedForm(const PaymentPrintData& payment)
{
    const PreprintedForm* form = PreprintedFormOfKind(payment.kind);
    if (!form)
        return false;
    return PrintFormDocument(form->titlePrefix + ' ' + payment.title, [&](QPainter& painter) {
        FormPainter fp(painter, payment, CurrentPrintSettings(), form->landscape);
        for (const FormSection& s : form->sections)
            fp.Section(s, payment.extraText);
    });
}
