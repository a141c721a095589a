// The window "Nowy przelew ZUS" and the page "ZUS" of the payment dialog.
#include "PersonsJournalFixture.h"
#include "PrintingFixture.h"
#include "RecordingTarget.h"

#include "ModalWindows.h"
#include "AmountCases.h"
#include "ScriptedDialogs.h"
#include "forms/ui/PaymentWindows.h"
#include "forms/ui/TeEdytujPrzelew.h"
#include "forms/ui/TeNowyPrzelewZUS.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "persons/PersonBases.h"
#include "platform/Errors.h"
#include "printing/PrintJob.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "text/ui/TzunAmountEdit.h"

#include <QApplication>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {
class ZusWindowsTest : public PersonsJournalTest {
protected:
    void SetUp() override
    {
        PersonsJournalTest::SetUp();
        if (JobActive())
            AbandonDocument();
        CreateRoleFonts();
        ForgetPrintSettingsLoaded();
        SetPreviewPresenter(nullptr);
        printer_ = std::make_unique<RecordingPrinter>(A4Metrics(600));
        // The users' firm pays with a PESEL and no REGON.
        auto* user = UsersBase()->GetAs<tZunItem>(0);
        TDane d = DaneOf(*user);
        d.PEsel = "44051401359";
        SetDane(*user, d);
    }
    void TearDown() override
    {
        if (JobActive())
            AbandonDocument();
        PersonsJournalTest::TearDown();
    }
    template <typename W>
    static W* Child(QWidget& w, const char* name)
    {
        W* c = w.findChild<W*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    std::unique_ptr<RecordingPrinter> printer_;
};
}  // namespace

TEST_F(ZusWindowsTest, WindowRecalculatesFromTheBaseAndPrintsTheChosenForm)
{
    TeNowyPrzelewZUS window;
    EXPECT_EQ(window.windowTitle(), "Nowy przelew ZUS");
    EXPECT_TRUE(Child<QRadioButton>(window, "rbZUSdonadruku")->isChecked());
    EXPECT_EQ(Child<QLabel>(window, "lbNIP")->text(), "526-000-12-46");
    EXPECT_EQ(Child<QComboBox>(window, "eDluznikTypIdUzup")->currentData().toString(), "P");
    EXPECT_EQ(Child<QLabel>(window, "lbIDuzup")->text(), "44051401359");
    EXPECT_EQ(Child<QLineEdit>(window, "ceRR")->text(), "2024");  // the month before 15 March 2024
    EXPECT_EQ(Child<QLineEdit>(window, "ceMM")->text(), "02");

    QLineEdit* base = Child<QLineEdit>(window, "zusPodstawaWymiaru");
    base->setText("1000");
    Q_EMIT base->textEdited(base->text());
    EXPECT_EQ(Child<QLineEdit>(window, "zus51kwota")->text(), "365,90");
    EXPECT_EQ(Child<QLineEdit>(window, "zus52kwota")->text(), "77,50");
    EXPECT_EQ(Child<QLineEdit>(window, "zus53kwota")->text(), "24,50");
    EXPECT_TRUE(Child<QLabel>(window, "lbSumaZUS")->text().contains(QString::fromUtf8("467,90")));
    EXPECT_TRUE(Child<QLabel>(window, "lbSumaZUSproc")->text().contains("46,79%")) << Child<QLabel>(window, "lbSumaZUSproc")->text().toStdString();
    Child<QCheckBox>(window, "cb53")->click();
    EXPECT_EQ(Child<QLineEdit>(window, "zus53kwota")->text(), "0,00");

    Child<QRadioButton>(window, "rbZUSalaZUN")->setChecked(true);
    AnswerPrint();
    Child<QPushButton>(window, "bDrukuj")->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    ASSERT_EQ(JournalBase().Count(), 1);
    auto* e = JournalBase().GetAs<TDziennikItem>(0);
    EXPECT_EQ(e->Kind(), 13);
    EXPECT_EQ(e->Amount(), Zl(443, 40));
    EXPECT_EQ(e->Title(), "202402 01");
}

TEST_F(ZusWindowsTest, WindowStopsWithTheCheckMessageAndStaysOpen)
{
    auto* user = UsersBase()->GetAs<tZunItem>(0);
    TDane d = DaneOf(*user);
    d.PEsel = "44051401358";  // a wrong check digit
    SetDane(*user, d);
    TeNowyPrzelewZUS window;
    QLineEdit* base = Child<QLineEdit>(window, "zusPodstawaWymiaru");
    base->setText("1000");
    Q_EMIT base->textEdited(base->text());
    Child<QPushButton>(window, "bDrukuj")->click();
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_TRUE(Script().Texts().join('\n').contains(QString::fromUtf8("Musisz podać identyfikator uzupełniający!")));
    EXPECT_EQ(JournalBase().Count(), 0);
}

TEST_F(ZusWindowsTest, PaymentDialogReadsAndStoresTheZusPage)
{
    auto entry = std::make_shared<TDziennikItem>();
    entry->SetKind(25);
    entry->Issuer = SampleIssuer();
    ZusPaymentBlock b;
    b.amounts = {"223,11 zł", "", ""};  // as older versions of the dialog stored it
    b.idType = 'P';
    b.identifier = "44051401359";
    b.paymentType = 'S';
    b.declaration = "01";
    b.period = "200209";
    entry->PaymentBlock = b.Encode();
    entry->SetAmount(Zl(223, 11));
    JournalBase().Add(entry);
    TeEdytujPrzelew dialog(*entry, TeEdytujPrzelew::Mode::Edit);
    EXPECT_EQ(Child<QLineEdit>(dialog, "ce51")->text(), "223,11");
    EXPECT_EQ(Child<QComboBox>(dialog, "ceOkres")->currentText(), "200209");
    EXPECT_EQ(Child<QComboBox>(dialog, "cbRodzajZUS")->currentIndex(), 0);
    Child<QLineEdit>(dialog, "ce52")->setText("10.5");
    Child<QComboBox>(dialog, "ceOkres")->setCurrentText("2003 01");
    Child<QComboBox>(dialog, "cbRodzajZUS")->setCurrentIndex(1);
    Child<QPushButton>(dialog, "bOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const ZusPaymentBlock stored = ZusPaymentBlock::Decode(entry->PaymentBlock);
    EXPECT_EQ(stored.amounts[0], "223,11");  // plain text, read by both
    EXPECT_EQ(stored.amounts[1], "10,50");
    EXPECT_EQ(stored.words[1], QString::fromUtf8("jed*zer*zł*pie*zer*gr"));
    EXPECT_EQ(stored.period, "200301");
    EXPECT_EQ(entry->Kind(), 3);
    EXPECT_EQ(entry->Amount(), Zl(233, 61));

    // A negative amount is refused and the entry stays as it was.
    TeEdytujPrzelew again(*entry, TeEdytujPrzelew::Mode::Edit);
    Child<QLineEdit>(again, "ce53")->setText("-4");
    Child<QPushButton>(again, "bOK")->click();
    EXPECT_NE(again.result(), QDialog::Accepted);
    EXPECT_TRUE(ZusPaymentBlock::Decode(entry->PaymentBlock).amounts[2].isEmpty());
    EXPECT_EQ(entry->Amount(), Zl(233, 61));
}

TEST_F(ZusWindowsTest, FormsOrderLinkOpensTheOrderWindow)
{
    TeNowyPrzelewZUS wizard;
    EXPECT_EQ(TitleOfWindowOpenedBy(wizard.findChild<QPushButton*>("bZamowFormularze")), "Formularze do nadruku");
}

TEST_F(ZusWindowsTest, AmountsAreReadWholeOrRefusedNamingTheField)
{
    TeNowyPrzelewZUS window;
    Child<QCheckBox>(window, "cbPrzeliczSkladki")->setChecked(false);
    auto* print = Child<QPushButton>(window, "bDrukuj");
    struct Case {
        const char* name;
        const char* caption;
    };
    for (const Case& f : {Case{"zus51kwota", "Kwota na konto 51"}, Case{"zusPodstawaWymiaru", "Podstawa wymiaru składek"}}) {
        SCOPED_TRACE(f.name);
        auto* field = Child<QLineEdit>(window, f.name);
        TryAmountCases(*field, QString::fromUtf8(f.caption), false,
                       [&] { return static_cast<TzunAmountEdit*>(field)->Value(); }, [&] { print->click(); });
        field->setText("0,00");
    }
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_EQ(JournalBase().Count(), 0);
}
