// The tax wizard: its opening steps from the quick payment, the interest on the payment page, the
// typed obligation kept, and a completed payment recorded while the wizard stays open.
#include "PrintingJournalFixture.h"

#include "ModalWindows.h"
#include "AmountCases.h"
#include "ScriptedDialogs.h"
#include "forms/ui/TeNowyPrzelewPodatki.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "payments/TaxPayment.h"
#include "storage/ZunList.h"
#include "text/ui/TzunDateEdit.h"

#include <QApplication>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {
class TaxWizardTest : public PrintingJournalTest {
protected:
    template <typename T>
    static T* Get(QWidget& w, const char* name)
    {
        T* child = w.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
};
}  // namespace

TEST_F(TaxWizardTest, OpeningTakesTheQuickPaymentsDeadline)
{
    TeNowyPrzelewPodatki w;
    // 15 March 2024: VAT-7 for February is due on Monday 25 March.
    EXPECT_EQ(Get<TzunDateEdit>(w, "deTermin")->Value(), Day(2024, 3, 25));
    EXPECT_EQ(Get<TzunDateEdit>(w, "deData")->Value(), Day(2024, 3, 25));
    const TaxPaymentOrder o = w.Order();
    EXPECT_EQ(o.year, "2024");
    EXPECT_TRUE(o.periodLine.startsWith("M02:"));
    EXPECT_EQ(o.kind, 40);
    EXPECT_FALSE(o.cash);
}

TEST_F(TaxWizardTest, InterestOnTheAmountAndTypedObligationKept)
{
    TeNowyPrzelewPodatki w;
    Get<TzunDateEdit>(w, "deTermin")->SetValue(Day(2002, 10, 25));
    Get<TzunDateEdit>(w, "deData")->SetValue(Day(2002, 10, 31));
    auto* owed = Get<QLineEdit>(w, "ceKwotaZobow");
    owed->setText("1000");
    Q_EMIT owed->textEdited("1000");
    EXPECT_EQ(w.Order().obligationLine, QString::fromUtf8("W TYM ODS.3,00 zł"));
    EXPECT_EQ(w.Order().amount, Zl(1003));
    EXPECT_EQ(Get<QLabel>(w, "lbMaleOdsetki")->text(), QString::fromUtf8("odsetki za zwłokę wynoszą 3,00 zł"));

    // A decision number typed over it stays when the interest changes or is switched off.
    Get<QComboBox>(w, "cbZobow")->setEditText("DEC/7/2002");
    Get<QCheckBox>(w, "cbOdsetki")->setChecked(false);
    EXPECT_EQ(w.Order().obligationLine, "DEC/7/2002");
    EXPECT_EQ(w.Order().amount, Zl(1000));
    EXPECT_TRUE(Get<QLabel>(w, "lbMaleOdsetki")->isHidden());
}

TEST_F(TaxWizardTest, MicroAccountPaymentIsRecordedAndTheWizardStaysOpen)
{
    TeNowyPrzelewPodatki w;
    Get<QRadioButton>(w, "rbMikrorachunekPN")->setChecked(true);
    Get<QComboBox>(w, "cbNazwaDluznika")->setEditText("Biuro Lipa");
    Get<QLineEdit>(w, "eKontoDluznika")->setText("61 1090 1014 0000 0712 1981 2874");
    Get<QLineEdit>(w, "eID")->setText("5260250274");
    EXPECT_EQ(Get<QLineEdit>(w, "lbKonto")->text(), "49101000712222526025027400");
    auto* amount = Get<QLineEdit>(w, "ceKwota");
    amount->setText("250,00");
    AnswerPrint();
    Script().Answer(1);  // "Wydrukowano poprawnie." - OK: back to the first page
    Get<QPushButton>(w, "bSzybkiKoniec")->click();
    ASSERT_EQ(JournalBase().Count(), 1);
    auto* e = JournalBase().GetAs<TDziennikItem>(0);
    EXPECT_EQ(e->Kind(), 26);
    EXPECT_EQ(e->Recipient.Konto, "49101000712222526025027400");
    EXPECT_TRUE(e->Title().startsWith("/TI/N5260250274/OKR/24M02/SFP/VAT7")) << e->Title().toStdString();
    EXPECT_EQ(e->Amount(), Zl(250));
    EXPECT_EQ(Get<QTabWidget>(w, "nbStrony")->currentIndex(), 0);
    EXPECT_FALSE(w.isHidden() && w.result() == QDialog::Accepted);
}

TEST_F(TaxWizardTest, FormsOrderLinkOpensTheOrderWindow)
{
    TeNowyPrzelewPodatki wizard;
    EXPECT_EQ(TitleOfWindowOpenedBy(wizard.findChild<QPushButton*>("bZamowFormularze")), "Formularze do nadruku");
}

TEST_F(TaxWizardTest, AmountsAreReadWholeOrRefusedNamingTheField)
{
    TeNowyPrzelewPodatki w;
    Get<QCheckBox>(w, "cbOdsetki")->setChecked(false);  // the amount to pay is then the obligation
    auto* finish = Get<QPushButton>(w, "bSzybkiKoniec");
    for (const char* name : {"ceKwota", "ceKwotaZobow"}) {
        SCOPED_TRACE(name);
        auto* field = Get<QLineEdit>(w, name);
        const QString caption = QString(name) == "ceKwota" ? QString("Kwota") : QString::fromUtf8("Kwota zobowiązania");
        TryAmountCases(*field, caption, false, [&] { return w.Order().amount; }, [&] { finish->click(); });
        field->setText("0");
    }
    EXPECT_FALSE(printer_->Last().started);
    EXPECT_EQ(JournalBase().Count(), 0);
}
