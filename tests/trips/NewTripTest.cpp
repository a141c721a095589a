#include "AmountCases.h"
#include "TestRoot.h"
#include "TripFixtures.h"
#include "WidgetLookup.h"

#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "persons/PersonBases.h"
#include "persons/PersonItem.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/Settings.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "trips/NewTrip.h"
#include "trips/TripBase.h"
#include "trips/ui/TeNowaDelegacja.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
QString Text(QWidget& dialog, const char* name)
{
    if (auto* box = dialog.findChild<QComboBox*>(name))
        return box->currentText();
    return Field<QLineEdit>(dialog, name)->text();
}

void SetText(QWidget& dialog, const char* name, const QString& text)
{
    if (auto* box = dialog.findChild<QComboBox*>(name))
        box->setCurrentText(text);
    else
        Field<QLineEdit>(dialog, name)->setText(text);
}

double DateOf(QWidget& dialog, const char* name) { return Field<TripDateField>(dialog, name)->Value(); }

// The dialog filled in as a user would, one copy of the order.
void FillIn(TeNowaDelegacja& dialog)
{
    SetText(dialog, "eMiejsceDelegowania", "Gdańsk");
    SetText(dialog, "eCelDelegowania", "Szkolenie BHP");
    SetText(dialog, "eSrodekTransportu", "PKP");
    Field<TzunAmountEdit>(dialog, "eZaliczkaWnioskowana")->SetAmount(Zl(300));
    Field<QSpinBox>(dialog, "eIleKopii")->setValue(1);
}

int TodayDay() { return TodayNumber(); }

// The error a step ends with, as the window shows it.
QString ErrorOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const ZunError& e) {
        return e.Text();
    }
    return {};
}
}  // namespace

TEST_F(NewTripTest, OpensWithTheDefaultsAndThePersonRules)
{
    TeNowaDelegacja dialog;
    EXPECT_EQ(dialog.windowTitle(), "Nowa delegacja");
    EXPECT_EQ(Text(dialog, "eNumerPrzed"), "\"DEL/\"");
    EXPECT_EQ(Field<QSpinBox>(dialog, "ceNumer")->value(), 1);
    EXPECT_EQ(Text(dialog, "eNumerPo"), "/yyyy");
    EXPECT_EQ(DateOf(dialog, "eDataWystawienia"), TodayDay());
    EXPECT_EQ(DateOf(dialog, "eTerminOd"), TodayDay() + 1);
    EXPECT_EQ(DateOf(dialog, "eTerminDo"), TodayDay() + 2);
    EXPECT_EQ(DateOf(dialog, "eDataWyplatyZaliczki"), TodayDay());
    EXPECT_EQ(DateOf(dialog, "eTerminRozliczenia"), TodayDay() + 9);
    EXPECT_EQ(Field<QSpinBox>(dialog, "eIleKopii")->value(), 2);
    EXPECT_EQ(Field<QSpinBox>(dialog, "eIleKopii")->text(), "2 egz.");
    // The employer's place for documents is empty: its city; the employee brings the position.
    EXPECT_EQ(dialog.Employer(), employer_);
    EXPECT_EQ(dialog.Employee(), employee_);
    EXPECT_EQ(CurrentUser(), employer_);
    EXPECT_EQ(CurrentContractor(), employee_);
    EXPECT_EQ(Text(dialog, "eMiejsceWystawienia"), "Kraków");
    EXPECT_EQ(Text(dialog, "eStanowisko"), "kierowca");
}

TEST_F(NewTripTest, NumberShowsAsPrintedWithItsPatternBehindOtherFormat)
{
    TeNowaDelegacja dialog;
    dialog.show();
    const auto shown = [&] { return Field<QLabel>(dialog, "lbNumer")->text(); };
    EXPECT_EQ(shown(), "→ DEL/1/2024");
    // The pattern is not on show until asked for, and then it can be changed.
    EXPECT_FALSE(Field<QLineEdit>(dialog, "eNumerPrzed")->isVisible());
    QTest::mouseClick(Field<QPushButton>(dialog, "bInnyFormat"), Qt::LeftButton);
    ASSERT_TRUE(Field<QLineEdit>(dialog, "eNumerPrzed")->isVisible());
    struct Case {
        const char* prefix;
        int counter;
        const char* suffix;
        QDate issued;
        const char* number;
    };
    const Case cases[] = {
        {"\"DEL/\"", 7, "/yyyy", QDate(2026, 1, 2), "→ DEL/7/2026"},
        {"\"D-\"", 12, "/mm/yyyy", QDate(2025, 11, 30), "→ D-12/11/2025"},
        {"", 3, "", QDate(2024, 3, 15), "→ 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Field<QLineEdit>(dialog, "eNumerPrzed")->setText(QString::fromUtf8(c.prefix));
        Field<QLineEdit>(dialog, "eNumerPo")->setText(QString::fromUtf8(c.suffix));
        Field<QSpinBox>(dialog, "ceNumer")->setValue(c.counter);
        Field<TripDateField>(dialog, "eDataWystawienia")->SetValue(DayNumber(c.issued));
        EXPECT_EQ(shown(), QString::fromUtf8(c.number));
    }
}

TEST_F(NewTripTest, PersonRulesFollowTheChoice)
{
    TDane second = SampleEmployer();
    second.Nazwa = second.Firma = "Oddział Gdynia";
    second.Miasto = "Gdynia";
    tZunItem* branch = AddPerson(UsersBase(), second);
    branch->G.s[PersonSlot::MiejsceWystawienia] = "Sopot";
    branch->Default = true;  // the base's default person is chosen first
    AddPerson(ContractorsBase(), SampleEmployee(), "");  // no position in the tax data

    TeNowaDelegacja dialog;
    EXPECT_EQ(dialog.Employer(), branch);
    EXPECT_EQ(Text(dialog, "eMiejsceWystawienia"), "Sopot");
    SetText(dialog, "eStanowisko", "magazynier");
    Field<QListWidget>(dialog, "lbPracownik")->setCurrentRow(1);
    EXPECT_EQ(Text(dialog, "eStanowisko"), "magazynier");  // an empty position leaves the text
    Field<QListWidget>(dialog, "lbPracownik")->setCurrentRow(0);
    EXPECT_EQ(Text(dialog, "eStanowisko"), "kierowca");
    Field<QListWidget>(dialog, "lbPracodawca")->setCurrentRow(0);
    EXPECT_EQ(Text(dialog, "eMiejsceWystawienia"), "Kraków");
    EXPECT_EQ(CurrentUser(), employer_);
}

TEST_F(NewTripTest, DateAndAdvanceRulesFireOnEveryChange)
{
    TeNowaDelegacja dialog;
    Field<TripDateField>(dialog, "eDataWystawienia")->SetValue(Day(2024, 5, 2));
    Field<TripDateField>(dialog, "eTerminOd")->SetValue(Day(2024, 5, 6));
    EXPECT_EQ(DateOf(dialog, "eTerminDo"), Day(2024, 5, 6));
    EXPECT_EQ(DateOf(dialog, "eTerminRozliczenia"), Day(2024, 5, 13));
    EXPECT_EQ(DateOf(dialog, "eDataWyplatyZaliczki"), Day(2024, 5, 2));
    Field<TripDateField>(dialog, "eTerminDo")->SetValue(Day(2024, 5, 10));
    EXPECT_EQ(DateOf(dialog, "eTerminRozliczenia"), Day(2024, 5, 17));
    EXPECT_EQ(DateOf(dialog, "eTerminOd"), Day(2024, 5, 6));
    Field<TzunAmountEdit>(dialog, "eZaliczkaWnioskowana")->SetAmount(Zl(250, 50));
    EXPECT_EQ(Field<TzunAmountEdit>(dialog, "eZaliczkaUdzielona")->Amount(), Zl(250, 50));
    Field<TzunAmountEdit>(dialog, "eZaliczkaUdzielona")->SetAmount(Zl(200));
    EXPECT_EQ(Field<TzunAmountEdit>(dialog, "eZaliczkaWnioskowana")->Amount(), Zl(250, 50));
}

TEST_F(NewTripTest, CreatePrintsTheOrderRecordsTheTripAndMovesTheCounterOn)
{
    WriteSettingInt("Formik\\Delegacja", "ceNumer.Value", 7);
    const QString pdf = CurrentTestRoot().File("polecenie.pdf");
    {
        TeNowaDelegacja dialog;
        EXPECT_EQ(Field<QSpinBox>(dialog, "ceNumer")->value(), 7);
        FillIn(dialog);
        Field<TripDateField>(dialog, "eDataWystawienia")->SetValue(Day(2002, 10, 3));
        Script().Answer(SaveAsPdf(pdf));
        QTest::mouseClick(Field<QPushButton>(dialog, "bUtworz"), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(Field<QSpinBox>(dialog, "ceNumer")->value(), 8);
        ASSERT_NE(dialog.Created(), nullptr);
        EXPECT_EQ(CurrentTrip(), dialog.Created());
    }
    EXPECT_EQ(Script().LastText(), "<b>Zapisano plik PDF:</b><br>   " + pdf);
    EXPECT_TRUE(PdfLayoutText(pdf).contains("Polecenie wyjazdu służbowego nr DEL/7/2002"));

    // In the trip base file at once, with every value of the dialog and the persons' copies.
    const auto trips = Reread(kTripBaseKind);
    ASSERT_EQ(trips->Count(), 1);
    const auto* trip = trips->GetAs<TDelegacja>(0);
    EXPECT_EQ(trip->Numer(), "DEL/7/2002");
    EXPECT_EQ(trip->DataWystawienia(), Day(2002, 10, 3));
    EXPECT_EQ(trip->MiejsceWystawienia(), "Kraków");
    EXPECT_EQ(trip->Stanowisko(), "kierowca");
    EXPECT_EQ(trip->MiejsceDelegowania(), "Gdańsk");
    EXPECT_EQ(trip->CelDelegowania(), "Szkolenie BHP");
    EXPECT_EQ(trip->SrodekTransportu(), "PKP");
    EXPECT_EQ(trip->TerminOd(), TodayDay() + 1);
    EXPECT_EQ(trip->TerminDo(), TodayDay() + 2);
    EXPECT_EQ(trip->ZaliczkaWnioskowana(), Zl(300));
    EXPECT_EQ(trip->ZaliczkaUdzielona(), Zl(300));
    EXPECT_EQ(trip->IleKopii(), 1);
    EXPECT_FALSE(trip->Rozliczona());
    EXPECT_EQ(trip->Pracodawca, SampleEmployer());
    EXPECT_EQ(trip->Pracownik, SampleEmployee());
    EXPECT_EQ(trip->DaneSkarbowe.Stanowisko, "kierowca");

    // The journal entry: kind 45, the title, the number, cash, amount and date marked printed.
    const auto journal = Reread(kJournalBaseKind);
    ASSERT_EQ(journal->Count(), 1);
    const auto* entry = journal->GetAs<TDziennikItem>(0);
    EXPECT_EQ(entry->Kind(), 45);
    EXPECT_EQ(entry->Title(), "delegacja do: Gdańsk, Szkolenie BHP");
    EXPECT_EQ(entry->Number(), "DEL/7/2002");
    EXPECT_EQ(entry->DocDate(), Day(2002, 10, 3));
    EXPECT_TRUE(entry->Cash() && entry->PrintAmount() && entry->PrintDate() && !entry->Elixir());
    EXPECT_EQ(entry->Issuer, SampleEmployer());
    EXPECT_EQ(entry->Recipient, SampleEmployee());
    EXPECT_EQ(Reread(kPlanBaseKind)->Count(), 0);

    // The counter and the texts carry over to the next trip; the history offers the texts.
    TeNowaDelegacja next;
    EXPECT_EQ(Field<QSpinBox>(next, "ceNumer")->value(), 8);
    EXPECT_EQ(Text(next, "eMiejsceDelegowania"), "Gdańsk");
    EXPECT_EQ(Field<TzunAmountEdit>(next, "eZaliczkaWnioskowana")->Amount(), Zl(300));
    EXPECT_EQ(Field<QComboBox>(next, "eCelDelegowania")->itemText(0), "Szkolenie BHP");
}

TEST_F(NewTripTest, CancelledPrintingRecordsNothing)
{
    TeNowaDelegacja dialog;
    FillIn(dialog);
    dialog.show();
    Script().Answer(ScriptedDialogs::Cancel{});
    QTest::mouseClick(Field<QPushButton>(dialog, "bUtworz"), Qt::LeftButton);
    // A cancelled print is the user's choice, not an error: the printer choice was the last dialog.
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_EQ(Script().History().last().kind, "printer");
    EXPECT_TRUE(dialog.isVisible());  // the dialog stays open with its values
    EXPECT_EQ(Text(dialog, "eMiejsceDelegowania"), "Gdańsk");
    EXPECT_EQ(Field<QSpinBox>(dialog, "ceNumer")->value(), 1);
    EXPECT_EQ(TripBase().Count(), 0);
    EXPECT_EQ(JournalBase().Count(), 0);
    EXPECT_EQ(PlanBase().Count(), 0);
    EXPECT_EQ(CurrentTrip(), nullptr);
    dialog.reject();
}

TEST_F(NewTripTest, OnlySavingSkipsThePrinterAndPlansTheEntry)
{
    TeNowaDelegacja dialog;
    FillIn(dialog);
    Field<QCheckBox>(dialog, "cbNieDrukuj")->setChecked(true);
    EXPECT_TRUE(dialog.Create());
    EXPECT_TRUE(Script().History().isEmpty());  // no printer dialog
    EXPECT_EQ(Reread(kTripBaseKind)->Count(), 1);
    EXPECT_EQ(Reread(kJournalBaseKind)->Count(), 0);
    ASSERT_EQ(Reread(kPlanBaseKind)->Count(), 1);
    EXPECT_EQ(Reread(kPlanBaseKind)->GetAs<TDziennikItem>(0)->Kind(), 45);
    // The box is remembered.
    TeNowaDelegacja next;
    EXPECT_TRUE(Field<QCheckBox>(next, "cbNieDrukuj")->isChecked());
}

TEST_F(NewTripTest, MissingPersonsStopBeforeAnything)
{
    NewTripForm form;
    EXPECT_EQ(ErrorOf([&] { CreateNewTrip(form, nullptr, employee_); }),
              "%Wybierz lub utwórz nowego użytkownika - pracodawcę.");
    EXPECT_EQ(ErrorOf([&] { CreateNewTrip(form, employer_, nullptr); }),
              "%Wybierz lub utwórz nowego kontrahenta - pracownika.");
    EXPECT_EQ(TripBase().Count(), 0);
    EXPECT_EQ(form.numer, 1);
}

TEST_F(NewTripTest, FullJournalIsRefusedBeforePrinting)
{
    const auto entry = std::make_shared<TDziennikItem>();
    for (int i = 0; i < kShortListLimit; ++i)
        JournalBase().Add(entry);
    NewTripForm form;
    const QString error = ErrorOf([&] { CreateNewTrip(form, employer_, employee_); });
    EXPECT_TRUE(error.contains("może zawierać najwyżej 32767 pozycji")) << error.toStdString();
    EXPECT_TRUE(Script().History().isEmpty());  // nothing was printed
    EXPECT_EQ(TripBase().Count(), 0);
    EXPECT_EQ(form.numer, 1);
    // The plan still has room: only saving works.
    form.nieDrukuj = true;
    EXPECT_NE(CreateNewTrip(form, employer_, employee_), nullptr);
}

TEST(NewTripHistory, KeepsTheNewestValuesUpToTheLimit)
{
    for (int i = 1; i <= 45; ++i)
        AddToHistory(TripHistory::CelDelegowania, QString("cel %1").arg(i));
    AddToHistory(TripHistory::CelDelegowania, "cel 10");  // again: moves to the top, once
    AddToHistory(TripHistory::CelDelegowania, "   ");
    const QStringList values = HistoryOf(TripHistory::CelDelegowania);
    ASSERT_EQ(values.size(), 40);
    EXPECT_EQ(values[0], "cel 10");
    EXPECT_EQ(values[1], "cel 45");
    EXPECT_EQ(values.count("cel 10"), 1);
    EXPECT_FALSE(values.contains("cel 5"));
    EXPECT_EQ(HistoryLimit(TripHistory::Stanowisko), 100);
    EXPECT_EQ(ReadSetting("NowaDelegacja\\cel delegowania", "Item0", ""), "cel 10");
    EXPECT_TRUE(HistoryOf(TripHistory::SrodekTransportu).isEmpty());
}

TEST_F(NewTripTest, SearchesSelectTheFoundPersonAndRunItsRule)
{
    TDane second = SampleEmployee();
    second.id = "WISNIA";
    second.Nazwa = second.ImieNazwisko = "Maria Wiśniewska";
    tZunItem* maria = AddPerson(ContractorsBase(), second, "księgowa");
    TeNowaDelegacja dialog;
    auto* employees = Field<QListWidget>(dialog, "lbPracownik");
    ASSERT_EQ(employees->count(), 2);
    EXPECT_EQ(dialog.Employee(), employee_);

    // "przeglądaj i wyszukuj": the whole base searched by text.
    Script().Answer(QString("wiśniewska"));
    QTest::mouseClick(Field<QToolButton>(dialog, "bPrzegladajPracownik"), Qt::LeftButton);
    EXPECT_EQ(dialog.Employee(), maria);
    EXPECT_EQ(Text(dialog, "eStanowisko"), "księgowa");
    EXPECT_EQ(CurrentContractor(), maria);

    // "wyszukaj": the list's own entries, from the one after the current, round to the top.
    Script().Answer(QString("kowal"));
    QTest::mouseClick(Field<QToolButton>(dialog, "bWyszukajPracownik"), Qt::LeftButton);
    EXPECT_EQ(dialog.Employee(), employee_);
    EXPECT_EQ(Text(dialog, "eStanowisko"), "kierowca");
    Script().Answer(QString("nikt taki"));
    QTest::mouseClick(Field<QToolButton>(dialog, "bWyszukajPracownik"), Qt::LeftButton);
    EXPECT_EQ(Script().LastText(), "Nie znalazłem: nikt taki");
    EXPECT_EQ(dialog.Employee(), employee_);
}

TEST_F(NewTripTest, PersonAddedFromTheDialogIsChosen)
{
    TeNowaDelegacja dialog;
    QTimer::singleShot(0, [] {
        auto* person = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(person, nullptr);
        Field<QLineEdit>(*person, "eImieNazwisko")->setText("Ewa Lis");
        Field<QLineEdit>(*person, "eNazwa")->setText("Ewa Lis");
        Field<QLineEdit>(*person, "eAdres")->setText("Leśna 2");
        QTest::mouseClick(Field<QPushButton>(*person, "bOK"), Qt::LeftButton);
    });
    QTest::mouseClick(Field<QToolButton>(dialog, "bDodajPracownik"), Qt::LeftButton);
    ASSERT_EQ(Field<QListWidget>(dialog, "lbPracownik")->count(), 2);
    ASSERT_NE(dialog.Employee(), nullptr);
    EXPECT_EQ(dialog.Employee()->Value(tZunItem::ImieNazwisko), "Ewa Lis");
    EXPECT_EQ(dialog.Employer(), employer_);  // the other list keeps its choice
    EXPECT_EQ(Reread(kContractorsKind)->Count(), 2);  // saved at once
}

TEST_F(NewTripTest, EmptyBasesLeaveNothingChosenAndCreatingSaysWhatIsMissing)
{
    UsersBase()->Delete(0);
    TeNowaDelegacja dialog;
    EXPECT_EQ(dialog.Employer(), nullptr);
    EXPECT_EQ(CurrentUser(), nullptr);
    EXPECT_EQ(Text(dialog, "eMiejsceWystawienia"), "");
    QTest::mouseClick(Field<QPushButton>(dialog, "bUtworz"), Qt::LeftButton);
    EXPECT_EQ(Script().LastText(), "Wybierz lub utwórz nowego użytkownika - pracodawcę.");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(TripBase().Count(), 0);
}

TEST_F(NewTripTest, TextThatIsNoDateIsRefusedNotGuessed)
{
    TeNowaDelegacja dialog;
    FillIn(dialog);
    Field<TripDateField>(dialog, "eTerminDo")->setText("31-02-2024");
    QTest::mouseClick(Field<QPushButton>(dialog, "bUtworz"), Qt::LeftButton);
    EXPECT_TRUE(Script().LastText().contains("Wpisany tekst nie jest datą: 31-02-2024"));
    EXPECT_EQ(TripBase().Count(), 0);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // Typed as a date, it is taken as typed.
    Field<TripDateField>(dialog, "eTerminDo")->setText("29-02-2024");
    Field<QCheckBox>(dialog, "cbNieDrukuj")->setChecked(true);
    QTest::mouseClick(Field<QPushButton>(dialog, "bUtworz"), Qt::LeftButton);
    ASSERT_NE(dialog.Created(), nullptr);
    EXPECT_EQ(dialog.Created()->TerminDo(), Day(2024, 2, 29));
    EXPECT_EQ(dialog.Created()->TerminRozliczenia(), Day(2024, 3, 7));
}

TEST_F(NewTripTest, AdvanceIsReadWholeOrRefusedNamingTheField)
{
    TeNowaDelegacja dialog;
    FillIn(dialog);
    Field<QCheckBox>(dialog, "cbNieDrukuj")->setChecked(true);
    auto* requested = Field<TzunAmountEdit>(dialog, "eZaliczkaWnioskowana");
    TryAmountCases(
        *requested, "Zaliczka wnioskowana", false,
        [&] {
            EXPECT_TRUE(dialog.Create());
            dialog.setResult(QDialog::Rejected);
            // The granted advance follows the requested one.
            EXPECT_EQ(dialog.Created()->ZaliczkaUdzielona(), dialog.Created()->ZaliczkaWnioskowana());
            return dialog.Created()->ZaliczkaWnioskowana();
        },
        [&] {
            const int trips = TripBase().Count();
            EXPECT_FALSE(dialog.Create());
            EXPECT_EQ(TripBase().Count(), trips);
        });
}
