// Ordering pre-printed forms: the total, the order text, the refusal of an empty order, and the
// window handing the order to the sending function.
#include "TestRoot.h"

#include "ScriptedDialogs.h"
#include "forms/FormsOrder.h"
#include "forms/ui/TeZamowFormularze.h"
#include "platform/Errors.h"
#include "text/MoneyText.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {
struct Sent {
    QString text;
    Money total;
};

class FormsOrderTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetFormsOrderSender([this](const QString& text, Money total) {
            sent_.append({text, total});
            return accept_;
        });
    }
    void TearDown() override { SetFormsOrderSender(nullptr); }
    QList<Sent> sent_;
    bool accept_ = true;
};
}  // namespace

TEST_F(FormsOrderTest, TotalIsTheSumOfTheChosenLotsPrices)
{
    EXPECT_EQ(OrderedFormKinds().size(), 5);
    EXPECT_EQ(FormQuantityChoices(), (QStringList{"-", "100 szt.", "200 szt.", "500 szt.", "1000 szt.",
                                                  QString::fromUtf8("więcej? zadzwoń!")}));
    EXPECT_TRUE(FormsOrderTotal({0, 0, 0, 0, 0}).IsZero());
    const Money one = FormOrderPrice(0, 1);
    EXPECT_FALSE(one.IsZero());
    EXPECT_LT(one, FormOrderPrice(0, 4));  // more forms cost more
    EXPECT_TRUE(FormOrderPrice(0, 5).IsZero());  // "więcej? zadzwoń!" has no price
    EXPECT_EQ(FormsOrderTotal({1, 0, 3, 0, 5}), one + FormOrderPrice(2, 3));
}

TEST_F(FormsOrderTest, OrderTextHasALinePerChosenKindAndTheTotal)
{
    const QString text = FormsOrderText({1, 0, 3, 0, 5});
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4) << text.toStdString();
    EXPECT_EQ(lines[0], QString::fromUtf8("przelew skrócony: 100 szt."));
    EXPECT_EQ(lines[1], QString::fromUtf8("przelew podatkowy: 500 szt."));
    EXPECT_EQ(lines[2], QString::fromUtf8("przelew ZUS: więcej? zadzwoń!"));
    EXPECT_EQ(lines.last().trimmed(), "- " + MoneyText(FormsOrderTotal({1, 0, 3, 0, 5})));
    EXPECT_FALSE(text.contains('<'));  // handed over as plain text
    try {
        FormsOrderText({0, 0, 0, 0, 0});
        FAIL() << "an empty order was accepted";
    } catch (const ZunError& e) {
        EXPECT_EQ(e.Text(), QString::fromUtf8("%Wybierz któryś z wariantów przelewu!"));
    }
}

TEST_F(FormsOrderTest, WindowShowsTheTotalAndClosesOnceTheOrderWasHandedOver)
{
    TeZamowFormularze window;
    EXPECT_EQ(window.windowTitle(), "Formularze do nadruku");
    auto* label = window.findChild<QLabel*>("lbSumaZam");
    ASSERT_NE(label, nullptr);
    window.findChild<QComboBox*>("cbIlosc2")->setCurrentIndex(2);
    EXPECT_TRUE(label->text().contains(MoneyText(FormOrderPrice(1, 2))));

    // Nothing chosen: the message, nothing sent.
    window.findChild<QComboBox*>("cbIlosc2")->setCurrentIndex(0);
    window.findChild<QPushButton*>("bPrzygotuj")->click();
    EXPECT_EQ(Script().LastText(), QString::fromUtf8("Wybierz któryś z wariantów przelewu!"));
    EXPECT_TRUE(sent_.isEmpty());

    // A refused order keeps the window open; a handed-over one closes it with OK.
    window.findChild<QComboBox*>("cbIlosc1")->setCurrentIndex(1);
    accept_ = false;
    window.findChild<QPushButton*>("bPrzygotuj")->click();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    accept_ = true;
    window.findChild<QPushButton*>("bPrzygotuj")->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    ASSERT_EQ(sent_.size(), 2);
    EXPECT_TRUE(sent_.last().text.startsWith(QString::fromUtf8("przelew skrócony: 100 szt.")));
    EXPECT_EQ(sent_.last().total, FormOrderPrice(0, 1));
}

TEST_F(FormsOrderTest, WithoutASenderTheOrderIsAMessageToTheMakersOrderDesk)
{
    const QUrl url(FormsOrderMailUrl(QString::fromUtf8("przelew ZUS: 100 szt.\n- 39,00 zł"), Money::FromGrosze(3900)));
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "zamowienia@vendrola.pl");
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded),
              QString::fromUtf8("Zamówienie formularzy przelewu - 39,00 zł"));
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), QString::fromUtf8("przelew ZUS: 100 szt.\r\n- 39,00 zł"));
}
