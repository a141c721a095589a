// The program's main job in its windows, as a new user does it: an employer and an employee in the
// bases, a new trip with its order printed to PDF, the trip in the list and the journal, settled,
// its settlement entered and printed.
#include "TestRoot.h"
#include "TripFixtures.h"
#include "WidgetLookup.h"

#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "storage/ZunList.h"
#include "trips/TripBase.h"
#include "trips/ui/TeModulRavavurev.h"
#include "trips/ui/TripListModel.h"
#include "trips/ui/TripFields.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Runs action on the next modal dialog as soon as it shows; the action must close it.
void WhenDialogOpens(const QString& caption, std::function<void(QDialog&)> action)
{
    QTimer::singleShot(0, [caption, action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->windowTitle(), caption);
        action(*dialog);
    });
}

QString Cell(TeModulRavavurev& window, int row, int column)
{
    return static_cast<TripListModel*>(window.Grid()->model())->Cells(row)[column];
}
}  // namespace

TEST_F(NewTripTest, WholeTripFromTheListWindow)
{
    TeModulRavavurev window;
    window.show();
    EXPECT_EQ(window.Summary(), "wyświetlonych delegacji: <b>0</b> w bazie 0<br>");

    // A new trip, its order saved as PDF.
    const QString order = CurrentTestRoot().File("polecenie.pdf");
    Script().Answer(SaveAsPdf(order));
    WhenDialogOpens("Nowa delegacja", [](QDialog& dialog) {
        Field<QComboBox>(dialog, "eMiejsceDelegowania")->setCurrentText("Gdańsk");
        Field<QComboBox>(dialog, "eCelDelegowania")->setCurrentText("Targi");
        Field<TzunAmountEdit>(dialog, "eZaliczkaWnioskowana")->SetAmount(Zl(400));
        Field<QSpinBox>(dialog, "eIleKopii")->setValue(1);
        QTest::mouseClick(Field<QPushButton>(dialog, "bUtworz"), Qt::LeftButton);
    });
    window.Action("bNowa")->trigger();
    EXPECT_TRUE(PdfLayoutText(order).contains("Polecenie wyjazdu służbowego nr DEL/1/2024"));

    // In the list and in the journal.
    EXPECT_EQ(window.Summary(), "wyświetlonych delegacji: <b>1</b> w bazie 1<br>");
    EXPECT_TRUE(Cell(window, 0, 2).startsWith("Jan Kowalski<br>kierowca"));
    EXPECT_TRUE(Cell(window, 0, 3).startsWith("Gdańsk<br>Targi"));
    ASSERT_EQ(JournalBase().Count(), 1);
    EXPECT_EQ(JournalBase().GetAs<TDziennikItem>(0)->Number(), "DEL/1/2024");
    int journalRows = 0;
    WhenDialogOpens("Dziennik dokumentów", [&journalRows](QDialog& journal) {
        journalRows = Field<QTableView>(journal, "sgDZiennik")->model()->rowCount();
        journal.reject();
    });
    window.Action("bDziennik")->trigger();
    EXPECT_EQ(journalRows, 1);
    EXPECT_TRUE(window.Action("bRozlicz")->isEnabled());

    // Settled, the settlement entered in the edit dialog.
    Script().Yes();
    WhenDialogOpens("Edycja delegacji", [](QDialog& dialog) {
        Field<TzunAmountEdit>(dialog, "eDiety")->SetAmount(Zl(250));
        Field<TzunAmountEdit>(dialog, "eNoclegi")->SetAmount(Zl(300));
        QTest::mouseClick(Field<QPushButton>(dialog, "bOK"), Qt::LeftButton);
    });
    window.Action("bRozlicz")->trigger();
    EXPECT_TRUE(Cell(window, 0, 0).contains("<br>rozl.</b>"));
    EXPECT_TRUE(Cell(window, 0, 6).contains("<b>550,00 zł</b>"));
    EXPECT_TRUE(Cell(window, 0, 7).contains("<b>150,00 zł<br>"));  // to pay out
    EXPECT_FALSE(window.Action("bRozlicz")->isEnabled());
    const auto saved = Reread(kTripBaseKind);
    ASSERT_EQ(saved->Count(), 1);
    EXPECT_TRUE(saved->GetAs<TDelegacja>(0)->Rozliczona());
    EXPECT_EQ(saved->GetAs<TDelegacja>(0)->DoWyplaty(), Zl(150));

    // The settlement printed.
    const QString settlement = CurrentTestRoot().File("rozliczenie.pdf");
    Script().Answer(SaveAsPdf(settlement));
    window.Action("bDrukujRozliczenie")->trigger();
    const QString text = PdfLayoutText(settlement);
    EXPECT_TRUE(text.contains("Rozliczenie wyjazdu służbowego nr DEL/1/2024")) << text.toStdString();
    EXPECT_TRUE(text.contains("550,00 zł"));
    window.reject();
}
