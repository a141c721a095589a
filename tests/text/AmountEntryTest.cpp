#include "text/AmountEntry.h"

#include <gtest/gtest.h>

namespace {
Money Gr(qint64 grosze) { return Money::FromGrosze(grosze); }
}

TEST(AmountEntry, WholeTextMustBeAnAmount)
{
    struct Case {
        const char* text;
        TypedAmount::State state;
        Money amount;
    };
    using S = TypedAmount::State;
    const Case cases[] = {
        {"12,50", S::Valid, Gr(1250)},           {"  1 234,56 zł ", S::Valid, Gr(123456)},
        {"12.5", S::Valid, Gr(1250)},            {"= 1 234,50 zł =", S::Valid, Gr(123450)},
        {"=12,5=", S::Valid, Gr(1250)},          {"45 gr", S::Valid, Gr(45)},
        {"12zł", S::Valid, Gr(1200)},            {",5", S::Valid, Gr(50)},
        {"0,12345", S::Valid, Money::FromUnits(1234)},  // ten-thousandths kept, ties to even
        {"", S::Valid, Money()},                 {" zł ", S::NotAmount, Money()},
        {"abc12,5x", S::NotAmount, Money()},     {"12abc", S::NotAmount, Money()},
        {"12,5,0", S::NotAmount, Money()},       {"1.2.3", S::NotAmount, Money()},
        {"abc", S::NotAmount, Money()},          {"-", S::NotAmount, Money()},
        {"12 zł 50", S::NotAmount, Money()},     {"= =", S::NotAmount, Money()},
    };
    for (const Case& c : cases) {
        const TypedAmount typed = ParseTypedAmount(c.text, AmountRules{});
        EXPECT_EQ(typed.state, c.state) << c.text;
        EXPECT_EQ(typed.amount, c.amount) << c.text;
    }
}

TEST(AmountEntry, LimitAndSignAreTheFieldsOwn)
{
    const AmountRules wide;
    const AmountRules noNegative{2147483647, false};
    const AmountRules small{999, true};
    using S = TypedAmount::State;
    EXPECT_EQ(ParseTypedAmount("2147483647,99", wide).state, S::Valid);
    EXPECT_EQ(ParseTypedAmount("2147483648", wide).state, S::TooLarge);
    EXPECT_EQ(ParseTypedAmount("-2147483647,99", wide).state, S::Valid);
    EXPECT_EQ(ParseTypedAmount("-2147483648", wide).state, S::TooLarge);
    EXPECT_EQ(ParseTypedAmount("99999999999999", wide).state, S::TooLarge);
    EXPECT_EQ(ParseTypedAmount("999999999999999999999999", wide).state, S::TooLarge);  // past any money
    EXPECT_EQ(ParseTypedAmount("999,99", small).state, S::Valid);
    EXPECT_EQ(ParseTypedAmount("1000", small).state, S::TooLarge);
    EXPECT_EQ(ParseTypedAmount("-0,01", noNegative).state, S::Negative);
    EXPECT_EQ(ParseTypedAmount("0", noNegative).state, S::Valid);
    EXPECT_EQ(ParseTypedAmount("-0,01", wide).amount, Money::FromGrosze(-1));
}

TEST(AmountEntry, RefusalNamesTheFieldAndTheReason)
{
    const AmountRules rules{2147483647, false};
    const auto refusal = [&](const QString& text) {
        return AmountRefusal(ParseTypedAmount(text, rules), text, "Diety", rules);
    };
    EXPECT_EQ(refusal("12abc"),
              QString::fromUtf8("Pole „Diety”: wpisany tekst nie jest kwotą: 12abc.\nWpisz kwotę na przykład tak: 1234,56"));
    EXPECT_EQ(refusal("2147483648"), QString::fromUtf8("Pole „Diety”: kwota 2147483648 jest za duża.\n"
                                                       "Największa kwota to 2 147 483 647,99 zł."));
    EXPECT_EQ(refusal("-5"), QString::fromUtf8("Pole „Diety”: kwota nie może być ujemna: -5."));
    EXPECT_EQ(refusal("5"), QString());
}
