#include "PersonsFixture.h"
#include "TestRoot.h"

#include "persons/PersonBases.h"
#include "persons/PersonPicking.h"
#include "persons/ShippedBanks.h"
#include "persons/ui/PersonBaseWindows.h"
#include "persons/ui/PersonDialogHooks.h"
#include "persons/ui/TeDane.h"
#include "persons/ui/TeDaneTabela.h"
#include "persons/ui/TeModulBazyDanych.h"
#include "storage/ZunItem.h"

#include <QTextBrowser>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {
std::shared_ptr<tZunItem> Person(const QString& id, const QString& city)
{
    auto person = std::make_shared<tZunItem>();
    for (auto field : {tZunItem::Id, tZunItem::Nazwa, tZunItem::Firma})
        person->SetValue(field, field == tZunItem::Id ? id : "Firma " + id);
    person->SetValue(tZunItem::Miasto, city);
    return person;
}

void Click(QWidget& window, const char* name)
{
    auto* button = window.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    button->click();
}

class PersonBaseWindows : public PersonsTest {
protected:
    void SetUp() override
    {
        PersonsTest::SetUp();
        users_ = OpenEmptyBase(kUsersKind);
        users_->Add(Person("a", "Gdańsk"));
        users_->Add(Person("b", "Sopot"));
        users_->Add(Person("c", "Gdynia"));
        users_->GetAs<tZunItem>(1)->Default = true;
    }
    void TearDown() override
    {
        InstallPersonDialogHooks({});
        PersonsTest::TearDown();
    }
    tZunList* users_ = nullptr;
};
}  // namespace

TEST_F(PersonBaseWindows, ShowsSelectsAndSearches)
{
    SetCurrentUser(users_->GetAs<tZunItem>(2));
    TeDane window(*users_, "Użytkownicy");
    EXPECT_EQ(window.windowTitle(), "Użytkownicy...");
    QTableWidget* table = window.Table();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "dane kontrahenta");
    EXPECT_EQ(table->currentRow(), 2);  // the current user
    EXPECT_EQ(window.StatusLabel()->text(), "element 3 z 3");
    EXPECT_EQ(table->item(1, 0)->background().color(), QColor(255, 255, 160));
    EXPECT_TRUE(table->item(1, 0)->text().endsWith("<br><b>· domyślny »</b>"));
    EXPECT_TRUE(window.Details()->toPlainText().contains("Gdynia"));

    table->setCurrentCell(0, 0);
    EXPECT_EQ(CurrentUser(), users_->Get(0));
    Script().Answer(QString("sopot"));
    Click(window, "bWyszukaj");
    EXPECT_EQ(table->currentRow(), 1);
    Script().Answer(QString("Kraków"));
    Click(window, "bWyszukaj");
    EXPECT_EQ(Script().LastText(), "Nic nie znalazłem!");
    EXPECT_EQ(table->currentRow(), 1);

    // Without the person dialogs adding and editing are not offered.
    EXPECT_FALSE(window.findChild<QPushButton*>("bDodaj")->isEnabled());
    EXPECT_FALSE(window.findChild<QPushButton*>("bEdycja")->isEnabled());
}

TEST_F(PersonBaseWindows, MovesDeletesAndSavesOnClose)
{
    TeDane window(*users_, "Użytkownicy");
    window.SelectRow(0);
    Click(window, "bWDol");
    EXPECT_EQ(window.Table()->currentRow(), 1);
    EXPECT_EQ(users_->GetAs<tZunItem>(1)->Value(tZunItem::Id), "a");

    Script().Yes();
    Click(window, "bUsun");
    EXPECT_EQ(users_->Count(), 2);
    EXPECT_EQ(window.Table()->rowCount(), 2);
    EXPECT_TRUE(Script().LastText().contains("Czy chcesz usunąć ten element z bazy?"));

    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.ClosedNormally());
    CloseAllBases();
    tZunList* reread = OpenEmptyBase(kUsersKind);
    ASSERT_EQ(reread->Count(), 2);
    EXPECT_EQ(reread->GetAs<tZunItem>(0)->Value(tZunItem::Id), "b");
}

TEST_F(PersonBaseWindows, AddsAndCopiesThroughThePersonDialogs)
{
    int edits = 0;
    InstallPersonDialogHooks({[](tZunList& list) -> tZunItem* {
                              auto person = Person("nowy", "Hel");
                              list.Add(person);
                              list.Save();
                              return person.get();
                          },
                          [&edits](tZunItem& person) {
                              ++edits;
                              person.SetValue(tZunItem::Id, person.Value(tZunItem::Id) + "2");
                              return true;
                          }});
    TeDane window(*users_, "Użytkownicy");
    Click(window, "bDodaj");
    ASSERT_EQ(users_->Count(), 4);
    EXPECT_EQ(window.Table()->currentRow(), 3);

    window.SelectRow(0);
    Click(window, "bKopia");
    ASSERT_EQ(users_->Count(), 5);
    EXPECT_EQ(users_->GetAs<tZunItem>(4)->Value(tZunItem::Id), "a2");
    EXPECT_EQ(users_->GetAs<tZunItem>(0)->Value(tZunItem::Id), "a");  // the original is left as it was
    EXPECT_EQ(window.Table()->currentRow(), 4);

    window.SelectRow(1);
    Click(window, "bEdycja");
    EXPECT_EQ(edits, 2);
    EXPECT_TRUE(window.Table()->item(1, 0)->text().startsWith("<b>b2</b>"));
}

TEST_F(PersonBaseWindows, TableEditsReachTheFileOnClose)
{
    TeDaneTabela window(*users_);
    EXPECT_EQ(window.windowTitle(), "Dane");
    QTableWidget* table = window.Table();
    ASSERT_EQ(table->rowCount(), 3);
    ASSERT_EQ(table->columnCount(), 21);
    EXPECT_EQ(table->horizontalHeaderItem(20)->text(), "komórka");
    table->item(2, 6)->setText("Puck");
    EXPECT_EQ(users_->GetAs<tZunItem>(2)->Value(tZunItem::Miasto), "Puck");
    EXPECT_FALSE(window.findChild<QAction*>("mDrukuj")->isEnabled());  // no print engine installed
    Click(window, "bZamknij");
    CloseAllBases();
    EXPECT_EQ(OpenEmptyBase(kUsersKind)->GetAs<tZunItem>(2)->Value(tZunItem::Miasto), "Puck");
}

TEST_F(PersonBaseWindows, TableEditsOfPersonsReadFromTheFileReachTheFile)
{
    ASSERT_TRUE(users_->Save());
    users_->Unload();  // read again when the table lists it, as after a start
    TeDaneTabela window(*users_);
    window.Table()->item(1, 6)->setText("Hel");
    ASSERT_TRUE(users_->Save());
    CloseAllBases();
    EXPECT_EQ(OpenEmptyBase(kUsersKind)->GetAs<tZunItem>(1)->Value(tZunItem::Miasto), "Hel");
}

TEST_F(PersonBaseWindows, DatabaseEditorTabsAndClearing)
{
    ASSERT_TRUE(users_->Save());
    TeModulBazyDanych window;
    EXPECT_EQ(window.windowTitle(), "Wewnętrzne bazy danych");
    QStringList captions;
    for (int k = 0; k < window.Tabs()->count(); ++k)
        captions << window.Tabs()->tabText(k);
    EXPECT_EQ(captions, (QStringList{"Użytkownicy", "Kontrahenci", "Dziennik dokumentów", "Plan przelewów", "Banki",
                                     "Urzędy skarbowe", "Kody pocztowe"}));
    EXPECT_TRUE(window.InfoLabel(0)->text().startsWith("baza zawiera 3 pozycje\n"));

    QWidget* usersPage = window.Tabs()->widget(0);
    EXPECT_FALSE(usersPage->findChild<QPushButton*>("bZDziennika")->isEnabled());  // no journal here
    EXPECT_EQ(usersPage->findChild<QPushButton*>("bScal")->text(), "Z innego pliku Użytkownicy.dat... »");
    Script().Answer(QString("wyczyść")).Yes().Yes().Yes();
    Click(*usersPage, "bWyczysc");
    EXPECT_EQ(users_->Count(), 0);
    EXPECT_TRUE(window.InfoLabel(0)->text().startsWith("baza zawiera 0 pozycji\n"));
}

TEST_F(PersonBaseWindows, PickerOnAnEmptyBaseOpensTheBaseWindow)
{
    InstallPersonBaseWindows();
    tZunList* contractors = OpenEmptyBase(kContractorsKind);
    QString title;
    QTimer::singleShot(0, [&title] {
        auto* window = qobject_cast<TeDane*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        title = window->windowTitle();
        QTest::keyClick(window, Qt::Key_Escape);
    });
    EXPECT_EQ(PickPerson(contractors, nullptr, "Kontrahenci"), nullptr);
    EXPECT_EQ(title, "Kontrahenci...");
    SetPersonBaseOpener({});
}

TEST_F(PersonBaseWindows, TheFirmAndAnEmployeeStayWithTheirBank)
{
    ASSERT_TRUE(FillBranchListIfEmpty());
    InstallPersonBaseWindows();
    tZunList* contractors = OpenEmptyBase(kContractorsKind);
    // Fills the person dialog as a user types: the bank comes from the typed account.
    auto typeInto = [](const QString& field, const QString& text, const char* account) {
        QTimer::singleShot(0, [field, text, account] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(dialog->objectName(), "eEdycjaDanych");
            dialog->findChild<QLineEdit*>(field)->setText(text);
            dialog->findChild<QLineEdit*>("eAdres")->setText("Długa 1");
            QLineEdit* konto = dialog->findChild<QLineEdit*>("eKonto");
            konto->setFocus();
            QTest::keyClicks(konto, account);
            dialog->findChild<QPushButton*>("bOK")->click();
        });
    };
    {
        TeDane window(*users_, "Użytkownicy");
        typeInto("eFirma", "Biuro Kowalski Sp. z o.o.", "PL61109010140000071219812874");
        Click(window, "bDodaj");
        EXPECT_EQ(window.Table()->currentRow(), 3);
    }
    {
        TeDane window(*contractors, "Kontrahenci");
        typeInto("eImieNazwisko", "Jan Nowak", "10200003-1234");
        Click(window, "bDodaj");
        EXPECT_EQ(window.StatusLabel()->text(), "element 1 z 1");
    }
    // The next start finds both.
    CloseAllBases();
    tZunList* users = OpenEmptyBase(kUsersKind);
    contractors = OpenEmptyBase(kContractorsKind);
    ASSERT_EQ(users->Count(), 4);
    ASSERT_EQ(contractors->Count(), 1);
    const tZunItem* firm = users->GetAs<tZunItem>(3);
    EXPECT_EQ(firm->Value(tZunItem::Firma), "Biuro Kowalski Sp. z o.o.");
    EXPECT_EQ(firm->Value(tZunItem::Bank), "Erste Bank Polska Spółka Akcyjna");
    const tZunItem* employee = contractors->GetAs<tZunItem>(0);
    EXPECT_EQ(employee->Value(tZunItem::ImieNazwisko), "Jan Nowak");
    EXPECT_EQ(employee->Value(tZunItem::Bank), "Powszechna Kasa Oszczędności Bank Polski Spółka Akcyjna");
}
