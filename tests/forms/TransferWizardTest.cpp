// The new-transfer wizard driven as a user would: page checks, completing, the previous titles and
// the remembered values.
#include "PrintingJournalFixture.h"

#include "ScriptedDialogs.h"
#include "forms/ui/TeNowyPrzelew.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "payments/TransferTitles.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettingsStore.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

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
    Script().Answer(1);  // messages with an explanation line are answered like any other
    Next(wizard);
    EXPECT_EQ(Page(wizard), 1);
    EXPECT_TRUE(Script().LastText().contains(QString::fromUtf8("Musisz podać nazwę dłużnika!")));
    Find<QComboBox>(wizard, "cbNazwaDluznika")->setEditText("Biuro Lipa");
    Next(wizard);
    ASSERT_EQ(Page(wizard), 2);
    Script().Answer(1);
    Next(wizard);
    EXPECT_TRUE(Script().LastText().contains(QString::fromUtf8("Musisz podać nazwę wierzyciela!")));
    Find<QComboBox>(wizard, "cbNazwaWierzyciela")->setEditText("Jan Kowalski");
    Next(wizard);
    EXPECT_TRUE(Script().LastText().contains(QString::fromUtf8("Musisz podać numer konta i bank wierzyciela!")));
    // An invalid account is refused here, before anything is printed.
    Find<QLineEdit>(wizard, "eKontoWierzyciela")->setText("27 1140 2004 0000 3002 0135 5388");
    Script().Answer(1);
    Next(wizard);
    EXPECT_TRUE(Script().LastText().contains(QString::fromUtf8("Numer konta wierzyciela nie jest prawidłowy!")));
    EXPECT_EQ(Page(wizard), 2);
    Find<QLineEdit>(wizard, "eKontoWierzyciela")->setText("27 1140 2004 0000 3002 0135 5387");
    Next(wizard);
    ASSERT_EQ(Page(wizard), 3);
    Script().Answer(1);
    Next(wizard);
    EXPECT_TRUE(Script().LastText().contains(QString::fromUtf8("Musisz podać tytuł płatności!")));
    Find<QLineEdit>(wizard, "eTYtulem")->setText(QString(101, 't'));
    Script().Answer(1);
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
    EXPECT_EQ(Find<QLineEdit>(again, "ceKwota")->text(), "12,50");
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
