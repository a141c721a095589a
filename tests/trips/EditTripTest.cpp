#include "AmountCases.h"
#include "TestRoot.h"
#include "TripFixtures.h"
#include "WidgetLookup.h"

#include "platform/Clock.h"
#include "platform/Errors.h"
#include "storage/ZunList.h"
#include "trips/HourField.h"
#include "trips/TripBase.h"
#include "trips/ui/TeEdycjaDelegacji.h"
#include "trips/ui/TeModulRavavurev.h"
#include "trips/ui/TripActions.h"
#include "trips/ui/TripFields.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Types the text over what the field holds (an amount or an hour field).
template <typename F>
void Type(F* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

QString Shown(QWidget& dialog, const char* name) { return Field<TzunAmountEdit>(dialog, name)->text(); }

void ClickOk(QWidget& dialog) { QTest::mouseClick(Field<QPushButton>(dialog, "bOK"), Qt::LeftButton); }

// Runs action on the edit dialog as soon as it is shown modally; the action must close it.
void WhenEditDialogOpens(std::function<void(QDialog&)> action)
{
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Edycja delegacji");
        action(*dialog);
    });
}

void Cancel(QDialog& dialog) { QTest::mouseClick(Field<QPushButton>(dialog, "bAnuluj"), Qt::LeftButton); }
}  // namespace

TEST(EditTrip, UnsettledTripShowsOnlyTheBasicPageAndStoresOnlyItsFields)
{
    auto trip = SampleTrip();
    trip->SetRozliczona(false);
    TeEdycjaDelegacji dialog(*trip);
    auto* pages = Field<QTabWidget>(dialog, "nbStrony");
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_TRUE(pages->tabBar()->isHidden());
    EXPECT_EQ(Field<QLineEdit>(dialog, "eNumer")->text(), "DEL/7/2002");
    EXPECT_EQ(Shown(dialog, "eZaliczkaUdzielona"), "250,00 zł");
    EXPECT_EQ(Field<TripDateField>(dialog, "eTerminOd")->Value(), Day(2002, 10, 7));

    Field<QLineEdit>(dialog, "eNumer")->setText("DEL/8/2002");
    Field<QLineEdit>(dialog, "eUwagi")->setText("nowe uwagi");
    Type(Field<TzunAmountEdit>(dialog, "eZaliczkaWnioskowana"), "300,5");
    Field<TripDateField>(dialog, "eTerminRozliczenia")->SetValue(0);
    // Values on the hidden pages are not stored for an unsettled trip.
    Field<QLineEdit>(dialog, "eWyjazd1")->setText("Zakopane");
    Field<QCheckBox>(dialog, "cbOdcinek2")->setChecked(true);
    Field<TzunAmountEdit>(dialog, "eKoszt1")->SetAmount(Zl(999));
    Field<TzunAmountEdit>(dialog, "eDiety")->SetAmount(Zl(999));
    ClickOk(dialog);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(trip->Numer(), "DEL/8/2002");
    EXPECT_EQ(trip->Uwagi(), "nowe uwagi");
    EXPECT_EQ(trip->ZaliczkaWnioskowana(), Zl(300, 50));
    EXPECT_EQ(trip->TerminRozliczenia(), 0);
    EXPECT_EQ(trip->Wyjazd(1), "Kraków");
    EXPECT_FALSE(trip->Odcinek(2));
    EXPECT_EQ(trip->Koszt(1), Zl(42, 10));
    EXPECT_EQ(trip->Diety(), Zl(69));
}

TEST(EditTrip, CancelStoresNothing)
{
    auto trip = SampleTrip();
    TeEdycjaDelegacji dialog(*trip);
    Field<QLineEdit>(dialog, "eNumer")->setText("zmieniony");
    Field<TzunAmountEdit>(dialog, "eDiety")->SetAmount(Zl(1));
    QTest::mouseClick(Field<QPushButton>(dialog, "bAnuluj"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(trip->SameAs(SampleTrip().get()));
}

TEST(EditTrip, SettledTripRecalculatesAsTheAmountsAreTyped)
{
    TDelegacja trip;
    trip.SetRozliczona(true);
    trip.SetZaliczkaUdzielona(Zl(400));
    trip.SetIleKopii(2);
    TeEdycjaDelegacji dialog(trip);
    auto* pages = Field<QTabWidget>(dialog, "nbStrony");
    EXPECT_FALSE(pages->tabBar()->isHidden());
    EXPECT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(1), "Dojazdy, pobyt");
    EXPECT_EQ(Field<QLabel>(dialog, "lbIleKopii")->text(), "2 egz.");

    Type(Field<TzunAmountEdit>(dialog, "eDiety"), "250");
    EXPECT_EQ(Shown(dialog, "eRazem"), "250,00 zł");
    EXPECT_EQ(Shown(dialog, "eDoZwrotu"), "150,00 zł");
    EXPECT_EQ(Shown(dialog, "eDoWyplaty"), "0,00 zł");
    Type(Field<TzunAmountEdit>(dialog, "eNoclegi"), "300");
    EXPECT_EQ(Shown(dialog, "eRazem"), "550,00 zł");
    EXPECT_EQ(Shown(dialog, "eDoZwrotu"), "0,00 zł");
    EXPECT_EQ(Shown(dialog, "eDoWyplaty"), "150,00 zł");
    // A change of the granted advance counts as well.
    Type(Field<TzunAmountEdit>(dialog, "eZaliczkaUdzielona"), "600");
    EXPECT_EQ(Shown(dialog, "eDoZwrotu"), "50,00 zł");
    EXPECT_TRUE(Field<TzunAmountEdit>(dialog, "eRazem")->isReadOnly());

    ClickOk(dialog);
    EXPECT_EQ(trip.Razem(), Zl(550));
    EXPECT_EQ(trip.DoZwrotu(), Zl(50));
    EXPECT_EQ(trip.DoWyplaty(), Zl(0));
    EXPECT_EQ(trip.Diety(), Zl(250));
    EXPECT_EQ(trip.IleKopii(), 2);
}

TEST(EditTrip, TenGroszeEntriesBalanceExactly)
{
    TDelegacja trip;
    trip.SetRozliczona(true);
    trip.SetZaliczkaUdzielona(Zl(0, 60));
    TeEdycjaDelegacji dialog(trip);
    for (const char* name : {"ePrzejazdy", "eDiety", "eNoclegi", "eDojazdyRyczalt", "eNoclegiRyczalt", "eInneWydatki"})
        Type(Field<TzunAmountEdit>(dialog, name), "0,10");
    ClickOk(dialog);
    EXPECT_EQ(trip.Razem(), Zl(0, 60));
    EXPECT_EQ(trip.Razem().Units(), 6000);
    EXPECT_TRUE(trip.DoWyplaty().IsZero());
    EXPECT_TRUE(trip.DoZwrotu().IsZero());
}

TEST(EditTrip, LegsAreStoredWithTimesFromTheHourFields)
{
    auto trip = SampleTrip();
    TeEdycjaDelegacji dialog(*trip);
    EXPECT_EQ(Field<TripHourField>(dialog, "eWyjazd1Godzina")->text(), "07:05");
    EXPECT_EQ(Field<TripHourField>(dialog, "ePrzyjazd3Godzina")->text(), "23:59");
    EXPECT_TRUE(Field<QCheckBox>(dialog, "cbOdcinek1")->isChecked());
    EXPECT_FALSE(Field<QCheckBox>(dialog, "cbOdcinek2")->isChecked());

    Field<TripHourField>(dialog, "eWyjazd1Godzina")->setValue(2575);
    Type(Field<TripHourField>(dialog, "ePrzyjazd1Godzina"), "930");
    Field<TripHourField>(dialog, "eWyjazd3Godzina")->setValue(-815);
    Field<QCheckBox>(dialog, "cbOdcinek2")->setChecked(true);
    Field<QLineEdit>(dialog, "eWyjazd2")->setText("Sopot");
    Field<TripDateField>(dialog, "eWyjazd2Dzien")->SetValue(Day(2002, 10, 8));
    Field<TripHourField>(dialog, "eWyjazd2Godzina")->setValue(1200);
    Field<TzunAmountEdit>(dialog, "eKoszt2")->SetAmount(Zl(7, 80));
    QTest::keyClick(Field<TripDateField>(dialog, "ePrzyjazd3Dzien"), Qt::Key_Delete);
    ClickOk(dialog);

    EXPECT_EQ(trip->WyjazdCzas(1), Day(2002, 10, 7) + TimeFractionOfHourField(2359));
    EXPECT_EQ(HourFieldOfDateTime(trip->WyjazdCzas(1)), 2359);
    EXPECT_EQ(HourFieldOfDateTime(trip->PrzyjazdCzas(1)), 930);
    EXPECT_EQ(HourFieldOfDateTime(trip->WyjazdCzas(3)), 815);
    EXPECT_TRUE(trip->Odcinek(2));
    EXPECT_EQ(trip->Wyjazd(2), "Sopot");
    EXPECT_EQ(trip->WyjazdCzas(2), Moment(2002, 10, 8, 12, 0));
    EXPECT_EQ(trip->PrzyjazdCzas(2), 0);  // an empty date field stores no date
    EXPECT_EQ(trip->PrzyjazdCzas(3), 0);  // emptied with the Delete key
    EXPECT_EQ(trip->Koszt(2), Zl(7, 80));
}

TEST(EditTrip, TypedAmountsAreKeptToTenThousandthsWithTiesToEven)
{
    TDelegacja trip;
    trip.SetRozliczona(true);
    TeEdycjaDelegacji dialog(trip);
    Type(Field<TzunAmountEdit>(dialog, "eDiety"), "0,00015");
    Type(Field<TzunAmountEdit>(dialog, "eNoclegi"), "0,00025");
    Type(Field<TzunAmountEdit>(dialog, "eInneWydatki"), "1 234,5678");
    ClickOk(dialog);
    EXPECT_EQ(trip.Diety().Units(), 2);
    EXPECT_EQ(trip.Noclegi().Units(), 2);
    EXPECT_EQ(trip.InneWydatki().Units(), 12345678);
    EXPECT_EQ(trip.Razem().Units(), 12345682);
}

TEST(EditTrip, AmountsBeyondTheGroszSurviveAnUntouchedDialog)
{
    auto trip = SampleTrip();
    trip->SetDiety(Money::FromUnits(690049));
    TeEdycjaDelegacji dialog(*trip);
    EXPECT_EQ(Shown(dialog, "eDiety"), "69,00 zł");
    Field<TzunAmountEdit>(dialog, "eDiety")->setFocus();
    Field<QLineEdit>(dialog, "eNumer")->setFocus();
    ClickOk(dialog);
    EXPECT_EQ(trip->Diety().Units(), 690049);
}

TEST_F(TripBaseTest, SettleTripRefusesASettledTrip)
{
    auto trip = SampleTrip();
    try {
        SettleTrip(*trip);
        FAIL() << "a settled trip must be refused";
    } catch (const ZunError& e) {
        EXPECT_EQ(e.Text(), "%Delegacja jest oznaczona jako rozliczona!");
    }
    EXPECT_TRUE(Script().History().isEmpty());
}

TEST_F(TripBaseTest, SettleTripAsksAndMarksTheTripEvenWhenTheDialogIsCancelled)
{
    TripBase().Add(std::make_unique<TDelegacja>());
    TDelegacja& trip = *TripBase().GetAs<TDelegacja>(0);
    trip.SetNumer("DEL/1/2024");
    trip.SetDataWystawienia(Day(2024, 3, 1));
    Script().No();
    EXPECT_FALSE(SettleTrip(trip));
    EXPECT_FALSE(trip.Rozliczona());
    const auto& question = Script().History().last();
    EXPECT_TRUE(question.layout.heading.contains("Czy rozliczyć delegację?"));
    EXPECT_TRUE(question.layout.body.contains("Delegacja nr DEL/1/2024 z dn. 1-03-2024"));
    EXPECT_TRUE(question.layout.cancelVisible);

    Script().Yes();
    bool sawAllPages = false;
    WhenEditDialogOpens([&](QDialog& dialog) {
        sawAllPages = !Field<QTabWidget>(dialog, "nbStrony")->tabBar()->isHidden();
        EXPECT_EQ(Field<TripDateField>(dialog, "eDataRozliczenia")->Value(), Day(2024, 3, 15));
        Cancel(dialog);
    });
    EXPECT_TRUE(SettleTrip(trip));
    EXPECT_TRUE(sawAllPages);
    EXPECT_TRUE(trip.Rozliczona());
    EXPECT_EQ(trip.DataRozliczenia(), Day(2024, 3, 15));  // today, no time of day
    EXPECT_TRUE(trip.Razem().IsZero());
    // The mark is in the file at once.
    tZunList file;
    ASSERT_TRUE(file.LoadFromFile(TripBase().FileName, false));
    ASSERT_EQ(file.Count(), 1);
    EXPECT_TRUE(file.GetAs<TDelegacja>(0)->Rozliczona());
}

TEST_F(TripBaseTest, SettlingFromTheListATripReadFromTheFileReachesTheFile)
{
    TripBase().Add(std::make_unique<TDelegacja>());
    TripBase().GetAs<TDelegacja>(0)->SetNumer("DEL/2/2024");
    ASSERT_TRUE(TripBase().Save());
    TripBase().Unload();  // read again when the list shows it, as after a start
    TeModulRavavurev window;
    window.SelectRow(0);
    Script().Yes();
    WhenEditDialogOpens(Cancel);
    window.Action("bRozlicz")->trigger();
    tZunList file;
    ASSERT_TRUE(file.LoadFromFile(TripBase().FileName, false));
    ASSERT_EQ(file.Count(), 1);
    EXPECT_TRUE(file.GetAs<TDelegacja>(0)->Rozliczona());
}

TEST_F(TripBaseTest, CloneTripAddsACopyOnlyWhenConfirmed)
{
    TripBase().Add(SampleTrip());
    Script().Answer(0);
    WhenEditDialogOpens([](QDialog& dialog) {
        // A clone of a settled trip is settled, with the copied settlement on its pages.
        EXPECT_FALSE(Field<QTabWidget>(dialog, "nbStrony")->tabBar()->isHidden());
        EXPECT_EQ(Shown(dialog, "eRazem"), "285,50 zł");
        EXPECT_EQ(Field<QLineEdit>(dialog, "eNumer")->text(), "DEL/7/2002");
        Field<QLineEdit>(dialog, "eNumer")->setText("DEL/9/2002");
        ClickOk(dialog);
    });
    TDelegacja* clone = CloneTrip();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(Script().History().first().pick.title, "Wybierz delegację, którą chcesz skopiować...");
    ASSERT_EQ(TripsOf(TripBase()).size(), 2);
    EXPECT_EQ(TripsOf(TripBase())[1], clone);
    EXPECT_EQ(clone->Numer(), "DEL/9/2002");
    EXPECT_TRUE(clone->Rozliczona());
    EXPECT_EQ(clone->Pracownik, SampleEmployee());

    // Saved at once: the file holds both trips.
    tZunList file;
    ASSERT_TRUE(file.LoadFromFile(TripBase().FileName, false));
    EXPECT_EQ(file.Count(), 2);

    Script().Answer(0);
    WhenEditDialogOpens(Cancel);
    EXPECT_EQ(CloneTrip(), nullptr);
    EXPECT_EQ(TripsOf(TripBase()).size(), 2);
}

TEST(EditTrip, StaleStoredFiguresAreRecomputedOnOpening)
{
    // Settled with a 300 zł advance and no entries, the file holding no total and no balance.
    TDelegacja trip;
    trip.SetRozliczona(true);
    trip.SetZaliczkaUdzielona(Zl(300));
    trip.SetRazem(Zl(12));
    TeEdycjaDelegacji dialog(trip);
    EXPECT_EQ(Shown(dialog, "eRazem"), "0,00 zł");
    EXPECT_EQ(Shown(dialog, "eDoZwrotu"), "300,00 zł");
    ClickOk(dialog);
    EXPECT_EQ(trip.Razem(), Zl(0));
    EXPECT_EQ(trip.DoZwrotu(), Zl(300));
    EXPECT_EQ(trip.DoWyplaty(), Zl(0));
}

TEST(EditTrip, AnEmptiedAmountIsZero)
{
    auto trip = SampleTrip();
    TeEdycjaDelegacji dialog(*trip);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Field<QTabWidget>(dialog, "nbStrony")->setCurrentIndex(2);
    for (const char* name : {"eDiety", "eZaliczkaUdzielona"}) {
        auto* field = Field<TzunAmountEdit>(dialog, name);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
    }
    Field<QLineEdit>(dialog, "eNumer")->setFocus();  // leaving the field must not bring the old value back
    EXPECT_EQ(Shown(dialog, "eDiety"), "0,00 zł");
    ClickOk(dialog);
    EXPECT_EQ(trip->Diety(), Zl(0));
    EXPECT_EQ(trip->ZaliczkaUdzielona(), Zl(0));
    EXPECT_EQ(trip->Razem(), Zl(216, 50));  // 285,50 zł less the 69,00 zł per-diem
    EXPECT_EQ(trip->DoWyplaty(), Zl(216, 50));
}

TEST(EditTrip, TypedDatesAreTakenAsTypedAndNonDatesAreRefused)
{
    auto trip = SampleTrip();
    TeEdycjaDelegacji dialog(*trip);
    struct Typed {
        const char* field;
        const char* text;
        double day;
    };
    for (const Typed& t : {Typed{"eTerminOd", "15-03-2024", Day(2024, 3, 15)}, Typed{"eTerminDo", "7-11-2024", Day(2024, 11, 7)},
                           Typed{"eDataWystawienia", "1.2.2024", Day(2024, 2, 1)},
                           Typed{"eDataRozliczenia", "29-02-24", Day(2024, 2, 29)}}) {
        auto* field = Field<TripDateField>(dialog, t.field);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, t.text);
        EXPECT_EQ(field->Value(), t.day) << t.text;
        EXPECT_TRUE(field->styleSheet().isEmpty()) << t.text;
    }

    // Not a date: marked at once, and OK says so and keeps the dialog open with the trip unchanged.
    auto* payout = Field<TripDateField>(dialog, "eDataWyplaty");
    payout->setFocus();
    payout->selectAll();
    QTest::keyClicks(payout, "31-02-2024");
    EXPECT_FALSE(payout->HoldsDate());
    EXPECT_FALSE(payout->styleSheet().isEmpty());
    EXPECT_EQ(payout->Value(), 0);
    dialog.show();
    ClickOk(dialog);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Script().Texts().join('\n').contains("31-02-2024")) << Script().Texts().join('\n').toStdString();
    EXPECT_EQ(Field<QTabWidget>(dialog, "nbStrony")->currentIndex(), 2);  // the page holding the field
    EXPECT_EQ(trip->TerminOd(), SampleTrip()->TerminOd());

    payout->selectAll();
    QTest::keyClicks(payout, "2-04-2024");
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(trip->TerminOd(), Day(2024, 3, 15));
    EXPECT_EQ(trip->TerminDo(), Day(2024, 11, 7));
    EXPECT_EQ(trip->DataWyplaty(), Day(2024, 4, 2));
}

TEST(EditTrip, AUsedLegsFareMakesTheTravelCostsTheSumOfUsedFares)
{
    auto trip = SampleTrip();  // legs 1 and 3 used, 42,10 zł each; leg 2 not used
    TeEdycjaDelegacji dialog(*trip);
    Type(Field<TzunAmountEdit>(dialog, "eKoszt1"), "100");
    EXPECT_EQ(Shown(dialog, "ePrzejazdy"), "142,10 zł");
    Type(Field<TzunAmountEdit>(dialog, "eKoszt2"), "7");  // an unused leg changes nothing
    EXPECT_EQ(Shown(dialog, "ePrzejazdy"), "142,10 zł");
    Field<QCheckBox>(dialog, "cbOdcinek2")->setChecked(true);  // until it is ticked
    EXPECT_EQ(Shown(dialog, "ePrzejazdy"), "149,10 zł");
    EXPECT_EQ(Shown(dialog, "eRazem"), "350,40 zł");  // the totals follow
    // The user may still put another figure.
    Type(Field<TzunAmountEdit>(dialog, "ePrzejazdy"), "120");
    ClickOk(dialog);
    EXPECT_EQ(trip->Przejazdy(), Zl(120));
    EXPECT_EQ(trip->Koszt(1), Zl(100));
    EXPECT_EQ(trip->Razem(), Zl(321, 30));
}

TEST(EditTrip, EveryDateFieldShowsAWholeDate)
{
    TDelegacja trip;
    trip.SetRozliczona(true);
    TeEdycjaDelegacji dialog(trip);
    dialog.show();
    auto* pages = Field<QTabWidget>(dialog, "nbStrony");
    const QList<TripDateField*> fields = dialog.findChildren<TripDateField*>();
    ASSERT_GE(fields.size(), 8);  // the basic page's dates and two per leg
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        for (TripDateField* field : fields) {
            if (!field->isVisible())
                continue;
            field->setText("28-12-2026");
            EXPECT_GE(field->width() - 20, field->fontMetrics().horizontalAdvance(field->text()))
                << field->objectName().toStdString() << " is " << field->width() << " px wide";
        }
    }
}

TEST(EditTrip, AmountsAreReadWholeOrRefusedNamingTheField)
{
    TDelegacja trip;
    trip.SetRozliczona(true);
    trip.SetDiety(Zl(7));
    trip.SetZaliczkaUdzielona(Zl(9));
    struct Case {
        const char* name;
        const char* caption;
        bool negativeAllowed;
        Money (TDelegacja::*stored)() const;
    };
    const Case fields[] = {{"eDiety", "Diety", true, &TDelegacja::Diety},
                           {"eZaliczkaUdzielona", "Udzielona", false, &TDelegacja::ZaliczkaUdzielona}};
    for (const Case& f : fields) {
        SCOPED_TRACE(f.name);
        TeEdycjaDelegacji dialog(trip);
        auto* field = Field<TzunAmountEdit>(dialog, f.name);
        const auto stored = [&] { return (trip.*f.stored)(); };
        TryAmountCases(
            *field, f.caption, f.negativeAllowed,
            [&] {
                ClickOk(dialog);
                EXPECT_EQ(dialog.result(), QDialog::Accepted);
                dialog.setResult(QDialog::Rejected);
                return stored();
            },
            [&] {
                const Money before = stored();
                ClickOk(dialog);
                EXPECT_NE(dialog.result(), QDialog::Accepted);
                EXPECT_EQ(stored(), before);
                EXPECT_EQ(Field<QTabWidget>(dialog, "nbStrony")->currentWidget()->isAncestorOf(field), true);
            });
    }
}
