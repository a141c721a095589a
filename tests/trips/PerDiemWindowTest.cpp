#include "TripFixtures.h"
#include "WidgetLookup.h"

#include "text/ui/TzunDateEdit.h"
#include "trips/ui/TeEdycjaDelegacji.h"
#include "trips/ui/TeKalkulatorDiet.h"
#include "trips/ui/TripFields.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
// A settled trip of 12 March 2024 8:00 to 13 March 2024 16:01 on leg 1 with a fare of 100 zł.
TDelegacja MarchTrip()
{
    TDelegacja trip;
    trip.SetRozliczona(true);
    trip.SetOdcinek(1, true);
    trip.SetWyjazdCzas(1, Moment(2024, 3, 12, 8, 0));
    trip.SetPrzyjazdCzas(1, Moment(2024, 3, 13, 16, 1));
    trip.SetKoszt(1, Zl(100));
    trip.SetPrzejazdy(Zl(100));
    trip.SetDiety(Zl(10));
    return trip;
}

// Runs action on the calculator once the edit dialog opens it modally.
void WhenCalculatorOpens(std::function<void(QDialog&)> action)
{
    QTimer::singleShot(0, [action] {
        auto* calculator = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(calculator, nullptr);
        ASSERT_EQ(calculator->objectName(), "eKalkulatorDiet");
        action(*calculator);
    });
}

QString Shown(QWidget& dialog, const char* name) { return Field<TzunAmountEdit>(dialog, name)->text(); }
}  // namespace

TEST(PerDiemWindow, AcceptedProposalsFillTheSettlementAndTheTotalsFollow)
{
    TDelegacja trip = MarchTrip();
    TeEdycjaDelegacji dialog(trip);
    WhenCalculatorOpens([](QDialog& calculator) {
        auto* meals = Field<QTableWidget>(calculator, "sgPosilki");
        EXPECT_EQ(meals->rowCount(), 2);  // one row for each day of the trip
        meals->item(0, 0)->setCheckState(Qt::Checked);
        Field<QSpinBox>(calculator, "eNoclegiBezRachunku")->setValue(1);
        Field<QCheckBox>(calculator, "cbDojazdy")->setChecked(true);
        auto* vehicle = Field<QComboBox>(calculator, "cbPojazd");
        vehicle->setCurrentIndex(vehicle->findData(int(Vehicle::CarOver900)));
        Field<QDoubleSpinBox>(calculator, "eKilometry")->setValue(100);
        const QString shown = Field<QPlainTextEdit>(calculator, "mRozpisanie")->toPlainText();
        for (const char* line : {"Doba 1 (od 12-03-2024 8:00", "zapewnione posiłki (śniadanie) − 11,25 zł = 33,75 zł",
                                 "Diety: 78,75 zł", "Noclegi - ryczałt: 1 z 1 nocy", "Dojazdy - ryczałt: 2 rozpoczęte doby",
                                 "Kilometrówka: 100 km × 1,1500 zł", "Diety: 10,00 zł → 78,75 zł",
                                 "Razem przejazdy, dojazdy: 100,00 zł → 215,00 zł"})
            EXPECT_TRUE(shown.contains(QString::fromUtf8(line))) << line << "\n" << shown.toStdString();
        QTest::mouseClick(Field<QPushButton>(calculator, "bPrzyjmij"), Qt::LeftButton);
    });
    QTest::mouseClick(Field<QPushButton>(dialog, "bPrzelicz"), Qt::LeftButton);
    EXPECT_EQ(Shown(dialog, "eDiety"), "78,75 zł");
    EXPECT_EQ(Shown(dialog, "eNoclegiRyczalt"), "67,50 zł");
    EXPECT_EQ(Shown(dialog, "eDojazdyRyczalt"), "18,00 zł");
    EXPECT_EQ(Shown(dialog, "ePrzejazdy"), "215,00 zł");
    EXPECT_EQ(Shown(dialog, "eRazem"), "379,25 zł");
    EXPECT_EQ(trip.Diety(), Zl(10));  // nothing reaches the trip before OK
    QTest::mouseClick(Field<QPushButton>(dialog, "bOK"), Qt::LeftButton);
    EXPECT_EQ(trip.Diety(), Zl(78, 75));
    EXPECT_EQ(trip.Razem(), Zl(379, 25));
}

TEST(PerDiemWindow, CancellingChangesNoAmount)
{
    TDelegacja trip = MarchTrip();
    TeEdycjaDelegacji dialog(trip);
    WhenCalculatorOpens([](QDialog& calculator) {
        Field<QCheckBox>(calculator, "cbDojazdy")->setChecked(true);
        QTest::mouseClick(Field<QPushButton>(calculator, "bAnuluj"), Qt::LeftButton);
    });
    QTest::mouseClick(Field<QPushButton>(dialog, "bPrzelicz"), Qt::LeftButton);
    EXPECT_EQ(Shown(dialog, "eDiety"), "10,00 zł");
    EXPECT_EQ(Shown(dialog, "eDojazdyRyczalt"), "0,00 zł");
    EXPECT_EQ(Shown(dialog, "ePrzejazdy"), "100,00 zł");
}

TEST(PerDiemWindow, IncompleteDatesAreNamedAndCannotBeAccepted)
{
    TeKalkulatorDiet calculator({Moment(2024, 3, 12, 8, 0), 0}, {});
    auto* accept = Field<QPushButton>(calculator, "bPrzyjmij");
    auto* shown = Field<QPlainTextEdit>(calculator, "mRozpisanie");
    EXPECT_FALSE(accept->isEnabled());
    EXPECT_TRUE(shown->toPlainText().startsWith("Brakuje daty i godziny powrotu.")) << shown->toPlainText().toStdString();

    // Completed in the calculator itself.
    auto* day = Field<TzunDateEdit>(calculator, "ePowrotDzien");
    QTest::keyClicks(day, "12-03-2024");
    Field<TripHourField>(calculator, "ePowrotGodzina")->setValue(2030);
    EXPECT_TRUE(accept->isEnabled());
    EXPECT_EQ(calculator.Result().diety, Zl(45));  // 12:30 hours
    EXPECT_EQ(Field<QTableWidget>(calculator, "sgPosilki")->rowCount(), 1);

    // A trip before the first rate of the table says which rate it lacks.
    TeKalkulatorDiet old({Moment(2002, 10, 7, 7, 5), Moment(2002, 10, 9, 23, 59)}, {});
    EXPECT_FALSE(Field<QPushButton>(old, "bPrzyjmij")->isEnabled());
    EXPECT_TRUE(Field<QPlainTextEdit>(old, "mRozpisanie")->toPlainText().contains("dieta"));
}

TEST(PerDiemWindow, LodgingBillsAboveTheLimitAreNamedButLeftAlone)
{
    TeKalkulatorDiet::Current current;
    current.noclegi = Zl(1000);
    TeKalkulatorDiet calculator({Moment(2024, 3, 12, 8, 0), Moment(2024, 3, 13, 16, 0)}, current);
    const auto shown = [&] { return Field<QPlainTextEdit>(calculator, "mRozpisanie")->toPlainText(); };
    EXPECT_FALSE(shown().contains("przekraczają limit"));
    Field<QSpinBox>(calculator, "eNoclegiZRachunkiem")->setValue(1);
    EXPECT_TRUE(shown().contains("Uwaga: noclegi wg rachunków (1 000,00 zł) przekraczają limit 900,00 zł"))
        << shown().toStdString();
    Field<QSpinBox>(calculator, "eNoclegiZRachunkiem")->setValue(2);
    EXPECT_FALSE(shown().contains("przekraczają limit"));
}

TEST(PerDiemWindow, TickedMealsOutliveTypingTheReturnTime)
{
    // 12 March 8:00 to 13 March 16:01: two days; a breakfast provided on the second.
    TeKalkulatorDiet calculator({Moment(2024, 3, 12, 8, 0), Moment(2024, 3, 13, 16, 1)}, {});
    auto* meals = Field<QTableWidget>(calculator, "sgPosilki");
    auto* shown = Field<QPlainTextEdit>(calculator, "mRozpisanie");
    ASSERT_EQ(meals->rowCount(), 2);
    const Money untouched = calculator.Result().diety;
    meals->item(1, 0)->setCheckState(Qt::Checked);
    const Money withBreakfast = calculator.Result().diety;
    EXPECT_LT(withBreakfast, untouched);

    auto* hour = Field<TripHourField>(calculator, "ePowrotGodzina");
    hour->setFocus();
    hour->selectAll();
    QTest::keyClick(hour, '1');  // 00:01: the second day is gone while typing
    EXPECT_EQ(meals->rowCount(), 1);
    EXPECT_TRUE(shown->toPlainText().contains(
        QString::fromUtf8("Doba 2 nie należy już do podróży: zaznaczone dla niej posiłki (śniadanie) nie są liczone.")))
        << shown->toPlainText().toStdString();
    QTest::keyClicks(hour, "601");  // 16:01 again
    ASSERT_EQ(meals->rowCount(), 2);
    EXPECT_EQ(meals->item(1, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(calculator.Result().diety, withBreakfast);
    EXPECT_FALSE(shown->toPlainText().contains(QString::fromUtf8("nie należy już do podróży")));
}
