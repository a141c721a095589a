#include "forms/FormsOrder.h"

#include "platform/Messages.h"
#include "text/MoneyText.h"

#include <QDesktopServices>
#include <QUrl>
#include <QUrlQuery>

namespace {
// The maker's price list of printed forms, net złote per lot (the lots of FormQuantityChoices).
constexpr int kLots = 4;
constexpr int kPrices[][kLots] = {
    {39, 69, 149, 269},  // ze skróconym potwierdzeniem
    {35, 62, 135, 245},  // ogólny
    {35, 62, 135, 245},  // podatkowy
    {39, 69, 149, 269},  // podatkowy skrócony
    {39, 69, 149, 269},  // ZUS
};

FormsOrderSender& Sender()
{
    static FormsOrderSender sender;
    return sender;
}

QString OrderDeskAddress()
{
    QString host = QUrl(MakerWebSite()).host();
    if (host.startsWith("www."))
        host.remove(0, 4);
    return "zamowienia@" + host;
}
}  // namespace

const QList<OrderedFormKind>& OrderedFormKinds()
{
    static const QList<OrderedFormKind> kinds{
        {QString::fromUtf8("Przelew ogólny ze skróconym potwierdzeniem"),
         QString::fromUtf8("dwa pełne odcinki i dwa skrócone potwierdzenia; zalecany, jedyny z miejscem u góry na "
                           "fakturę lub rachunek"),
         QString::fromUtf8("przelew skrócony: ")},
        {QString::fromUtf8("Przelew ogólny"), QString::fromUtf8("cztery pełne odcinki, w poziomie"),
         QString::fromUtf8("przelew ogólny: ")},
        {QString::fromUtf8("Przelew podatkowy"), QString::fromUtf8("cztery pełne odcinki"),
         QString::fromUtf8("przelew podatkowy: ")},
        {QString::fromUtf8("Przelew podatkowy skrócony"), QString::fromUtf8("dwa pełne odcinki, w pionie, Elixir"),
         QString::fromUtf8("przelew podatkowy skrócony: ")},
        {QString::fromUtf8("Przelew ZUS"), QString::fromUtf8("dwa odcinki, w pionie"),
         QString::fromUtf8("przelew ZUS: ")},
    };
    return kinds;
}

QStringList FormQuantityChoices()
{
    return {"-", "100 szt.", "200 szt.", "500 szt.", "1000 szt.", QString::fromUtf8("więcej? zadzwoń!")};
}

Money FormOrderPrice(int kind, int quantity)
{
    if (kind < 0 || kind >= int(std::size(kPrices)) || quantity < 1 || quantity > kLots)
        return Money();
    return Money::FromGrosze(qint64(kPrices[kind][quantity - 1]) * 100);
}

Money FormsOrderTotal(const FormsOrderChoice& choice)
{
    Money total;
    for (int k = 0; k < choice.size(); ++k)
        total += FormOrderPrice(k, choice[k]);
    return total;
}

QString FormsOrderText(const FormsOrderChoice& choice)
{
    const QStringList quantities = FormQuantityChoices();
    QStringList lines;
    for (int k = 0; k < choice.size() && k < OrderedFormKinds().size(); ++k)
        if (choice[k] > 0 && choice[k] < quantities.size())
            lines << OrderedFormKinds()[k].orderLine + quantities[choice[k]];
    if (lines.isEmpty())
        RaiseUserError(QString::fromUtf8("Wybierz któryś z wariantów przelewu!"));
    // The rule under the lines is a line of its own in plain text.
    return lines.join('\n') + "\n\n- " + MoneyText(FormsOrderTotal(choice));
}

void SetFormsOrderSender(FormsOrderSender sender) { Sender() = std::move(sender); }

QString FormsOrderMailUrl(const QString& text, Money total)
{
    QUrl url("mailto:" + OrderDeskAddress());
    QUrlQuery query;
    query.addQueryItem("subject", QString::fromUtf8("Zamówienie formularzy przelewu - ") + MoneyText(total));
    query.addQueryItem("body", QString(text).replace('\n', "\r\n"));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

bool SendFormsOrder(const QString& text, Money total)
{
    if (Sender())
        return Sender()(text, total);
    if (QDesktopServices::openUrl(QUrl(FormsOrderMailUrl(text, total), QUrl::StrictMode)))
        return true;
    Warn(QString::fromUtf8("Nie udało się przekazać zamówienia do programu pocztowego.\r\nWyślij je na adres ") +
         OrderDeskAddress() + ":\r\n" + text);
    return false;
}
