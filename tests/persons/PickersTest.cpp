/*
 * Tests how persons are listed, preselected, sorted, filtered and picked, both through the
 * `PersonPicker` logic and through the `TeWybierzKontrahenta` window. Most tests swap the real
 * window for a `FakePicker`, installed as the picker hook, which records what it was shown and
 * accepts or cancels. Window tests instead queue `QTimer::singleShot(0, ...)` callbacks that drive
 * the modal dialog while `PickPerson` waits in its loop. The current user and contractor, the
 * picker hook, the base opener and the pick-every-time flag are global between calls, so
 * `Pickers::TearDown` resets each of them.
 */
#include "PersonsFixture.h"
#include "TestRoot.h"

#include "persons/PersonBases.h"
#include "persons/PersonLists.h"
#include "persons/PersonPicking.h"
#include "persons/PersonTexts.h"
#include "persons/ui/PersonListControls.h"
#include "persons/ui/PersonWindows.h"
#include "persons/ui/TeWybierzKontrahenta.h"
#include "platform/ProgramState.h"
#include "storage/ZunItem.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {
// Builds one person and appends it to the base, which then owns it. The returned raw pointer is
// what the tests compare against. Address and postal code are fixed so every picker row has an
// address cell to check.
tZunItem* Add(tZunList* base, const QString& id, const QString& name, const QString& firm = {},
              const QString& nip = {}, const QString& city = {}, bool isDefault = false)
{
    auto item = std::make_unique<tZunItem>();
    TDane d;
    d.id = id;
    d.ImieNazwisko = name;
    d.Firma = firm;
    // The listed name is the firm when there is one, else the person's name. For example, "Jan
    // Kos" of "Kos & Syn" is listed as "Kos & Syn".
    d.Nazwa = firm.isEmpty() ? name : firm;
    d.NIP = nip;
    d.Miasto = city;
    d.Adres = "ul. Długa 1";
    d.Kod = "80-001";
    SetDane(*item, d);
    item->Default = isDefault;
    // The pointer is taken before the `unique_ptr` is moved into the base; after the move `item`
    // is empty.
    tZunItem* added = item.get();
    base->Add(std::move(item));
    return added;
}

// A picker window standing in for the real one: records what it was shown and answers.
struct FakePicker {
    int shown = 0;
    tZunItem* preselected = nullptr;
    QString caption;
    int acceptRow = -2;  // -2: cancel; otherwise the row accepted (-1: the preselected one)
    // The hook captures `this`, so the object must stay alive while any picker is shown.
    void Install()
    {
        SetPersonPickerWindow([this](PersonPicker& picker) {
            ++shown;
            // Recorded before `Accept`, so it shows the picker's choice on opening, not the
            // accepted row.
            preselected = picker.Chosen();
            caption = picker.WindowCaption();
            if (acceptRow == -2)
                return false;
            // Returning true means accepted. The false path is the cancel case, which the tests
            // show raising "Nic nie wybrano!".
            picker.Accept(acceptRow == -1 ? picker.ChosenRow() : acceptRow);
            return true;
        });
    }
};

// Reads the saved file into a separate list, so the count reflects what reached disk rather than
// the list in memory.
int CountInFile(tZunList* base)
{
    tZunList copy;
    copy.LoadFromFile(base->FileName, false);
    return copy.Count();
}

}  // namespace

class Pickers : public PersonsTest {
protected:
    // The hooks and the flag are process-wide, so they are cleared before the base teardown closes
    // the bases; otherwise they would carry into later tests.
    void TearDown() override
    {
        SetPersonPickerWindow({});
        SetPersonBaseOpener({});
        SetPickContractorEveryTime(false);
        PersonsTest::TearDown();
    }
};

// Two rules are checked. `DefaultPerson` returns the first marked person, or the first person when
// the flag allows it. `PreselectedPersonEntry` prefers the given person, else the last marked one,
// else the first.
TEST_F(Pickers, DefaultPersonIsTheFirstMarkedOneWhileListsPreselectTheLast)
{
    // A null base yields null rather than failing.
    EXPECT_EQ(DefaultPerson(nullptr, true), nullptr);
    tZunList* users = OpenEmptyBase(kUsersKind);
    EXPECT_EQ(DefaultPerson(users, true), nullptr);

    tZunItem* a = Add(users, "A", "Anna Nowak");
    EXPECT_EQ(DefaultPerson(users, false), nullptr);
    EXPECT_EQ(DefaultPerson(users, true), a);

    tZunItem* b = Add(users, "B", "Bolek Lis", "", "", "", true);
    Add(users, "C", "Celina Wróbel");
    tZunItem* d = Add(users, "D", "Dawid Kos", "", "", "", true);
    // With `b` and `d` both marked, `DefaultPerson` takes `b`, the earlier one.
    EXPECT_EQ(DefaultPerson(users, false), b);

    const QList<PersonListEntry> entries = PersonListEntries(*users, PersonListLook::Description);
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[PreselectedPersonEntry(entries, nullptr)].person, d);
    EXPECT_EQ(entries[PreselectedPersonEntry(entries, a)].person, a);
    EXPECT_EQ(PreselectedPersonEntry({}, a), -1);
    users->Get(1);
    users->Delete(3);
    // Deleting index 3 (`d`) and then 1 (`b`) leaves `a` and `c` with no default, so preselection
    // falls back to the first entry.
    users->Delete(1);
    const QList<PersonListEntry> plain = PersonListEntries(*users, PersonListLook::Description);
    EXPECT_EQ(plain[PreselectedPersonEntry(plain, nullptr)].person, a);  // no default: the first
}

TEST_F(Pickers, ListEntriesShowNamesDescriptionsOrAccountsAndSkipEmptySlots)
{
    tZunList* contractors = OpenEmptyBase(kContractorsKind);
    tZunItem* firm = Add(contractors, "F", "Jan Kos", "Kos & Syn", "", "Gdańsk");
    // A null slot is added on purpose; building the entries removes it from the base itself, so
    // the count drops to 2.
    contractors->Add(nullptr);
    tZunItem* person = Add(contractors, "P", "Ewa Lis");
    person->SetValue(tZunItem::Konto, "10101010-1234");
    person->SetValue(tZunItem::Bank, "NBP");

    const QList<PersonListEntry> names = PersonListEntries(*contractors, PersonListLook::LookUp);
    EXPECT_EQ(contractors->Count(), 2);  // the empty slot is gone
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[0].text, "Kos & Syn");
    EXPECT_EQ(names[1].text, "Ewa Lis");

    const QList<PersonListEntry> checks = PersonListEntries(*contractors, PersonListLook::CheckList);
    EXPECT_EQ(checks[0].text, ListDescription(*firm));
    // The check-list look appends the account after a `<br>`, with the bank in parentheses.
    EXPECT_EQ(checks[1].text, ListDescription(*person) + "<br>konto 10101010-1234 (NBP)");
}

TEST_F(Pickers, FilledControlsKeepTheirSelectionAndCarryThePersons)
{
    tZunList* users = OpenEmptyBase(kUsersKind);
    tZunItem* a = Add(users, "A", "Anna Nowak");
    tZunItem* b = Add(users, "B", "Bolek Lis", "", "", "", true);

    QComboBox combo;
    // The third argument preselects; `b` is the only marked person, so it starts selected.
    FillPersonList(&combo, users, true);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "Anna Nowak");
    EXPECT_EQ(SelectedPerson(&combo), b);
    combo.setCurrentIndex(0);
    Add(users, "C", "Celina Wróbel", "", "", "", true);
    // Refilling keeps the user's selection (`a`), even though `C` has just been marked as a
    // default.
    FillPersonList(&combo, users, true);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(SelectedPerson(&combo), a);

    QListWidget list;
    // With the fourth argument the items are checkable and start unchecked. List items carry
    // `ListDescription` where the combo shows plain names.
    FillPersonList(&list, users, true, true);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(SelectedPerson(&list), users->Get(2));  // the last default one
    EXPECT_EQ(list.item(1)->text(), ListDescription(*b));
}

TEST_F(Pickers, SortingComparesTextsIgnoringLetterCase)
{
    tZunList* users = OpenEmptyBase(kUsersKind);
    Add(users, "b", "x", "", "5");
    Add(users, "C", "y", "", "1234");
    Add(users, "a", "z", "", "98");
    ASSERT_EQ(PersonSortKeys().size(), 18);
    EXPECT_EQ(PersonSortKeys()[9], "NIP");

    // Keys compare as text, not numbers, so "1234" sorts before "5" and "98".
    SortPersons(*users, 9);
    QStringList nips;
    for (int i = 0; i < users->Count(); ++i)
        nips << users->GetAs<tZunItem>(i)->Value(tZunItem::NIP);
    EXPECT_EQ(nips, QStringList({"1234", "5", "98"}));

    // Key 0 sorts by id ignoring case: "a", "b", "C".
    SortPersons(*users, 0);
    QStringList ids;
    for (int i = 0; i < users->Count(); ++i)
        ids << users->GetAs<tZunItem>(i)->Value(tZunItem::Id);
    EXPECT_EQ(ids, QStringList({"a", "b", "C"}));

    // Scripts the answer to the sort-key question that `ChoosePersonSortKey` asks, so no dialog
    // waits for a user.
    Script().Answer(9);
    EXPECT_EQ(ChoosePersonSortKey(), 9);
    EXPECT_EQ(Script().History().last().pick.caption, "Sortowanie");
    EXPECT_EQ(Script().History().last().pick.title, "Wybierz porządek sortowania");
}

TEST_F(Pickers, PickerRowsFilterAndStatus)
{
    tZunList* contractors = OpenEmptyBase(kContractorsKind);
    Add(contractors, "KOS", "Jan Kowalski-Nowakowski", "Przedsiębiorstwo Handlowe Kos", "123-456-32-18", "Gdańsk");
    tZunItem* lis = Add(contractors, "LIS", "Ewa <Lis>", "", "", "Sopot", true);
    // The given person `lis` becomes the chosen row. The caption feeds both the window title and
    // the cancel error.
    PersonPicker picker(*contractors, lis, "Kontrahenci");

    EXPECT_EQ(picker.WindowCaption(), "Wybierz:  Kontrahenci...");
    EXPECT_EQ(PersonPicker::HeaderCells()[2], "imię i nazwisko<br>firma</b>");
    ASSERT_EQ(picker.Rows().size(), 2);
    const QStringList first = picker.RowCells(0);
    EXPECT_EQ(first[0], "1<br></b>");
    EXPECT_EQ(first[1], "123-456-32-18<br></b>");
    // Cut to 50 characters, broken at the last blank up to the 25th, closed twice.
    EXPECT_EQ(first[2], "<b>KOS:</b> Jan<br>Kowalski-Nowakowski, …</b></b>");
    EXPECT_EQ(first[3], "ul. Długa 1<br>80-001 <b>Gdańsk</b>");
    // Markup characters in data are escaped, so "<Lis>" cannot break the cell's HTML.
    EXPECT_EQ(picker.RowCells(1)[2], "<b>LIS:</b> Ewa &lt;Lis&gt;, </b></b></b>");
    EXPECT_FALSE(picker.IsDefaultRow(0));
    EXPECT_TRUE(picker.IsDefaultRow(1));

    EXPECT_EQ(picker.ChosenRow(), 1);
    // The text gives the position among the shown rows, then the position in the whole base and
    // the base size. Here `lis` is 2 of 2 in both.
    EXPECT_EQ(picker.StatusText(1), "element 2 z 2 (w bazie: 2 z 2)");
    EXPECT_EQ(picker.ChosenBlock(), PersonBlock(DaneOf(*lis), false, true, true));

    // Matching ignores letter case: "GDAŃSK" finds the row with "Gdańsk". `lis` is filtered out,
    // so no row stays chosen until `Choose(0)`.
    picker.SetFilter("GDAŃSK");
    ASSERT_EQ(picker.Rows().size(), 1);
    EXPECT_EQ(picker.ChosenRow(), -1);
    picker.Choose(0);
    // KOS is row 1 of 1 shown, but item 1 of 2 in the base.
    EXPECT_EQ(picker.StatusText(0), "element 1 z 1 (w bazie: 1 z 2)");
    picker.SetFilter("nikt");
    EXPECT_TRUE(picker.Rows().isEmpty());
    // Accepting with no rows gives null, and cancelling raises with the caption prefixed by "%".
    EXPECT_EQ(picker.Accept(0), nullptr);
    EXPECT_EQ(ErrorOf([&] { picker.Cancel(); }), "%Kontrahenci: Nic nie wybrano!");
}

TEST_F(Pickers, PersonAddedInThePickerIsSavedAndChosen)
{
    tZunList* users = OpenEmptyBase(kUsersKind);
    Add(users, "A", "Anna Nowak");
    users->Save();
    PersonPicker picker(*users, nullptr, "Użytkownicy");
    // The filter is set so the new person will not match it; `Add` must clear it to show and
    // choose that person.
    picker.SetFilter("Anna");

    auto person = std::make_unique<tZunItem>();
    person->SetValue(tZunItem::Nazwa, "Firma Bis");
    tZunItem* added = person.get();
    ASSERT_TRUE(picker.Add(std::move(person)));
    EXPECT_EQ(picker.Chosen(), added);
    EXPECT_EQ(picker.Filter(), "");  // the new person would not pass it
    EXPECT_EQ(picker.ChosenRow(), 1);
    // Two in the file shows the picker saved the base after adding. The earlier `Save` wrote only
    // the first person.
    EXPECT_EQ(CountInFile(users), 2);
}

TEST_F(Pickers, PickPersonPreselectsGivenCurrentDefaultOrFirst)
{
    FakePicker window;
    window.Install();
    // With no base the window is never shown.
    EXPECT_EQ(PickPerson(nullptr, nullptr, "X"), nullptr);
    EXPECT_EQ(window.shown, 0);

    tZunList* users = OpenEmptyBase(kUsersKind);
    tZunItem* a = Add(users, "A", "Anna");
    tZunItem* b = Add(users, "B", "Bolek");
    tZunItem* c = Add(users, "C", "Cezary");

    struct Case {
        tZunItem* given;
        tZunItem* current;
        tZunItem* markedDefault;
        tZunItem* expected;
    };
    // Preference order, one case each: the given person, then the current user, then the marked
    // default, then the first. For example, the third case has no given person, current user `b`
    // and default `c`, and yields `b`.
    for (const Case& k : {Case{nullptr, nullptr, nullptr, a}, Case{nullptr, nullptr, c, c},
                          Case{nullptr, b, c, b}, Case{a, b, c, a}}) {
        for (int i = 0; i < users->Count(); ++i)
            users->GetAs<tZunItem>(i)->Default = users->Get(i) == k.markedDefault;
        SetCurrentUser(k.current);
        window.acceptRow = -1;
        EXPECT_EQ(PickPerson(users, k.given, "Użytkownicy"), k.expected);
        EXPECT_EQ(window.preselected, k.expected);
    }
    EXPECT_EQ(window.caption, "Wybierz:  Użytkownicy...");

    // PickUser makes the choice current; cancelling raises and keeps the current one.
    SetCurrentUser(nullptr);
    // Accepts row 2, which is `c`; `PickUser` then makes it the current user.
    window.acceptRow = 2;
    EXPECT_EQ(PickUser(), c);
    EXPECT_EQ(CurrentUser(), c);
    window.acceptRow = -2;
    EXPECT_EQ(ErrorOf([] { PickUser(); }), "%Użytkownicy: Nic nie wybrano!");
    EXPECT_EQ(CurrentUser(), c);
}

TEST_F(Pickers, EmptyBaseOpensThePersonBaseWindowInstead)
{
    FakePicker window;
    window.Install();
    tZunList* contractors = OpenEmptyBase(kContractorsKind);
    QStringList opened;
    // For an empty base `PickPerson` calls this opener with the caption, shows no picker and
    // returns null.
    SetPersonBaseOpener([&](tZunList* base, const QString& caption) {
        EXPECT_EQ(base, contractors);
        opened << caption;
        return true;
    });
    EXPECT_EQ(PickPerson(contractors, nullptr, "Kontrahenci"), nullptr);
    EXPECT_EQ(opened, QStringList({"Kontrahenci"}));
    EXPECT_EQ(window.shown, 0);
    // There is no current contractor, and the empty base offers none, so the requirement raises.
    EXPECT_EQ(ErrorOf([] { RequireContractor(); }), "%Musisz wybrać kontrahenta!");
}

TEST_F(Pickers, RequireUserPicksAgainOnceTheCurrentUserIsDeleted)
{
    FakePicker window;
    window.Install();
    tZunList* users = OpenEmptyBase(kUsersKind);
    tZunItem* a = Add(users, "A", "Anna");
    tZunItem* b = Add(users, "B", "Bolek");
    SetCurrentUser(b);
    // A current user is returned as is, without showing the picker.
    EXPECT_EQ(RequireUser(), b);
    EXPECT_EQ(window.shown, 0);

    // Deleting the current user's item also clears the current user, so the next `RequireUser` has
    // to pick again.
    users->Delete(1);
    EXPECT_EQ(CurrentUser(), nullptr);
    window.acceptRow = -1;
    EXPECT_EQ(RequireUser(), a);
    EXPECT_EQ(window.shown, 1);
    EXPECT_EQ(window.preselected, a);
    EXPECT_EQ(CurrentUser(), a);

    // Without a picker (the command line) nobody is picked.
    SetPersonPickerWindow({});
    // With the hook removed no picker can be shown; once the base is freed there is no current
    // user, so `RequireUser` raises.
    users->FreeAll();
    EXPECT_EQ(CurrentUser(), nullptr);
    EXPECT_EQ(ErrorOf([] { RequireUser(); }), "%Musisz wybrać użytkownika!");
}

TEST_F(Pickers, RequireContractorAsksEveryTimeWhenTheProgramSaysSo)
{
    FakePicker window;
    window.Install();
    tZunList* contractors = OpenEmptyBase(kContractorsKind);
    Add(contractors, "A", "Anna");
    tZunItem* b = Add(contractors, "B", "Bolek");
    SetCurrentContractor(b);
    EXPECT_EQ(RequireContractor(), b);
    EXPECT_EQ(window.shown, 0);

    // The flag forces the picker to open even when a contractor is current. The current one is
    // preselected, and the accepted row replaces it.
    SetPickContractorEveryTime(true);
    window.acceptRow = 0;
    EXPECT_EQ(RequireContractor(), contractors->Get(0));
    EXPECT_EQ(window.preselected, b);
    EXPECT_EQ(window.shown, 1);
    EXPECT_EQ(CurrentContractor(), contractors->Get(0));
}

TEST_F(Pickers, CurrentPersonsLeaveWithTheirItemsHoweverTheyGo)
{
    tZunList* users = OpenEmptyBase(kUsersKind);
    tZunList* contractors = OpenEmptyBase(kContractorsKind);
    tZunItem* user = Add(users, "U", "Ula");
    tZunItem* contractor = Add(contractors, "K", "Kuba");

    // Moved out to a scratch list that is then freed (as clones are removed).
    SetCurrentContractor(contractor);
    {
        tZunList scratch;
        // `Take` alone does not clear the current contractor; only freeing the item, when
        // `scratch` is destroyed, does.
        scratch.Add(contractors->Take(0));
        EXPECT_EQ(CurrentContractor(), contractor);
    }
    EXPECT_EQ(CurrentContractor(), nullptr);

    // Replaced in its slot, and the whole base cleared.
    SetCurrentUser(user);
    // Replacing the slot's item clears the current user, just as `FreeAll` does below.
    users->Put(0, std::make_shared<tZunItem>());
    EXPECT_EQ(CurrentUser(), nullptr);
    SetCurrentUser(users->GetAs<tZunItem>(0));
    users->FreeAll();
    EXPECT_EQ(CurrentUser(), nullptr);
}

TEST_F(Pickers, PickerWindowFiltersSelectsAndReturnsTheRow)
{
    InstallPersonWindows();
    tZunList* users = OpenEmptyBase(kUsersKind);
    Add(users, "A", "Anna Nowak", "", "", "Gdańsk");
    tZunItem* b = Add(users, "B", "Bolek Lis", "", "", "Sopot", true);
    tZunItem* c = Add(users, "C", "Cezary Kos", "", "", "Gdynia");

    QString status, block;
    // Runs once `PickPerson` has entered the window's modal loop, so the active modal widget is
    // the picker.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<TeWybierzKontrahenta*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), "Wybierz:  Użytkownicy...");
        QTableWidget* table = window->Table();
        ASSERT_EQ(table->rowCount(), 4);  // the header row and three persons
        EXPECT_EQ(table->item(0, 0)->text(), "lp<br>skrót</b>");
        // Row 0 is the header, so person rows are shifted by one: `b`, marked default, sits in row
        // 2.
        EXPECT_EQ(table->currentRow(), 2);  // the default person
        EXPECT_EQ(table->item(2, 0)->background().color(), QColor(255, 255, 160));
        EXPECT_EQ(table->item(1, 0)->background().style(), Qt::NoBrush);

        // Typing "gd" keeps Gdańsk and Gdynia (header plus two rows). `b` is filtered out, so the
        // first match becomes current.
        QTest::keyClicks(window->FilterEdit(), "gd");
        ASSERT_EQ(table->rowCount(), 3);
        EXPECT_EQ(table->currentRow(), 1);  // the default person is filtered out: the first match
        // Row 2 is `c`. Status and block are read here, while `c` is chosen under the filter.
        table->selectRow(2);
        status = window->StatusLabel()->text();
        block = window->BlockLabel()->text();
        // The filter becomes "gdxyz", which matches nobody.
        QTest::keyClicks(window->FilterEdit(), "xyz");
        EXPECT_EQ(table->rowCount(), 2);  // an empty table keeps one empty row
        window->FilterEdit()->clear();
        // Clearing the filter restores all rows and keeps `c` chosen, now in row 3.
        EXPECT_EQ(table->currentRow(), 3);  // the chosen person again
        QTest::mouseClick(window->findChild<QPushButton*>("bOK"), Qt::LeftButton);
    });
    EXPECT_EQ(PickPerson(users, b, "Użytkownicy"), c);
    EXPECT_EQ(status, "element 2 z 2 (w bazie: 3 z 3)");
    EXPECT_TRUE(block.contains("Cezary Kos") || block.contains("Gdynia"));

    QTimer::singleShot(0, [] {
        auto* window = qobject_cast<TeWybierzKontrahenta*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->findChild<QPushButton*>("bEdycja")->isEnabled());  // no base window
        QTest::mouseClick(window->findChild<QPushButton*>("bAnuluj"), Qt::LeftButton);
    });
    EXPECT_EQ(ErrorOf([&] { PickPerson(users, nullptr, "Użytkownicy"); }), "%Użytkownicy: Nic nie wybrano!");
}

TEST_F(Pickers, PickerWindowSortsAndSavesTheBase)
{
    tZunList* users = OpenEmptyBase(kUsersKind);
    Add(users, "B", "Bolek");
    Add(users, "A", "Anna");
    PersonPicker picker(*users, nullptr, "Użytkownicy");
    TeWybierzKontrahenta window(picker);
    // Scripts the sort question's answer as key 0, the id, so `SortBase` sorts without a dialog.
    Script().Answer(0);
    window.SortBase();
    EXPECT_EQ(users->GetAs<tZunItem>(0)->Value(tZunItem::Id), "A");
    // The table is refreshed after sorting; row 1 is the first person, below the header.
    EXPECT_TRUE(window.Table()->item(1, 2)->text().startsWith("<b>A:</b>"));
    tZunList copy;
    copy.LoadFromFile(users->FileName, false);
    // Reading the file back shows the sorted order was saved, not only changed in memory.
    EXPECT_EQ(copy.GetAs<tZunItem>(0)->Value(tZunItem::Id), "A");
}

TEST_F(Pickers, PersonAddedFromThePickerWindowIsChosenAndSaved)
{
    InstallPersonWindows();
    tZunList* contractors = OpenEmptyBase(kContractorsKind);
    Add(contractors, "A", "Anna Nowak");
    contractors->Save();

    QTimer::singleShot(0, [] {
        auto* window = qobject_cast<TeWybierzKontrahenta*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        // Queued before clicking "bDodaj", so it runs inside the "Nowe dane" dialog's own modal
        // loop.
        QTimer::singleShot(0, [] {
            auto* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Nowe dane");
            auto* name = dialog->findChild<QLineEdit*>("eImieNazwisko");
            name->setFocus();
            QTest::keyClicks(name, "Ewa Lis");
            QTest::mouseClick(dialog->findChild<QPushButton*>("bOK"), Qt::LeftButton);
        });
        QTest::mouseClick(window->findChild<QPushButton*>("bDodaj"), Qt::LeftButton);
        // Once the dialog closes, the new person is chosen: row 2, after the header and Anna.
        EXPECT_EQ(window->Table()->currentRow(), 2);
        QTest::mouseClick(window->findChild<QPushButton*>("bOK"), Qt::LeftButton);
    });
    // `PickContractor` also makes the picked person the current contractor.
    tZunItem* picked = PickContractor();
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->Value(tZunItem::Nazwa), "Ewa Lis");
    EXPECT_EQ(CurrentContractor(), picked);
    EXPECT_EQ(CountInFile(contractors), 2);
}
