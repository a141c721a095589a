#include "RunCli.h"

#include <gtest/gtest.h>

namespace {
QString Lines(std::initializer_list<const char*> lines)
{
    QString text;
    for (const char* line : lines)
        text += QString::fromUtf8(line) + "\n";
    return text;
}

TEST(ForeignCli, PerDiemWithACountryPrintsEachItemInItsCurrency)
{
    // Germany, 49 EUR a day, limit 170 EUR: 2 days 12 hours is 98 + 24,50 (half for over 8 up to
    // 12 hours) = 122,50; a breakfast takes 15 % of 49 = 7,35: 115,15. Two nights without a bill
    // 2 × 25 % of 170 = 85,00; local transport 3 started days × 4,90 = 14,70; the station there and
    // back one diet, 49,00. Together 115,15 + 85 + 14,70 + 49 = 263,85.
    QString out, err;
    ASSERT_EQ(RunCli({"per-diem", "--country", "DE", "--from", "2024-03-12 08:00", "--to", "2024-03-14 20:00"}, &out, &err), 0)
        << err.toStdString();
    EXPECT_EQ(out, Lines({"Diety:\t122,50 EUR", "Noclegi - ryczałt:\t0,00 EUR", "Komunikacja miejscowa - ryczałt:\t0,00 EUR",
                          "Dojazdy z dworca i na dworzec - ryczałt:\t0,00 EUR", "Razem:\t122,50 EUR"}));
    ASSERT_EQ(RunCli({"per-diem", "--country", "de", "--from", "2024-03-12 08:00", "--to", "2024-03-14 20:00", "--breakfasts",
                      "1", "--nights-no-bill", "2", "--local-transport", "--station-transfer", "both"},
                     &out, &err),
              0)
        << err.toStdString();
    EXPECT_EQ(out, Lines({"Diety:\t115,15 EUR", "Noclegi - ryczałt:\t85,00 EUR", "Komunikacja miejscowa - ryczałt:\t14,70 EUR",
                          "Dojazdy z dworca i na dworzec - ryczałt:\t49,00 EUR", "Razem:\t263,85 EUR"}));
}

TEST(ForeignCli, TheLastDayOnBothSidesOfEightAndTwelveHours)
{
    // Austria, 57 EUR: a day and 8:00 is 57 + 19 (a third); 8:01 is 57 + 28,50 (half);
    // 12:00 still half; 12:01 the full diet, 114.
    const struct {
        const char* to;
        const char* diety;
    } cases[] = {{"2024-03-13 16:00", "Diety:\t76,00 EUR"},
                 {"2024-03-13 16:01", "Diety:\t85,50 EUR"},
                 {"2024-03-13 20:00", "Diety:\t85,50 EUR"},
                 {"2024-03-13 20:01", "Diety:\t114,00 EUR"}};
    for (const auto& c : cases) {
        QString out, err;
        ASSERT_EQ(RunCli({"per-diem", "--country", "AT", "--from", "2024-03-12 08:00", "--to", c.to}, &out, &err), 0)
            << c.to << err.toStdString();
        EXPECT_EQ(out.section('\n', 0, 0), QString::fromUtf8(c.diety)) << c.to;
    }
}

TEST(ForeignCli, WithoutACountryThePerDiemStaysDomestic)
{
    // 10 hours in Poland: 8 to 12 hours half of 45 zł.
    QString out, err;
    ASSERT_EQ(RunCli({"per-diem", "--from", "2024-03-12 08:00", "--to", "2024-03-12 18:00"}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(out.section('\n', 0, 0), QString::fromUtf8("Diety:\t22,50 zł"));
}

TEST(ForeignCli, BadInputEndsWithAPolishMessageAndExitOne)
{
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"per-diem", "--country", "XX", "--from", "2024-03-12 08:00", "--to", "2024-03-13 08:00"}, "Nieznany kraj „XX”"},
        {{"per-diem", "--country", "AT", "--from", "2012-03-12 08:00", "--to", "2012-03-13 08:00"},
         "najwcześniejsze obowiązują od 1-03-2013"},
        {{"per-diem", "--country", "AT", "--from", "2024-03-13 08:00", "--to", "2024-03-12 08:00"}, "nie jest późniejszy"},
    };
    for (const auto& c : cases) {
        QString out, err;
        EXPECT_EQ(RunCli(c.args, &out, &err), 1) << c.message;
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.message))) << err.toStdString();
        EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    }
    // A wrong option is wrong usage (exit 2, as every command).
    QString out, err;
    EXPECT_EQ(RunCli({"per-diem", "--country", "AT", "--from", "2024-03-12 08:00", "--to", "2024-03-13 08:00",
                      "--station-transfer", "bus"},
                     &out, &err),
              2);
    EXPECT_TRUE(err.contains(QString::fromUtf8("Użycie: vendrola-cli per-diem"))) << err.toStdString();
}

TEST(ForeignCli, CountriesListsEveryPeriodOfTheTable)
{
    QString out, err;
    ASSERT_EQ(RunCli({"countries"}, &out, &err), 0) << err.toStdString();
    const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "AT\tAustria\tEUR\t52,00\t130,00\t2013-03-01");
    EXPECT_EQ(lines[1], "AT\tAustria\tEUR\t57,00\t150,00\t2022-11-29");
    EXPECT_TRUE(lines.contains("DK\tDania\tDKK\t446,00\t1430,00\t2022-11-29"));
}
}  // namespace
