// A settled trip's refund paid from the trip list, as a user does it: by transfer and by a KW slip,
// both then in the journal.
#include "TestRoot.h"
#include "TripFixtures.h"
#include "WidgetLookup.h"

#include "forms/ui/PaymentWindows.h"
#include "forms/ui/TripPaymentWindows.h"
#include "payments/DocumentKinds.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "storage/ZunList.h"
#include "trips/TripBase.h"
#include "trips/TripPayments.h"
#include "trips/TripTitles.h"
#include "trips/ui/TeModulRavavurev.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace {
void WhenDialogOpens(const QString& caption, std::function<void(QDialog&)> action)
{
    QTimer::singleShot(0, [caption, action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->windowTitle(), caption);
        action(*dialog);
    });
}

class TripPaymentFlowTest : public NewTripTest {
protected:
    void SetUp() override
    {
        NewTripTest::SetUp();
        InstallTransferWindows();
        InstallTripPaymentWindows();
    }
    void TearDown() override
    {
        SetTripPaymentWindows({}, {});
        NewTripTest::TearDown();
    }
};
}  // namespace

TEST_F(TripPaymentFlowTest, RefundPaidByTransferAndByKwShowsInTheJournal)
{
    auto trip = SampleTrip();
    trip->Pracodawca = DaneOf(*employer_);
    trip->Pracownik = DaneOf(*employee_);
    trip->SetZaliczkaUdzielona(Zl(400));
    trip->SetDoWyplaty(Zl(150));
    trip->SetDoZwrotu(Zl(0));
    const QString title = PaymentTitle(*trip);
    TripBase().Add(std::move(trip));

    TeModulRavavurev window;
    window.show();
    window.Grid()->setCurrentIndex(window.Grid()->model()->index(0, 0));
    for (const char* name : {"bPrzelewZwrotu", "bKWZwrot", "bKPZwrotZaliczki", "bPrzelewZaliczki", "bKWZaliczka"})
        EXPECT_TRUE(window.Action(name)->isEnabled()) << name;

    // The refund by transfer: the wizard opens filled in; the user adds the accounts the bases lack,
    // and its last page prints the order.
    Script().Answer(SaveAsPdf(CurrentTestRoot().File("przelew.pdf")));
    WhenDialogOpens("Nowy przelew", [](QDialog& wizard) {
        EXPECT_EQ(Field<QLineEdit>(wizard, "ceKwota")->text(), QString::fromUtf8("= 150,00 zł ="));
        EXPECT_TRUE(Field<QLineEdit>(wizard, "eTYtulem")->text().startsWith("zwrot kosztów "));
        Field<QLineEdit>(wizard, "eKontoDluznika")->setText("61 1090 1014 0000 0712 1981 2874");
        Field<QLineEdit>(wizard, "eKontoWierzyciela")->setText("27 1140 2004 0000 3002 0135 5387");
        Field<QTabWidget>(wizard, "nbStrony")->setCurrentIndex(3);
        Field<QPushButton>(wizard, "bDalej")->click();
    });
    window.Action("bPrzelewZwrotu")->trigger();

    ASSERT_EQ(JournalBase().Count(), 1);

    // The same refund by a KW slip asks first, naming the transfer: "no" opens and records nothing.
    Script().No();
    window.Action("bKWZwrot")->trigger();
    EXPECT_EQ(JournalBase().Count(), 1);
    EXPECT_TRUE(Script().LastText().startsWith("<b>Czy na pewno chcesz zapłacić jeszcze raz?</b>"));
    EXPECT_TRUE(Script().LastText().endsWith(
        "W Dzienniku dokumentów jest już płatność przelew z 15-03-2024, \"zwrot kosztów " + title + "\" na kwotę 150,00 zł."))
        << Script().LastText().toStdString();

    // "Yes": the dialog opens as KW with the amount and title; "Wydrukuj".
    const QString slipPdf = CurrentTestRoot().File("kw.pdf");
    Script().Yes();
    Script().Answer(SaveAsPdf(slipPdf));
    WhenDialogOpens("Nowy dokument kasowy", [](QDialog& dialog) {
        EXPECT_TRUE(Field<QRadioButton>(dialog, "rbKW")->isChecked());
        Field<QPushButton>(dialog, "bWydrukuj")->click();
    });
    window.Action("bKWZwrot")->trigger();

    ASSERT_EQ(JournalBase().Count(), 2) << Script().Texts().join("\n").toStdString();
    const auto* slip = JournalBase().GetAs<TDziennikItem>(0);
    const auto* transfer = JournalBase().GetAs<TDziennikItem>(1);
    EXPECT_EQ(slip->Kind(), kKindKW);
    EXPECT_EQ(slip->Title(), "wypłata zwrotu kosztów " + title);
    EXPECT_EQ(slip->Amount(), Zl(150));
    EXPECT_EQ(slip->Recipient.Nazwa, DaneOf(*employee_).Nazwa);
    EXPECT_EQ(CashReportBase().Count(), 1);
    EXPECT_TRUE(IsPaymentKind(transfer->Kind()));
    EXPECT_EQ(transfer->Title(), "zwrot kosztów " + title);
    EXPECT_EQ(transfer->Amount(), Zl(150));
    EXPECT_TRUE(PdfLayoutText(slipPdf).contains("KW: Zlecenie wypłaty KW/1/2024"));

    // Paying the refund again asks first; "no" opens nothing.
    Script().No();
    window.Action("bKWZwrot")->trigger();
    EXPECT_EQ(JournalBase().Count(), 2);
    window.reject();
}
