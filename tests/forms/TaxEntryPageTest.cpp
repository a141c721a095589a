// The page "Podatkowy" of the payment dialog on a stored tax entry: shown with the block's fields,
// OK writes the block, the office as the recipient and the chosen tax form.
#include "PrintingJournalFixture.h"

#include "forms/ui/TaxEntryPage.h"
#include "forms/ui/TeEdytujPrzelew.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "payments/TaxPayment.h"
#include "storage/ZunList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TEST_F(PrintingJournalTest, TaxPageShowsAndStoresTheBlock)
{
    for (int kind : {36, 37, 40})
        EXPECT_EQ(TaxEntryPage::KindOfChoice(TaxEntryPage::ChoiceOfKind(kind)), kind);

    auto e = SampleEntry(37, Zl(120));
    TDane office;
    office.Nazwa = "US Kielce";
    office.Adres = "Wesoła 1";
    office.Kod = "25-001";
    office.Miasto = "Kielce";
    e->PaymentBlock = BuildTaxBlock('2', "ABC123456", "PIT37", "DEC 1", "23R", office, "-222-3");
    e->SetCash(true);
    JournalBase().Add(e);
    auto* entry = JournalBase().GetAs<TDziennikItem>(0);
    TeEdytujPrzelew dialog(*entry, TeEdytujPrzelew::Mode::Edit);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("eID")->text(), "ABC123456");
    EXPECT_TRUE(dialog.findChild<QComboBox*>("ePodatkiTypID")->currentText().startsWith('2'));
    EXPECT_EQ(dialog.findChild<QLineEdit*>("ePodatkiOkres")->text(), "23R");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("eKontoUrzedu")->text(), "-222-3");
    EXPECT_EQ(dialog.findChild<QComboBox*>("cbRodzajPodatki")->currentIndex(), 0);

    dialog.findChild<QLineEdit*>("ePodatkiFormularz")->setText("PIT36");
    dialog.findChild<QLineEdit*>("eKontoUrzedu")->setText("10101140-6666-222-3");
    dialog.findChild<QComboBox*>("cbRodzajPodatki")->setCurrentIndex(TaxEntryPage::ChoiceOfKind(40));
    dialog.findChild<QPushButton*>("bOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(entry->Kind(), 40);
    EXPECT_TRUE(entry->Cash()) << "the entry's own cash flag stays";
    const TaxPaymentBlock b = DecodeTaxBlock(entry->PaymentBlock);
    EXPECT_EQ(b.symbol, "PIT36");
    EXPECT_EQ(b.identifier, "ABC123456");
    EXPECT_EQ(b.account, "10101140-6666-222-3");
    EXPECT_EQ(entry->Recipient.Nazwa, "US Kielce");
    EXPECT_EQ(entry->Recipient.Adres, QString::fromUtf8("Wesoła 1, 25-001 Kielce"));
    EXPECT_TRUE(entry->Recipient.Kod.isEmpty());
    EXPECT_EQ(entry->Recipient.Konto, "10101140-6666-222-3");
}
