// Late-payment interest on tax: the ordinance's method on a table of cases worked out by hand, the
// rate in force on each day, the rates file and the obligation text.
#include "RunCli.h"

#include "payments/InterestThreshold.h"
#include "payments/LateInterest.h"
#include "platform/Clock.h"
#include "platform/RootFolder.h"
#include "platform/Settings.h"
#include "text/MoneyText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
double Day(int y, int m, int d) { return DayNumber(QDate(y, m, d)); }
Money Zl(qint64 zl, qint64 gr = 0) { return Money::FromGrosze(zl * 100 + gr); }

// Each expected figure: amount x days x rate / 365 per period of one rate, the sum rounded to złote.
struct InterestCase {
    const char* name;
    Money amount;
    double deadline, paid;
    Money expected;
};

TEST(LateInterestTest, FollowsTheOrdinanceMethod)
{
    const InterestCase cases[] = {
        // 1000 x 6 x 18% / 365 = 2.9589
        {"six days at 18%", Zl(1000), Day(2002, 10, 25), Day(2002, 10, 31), Zl(3)},
        {"paid on the deadline", Zl(1000), Day(2002, 10, 25), Day(2002, 10, 25), Zl(0)},
        {"paid before the deadline", Zl(1000), Day(2002, 10, 25), Day(2002, 10, 20), Zl(0)},
        {"no deadline", Zl(1000), 0, Day(2002, 10, 31), Zl(0)},
        {"nothing owed", Zl(0), Day(2002, 10, 25), Day(2002, 10, 31), Zl(0)},
        // 1-8 March at 8.5%: 18.6301; 9-15 March at 10%: 19.1781; sum 37.8082
        {"rate change inside the period", Zl(10000), Day(2022, 2, 28), Day(2022, 3, 15), Zl(38)},
        // 335 days of 2024 at 14.5%, over 365 days whatever the year: 13308.22 (over 366 it would be 13271.86)
        {"a leap year still divides by 365", Zl(100000), Day(2024, 1, 31), Day(2024, 12, 31), Zl(13308)},
        // 2281.25 x 1 x 8% / 365 = 0.50 exactly: up to one złoty; a grosz less stays below half
        {"fifty groszy round up", Zl(2281, 25), Day(2015, 6, 1), Day(2015, 6, 2), Zl(1)},
        {"below fifty groszy drops", Zl(2281, 24), Day(2015, 6, 1), Day(2015, 6, 2), Zl(0)},
        // 2025: 7 May at 14.5%, 8 May - 2 July at 13.5% (56 days), 3 July at 13%:
        // 50000 x (0.145 + 56 x 0.135 + 0.13) / 365 = 1073.29
        {"periods of three rates", Zl(50000), Day(2025, 5, 6), Day(2025, 7, 3), Zl(1073)},
        {"a day before any rate", Zl(1000), Day(1980, 1, 1), Day(1980, 2, 1), Zl(0)},
    };
    for (const InterestCase& c : cases)
        EXPECT_EQ(LateInterest(c.amount, c.deadline, c.paid, BuiltInInterestRates().tax), c.expected) << c.name;
}

TEST(LateInterestTest, RateOfADayIsTheLatestInForceWhateverTheSlotOrder)
{
    // Slots out of date order, unused slots between them.
    const QList<InterestRateSlot> table{{20200101, 10}, {}, {20100101, 20}, {20150101, 30}, {}};
    EXPECT_EQ(TaxRateOn(table, 20091231), 0);
    EXPECT_EQ(TaxRateOn(table, 20100101), 20);
    EXPECT_EQ(TaxRateOn(table, 20191231), 30);
    EXPECT_EQ(TaxRateOn(table, 20200101), 10);
    // 3650 x 10 days at 30% over 365 = 30 zł; the slot of 2020 listed first must not apply in 2016
    EXPECT_EQ(LateInterest(Zl(3650), Day(2016, 1, 1), Day(2016, 1, 11), table), Zl(30));
}

TEST(LateInterestTest, ShippedTableHasDatedRatesWithSources)
{
    QFile file(":/dane/odsetki-podatkowe.csv");
    BuiltInInterestRates();  // registers the resource
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    int rows = 0;
    int previous = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList parts = line.split(';');
        ASSERT_EQ(parts.size(), 3) << line.toStdString();
        const QDate d = QDate::fromString(parts[0], "yyyy-MM-dd");
        ASSERT_TRUE(d.isValid()) << line.toStdString();
        const int n = d.year() * 10000 + d.month() * 100 + d.day();
        EXPECT_GT(n, previous) << "rows in date order: " << line.toStdString();
        previous = n;
        EXPECT_FALSE(parts[2].trimmed().isEmpty()) << "source named: " << line.toStdString();
        ++rows;
    }
    EXPECT_GE(rows, 80);
    EXPECT_EQ(TaxRateOn(BuiltInInterestRates().tax, 20260101), 11);  // from 4 December 2025
    EXPECT_EQ(TaxRateOn(BuiltInInterestRates().tax, 20220208), 8);
}

TEST(LateInterestTest, ObligationTextReplacesOnlyWhatTheProgramWrote)
{
    const InterestTexts paid = InterestForObligation({Zl(3)}, QString());
    EXPECT_EQ(paid.obligation, QString::fromUtf8("W TYM ODS.3,00 zł"));
    EXPECT_EQ(paid.label, QString::fromUtf8("odsetki za zwłokę wynoszą 3,00 zł"));
    EXPECT_TRUE(paid.labelVisible);
    EXPECT_EQ(paid.interest, Zl(3));

    const InterestTexts small = InterestForObligation({Money(), true, Zl(8, 70)}, QString::fromUtf8("W TYM ODS.5,00 zł"));
    EXPECT_TRUE(small.obligation.isEmpty());
    EXPECT_EQ(small.interest, Zl(0));
    EXPECT_EQ(small.label, QString::fromUtf8("- odsetki nie przekraczają 8,70 zł, więc się ich nie nalicza "
                                             "(Ordynacja podatkowa, art. 54 § 1 pkt 5)."));
    EXPECT_TRUE(small.labelVisible);

    const InterestTexts none = InterestForObligation({}, QString::fromUtf8("W TYM ODS.5,00 zł"));
    EXPECT_FALSE(none.labelVisible);
    EXPECT_TRUE(none.obligation.isEmpty());

    for (const ChargedInterest& i : {ChargedInterest{}, ChargedInterest{Money(), true, Zl(8, 70)}, ChargedInterest{Zl(9)}})
        EXPECT_EQ(InterestForObligation(i, "DEC/2024/17").obligation, "DEC/2024/17") << "typed decision number kept";
}

// Ordynacja podatkowa art. 54 § 1 pkt 5: interest that would not exceed three times the registered
// letter fee (2,90 zł since 1 February 2014: 8,70 zł) is not charged, compared before rounding.
TEST(LateInterestTest, InterestNotAboveTheThresholdIsNotCharged)
{
    struct Case {
        const char* name;
        Money amount;
        double deadline, paid;
        Money charged;
        bool below;
    };
    const Case cases[] = {
        // 21 900 x 1 x 14.5% / 365 = 8.70 exactly: not above, though it would round to 9 zł
        {"exactly the threshold", Zl(21900), Day(2024, 3, 10), Day(2024, 3, 11), Zl(0), true},
        // a grosz more: 8.700004 zł, above: charged and rounded
        {"a grosz above", Zl(21900, 1), Day(2024, 3, 10), Day(2024, 3, 11), Zl(9), false},
        // 1000 x 20 x 14.5% / 365 = 7.95
        {"twenty days on 1000 zł", Zl(1000), Day(2024, 3, 10), Day(2024, 3, 30), Zl(0), true},
        {"not late", Zl(1000), Day(2024, 3, 10), Day(2024, 3, 10), Zl(0), false},
        // before the first confirmed fee (1 July 2008): no threshold known, charged in full
        {"2002: no threshold known", Zl(1000), Day(2002, 10, 25), Day(2002, 10, 31), Zl(3), false},
    };
    for (const Case& c : cases) {
        const ChargedInterest i = ChargedLateInterest(c.amount, c.deadline, c.paid, BuiltInInterestRates().tax);
        EXPECT_EQ(i.interest, c.charged) << c.name;
        EXPECT_EQ(i.belowThreshold, c.below) << c.name;
        if (c.below)
            EXPECT_EQ(i.threshold, Zl(8, 70)) << c.name;
    }
    // The threshold follows the payment day: the last day of the unconfirmed 2013 period charges
    // what the first day of the 2,90 zł fee does not.
    const Money owed = Zl(2000);
    const double deadline = Day(2014, 1, 20);
    for (const auto& [paid, charged] : {std::pair{Day(2014, 1, 31), true}, std::pair{Day(2014, 2, 1), false}}) {
        const Money raw = LateInterest(owed, deadline, paid, BuiltInInterestRates().tax);
        ASSERT_GT(raw, Zl(0));
        ASSERT_LE(raw, Zl(8));
        EXPECT_EQ(ChargedLateInterest(owed, deadline, paid, BuiltInInterestRates().tax).interest,
                  charged ? raw : Money());
    }
}

TEST(LateInterestTest, ThresholdTableIsDatedAndSourced)
{
    QStringList errors;
    const auto rows = ParseInterestThresholds("2014-02-01;2.90;8.70;cennik\n2013-01-01;;;nie potwierdzono\n"
                                              "2015-01-01;2.90;;bez progu\n2016-01-01;x;8.70;zła kwota\n"
                                              "2017-01-01;2.90;8.70;\n",
                                              &errors);
    ASSERT_EQ(rows.size(), 2u);  // sorted by day
    EXPECT_EQ(rows[0].from, QDate(2013, 1, 1));
    EXPECT_FALSE(rows[0].threshold.has_value());
    EXPECT_EQ(errors.size(), 3);
    EXPECT_EQ(InterestThresholdOn(QDate(2012, 12, 31), rows), std::nullopt);
    EXPECT_EQ(InterestThresholdOn(QDate(2014, 1, 31), rows), std::nullopt);
    EXPECT_EQ(InterestThresholdOn(QDate(2014, 2, 1), rows), Zl(8, 70));

    ASSERT_FALSE(ShippedInterestThresholds().empty());
    for (const InterestThresholdRow& row : ShippedInterestThresholds()) {
        EXPECT_FALSE(row.source.isEmpty());
        if (row.fee)
            EXPECT_EQ(*row.threshold, *row.fee * 3) << row.from.toString().toStdString();
    }
    EXPECT_EQ(InterestThresholdOn(QDate(2026, 12, 13)), Zl(8, 70));
}

TEST(LateInterestTest, RatesFileRoundTripAndWrittenOnlyWhenChanged)
{
    const QString path = InterestRatesFilePath();
    EXPECT_EQ(QFileInfo(path).fileName(), "odsetki.dat");
    EXPECT_FALSE(QFileInfo::exists(path));
    LoadInterestRates();
    EXPECT_EQ(CurrentInterestRates(), BuiltInInterestRates());
    SaveInterestRates();  // the file did not hold the tables: written
    ASSERT_TRUE(QFileInfo::exists(path));

    InterestRateTables read = {{}, {}};
    ReadInterestRatesFile(path, read);
    EXPECT_EQ(read, BuiltInInterestRates());

    // Unchanged: the next end of the program does not write (a removed file is not recreated).
    LoadInterestRates();
    QFile::remove(path);
    SaveInterestRates();
    EXPECT_FALSE(QFileInfo::exists(path));

    // A changed rate is written.
    CurrentInterestRates().tax[0].rate = 12.34;
    SaveInterestRates();
    InterestRateTables again = {{}, {}};
    ReadInterestRatesFile(path, again);
    EXPECT_EQ(again.tax[0], (InterestRateSlot{19900601, 12.34}));
}

TEST(LateInterestTest, RatesFileKeysReplaceTheirSlotsAndUnreadablePartsReadAsZero)
{
    const QString path = QDir(RootFolder()).filePath("stawki.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Podatkowe]\r\n1=5400;19930501\r\n2=abc;19930601\r\n3=100;xyz\r\n");
    f.close();
    InterestRateTables t = BuiltInInterestRates();
    ReadInterestRatesFile(path, t);
    EXPECT_EQ(t.tax[0], (InterestRateSlot{19930501, 54}));
    EXPECT_EQ(t.tax[1], (InterestRateSlot{19930601, 0}));
    EXPECT_EQ(t.tax[2], (InterestRateSlot{0, 1}));
    EXPECT_EQ(t.tax[3], BuiltInInterestRates().tax[3]);  // absent key: shipped slot kept
    EXPECT_EQ(t.statutory, BuiltInInterestRates().statutory);
}

TEST(LateInterestCliTest, PrintsInterestAndObligation)
{
    QString out, err;
    ASSERT_EQ(RunCli({"interest", "1000", "2002-10-25", "2002-10-31"}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(out, QString::fromUtf8("3,00 zł\nW TYM ODS.3,00 zł\n"));

    ASSERT_EQ(RunCli({"interest", "1000", "2002-10-25", "2002-10-26"}, &out, &err), 0);
    EXPECT_EQ(out, QString::fromUtf8("0,00 zł\n\n"));

    // 7.95 zł is not above 8,70 zł: nothing charged, and the reason.
    ASSERT_EQ(RunCli({"interest", "1000", "2024-03-10", "2024-03-30"}, &out, &err), 0);
    EXPECT_EQ(out, QString::fromUtf8("0,00 zł\n\nodsetki nie przekraczają 8,70 zł, więc się ich nie nalicza "
                                     "(Ordynacja podatkowa, art. 54 § 1 pkt 5).\n"));
    ASSERT_EQ(RunCli({"interest", "100000", "2024-01-01", "2024-01-31"}, &out, &err), 0);
    EXPECT_EQ(out, QString::fromUtf8("1 192,00 zł\nW TYM ODS.1 192,00 zł\n"));

    // A rates file of the user: 10% from 1985 (no other slot before 1990).
    const QString rates = QDir(RootFolder()).filePath("moje.dat");
    QFile f(rates);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Podatkowe]\r\n1=1000;19850101\r\n");
    f.close();
    ASSERT_EQ(RunCli({"interest", "3650", "1985-01-01", "1985-01-11", "--rates", rates}, &out, &err), 0);
    EXPECT_EQ(out, QString::fromUtf8("10,00 zł\nW TYM ODS.10,00 zł\n"));

    EXPECT_EQ(RunCli({"interest", "abc", "2002-10-25", "2002-10-31"}, &out, &err), 1);
    EXPECT_EQ(RunCli({"interest", "1000", "2002-13-25", "2002-10-31"}, &out, &err), 1);
    EXPECT_EQ(RunCli({"interest", "1000", "2002-10-25", "2002-10-31", "--rates", rates + "x"}, &out, &err), 1);
    EXPECT_EQ(RunCli({"interest", "1000", "2002-10-25"}, &out, &err), 2);
}
}  // namespace
