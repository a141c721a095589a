// The import wizard's pages driven offscreen.
#include "DbfFiles.h"
#include "PersonsFixture.h"
#include "TestRoot.h"

#include "persons/PersonBases.h"
#include "persons/ui/TeImportzDbf.h"
#include "storage/ZunItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {
class DbfWizardTest : public PersonsTest {
protected:
    void SetUp() override
    {
        PersonsTest::SetUp();
        OpenEmptyBase(kUsersKind);
        OpenEmptyBase(kContractorsKind);
        DbfFixture fixture;
        fixture.fields = {"ODBIORCA:C:30", "ADRES:C:30", "KOD:C:6", "MIEJSC:C:20", "TEL:C:15"};
        fixture.records = {{"", "", "", "", ""},
                        {"JAN KOWALSKI", "POLNA 1", "00-001", "WARSZAWA", "22 111 22 33"},
                        {"ANNA NOWAK", "D\x9D" "UGA 2", "30-001", "KRAK\xA2W", ""}};
        file_ = WriteDbf(CurrentTestRoot().File("odbiorcy.dbf"), fixture);
    }
    QString file_;
};
}  // namespace

TEST_F(DbfWizardTest, PagesPreselectReviewAndImport)
{
    TeImportzDbf wizard(kContractorsKind);
    auto* dalej = wizard.findChild<QPushButton*>("bDalej");
    auto* wstecz = wizard.findChild<QPushButton*>("bWstecz");
    EXPECT_TRUE(wizard.findChild<QRadioButton*>("rbKontrahenci")->isChecked());
    EXPECT_FALSE(wstecz->isEnabled());

    // A missing file stops on the first page.
    EXPECT_THROW(wizard.Next(), ZunError);
    EXPECT_EQ(wizard.Page(), 0);
    wizard.findChild<QLineEdit*>("ePlik")->setText(file_);
    wizard.Next();
    ASSERT_EQ(wizard.Page(), 1);
    EXPECT_EQ(wizard.findChild<QComboBox*>("cbPole1")->currentText(), "ODBIORCA");
    EXPECT_EQ(wizard.findChild<QComboBox*>("cbPole3")->currentText(), "ADRES");
    EXPECT_EQ(wizard.findChild<QComboBox*>("cbPole5")->currentText(), "MIEJSC");
    EXPECT_EQ(wizard.findChild<QComboBox*>("cbPole7")->currentText(), "TEL");
    EXPECT_EQ(wizard.findChild<QComboBox*>("cbPole2")->currentText(), "- (brak) - ");
    EXPECT_EQ(wizard.findChild<QTableWidget*>("sgTabela")->rowCount(), 3);

    wizard.findChild<QCheckBox*>("cbDos")->setChecked(true);
    wizard.findChild<QCheckBox*>("cbLitery")->setChecked(true);
    wizard.Next();
    ASSERT_EQ(wizard.Page(), 2);
    EXPECT_EQ(dalej->text(), "&Importuj!");
    EXPECT_TRUE(dalej->isEnabled());
    auto* rows = wizard.findChild<QTableWidget*>("sgDane");
    ASSERT_EQ(rows->rowCount(), 2);  // the blank first record is no row
    EXPECT_EQ(rows->item(0, 0)->text(), "1");
    EXPECT_EQ(rows->item(0, 1)->text(), "Jan Kowalski");
    EXPECT_EQ(rows->item(1, 3)->text(), "Długa 2");
    EXPECT_EQ(rows->item(1, 5)->text(), "Kraków");

    // The user corrects a cell and deletes a row, then confirms.
    rows->item(0, 1)->setText("Jan Kowalski-Nowy");
    rows->removeRow(1);
    Script().Yes();
    wizard.Next();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(wizard.ImportedCount(), 1);
    EXPECT_TRUE(Script().Texts().last().contains("Ilość zaimportowanych danych: 1"));
    ASSERT_EQ(ContractorsBase()->Count(), 1);
    EXPECT_EQ(DaneOf(*ContractorsBase()->GetAs<tZunItem>(0)).ImieNazwisko, "Jan Kowalski-Nowy");
    EXPECT_EQ(DaneOf(*ContractorsBase()->GetAs<tZunItem>(0)).telefon, "22 111 22 33");
}

TEST_F(DbfWizardTest, BackGoesToTheFieldsAndNoChoiceStopsThere)
{
    TeImportzDbf wizard(kUsersKind);
    EXPECT_TRUE(wizard.findChild<QRadioButton*>("rbUzytkownicy")->isChecked());
    wizard.findChild<QLineEdit*>("ePlik")->setText(file_);
    wizard.Next();
    wizard.Next();
    ASSERT_EQ(wizard.Page(), 2);
    wizard.Back();
    ASSERT_EQ(wizard.Page(), 1);
    for (int i = 1; i <= kDbfMappingCount; ++i)
        wizard.findChild<QComboBox*>(QString("cbPole%1").arg(i))->setCurrentIndex(0);
    try {
        wizard.Next();
        ADD_FAILURE();
    } catch (const ZunError& e) {
        EXPECT_EQ(e.Text(), "%Wybierz przynajmniej jedno pole do importu!");
    }
    EXPECT_EQ(wizard.Page(), 1);
}
