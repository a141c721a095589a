#pragma once
#include "ScriptedDialogs.h"
#include "text/Money.h"

#include <QString>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// What every window's amount field is tried with: the forms it reads, with the amount each stands
// for, and the texts it refuses (no amount). The limit is 2 147 483 647,99 zł either way.
struct AmountCase {
    QString typed;
    std::optional<Money> amount;  // none: refused before anything is stored or printed
};

inline std::vector<AmountCase> AmountFieldCases(bool negativeAllowed)
{
    const auto zl = [](qint64 grosze) { return std::optional<Money>(Money::FromGrosze(grosze)); };
    return {
        {"12,50", zl(1250)},
        {"1 234,56 zł", zl(123456)},
        {"12.5", zl(1250)},
        {"= 310,00 zł =", zl(31000)},
        {"45 gr", zl(45)},
        {"", zl(0)},
        {"2 147 483 647,99", zl(214748364799)},  // the largest amount
        {"2147483648,00", std::nullopt},         // one grosz past it
        {"99999999999999", std::nullopt},
        {"abc12,5x", std::nullopt},
        {"12abc", std::nullopt},
        {"12,5,0", std::nullopt},
        {"abc", std::nullopt},
        {"-5,00", negativeAllowed ? zl(-500) : std::nullopt},
    };
}

// The last message shown refuses the text typed into the field captioned so.
inline void ExpectAmountRefused(const QString& caption, const QString& typed)
{
    const QString text = Script().LastText();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Pole „") + caption + QString::fromUtf8("”"))) << text.toStdString();
    EXPECT_TRUE(text.contains(typed.trimmed())) << text.toStdString();
}

// Types every case into a window's amount field. A text that stands for an amount must be what
// `read` finds the window took (stored on OK, or in the order it would print); any other text is
// refused by `act` (the window's OK or print, which must then store and print nothing) with the
// message naming the field.
template <typename Field, typename Read, typename Act>
void TryAmountCases(Field& field, const QString& caption, bool negativeAllowed, Read read, Act act)
{
    for (const AmountCase& c : AmountFieldCases(negativeAllowed)) {
        SCOPED_TRACE(c.typed.toStdString());
        field.setText(c.typed);
        Q_EMIT field.textEdited(c.typed);
        if (c.amount) {
            EXPECT_EQ(read(), *c.amount);
            continue;
        }
        act();
        ExpectAmountRefused(caption, c.typed);
    }
}
