// The new-transfer wizard driven as a user would: page checks, completing, the previous titles and
// the remembered values.
#include "PrintingJournalFixture.h"

#include "AmountCases.h"
#include "ScriptedDialogs.h"
#include "TestRoot.h"
#include "forms/ui/TeNowyPrzelew.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "payments/TransferTitles.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettingsStore.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QListWidget>

namespace {
class TransferWizardTest : public PrintingJournalTest {
protected:
    template <typename T>
    static T* Find(QWidget& w, const char* name)
    {
        T* child = w.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static int Page(QWidget& w) { return Find<QTabWidget>(w, "nbStrony")->currentIndex(); }
    static void Next(QWidget& w) { Find<QPushButton>(w, "bDalej")->click(); }
    static void Fill(QWidget& w)
    {
        Find<QComboBox>(w, "cbNazwaDluznika")->setEditText("Biuro Lipa");
        Find<QLineEdit>(w, "eKontoDluznika")->setText("61 1090 1014 0000 0712 1981 2874");
        Find<QComboBox>(w, "cbNazwaWierzyciela")->setEditText("Jan Kowalski");
        Find<QLineEdit>(w, "eKontoWierzyciela")->setText("27 1140 2004 0000 3002 0135 5387");
        Find<QLineEdit>(w, "ceKwota")->setText("12,50");
        Find<QLineEdit>(w, "eTYtulem")->setText("Faktura 5/2024");
    }
};
}  // namespace

TEST_F(TransferWizardTest, EachPageIsCheckedBeforeTheNext)
{
    TeNowyPrzelew wizard;
    EXPECT_EQ(Page(wizard), 0);
    Next(wizard);
    EXPECT_EQ(Page(wizard), 1);
    // Messages that stop the work show OK only, whatever their explanation lines.
    Next(wizard);
    EXPECT_EQ(Page(wizard), 1);
    EXPECT_TRUE(Script().LastText().contains(QString::fromUtf8("Musisz podać nazwę dłużnika!")));
    Find<QComboBox>(wizard, "cbNazwaDluznika")->setEditText("Biuro Lipa");
    Next(wizard);
    ASSERT_EQ(Page(wizard), 2);
    Next(wizard);
    EXPECT_TRUE(Script().LastText().contains(QString::fromUtf8("Musisz podać nazwę wierzyciela!")));
    Find<QComboBox>(wizard, "cbNazwaWierzyciela")->setEditText("Jan Kowalski");
    Next(wizard);
    EXPECT_TRUE(Script().LastText().contains(QString::fromUtf8("Musisz podać numer konta i bank wierzyciela!")));
    // An invalid account is refused here, before anything is printed.
    Find<QLineEdit>(wizard, "eKontoWierzyciela")->setText("27 1140 2004 0000 3002 0135 5388");
    Next(wizard);
    EXPECT_TRUE(Script().LastText().contains(QString::fromUtf8("Numer konta wierzyciela nie jest prawidłowy!")));
    EXPECT_EQ(Page(wizard), 2);
    Find<QLineEdit>(wizard, "eKontoWierzyciela")->setText("27 1140 2004 0000 3002 0135 5387");
    Next(wizard);
    ASSERT_EQ(Page(wizard), 3);
    Next(wizard);
    EXPECT_TRUE(Script().LastText().contains(QString::fromUtf8("Musisz podać tytuł płatności!")));
    Find<QLineEdit>(wizard, "eTYtulem")->setText(QString(101, 't'));
    Next(wizard);
    EXPECT_TRUE(Script().LastText().contains(QString::fromUtf8("Treść pola TYTUŁEM została obcięta do 100 znaków")));
    EXPECT_FALSE(printer_->Last().started);
    EXPECT_EQ(JournalBase().Count(), 0);
}

TEST_F(TransferWizardTest, PrintedOrderIsRecordedAndTheWizardOffersTheFirstPage)
{
    TeNowyPrzelew wizard;
    Fill(wizard);
    Find<QTabWidget>(wizard, "nbStrony")->setCurrentIndex(3);
    AnswerPrint();
    Script().Yes();  // "Wydrukowano poprawnie." -> back to the first page
    Next(wizard);
    ASSERT_EQ(JournalBase().Count(), 1);
    const auto* entry = JournalBase().GetAs<TDziennikItem>(0);
    EXPECT_EQ(entry->Kind(), 26);
    EXPECT_EQ(entry->Amount(), Zl(12, 50));
    EXPECT_EQ(entry->Issuer.Nazwa, "Biuro Lipa");
    EXPECT_TRUE(Script().History().last().warning.heading.startsWith("Wydrukowano poprawnie."));
    EXPECT_EQ(Page(wizard), 0);
}

TEST_F(TransferWizardTest, PrefilledWizardClosesAfterTheOrderAndRemembersNothing)
{
    tZunItem payer, recipient;
    TDane p;
    p.Nazwa = "Delegujący";
    p.Konto = "61 1090 1014 0000 0712 1981 2874";
    SetDane(payer, p);
    TDane r;
    r.Nazwa = "Delegowany";
    r.Konto = "27 1140 2004 0000 3002 0135 5387";
    SetDane(recipient, r);
    const NewTransferPrefill prefill{&payer, &recipient, "Zwrot kosztów delegacji 3/2024", Zl(310), Day(2024, 3, 14)};
    TeNowyPrzelew wizard(&prefill);
    Find<QCheckBox>(wizard, "cbPlanuj")->setChecked(true);
    Find<QTabWidget>(wizard, "nbStrony")->setCurrentIndex(3);
    Next(wizard);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    ASSERT_EQ(PlanBase().Count(), 1);
    const auto* planned = PlanBase().GetAs<TDziennikItem>(0);
    EXPECT_EQ(planned->Title(), QString::fromUtf8("Zwrot kosztów delegacji 3/2024"));
    EXPECT_EQ(planned->Amount(), Zl(310));
    EXPECT_EQ(planned->DocDate(), Day(2024, 3, 14));
    EXPECT_EQ(planned->Recipient.Nazwa, "Delegowany");

    // The next empty wizard shows nothing of the prefilled order.
    TeNowyPrzelew next;
    EXPECT_TRUE(Find<QLineEdit>(next, "eTYtulem")->text().isEmpty());
}

TEST_F(TransferWizardTest, WizardRemembersItsValuesForTheNextOrder)
{
    {
        TeNowyPrzelew wizard;
        Fill(wizard);
        Find<QCheckBox>(wizard, "cbPlanuj")->setChecked(true);
        Find<QTabWidget>(wizard, "nbStrony")->setCurrentIndex(3);
        Script().No();  // stay on the last page
        Next(wizard);
        EXPECT_EQ(PlanBase().Count(), 1);
        EXPECT_EQ(Page(wizard), 3);
    }
    TeNowyPrzelew again;
    EXPECT_EQ(Find<QLineEdit>(again, "eTYtulem")->text(), "Faktura 5/2024");
    // The amount is the program's amount field: shown framed, read back as typed.
    EXPECT_EQ(Find<QLineEdit>(again, "ceKwota")->text(), QString::fromUtf8("= 12,50 zł ="));
    EXPECT_EQ(again.Order().payment.amount, Zl(12, 50));
    EXPECT_EQ(Find<QComboBox>(again, "cbNazwaWierzyciela")->currentText(), "Jan Kowalski");
    EXPECT_TRUE(Find<QCheckBox>(again, "cbPlanuj")->isChecked());
}

TEST_F(TransferWizardTest, PreviouslyUsedTitlesNewestFirstWithoutSocialInsurance)
{
    // The journal keeps the newest entry first.
    for (const auto& [kind, title] : std::vector<std::pair<int, QString>>{
             {27, "najnowszy"}, {3, "składka ZUS"}, {26, "starszy"}, {10, "faktura"}, {28, "najnowszy"}, {22, ""}})
        JournalBase().Add(SampleEntry(kind, Zl(1), 0, title));
    EXPECT_EQ(PreviouslyUsedTitles(JournalBase()), (QStringList{"najnowszy", "starszy"}));
    for (int i = 0; i < 150; ++i)
        JournalBase().Add(SampleEntry(26, Zl(1), 0, QString("tytuł %1").arg(i)));
    const QStringList many = PreviouslyUsedTitles(JournalBase());
    EXPECT_EQ(many.size(), kPreviousTitlesLimit + 1);
    EXPECT_EQ(many.first(), "najnowszy");
}

TEST_F(TransferWizardTest, EveryRememberedControlAndADateAheadComeBack)
{
    {
        TeNowyPrzelew wizard;
        Fill(wizard);
        Find<QRadioButton>(wizard, "rbWP")->setChecked(true);
        Find<QRadioButton>(wizard, "rbGotowkowy")->setChecked(true);
        Find<QCheckBox>(wizard, "cbDrukujDate")->setChecked(false);
        Find<QCheckBox>(wizard, "cbDrukujTytul")->setChecked(false);
        Find<QCheckBox>(wizard, "cbElixirO")->setChecked(true);
        Find<QCalendarWidget>(wizard, "deData")->setSelectedDate(QDate(2024, 3, 20));
        wizard.reject();  // closing remembers too
    }
    TeNowyPrzelew again;
    EXPECT_TRUE(Find<QRadioButton>(again, "rbWP")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(again, "rbGotowkowy")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(again, "rbBezgotowkowy")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(again, "cbDrukujDate")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(again, "cbDrukujTytul")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(again, "cbElixirO")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(again, "rbFormularz")->isChecked());
    EXPECT_EQ(Find<QCalendarWidget>(again, "deData")->selectedDate(), QDate(2024, 3, 20));
    EXPECT_EQ(again.ChosenKind(), 27);
    const TransferOrder order = again.Order();
    EXPECT_TRUE(order.payment.cash);
    EXPECT_EQ(order.payment.date, Day(2024, 3, 20));
    EXPECT_EQ(order.payment.recipient.Konto, "27 1140 2004 0000 3002 0135 5387");
    EXPECT_FALSE(order.payment.recipient.Bank.isEmpty());

    // A remembered day that has gone by would print a stale date: the wizard opens on today.
    Find<QCalendarWidget>(again, "deData")->setSelectedDate(QDate(2024, 3, 1));
    again.reject();
    TeNowyPrzelew third;
    EXPECT_EQ(Find<QCalendarWidget>(third, "deData")->selectedDate(), QDate(2024, 3, 15));
}

TEST_F(TransferWizardTest, AmountIsTheProgramsAmountFieldAndBadTextIsRefused)
{
    TeNowyPrzelew wizard;
    Fill(wizard);
    auto* amount = Find<QLineEdit>(wizard, "ceKwota");
    amount->setText("= 1 234,56 zł =");
    EXPECT_TRUE(Find<QLabel>(wizard, "lbKwotaSlownie")->text().startsWith("jed*dwa*trz*czt*zł"));
    Find<QTabWidget>(wizard, "nbStrony")->setCurrentIndex(3);
    TryAmountCases(
        *amount, "Kwota przelewu", false, [&] { return wizard.Order().payment.amount; }, [&] { Next(wizard); });
    EXPECT_FALSE(printer_->Last().started);
    EXPECT_EQ(JournalBase().Count(), 0);
    EXPECT_TRUE(Find<QPushButton>(wizard, "bZamowFormularze")->isEnabled());
}

TEST_F(TransferWizardTest, EnterMovesOnAndCtrlTabSwitchesPages)
{
    TeNowyPrzelew wizard;
    wizard.show();
    wizard.activateWindow();
    Find<QTabWidget>(wizard, "nbStrony")->setCurrentIndex(1);
    auto* name = Find<QComboBox>(wizard, "cbNazwaDluznika");
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(Page(wizard), 1);  // Enter never presses "Dalej >" from a field
    EXPECT_EQ(wizard.focusWidget(), Find<QLineEdit>(wizard, "eAdresDluznika"));
    QTest::keyClick(wizard.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Page(wizard), 1);
    EXPECT_EQ(wizard.focusWidget(), Find<QLineEdit>(wizard, "eKodDluznika"));
    QTest::keyClick(wizard.focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Page(wizard), 2);
    QTest::keyClick(wizard.focusWidget(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Page(wizard), 1);
}

TEST_F(TransferWizardTest, PlainPaperFormsPrintFromTheWizard)
{
    printer_.reset();  // the real print engine, into PDF files
    struct Case {
        const char* form;
        bool cash;
        int kind;
    };
    const Case cases[] = {{"rbNowyPrzelewPN", false, 22}, {"rbNowyPrzelew", false, 0}, {"rbNowyPrzelewNASK", false, 29},
                          {"rbPrzelew", false, 1},        {"rbPrzelew", true, 2},      {"rbWplataPocztowa", true, 4}};
    int printed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.form).arg(c.kind).toStdString());
        TeNowyPrzelew wizard;
        Fill(wizard);
        Find<QRadioButton>(wizard, "rbCzystaKartka")->setChecked(true);
        Find<QRadioButton>(wizard, c.cash ? "rbGotowkowy" : "rbBezgotowkowy")->setChecked(true);
        auto* form = Find<QRadioButton>(wizard, c.form);
        ASSERT_TRUE(form->isEnabled());
        form->setChecked(true);
        EXPECT_EQ(wizard.ChosenKind(), c.kind);
        Find<QTabWidget>(wizard, "nbStrony")->setCurrentIndex(3);
        const QString pdf = CurrentTestRoot().File(QString("przelew-%1.pdf").arg(c.kind));
        PrinterChoice toPdf;
        toPdf.action = PrinterChoice::Action::SavePdf;
        toPdf.pdfPath = pdf;
        Script().Answer(toPdf);
        Script().Yes();  // "Wydrukowano poprawnie."
        Next(wizard);
        ASSERT_EQ(JournalBase().Count(), ++printed) << Script().Texts().join('\n').toStdString();
        const auto* entry = JournalBase().GetAs<TDziennikItem>(0);
        EXPECT_EQ(entry->Kind(), c.kind);
        EXPECT_EQ(entry->Amount(), Zl(12, 50));
        QProcess text;
        text.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString words = QString::fromUtf8(text.readAllStandardOutput()).toUpper().remove(QRegularExpression("\\s"));
        EXPECT_TRUE(words.contains("BIUROLIPA")) << words.toStdString();
        EXPECT_TRUE(words.contains("JANKOWALSKI")) << words.toStdString();
    }
}

TEST_F(TransferWizardTest, PostalDepositIsForCashOnly)
{
    TeNowyPrzelew wizard;
    Find<QRadioButton>(wizard, "rbCzystaKartka")->setChecked(true);
    Find<QRadioButton>(wizard, "rbGotowkowy")->setChecked(true);
    Find<QRadioButton>(wizard, "rbWplataPocztowa")->setChecked(true);
    EXPECT_EQ(wizard.ChosenKind(), 4);
    Find<QRadioButton>(wizard, "rbBezgotowkowy")->setChecked(true);
    EXPECT_FALSE(Find<QRadioButton>(wizard, "rbWplataPocztowa")->isEnabled());
    EXPECT_EQ(wizard.ChosenKind(), 22);
}

// The list of steps and the button of earlier titles show their whole texts, also in a large font.
TEST_F(TransferWizardTest, StepNamesAndButtonsAreNotCut)
{
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSizeF(normal.pointSizeF() * 1.8);
    QApplication::setFont(large);
    struct Restore {
        QFont font;
        ~Restore() { QApplication::setFont(font); }
    } restore{normal};
    TeNowyPrzelew wizard;
    wizard.show();
    auto* steps = Find<QListWidget>(wizard, "tvStrony");
    for (int i = 0; i < steps->count(); ++i)
        EXPECT_GE(steps->viewport()->width(), steps->fontMetrics().horizontalAdvance(steps->item(i)->text()))
            << steps->item(i)->text().toStdString();
    auto* previous = Find<QToolButton>(wizard, "bPoprzednioUzyte");
    wizard.findChild<QTabWidget*>("nbStrony")->setCurrentIndex(3);
    EXPECT_GE(previous->width(), previous->sizeHint().width());
}
