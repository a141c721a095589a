// The transfers window driven as a user would: the state buttons, the panels, the period chooser,
// the actions on the selected payment and on the list, and the wizard hooks.
#include "PrintingJournalFixture.h"

#include "ScriptedDialogs.h"
#include "forms/ui/TeModulPrzelewy.h"
#include "forms/ui/TransferListModel.h"
#include "payments/Journal.h"
#include "payments/PaymentWizardHooks.h"
#include "payments/TDziennikItem.h"
#include "storage/BaseKinds.h"
#include "storage/ZunList.h"
#include "text/ui/TzunDateEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {
class TransfersWindowTest : public PrintingJournalTest {
protected:
    void TearDown() override
    {
        SetZusPaymentWizard(nullptr);
        SetTaxPaymentWizard(nullptr);
        PrintingJournalTest::TearDown();
    }
    TDziennikItem* Add(tZunList& base, int kind, Money amount, double date = 0, const QString& title = "czynsz")
    {
        base.Add(SampleEntry(kind, amount, date, title));
        base.Save();
        return base.GetAs<TDziennikItem>(base.Count() - 1);
    }
    template <typename T>
    static T* Find(QWidget& w, const char* name)
    {
        T* child = w.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static void Trigger(QWidget& w, const char* action) { Find<QAction>(w, action)->trigger(); }
    static void ClickLink(QWidget& w, const char* label) { Q_EMIT Find<QLabel>(w, label)->linkActivated("run"); }
    static QString Summary(QWidget& w) { return Find<QLabel>(w, "lbOgolem")->text(); }
    static QString Cell(TeModulPrzelewy& w, int row, int column)
    {
        return w.Model().data(w.Model().index(row, column), Qt::DisplayRole).toString();
    }
};
}  // namespace

TEST_F(TransfersWindowTest, OpensWithThePrintedPaymentsAndSwitchesState)
{
    Add(JournalBase(), 26, Zl(10));
    Add(JournalBase(), 45, Zl(0));  // a trip order is never listed
    Add(PlanBase(), 27, Zl(3), Day(2024, 3, 20));
    TeModulPrzelewy window;
    window.show();
    EXPECT_EQ(window.windowTitle(), "Przelewy");
    ASSERT_EQ(window.Model().rowCount(), 1);
    EXPECT_EQ(window.Model().RowAt(0)->entry->Amount(), Zl(10));
    EXPECT_TRUE(Summary(window).contains(QString::fromUtf8("z 2 elementów w Dzienniku ogółem")));
    for (int p = 0; p < 3; ++p)
        EXPECT_FALSE(window.PanelOpen(p));

    Find<QRadioButton>(window, "rbPlanowane")->click();
    ASSERT_EQ(window.Model().rowCount(), 1);
    EXPECT_TRUE(Cell(window, 0, TcDateAmount).contains("clGray"));
    Find<QRadioButton>(window, "rbWszystkie")->click();
    EXPECT_EQ(window.Model().rowCount(), 2);
}

TEST_F(TransfersWindowTest, PanelsFilterOnlyWhileOpenAndRebuildOnTheirLinks)
{
    Add(JournalBase(), 26, Zl(1), Day(2024, 3, 1), "czynsz marzec");
    Add(JournalBase(), 26, Zl(2), Day(2024, 2, 1), "czynsz luty");
    Add(JournalBase(), 26, Zl(4), Day(2024, 3, 2), "prąd marzec");
    TeModulPrzelewy window;
    window.show();
    Find<QLineEdit>(window, "eTYtulem")->setText("MARZEC");
    ClickLink(window, "bWlaczFiltr");
    EXPECT_EQ(window.Model().rowCount(), 3);  // the panel is closed
    window.TogglePanel(0);
    ClickLink(window, "bWlaczFiltr");
    EXPECT_EQ(window.Model().rowCount(), 2);
    // Closing the panel leaves the filtered list on screen until the next rebuild.
    window.TogglePanel(0);
    EXPECT_EQ(window.Model().rowCount(), 2);
    Trigger(window, "miPokazWszystkie");
    EXPECT_EQ(window.Model().rowCount(), 3);

    // The period chooser sets both dates without rebuilding; a typed date leaves the period.
    window.TogglePanel(2);
    auto* period = Find<QComboBox>(window, "cbOkres");
    period->setCurrentIndex(3);
    Q_EMIT period->activated(3);  // "ten miesiąc" on 15 March 2024
    EXPECT_EQ(Find<TzunDateEdit>(window, "deData1")->Value(), Day(2024, 3, 1));
    EXPECT_EQ(Find<TzunDateEdit>(window, "deData2")->Value(), Day(2024, 3, 31));
    EXPECT_EQ(window.Model().rowCount(), 3);
    ClickLink(window, "bWlaczFiltrDat");
    EXPECT_EQ(window.Model().Listing().sum, Zl(5));
    auto* from = Find<TzunDateEdit>(window, "deData1");
    from->setFocus();
    from->selectAll();
    QTest::keyClicks(from, "2-03-2024");
    EXPECT_EQ(period->currentIndex(), 0);
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_EQ(window.Model().Listing().sum, Zl(4));
}

TEST_F(TransfersWindowTest, GroupRowsRefuseActionsThatNeedOnePayment)
{
    Add(JournalBase(), 26, Zl(1))->Recipient.Nazwa = "ABC";
    Add(JournalBase(), 26, Zl(2))->Recipient.Nazwa = "abc";
    TeModulPrzelewy window;
    window.show();
    window.TogglePanel(1);
    Find<QComboBox>(window, "cbGrupujWedlug")->setCurrentIndex(1);
    ClickLink(window, "bWlaczGrupowanie");
    ASSERT_EQ(window.Model().rowCount(), 1);
    EXPECT_EQ(Cell(window, 0, TcNumber), "1<br><b>(2)</b>");
    Trigger(window, "miPotwierdzony");  // the refusal shows OK only
    EXPECT_TRUE(Script().LastText().contains(QString::fromUtf8("Przelewy są grupowane.")));
    EXPECT_FALSE(JournalBase().GetAs<TDziennikItem>(0)->Confirmed());
}

TEST_F(TransfersWindowTest, ConfirmEditDeleteAndPrintAgain)
{
    Add(JournalBase(), 26, Zl(1), Day(2024, 3, 1), "pierwszy");
    TDziennikItem* second = Add(JournalBase(), 26, Zl(2), Day(2024, 3, 2), "drugi");
    TeModulPrzelewy window;
    window.show();
    window.SelectRow(1);
    Trigger(window, "miPotwierdzony");
    EXPECT_TRUE(second->Confirmed());
    EXPECT_TRUE(Reread(kJournalBaseKind)->GetAs<TDziennikItem>(1)->Confirmed());  // saved at once
    EXPECT_TRUE(Cell(window, 1, TcNumber).startsWith(QString::fromUtf8("<b>2 »</b>")));
    EXPECT_EQ(window.Model().RowAt(1)->entry, second);  // the selection stays on the entry

    // "Zapłać to samo z bieżącą datą": a new entry dated today, the stored one unchanged.
    AnswerPrint();
    Trigger(window, "bZaplacDzisiaj");
    ASSERT_EQ(JournalBase().Count(), 3);
    const auto* paid = JournalBase().GetAs<TDziennikItem>(0);
    EXPECT_EQ(paid->DocDate(), Day(2024, 3, 15));
    EXPECT_EQ(paid->Title(), "drugi");
    EXPECT_FALSE(paid->Confirmed());
    EXPECT_EQ(second->DocDate(), Day(2024, 3, 2));
    EXPECT_EQ(window.Model().rowCount(), 3);

    // Deleting asks first.
    window.SelectRow(0);
    Script().No();
    Trigger(window, "miUsun");
    EXPECT_EQ(JournalBase().Count(), 3);
    Script().Yes();
    Trigger(window, "miUsun");
    EXPECT_EQ(JournalBase().Count(), 2);
    EXPECT_EQ(Reread(kJournalBaseKind)->Count(), 2);
    EXPECT_EQ(window.Model().rowCount(), 2);
}

TEST_F(TransfersWindowTest, ConfirmingAPaymentReadFromTheFileReachesTheFile)
{
    Add(JournalBase(), 26, Zl(1), Day(2024, 3, 1), "pierwszy");
    Add(JournalBase(), 26, Zl(2), Day(2024, 3, 2), "drugi");
    JournalBase().Unload();  // read again when the window lists it, as after a start
    TeModulPrzelewy window;
    window.show();
    window.SelectRow(1);
    Trigger(window, "miPotwierdzony");
    EXPECT_TRUE(Reread(kJournalBaseKind)->GetAs<TDziennikItem>(1)->Confirmed());
}

TEST_F(TransfersWindowTest, APlannedPaymentPrintedAgainReachesTheJournal)
{
    TDziennikItem* planned = Add(PlanBase(), 26, Zl(12), Day(2024, 3, 20));
    TeModulPrzelewy window;
    window.show();
    Find<QRadioButton>(window, "rbPlanowane")->click();
    window.SelectRow(0);
    AnswerPrint();
    Script().Yes();  // the plan file shrinks to nothing: the storage asks before saving it
    Trigger(window, "miWydrukujJeszczeRaz");
    ASSERT_EQ(JournalBase().Count(), 1);
    EXPECT_EQ(JournalBase().Get(0), planned);  // one entry in memory
    Find<QRadioButton>(window, "rbWszystkie")->click();
    EXPECT_EQ(window.Model().rowCount(), 1);
}

TEST_F(TransfersWindowTest, SocialInsuranceAndTaxActionsFollowTheirWizards)
{
    {
        TeModulPrzelewy window;
        for (const char* name : {"miNowyZUS", "bPrzelewZUS", "miNowyPodatkowy", "bPrzelewPodatkowy"})
            EXPECT_FALSE(Find<QAction>(window, name)->isEnabled()) << name;
        EXPECT_TRUE(Find<QAction>(window, "bNowyPrzelew")->isEnabled());
    }
    int zus = 0, tax = 0;
    SetZusPaymentWizard([&] {
        ++zus;
        Add(JournalBase(), 25, Zl(300));
        return true;
    });
    SetTaxPaymentWizard([&] { return ++tax > 0; });
    TeModulPrzelewy window;
    window.show();
    EXPECT_EQ(window.Model().rowCount(), 0);
    Trigger(window, "bPrzelewZUS");
    Trigger(window, "miNowyPodatkowy");
    EXPECT_EQ(zus, 1);
    EXPECT_EQ(tax, 1);
    EXPECT_EQ(window.Model().rowCount(), 1);  // rebuilt after the wizard
}

TEST_F(TransfersWindowTest, ChoicesAreRememberedAndPanelsStartClosed)
{
    {
        TeModulPrzelewy window;
        window.show();
        Find<QRadioButton>(window, "rbPotwierdzone")->click();
        window.TogglePanel(0);
        Find<QLineEdit>(window, "eWystawca")->setText("lipa");
        Find<QComboBox>(window, "cbGrupujWedlug")->setCurrentIndex(13);
        Find<QCheckBox>(window, "cbSortuj")->setChecked(true);
        Find<QComboBox>(window, "cbOkres")->setCurrentIndex(5);
        Find<TzunDateEdit>(window, "deData1")->SetValue(Day(2024, 1, 1));
        window.reject();
    }
    TeModulPrzelewy again;
    again.show();
    EXPECT_TRUE(Find<QRadioButton>(again, "rbPotwierdzone")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(again, "eWystawca")->text(), "lipa");
    EXPECT_EQ(Find<QComboBox>(again, "cbGrupujWedlug")->currentIndex(), 13);
    EXPECT_TRUE(Find<QCheckBox>(again, "cbSortuj")->isChecked());
    EXPECT_EQ(Find<QComboBox>(again, "cbOkres")->currentIndex(), 5);
    EXPECT_EQ(Find<TzunDateEdit>(again, "deData1")->Value(), Day(2024, 1, 1));
    EXPECT_FALSE(again.PanelOpen(0));
}
