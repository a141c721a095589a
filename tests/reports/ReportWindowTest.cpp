// The reports window and the spreadsheet actions of the trip list and the journal window.
#include "ReportFixtures.h"
#include "TestRoot.h"

#include "storage/StartupBases.h"

#include "payments/Journal.h"
#include "payments/JournalSheetHook.h"
#include "payments/ui/TeDziennikFormika.h"
#include "reports/ui/ReportWindows.h"
#include "reports/ui/TeRaporty.h"
#include "trips/TripBase.h"
#include "trips/TripListHooks.h"
#include "trips/ui/TeModulRavavurev.h"
#include "text/MoneyText.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QFile>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {
// Each test starts with two trips, both with advances (500 and 100) and different deadlines, and
// two journal entries of kinds 0 and 7.
class ReportWindow : public testing::Test {
protected:
    void SetUp() override
    {
        OpenEmptyBases();
        AddTrip({"Anna Nowak", "Kraków", QDate(2024, 1, 10), QDate(2024, 1, 12), 135, 80.5, 300, 20, 0, 12.25, 500,
                 QDate(2024, 1, 19)});
        AddTrip({"Jan Kowalski", "Łódź", QDate(2024, 2, 3), QDate(2024, 2, 4), 90, 10, 0, 0, 0, 0, 100,
                 QDate(2024, 3, 15)});
        AddEntry(0, 1500, QDate(2024, 1, 5));
        AddEntry(7, 250.5, QDate(2024, 2, 5));
    }
    void TearDown() override
    {
        // Clears the hooks InstallReportWindows sets, so a later test's trip list and journal
        // start without them and the disabled-action checks hold.
        SetTripReportsOpener({});
        SetTripListSheetSaver({});
        SetJournalSheetSaver({});
        CloseAllBases();
    }
};

// Uses EXPECT rather than ASSERT, so a missing child is reported by its name and null is returned
// to the caller.
template <class T>
T* Child(QWidget& window, const char* name)
{
    T* child = window.findChild<T*>(name);
    EXPECT_TRUE(child) << name;
    return child;
}

QString ReadAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}
}  // namespace

TEST_F(ReportWindow, ShowsTheTableWithItsTotalAndTheChart)
{
    TeRaporty window;
    auto* from = Child<QDateEdit>(window, "deOd");
    // The start date is set so both trips fall in the period shown.
    from->setDate(QDate(2024, 1, 1));
    auto* table = window.Table();
    ASSERT_EQ(table->rowCount(), 3);  // two employees and the total
    EXPECT_EQ(table->item(2, 0)->text(), "Razem");
    // 547.75 + 100.00 = 647.75, written the way MoneyText writes money.
    EXPECT_EQ(table->item(2, 8)->text(), MoneyText(Money::FromDouble(647.75)));
    EXPECT_TRUE(table->item(2, 8)->font().bold());
    EXPECT_EQ(window.ChartView()->chart()->series().size(), 1);

    // Advances: the one past its deadline (19 January, the clock stands at 15 March) is red.
    Child<QComboBox>(window, "cbRaport")->setCurrentIndex(1);
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(0, 0)->text(), "Anna Nowak");
    // The first advance's deadline is past and the second's is not, so their overdue cells differ
    // in colour.
    EXPECT_NE(table->item(0, 5)->foreground().color(), table->item(1, 5)->foreground().color());
    // Only the 500 advance is overdue, so column 5 totals 500, not 600.
    EXPECT_EQ(table->item(2, 5)->text(), MoneyText(Money::FromDouble(500)));

    // Payments: the employee and destination do not apply.
    Child<QComboBox>(window, "cbRaport")->setCurrentIndex(2);
    EXPECT_FALSE(Child<QLineEdit>(window, "ePracownik")->isEnabled());
    // The payments chart holds one series for each of the five kinds.
    EXPECT_EQ(window.ChartView()->chart()->series().size(), 5);
}

TEST_F(ReportWindow, RemembersItsChoicesForTheNextOpening)
{
    {
        TeRaporty window;
        Child<QComboBox>(window, "cbRaport")->setCurrentIndex(1);
        Child<QComboBox>(window, "cbWedlug")->setCurrentIndex(3);
        Child<QDateEdit>(window, "deOd")->setDate(QDate(2023, 5, 1));
        Child<QDateEdit>(window, "deDo")->setDate(QDate(2024, 4, 30));
        Child<QLineEdit>(window, "ePracownik")->setText("nowak");
        Child<QLineEdit>(window, "eMiejsce")->setText("Kraków");
        // Closing with reject still keeps the choices for the next window.
        window.reject();
    }
    TeRaporty window;
    const ReportRequest request = window.Request();
    EXPECT_EQ(request.kind, ReportKind::Advances);
    // Index 3 of the grouping box is Year.
    EXPECT_EQ(request.by, ReportGrouping::Year);
    EXPECT_EQ(request.from, Day(2023, 5, 1));
    EXPECT_EQ(request.to, Day(2024, 4, 30));
    EXPECT_EQ(request.employee, "nowak");
    EXPECT_EQ(request.destination, "Kraków");
    // And the report shown is the one remembered.
    ASSERT_EQ(window.Table()->rowCount(), 2);
    EXPECT_EQ(window.Table()->item(0, 0)->text(), "2024");
}

TEST_F(ReportWindow, PrintsTableAndChartToPdfAndSavesSheets)
{
    TeRaporty window;
    Child<QDateEdit>(window, "deOd")->setDate(QDate(2024, 1, 1));
    PrinterChoice choice;
    choice.action = PrinterChoice::Action::SavePdf;
    choice.pdfPath = CurrentTestRoot().File("raport.pdf");
    // The answer is queued before the click that opens the dialog, and each dialog takes the next
    // answer in turn.
    CurrentTestRoot().Dialogs().Answer(choice);
    Child<QPushButton>(window, "bDrukuj")->click();
    EXPECT_GT(QFile(choice.pdfPath).size(), 1000);

    const QString csv = CurrentTestRoot().File("raport.csv");
    CurrentTestRoot().Dialogs().Answer(csv);
    Child<QPushButton>(window, "bCsv")->click();
    EXPECT_TRUE(ReadAll(csv).startsWith("Pracownik,Liczba delegacji,Dni,"));
    const QString xlsx = CurrentTestRoot().File("raport");  // no extension: the button's is added
    CurrentTestRoot().Dialogs().Answer(xlsx);
    Child<QPushButton>(window, "bXlsx")->click();
    EXPECT_TRUE(QFile::exists(xlsx + ".xlsx"));
    // Every queued answer was used, so each button did open its dialog.
    EXPECT_EQ(CurrentTestRoot().Dialogs().PendingAnswers(), 0);
}

TEST_F(ReportWindow, TripListOffersReportsAndSheetsOnlyWithTheirHooks)
{
    {
        TeModulRavavurev list;
        // Without the hooks, the trip list disables both actions.
        EXPECT_FALSE(list.Action("bRaporty")->isEnabled());
        EXPECT_FALSE(list.Action("bArkusz")->isEnabled());
    }
    InstallReportWindows();
    TeModulRavavurev list;
    EXPECT_TRUE(list.Action("bRaporty")->isEnabled());
    const QString csv = CurrentTestRoot().File("wykaz.csv");
    CurrentTestRoot().Dialogs().Answer(csv);
    list.Action("bArkusz")->trigger();
    const QStringList lines = ReadAll(csv).split("\r\n", Qt::SkipEmptyParts);
    // A header and one line per trip, split on CRLF.
    ASSERT_EQ(lines.size(), 3);
    // The third field is the issue day, the day before the trip's first day, as AddTrip sets it.
    EXPECT_TRUE(lines[1].startsWith("1,,2024-01-09,2024-01-10,2024-01-12,3,Anna Nowak,")) << lines[1].toStdString();
}

TEST_F(ReportWindow, JournalSavesAPlainCsvWithoutMarkup)
{
    // The journal window lists this month at first.
    AddEntry(0, 1500, QDate(2024, 3, 5)).SetTitle("przelew <b>ze</b> znakami, i przecinkiem");
    AddEntry(7, 250.5, QDate(2024, 3, 6));
    InstallReportWindows();
    TeDziennikFormika journal;
    journal.show();
    QAction* sheet = journal.findChild<QAction*>("miArkusz");
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(sheet->isEnabled());
    const QString csv = CurrentTestRoot().File("dziennik.csv");
    CurrentTestRoot().Dialogs().Answer(csv);
    sheet->trigger();
    const QString text = ReadAll(csv);
    EXPECT_FALSE(text.contains("<IMG")) << text.toStdString();
    // The title keeps its own tags but is quoted because of its comma. The kind is written by
    // name, and empty fields stay empty.
    EXPECT_TRUE(text.contains("przelew,,2024-03-05,1500.00,,,\"przelew <b>ze</b> znakami, i przecinkiem\"\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("KP,,2024-03-06,250.50,")) << text.toStdString();
    // The entries of the earlier months from SetUp are not listed, so they are not written.
    EXPECT_FALSE(text.contains("2024-01-05")) << "only the listed entries";
}
