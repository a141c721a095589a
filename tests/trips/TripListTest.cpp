#include "TestRoot.h"
#include "TripFixtures.h"

#include "platform/Errors.h"
#include "platform/Settings.h"
#include "printing/PrintJob.h"
#include "storage/StartupBases.h"
#include "storage/ZunList.h"
#include "trips/TripBase.h"
#include "trips/TripList.h"
#include "trips/ui/TeModulRavavurev.h"
#include "trips/ui/TripListModel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
std::unique_ptr<TDelegacja> TripNumbered(const QString& numer, bool settled = false)
{
    auto trip = SampleTrip();
    trip->SetNumer(numer);
    trip->SetRozliczona(settled);
    return trip;
}

// Trips added one after another: first, second, third; the second is settled.
void AddThreeTrips()
{
    TripBase().Add(TripNumbered("PIERWSZA"));
    TripBase().Add(TripNumbered("DRUGA", true));
    TripBase().Add(TripNumbered("TRZECIA"));
}

QStringList NumbersShown(TeModulRavavurev& window)
{
    QStringList numbers;
    for (int row = 0; row < window.Grid()->model()->rowCount(); ++row)
        if (const TDelegacja* trip = static_cast<TripListModel*>(window.Grid()->model())->TripAt(row))
            numbers << trip->Numer();
    return numbers;
}

QString Cell(TeModulRavavurev& window, int row, int column)
{
    return static_cast<TripListModel*>(window.Grid()->model())->Cells(row)[column];
}

bool Enabled(TeModulRavavurev& window, const char* action) { return window.Action(action)->isEnabled(); }

QString ExpectUserError(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ZunError& e) {
        return e.Text();
    }
    ADD_FAILURE() << "no user-facing error";
    return {};
}
}  // namespace

TEST(TripListCells, ShowTheTripInTheNineColumns)
{
    auto trip = SampleTrip();
    trip->SetNoclegiRyczalt(Zl(30));
    const QStringList cells = TripListCells(*trip, 4);
    ASSERT_EQ(cells.size(), kTripListColumns);
    const QString right = "<p align=\"alRight\">";
    EXPECT_EQ(cells[0], right + "4<br>rozl.</b>");
    EXPECT_EQ(cells[1], "3-10-2002<br>7-10-2002-9-10-2002 (3 dni)</b>");
    EXPECT_EQ(cells[2], "Jan Kowalski<br>kierowca</b>");
    EXPECT_EQ(cells[3], "Gdańsk<br>Szkolenie BHP</b>");
    EXPECT_EQ(cells[4], right + "250,00 zł<br>250,00 zł</b>");
    EXPECT_EQ(cells[5], right + "69,00 zł<br>150,00 zł</b>");       // lodging by bills + lump sum
    EXPECT_EQ(cells[6], right + "96,50 zł<br><b>285,50 zł</b>");    // travel + local lump sum; total
    EXPECT_EQ(cells[7], right + "<b>35,50 zł<br></b>");              // nothing to return: empty
    EXPECT_EQ(cells[8], "10-10-2002<br>11-10-2002</b>");

    auto bare = std::make_unique<TDelegacja>();
    const QStringList empty = TripListCells(*bare, 1);
    EXPECT_EQ(empty[0], right + "1<br></b>");
    EXPECT_EQ(empty[1], "-<br>--- (1 dni)</b>");
    EXPECT_EQ(empty[7], right + "<b><br></b>");
    EXPECT_EQ(empty[8], "-<br>-</b>");
}

TEST(TripListCells, LongAndTypedTextsAreShortenedAndEscaped)
{
    auto trip = SampleTrip();
    trip->Pracownik.ImieNazwisko = "Jan Maria Kowalski-Wiśniewski Zielony Brzoza";  // 44 characters
    trip->SetMiejsceDelegowania("Szczebrzeszyn | Zwierzyniec <Roztocze>");
    trip->SetCelDelegowania("A & B");
    const QStringList cells = TripListCells(*trip, 1);
    // Cut at a blank at or before 36, then the ellipsis.
    EXPECT_EQ(cells[2], "Jan Maria Kowalski-Wiśniewski …<br>kierowca</b>");
    // "|" would split the printed row's cells; mark-up characters are shown as typed.
    EXPECT_EQ(cells[3], "Szczebrzeszyn \u00A6 …<br>A &amp; B</b>");
}

TEST(TripListCells, SummaryAndHeadings)
{
    EXPECT_EQ(TripListSummary(0, 0), "wyświetlonych delegacji: <b>0</b> w bazie 0<br>");
    EXPECT_EQ(TripListSummary(3, 4), "wyświetlonych delegacji: <b>3</b> w bazie 4<br>");
    const QStringList headings = TripListHeadings();
    ASSERT_EQ(headings.size(), kTripListColumns);
    EXPECT_EQ(headings[0], "lp<br>stan</b>");
    EXPECT_EQ(headings[6], "przejazdy<br><b>ogółem</b>");
    EXPECT_EQ(headings[8], "data rozliczenia<br>data wypłaty</b>");
}

TEST_F(TripBaseTest, ListShowsTripsInOrderOrNewestFirstAndDropsEmptyPlaces)
{
    AddThreeTrips();
    TripBase().Insert(1, nullptr);
    EXPECT_EQ(TripBase().Count(), 4);
    {
        TeModulRavavurev window;
        EXPECT_EQ(TripBase().Count(), 3);  // the empty place is gone
        EXPECT_EQ(NumbersShown(window), QStringList({"PIERWSZA", "DRUGA", "TRZECIA"}));
        EXPECT_EQ(window.Summary(), "wyświetlonych delegacji: <b>3</b> w bazie 3<br>");
        window.findChild<QCheckBox*>("cbWstecz")->click();
        EXPECT_EQ(NumbersShown(window), QStringList({"TRZECIA", "DRUGA", "PIERWSZA"}));
        // Still numbered from the top.
        EXPECT_TRUE(Cell(window, 0, 0).startsWith("<p align=\"alRight\">1<br>"));
        EXPECT_TRUE(Cell(window, 2, 0).startsWith("<p align=\"alRight\">3<br>"));
        window.reject();
    }
    // The option is kept for the next time.
    EXPECT_TRUE(ReadSettingBool("Rivazedur\\ModułRavavurev", "cbWstecz.Checked", false));
    TeModulRavavurev again;
    EXPECT_TRUE(again.findChild<QCheckBox*>("cbWstecz")->isChecked());
    EXPECT_EQ(NumbersShown(again).first(), "TRZECIA");
}

TEST_F(TripBaseTest, EmptyListDisablesTheTripActions)
{
    TeModulRavavurev window;
    EXPECT_EQ(window.Grid()->model()->rowCount(), 1);
    EXPECT_EQ(Cell(window, 0, 0), "");
    EXPECT_EQ(window.Summary(), "wyświetlonych delegacji: <b>0</b> w bazie 0<br>");
    for (const char* name : {"bEdycja", "bDrukujPolecenie", "bUsun", "bRozlicz"})
        EXPECT_FALSE(Enabled(window, name)) << name;
    for (const char* name : {"bKlon", "bDrukujWykaz", "bDrukujRozliczenie"})
        EXPECT_TRUE(Enabled(window, name)) << name;
    // Payments come with the transfer and cash-slip windows: offered, never a dead end.
    for (const char* name : {"bPrzelewZwrotu", "bKWZwrot", "bKPZwrotZaliczki", "bPrzelewZaliczki", "bKWZaliczka"})
        EXPECT_FALSE(Enabled(window, name)) << name;
    // The always-enabled trip actions refuse without a trip.
    EXPECT_EQ(ExpectUserError([&] { window.SelectedTrip(true); }), "%Nie zaznaczono żadnej Delegacji!");
    window.Action("bDrukujRozliczenie")->trigger();
    EXPECT_EQ(Script().LastText(), "Nie zaznaczono żadnej Delegacji!");
}

TEST_F(TripBaseTest, SettledTripDisablesOnlySettling)
{
    AddThreeTrips();
    TeModulRavavurev window;
    window.SelectRow(0);
    EXPECT_TRUE(Enabled(window, "bRozlicz"));
    window.SelectRow(1);
    EXPECT_TRUE(Cell(window, 1, 0).contains("<br>rozl.</b>"));
    EXPECT_FALSE(Enabled(window, "bRozlicz"));
    for (const char* name : {"bEdycja", "bDrukujPolecenie", "bUsun"})
        EXPECT_TRUE(Enabled(window, name)) << name;
}

TEST_F(TripBaseTest, DeleteAsksRemovesSavesAndForgetsTheCurrentTrip)
{
    AddThreeTrips();
    TeModulRavavurev window;
    window.SelectRow(1);
    CurrentTrip() = window.SelectedTripForChange();

    Script().No();
    window.Action("bUsun")->trigger();
    EXPECT_EQ(NumbersShown(window).size(), 3);
    const auto& question = Script().History().last();
    EXPECT_TRUE(question.layout.heading.contains("Czy usunąć tę Delegację?"));
    EXPECT_TRUE(question.layout.body.contains("Delegacja nr DRUGA z dn. 3-10-2002"));

    Script().Yes();
    window.Action("miUsun")->trigger();
    EXPECT_EQ(NumbersShown(window), QStringList({"PIERWSZA", "TRZECIA"}));
    EXPECT_EQ(CurrentTrip(), nullptr);
    tZunList file;
    ASSERT_TRUE(file.LoadFromFile(TripBase().FileName, false));
    ASSERT_EQ(file.Count(), 2);
    EXPECT_EQ(file.GetAs<TDelegacja>(1)->Numer(), "TRZECIA");
}

TEST_F(TripBaseTest, CurrentTripIsForgottenWhenTheBaseLetsItGo)
{
    AddThreeTrips();
    CurrentTrip() = TripBase().GetAs<TDelegacja>(2);
    TripBase().Delete(0);
    EXPECT_EQ(CurrentTrip(), TripsOf(TripBase())[1]);  // another trip leaving changes nothing
    CloseAllBases();
    EXPECT_EQ(CurrentTrip(), nullptr);
}

TEST_F(TripBaseTest, EditingKeepsTheTripSelected)
{
    AddThreeTrips();
    TeModulRavavurev window;
    window.SelectRow(2);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>("eMiejsceDelegowania")->setText("Sopot");
        QTest::mouseClick(dialog->findChild<QPushButton*>("bOK"), Qt::LeftButton);
    });
    window.Action("bEdycja")->trigger();
    EXPECT_EQ(window.SelectedTrip(true)->Numer(), "TRZECIA");
    EXPECT_TRUE(Cell(window, 2, 3).startsWith("Sopot<br>"));
}

TEST_F(TripBaseTest, PrintedListIsALandscapeTableOfTheGrid)
{
    AddThreeTrips();
    TeModulRavavurev window;
    const QString pdf = CurrentTestRoot().File("wykaz.pdf");
    PrinterChoice choice;
    choice.action = PrinterChoice::Action::SavePdf;
    choice.pdfPath = pdf;
    choice.landscape = true;
    Script().Answer(choice);
    window.Action("bDrukujWykaz")->trigger();
    EXPECT_TRUE(Script().LastOf("printer").printer.landscape);
    EXPECT_FALSE(LastPrinterChoice().landscape);  // back to portrait for the next document
    EXPECT_TRUE(PdfPageSize(pdf).contains("842 x 595")) << PdfPageSize(pdf).toStdString();
    const QString text = PdfLayoutText(pdf);
    EXPECT_TRUE(text.contains("Wykaz Delegacji na piątek, 15 marca 2024")) << text.toStdString();
    EXPECT_TRUE(text.contains("wyświetlonych delegacji: 3 w bazie 3"));
    EXPECT_FALSE(text.contains("PIERWSZA"));  // the document number is no column of the list
    EXPECT_TRUE(text.contains("Jan Kowalski"));
    EXPECT_TRUE(text.contains("rozl."));
}

TEST(TripListDocument, HasTheListLayout)
{
    const TableDocument doc = TripListDocument({"a|b", "c|d"}, "podsumowanie", Day(2024, 3, 15));
    EXPECT_EQ(doc.Rows, QStringList({"a|b", "c|d"}));
    EXPECT_EQ(doc.PageHeader, "<titlefont>Wykaz Delegacji");
    EXPECT_EQ(doc.TitleBlock, "Wykaz Delegacji na piątek, 15 marca 2024");
    EXPECT_EQ(doc.ClosingNote, "podsumowanie");
    EXPECT_TRUE(doc.HeaderRowInCaptionFont && doc.LetterheadOnFirstPage && doc.RuleAfterTitle && doc.RuleBeforeNote);
    EXPECT_EQ(doc.StretchColumn, 2);
    EXPECT_EQ(doc.FixedColumns, QSet<int>({0, 1, 3, 4, 5}));
    EXPECT_FALSE(doc.PageFooter.isEmpty());
}

TEST_F(TripBaseTest, GridShowsMoneyAlignedByTheCellNotByTheTag)
{
    AddThreeTrips();
    TeModulRavavurev window;
    const QModelIndex money = window.Grid()->model()->index(0, 4);
    EXPECT_EQ(money.data().toString(), "250,00 zł<br>250,00 zł</b>");
    EXPECT_EQ(money.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(window.Grid()->model()->index(0, 3).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
}

TEST_F(TripBaseTest, DoubleClickOnAnEmptyRowOpensTheNewTripDialog)
{
    TeModulRavavurev window;
    window.show();
    QString opened;
    QTimer::singleShot(0, [&opened] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        opened = dialog->windowTitle();
        dialog->reject();
    });
    QTableView* grid = window.Grid();
    Q_EMIT grid->doubleClicked(grid->model()->index(0, 2));
    EXPECT_EQ(opened, "Nowa delegacja");
    EXPECT_EQ(TripBase().Count(), 0);
    window.reject();
}

TEST_F(TripBaseTest, PopupSettlingOfASettledTripSaysWhy)
{
    AddThreeTrips();
    TeModulRavavurev window;
    window.SelectRow(1);
    window.Action("miRozlicz")->trigger();
    EXPECT_EQ(Script().LastText(), "Delegacja jest oznaczona jako rozliczona!");
}
