#include "PersonsFixture.h"
#include "TestRoot.h"

#include "persons/ContactLinks.h"
#include "persons/PersonBases.h"
#include "persons/PersonEditing.h"
#include "persons/PersonItem.h"
#include "persons/ReferenceBases.h"
#include "persons/TMalyBAnk.h"
#include "persons/TMiasto.h"
#include "persons/ui/OptionalDateField.h"
#include "persons/ui/PersonDialogs.h"
#include "persons/ui/TeEdycjaDanych.h"
#include "persons/ui/TeEdycjaDanychSkarbowych.h"
#include "storage/ZunItem.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {
using D = TDane;

void AddBranch(const QString& number, const QString& name)
{
    auto branch = std::make_unique<TMalyBAnk>();
    branch->Numer = number;
    branch->Nazwa = name;
    BranchesBase()->Add(std::move(branch));
}

// The cities base is read from its file on first use.
void SaveCities(std::initializer_list<std::pair<QString, QString>> cities)
{
    tZunList* base = CitiesBase();
    for (const auto& [code, name] : cities) {
        auto city = std::make_unique<TMiasto>();
        city->Kod = code;
        city->Miasto = name;
        base->Add(std::move(city));
    }
    ASSERT_TRUE(base->SaveToFile(BaseFilePath(base), false));
    CloseAllBases();
}

// Types as a user does: the field gets the focus and receives the keys.
void Type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
}

void Clear(QLineEdit* field)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
}

bool IsYellow(QWidget* field) { return field->palette().color(QPalette::Base) == QColor(Qt::yellow); }

template <typename T>
T* Child(QWidget& window, const char* name)
{
    T* child = window.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

void Click(QWidget& window, const char* name) { QTest::mouseClick(Child<QPushButton>(window, name), Qt::LeftButton); }

// Runs action on the next modal dialog as soon as it shows; the action must close it.
void WhenDialogOpens(std::function<void(QDialog&)> action)
{
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(*dialog);
    });
}


std::unique_ptr<tZunList> Reread(tZunList* base)
{
    auto copy = std::make_unique<tZunList>();
    copy->LoadFromFile(base->FileName, false);
    return copy;
}
}  // namespace

class PersonDialogs : public PersonsTest {
protected:
    void TearDown() override
    {
        SetUrlOpener({});
        PersonsTest::TearDown();
    }
};

TEST_F(PersonDialogs, NameForTransfersFollowsTheNamesAndTheCaptions)
{
    TeEdycjaDanych dialog(TeEdycjaDanych::Mode::Item, true);
    EXPECT_EQ(dialog.windowTitle(), "Nowe dane");
    QLineEdit* nazwa = dialog.Field(&D::Nazwa);
    Type(dialog.Field(&D::ImieNazwisko), "Jan Kowalski");
    EXPECT_EQ(nazwa->text(), "Jan Kowalski");
    Type(dialog.Field(&D::Firma), "Kowalski Sp. z o.o.");
    EXPECT_EQ(nazwa->text(), "Kowalski Sp. z o.o.");
    Clear(dialog.Field(&D::Firma));
    EXPECT_EQ(nazwa->text(), "Jan Kowalski");

    dialog.Field(&D::Firma)->setText("Kowalski S.A.");
    Q_EMIT Child<QLabel>(dialog, "lbFirma")->linkActivated("#");
    EXPECT_EQ(nazwa->text(), "Kowalski S.A.");
    Q_EMIT Child<QLabel>(dialog, "lbPrywatny")->linkActivated("#");
    EXPECT_EQ(nazwa->text(), "Jan Kowalski");

    // Loading a person fills no automatic field.
    TDane d;
    d.ImieNazwisko = "Ewa Lis";
    d.Nazwa = "Lis Usługi";
    dialog.Load(d);
    EXPECT_EQ(nazwa->text(), "Lis Usługi");
}

TEST_F(PersonDialogs, CitiesComeFromSixCharacterCodesIntoEmptyFieldsOnly)
{
    SaveCities({{"80-001", "Gdańsk"}, {"81-300", "Gdynia"}});
    TeEdycjaDanych dialog(TeEdycjaDanych::Mode::Item, false);
    QLineEdit* city = dialog.Field(&D::Miasto);
    QLineEdit* shipCity = dialog.Field(&D::MiastoWysylki);

    Type(dialog.Field(&D::Kod), "80001");  // five characters: nothing
    EXPECT_EQ(city->text(), "");
    Clear(dialog.Field(&D::Kod));
    Type(dialog.Field(&D::Kod), "80-001");
    EXPECT_EQ(city->text(), "Gdańsk");

    Type(shipCity, "Sopot");
    Type(dialog.Field(&D::KodWysylki), "81-300");
    EXPECT_EQ(shipCity->text(), "Sopot");  // typed by the user: kept

    // "Rozpoznaj po kodzie" sets both from both codes, but never empties a city for an unknown one.
    dialog.Field(&D::Kod)->setText("00-000");
    Q_EMIT Child<QLabel>(dialog, "lbRozpoznajWysylki")->linkActivated("#");
    EXPECT_EQ(shipCity->text(), "Gdynia");
    EXPECT_EQ(city->text(), "Gdańsk");
}

TEST_F(PersonDialogs, BankFollowsTheAccountWithoutErasingWhatTheUserTyped)
{
    AddBranch("10901014", "BZWBK 1 O. Wrocław");
    EXPECT_EQ(RecognisedBank("10901014-71219812874"), "BZWBK 1 O. Wrocław");
    EXPECT_EQ(RecognisedBank("10101010-1"), "");
    EXPECT_EQ(RecognisedBank(""), "");

    TeEdycjaDanych dialog(TeEdycjaDanych::Mode::Item, false);
    QLineEdit* account = dialog.Field(&D::Konto);
    QLineEdit* bank = dialog.Field(&D::Bank);
    Type(bank, "Moj bank");
    Type(account, "10101010-1");
    EXPECT_EQ(bank->text(), "Moj bank");
    Clear(account);
    Type(account, "10901014-71219812874");
    EXPECT_EQ(bank->text(), "BZWBK 1 O. Wrocław");
    QTest::keyClick(account, Qt::Key_Backspace);  // still the same sort number
    EXPECT_EQ(bank->text(), "BZWBK 1 O. Wrocław");
    Clear(account);
    EXPECT_EQ(bank->text(), "");  // what the dialog filled in goes with the account

    Type(account, "10101010-1");
    EXPECT_EQ(ErrorOf([&] { dialog.SetBankAutomatically(); }), "%Nie rozpoznałem banku po tym numerze konta.");
    dialog.Field(&D::Konto)->setText("10901014-71219812874");
    dialog.SetBankAutomatically();
    EXPECT_EQ(bank->text(), "BZWBK 1 O. Wrocław");
    // However long the bank's name, it is read from its beginning, and whole in its tooltip.
    EXPECT_EQ(bank->cursorPosition(), 0);
    EXPECT_EQ(bank->toolTip(), "BZWBK 1 O. Wrocław");
}

TEST_F(PersonDialogs, InvalidNumbersAreMarkedYellowButKept)
{
    TeEdycjaDanych dialog(TeEdycjaDanych::Mode::Item, false);
    struct Case {
        TDane::Member field;
        QString text;
        bool yellow;
    };
    const Case cases[] = {
        {&D::NIP, "123-456-32-18", false}, {&D::NIP, "123-456-32-19", true}, {&D::NIP, "", false},
        {&D::Regon, "123456785", false},   {&D::Regon, "123456786", true},   {&D::Regon, "", false},
        {&D::PEsel, "44051401359", false}, {&D::PEsel, "44051401358", true}, {&D::PEsel, "12", true},
    };
    for (const Case& c : cases) {
        QLineEdit* field = dialog.Field(c.field);
        field->clear();
        Type(field, c.text);
        EXPECT_EQ(IsYellow(field), c.yellow) << c.text.toStdString();
    }
    dialog.Field(&D::NIP)->setText("123-456-32-19");
    EXPECT_EQ(dialog.NipLine()->text(), "BŁĘDNY NIP");
    EXPECT_EQ(dialog.Dane().NIP, "123-456-32-19");  // stored as typed
    dialog.Field(&D::NIP)->setText("1234563218");
    EXPECT_EQ(dialog.NipLine()->text(), "");         // valid, no office known
    EXPECT_FALSE(IsYellow(dialog.Field(&D::NIP)));

    const PersonNumberMarks marks = CheckPersonNumbers("12-34", "", "");
    EXPECT_TRUE(marks.nipInvalid);
}

TEST_F(PersonDialogs, ContactAddressesAreCheckedBeforeAnythingOpens)
{
    struct Case {
        QString text;
        QString url;  // empty: refused
    };
    const Case mails[] = {
        {"a.b@c", "mailto:a.b@c"},          // the only dot before the at sign
        {" Ab@c.pl ", "mailto:Ab@c.pl"},
        {"ab@c.", ""}, {"ab@cd", ""}, {"a@.", ""}, {"a b@c.pl", ""}, {"a,b@c.pl", ""},
        {"x@y.pl?subject=z", ""}, {"x@y.pl&cc=z@w.pl", ""}, {"@@.pl", ""},
    };
    for (const Case& c : mails) {
        if (c.url.isEmpty())
            EXPECT_EQ(ErrorOf([&] { MailUrl(c.text); }), "%Wpisz poprawny adres email!") << c.text.toStdString();
        else
            EXPECT_EQ(MailUrl(c.text).toString(), c.url);
    }
    const Case pages[] = {
        {"www.firma.pl", "http://www.firma.pl"}, {"https://firma.pl/o-nas", "https://firma.pl/o-nas"},
        {"abc", ""}, {"www.a b.pl", ""}, {"a,b.pl", ""}, {"javascript:alert(1)", ""}, {"file:///etc/passwd", ""},
        {"ftp://firma.pl", ""},
    };
    for (const Case& c : pages) {
        if (c.url.isEmpty())
            EXPECT_EQ(ErrorOf([&] { WebUrl(c.text); }), "%Wpisz poprawny adres strony internetowej!") << c.text.toStdString();
        else
            EXPECT_EQ(WebUrl(c.text).toString(), c.url);
    }
    EXPECT_EQ(PhoneUrl("+48 (58) 123-45-67").toString(), "tel:+48581234567");
    EXPECT_FALSE(PhoneUrl("brak").isValid());

    // The buttons: what opens, and the number shown when nothing can dial it.
    QList<QUrl> opened;
    SetUrlOpener([&](const QUrl& url) {
        opened << url;
        return url.scheme() != "tel";
    });
    TeEdycjaDanych dialog(TeEdycjaDanych::Mode::Record, false);
    dialog.Field(&D::email)->setText("biuro@firma.pl");
    dialog.Field(&D::www)->setText("firma.pl");
    dialog.Field(&D::telefon)->setText("58 123 45 67");
    for (const char* button : {"bEmail", "bWWW", "bTelefon"})
        QTest::mouseClick(Child<QToolButton>(dialog, button), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0].toString(), "mailto:biuro@firma.pl");
    EXPECT_EQ(opened[1].toString(), "http://firma.pl");
    EXPECT_EQ(opened[2].toString(), "tel:581234567");
    EXPECT_TRUE(Script().LastText().contains("Telefon: 58 123 45 67"));

    dialog.Field(&D::email)->setText("zły adres");
    QTest::mouseClick(Child<QToolButton>(dialog, "bEmail"), Qt::LeftButton);
    EXPECT_EQ(opened.size(), 3);
    EXPECT_TRUE(Script().LastText().contains("Wpisz poprawny adres email!"));
}

TEST_F(PersonDialogs, NameCasingLeavesNumbersContactsAndTheShortNameAlone)
{
    TeEdycjaDanych dialog(TeEdycjaDanych::Mode::Item, false);
    TDane d;
    d.id = "KOWAL";
    d.ImieNazwisko = "JAN KOWALSKI";
    d.Firma = "KOWALSKI I SYNOWIE Sp. z o.o.";
    d.Adres = "UL. JANA PAWŁA II 5A";
    d.Miasto = "GDAŃSK";
    d.email = "Biuro@Kowal.PL";
    d.Dowod = "ABC123456";
    d.Konto = "10901014-71219812874";
    dialog.Load(d);
    Child<QLineEdit>(dialog, "eImionaRodzicow")->setText("ADAM, EWA");
    dialog.ApplyNameCase();
    const TDane cased = dialog.Dane();
    EXPECT_EQ(cased.id, "KOWAL");
    EXPECT_EQ(cased.ImieNazwisko, "Jan Kowalski");
    EXPECT_EQ(cased.Firma, "Kowalski I Synowie Sp. z o.o.");
    EXPECT_EQ(cased.Adres, "ul. Jana Pawła II 5A");
    EXPECT_EQ(cased.Miasto, "Gdańsk");
    EXPECT_EQ(cased.email, "Biuro@Kowal.PL");
    EXPECT_EQ(cased.Dowod, "ABC123456");
    EXPECT_EQ(dialog.Settings().parents, "Adam, Ewa");
}

TEST_F(PersonDialogs, RecordModesHideWhatBelongsToItems)
{
    TeEdycjaDanych item(TeEdycjaDanych::Mode::Item, false);
    TeEdycjaDanych record(TeEdycjaDanych::Mode::Record, false);
    TeEdycjaDanych fresh(TeEdycjaDanych::Mode::NewRecord, true);
    for (TeEdycjaDanych* dialog : {&item, &record, &fresh})
        dialog->show();
    EXPECT_TRUE(item.Pages()->isTabVisible(1));
    EXPECT_TRUE(Child<QPushButton>(item, "bSkarbowe")->isVisible());
    EXPECT_TRUE(Child<QComboBox>(item, "cbGrupa")->isVisible());
    EXPECT_EQ(item.Pages()->tabText(0), " Dane adresowe ");
    EXPECT_EQ(item.Pages()->currentIndex(), 0);

    EXPECT_EQ(record.windowTitle(), "Edycja danych");
    EXPECT_FALSE(record.Pages()->isTabVisible(1));
    EXPECT_FALSE(Child<QPushButton>(record, "bSkarbowe")->isVisible());
    EXPECT_FALSE(Child<QComboBox>(record, "cbGrupa")->isVisible());
    EXPECT_FALSE(Child<QCheckBox>(record, "cbDomyslny")->isVisible());
    EXPECT_TRUE(record.Field(&D::PEsel)->isVisible());

    EXPECT_EQ(fresh.windowTitle(), "Nowe dane");
    for (TDane::Member hidden : {&D::PEsel, &D::Paszport, &D::AdresWysylki, &D::KodWysylki, &D::MiastoWysylki,
                                 &D::Dowod, &D::dowodWystawca, &D::dowodDataW, &D::samochod})
        EXPECT_FALSE(fresh.Field(hidden)->isVisible());
    EXPECT_FALSE(Child<QPushButton>(fresh, "bLitery")->isVisible());
    EXPECT_TRUE(fresh.Field(&D::NIP)->isVisible());

    // A new record keeps what it had in the hidden fields.
    TDane data;
    data.PEsel = "44051401359";
    WhenDialogOpens([](QDialog& dialog) {
        Type(static_cast<TeEdycjaDanych&>(dialog).Field(&D::ImieNazwisko), "Ewa Lis");
        Click(dialog, "bOK");
    });
    EXPECT_TRUE(NewPersonRecord(data));
    EXPECT_EQ(data.ImieNazwisko, "Ewa Lis");
    EXPECT_EQ(data.Nazwa, "Ewa Lis");
    EXPECT_EQ(data.PEsel, "44051401359");
}

TEST_F(PersonDialogs, ApplyingWithoutNameOrAddressAsksFirst)
{
    TDane data;
    WhenDialogOpens([](QDialog& dialog) {
        Script().No();
        Click(dialog, "bOK");
        EXPECT_TRUE(dialog.isVisible());  // kept open
        Script().Yes();
        Click(dialog, "bOK");
    });
    EXPECT_TRUE(EditPersonRecord(data));
    const auto& asked = Script().History();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].warning.heading, "Nie wprowadziłeś żadnych z ważnych danych. Czy na pewno chcesz kontynuować?");
    EXPECT_EQ(asked[0].warning.body, "Dane kontrahenta powinny zawierać przynajmniej nazwę i adres.");
}

TEST_F(PersonDialogs, AnInvalidAccountIsMarkedAndAskedAboutBeforeSaving)
{
    struct Case {
        QString account;
        bool yellow;
    };
    const Case cases[] = {
        {"61 1090 1014 0000 0712 1981 2874", false}, {"62 1090 1014 0000 0712 1981 2874", true},
        {"97061532183988468520586036", true},        {"10901014-123456", false},
        {"10901015-123456", true},                   {"", false},
    };
    TeEdycjaDanych marking(TeEdycjaDanych::Mode::Item, false);
    for (const Case& c : cases) {
        marking.Field(&D::Konto)->setText(c.account);
        EXPECT_EQ(IsYellow(marking.Field(&D::Konto)), c.yellow) << c.account.toStdString();
    }

    TDane data;
    data.Nazwa = "Firma";
    data.Konto = "97061532183988468520586036";
    WhenDialogOpens([](QDialog& dialog) {
        Script().No();
        Click(dialog, "bOK");
        EXPECT_TRUE(dialog.isVisible());  // kept open to correct the number
        Script().Yes();
        Click(dialog, "bOK");
    });
    EXPECT_TRUE(EditPersonRecord(data));
    EXPECT_EQ(data.Konto, "97061532183988468520586036");  // stored as typed when the user says so
    const auto& asked = Script().History();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].warning.heading, "Numer konta nie jest prawidłowy. Czy na pewno zapisać te dane?");
    EXPECT_TRUE(asked[0].warning.body.startsWith("97061532183988468520586036"));

    // A valid account is saved without a question.
    Script().Clear();
    data.Konto = "61 1090 1014 0000 0712 1981 2874";
    WhenDialogOpens([](QDialog& dialog) { Click(dialog, "bOK"); });
    EXPECT_TRUE(EditPersonRecord(data));
    EXPECT_TRUE(Script().History().isEmpty());
}

TEST_F(PersonDialogs, NewUserIsSavedAtOnceAndBecomesCurrent)
{
    tZunList* users = OpenEmptyBase(kUsersKind);
    AddBranch("10901014", "BZWBK 1 O. Wrocław");
    WhenDialogOpens([](QDialog& dialog) {
        auto& d = static_cast<TeEdycjaDanych&>(dialog);
        EXPECT_EQ(d.windowTitle(), "Nowe dane");
        Type(d.Field(&D::Firma), "Biuro Rachunkowe Lis");
        Type(d.Field(&D::Adres), "ul. Dluga 1");
        Type(d.Field(&D::Konto), "10901014-71219812874");
        Child<QCheckBox>(d, "cbDomyslny")->setChecked(true);
        Child<QComboBox>(d, "cbGrupa")->setCurrentText("Biura");
        Child<QSpinBox>(d, "eRabat")->setValue(5);
        Child<QSpinBox>(d, "eTermin")->setValue(14);
        Child<QComboBox>(d, "cbPoziomCen")->setCurrentIndex(2);
        Click(d, "bOK");
    });
    ASSERT_TRUE(NewUser());
    ASSERT_EQ(users->Count(), 1);
    EXPECT_EQ(CurrentUser(), users->Get(0));

    auto saved = Reread(users);
    ASSERT_EQ(saved->Count(), 1);
    const auto* person = saved->GetAs<tZunItem>(0);
    EXPECT_EQ(person->Value(tZunItem::Nazwa), "Biuro Rachunkowe Lis");
    EXPECT_EQ(person->Value(tZunItem::Id), "BiuroR…");
    EXPECT_EQ(person->Value(tZunItem::Bank), "BZWBK 1 O. Wrocław");
    EXPECT_TRUE(person->Default);
    EXPECT_EQ(Grupa(*person), "Biura");
    EXPECT_EQ(StalyRabat(*person), 5);
    EXPECT_EQ(StalyTerminPlatnosci(*person), 14);
    EXPECT_TRUE(Cena3(*person));
    EXPECT_FALSE(Cena2(*person));
    EXPECT_EQ(GroupHistory(), QStringList({"Biura"}));

    // Cancelled: nothing added.
    EXPECT_FALSE(NewContractor());  // the contractors base is not open: no dialog
    WhenDialogOpens([](QDialog& dialog) { Click(dialog, "bAnuluj"); });
    EXPECT_FALSE(NewUser());
    EXPECT_EQ(users->Count(), 1);
}

TEST_F(PersonDialogs, EditPersonReplacesTheItemAndSavesItsBase)
{
    tZunList* contractors = OpenEmptyBase(kContractorsKind);
    auto item = std::make_unique<tZunItem>();
    item->SetValue(tZunItem::Nazwa, "Stara Nazwa");
    item->SetValue(tZunItem::Firma, "Stara Nazwa");
    item->G.s[PersonSlot::Grupa] = "A";
    item->G.b[PersonSlot::Cena2] = true;
    tZunItem* person = item.get();
    contractors->Add(std::move(item));

    EXPECT_FALSE(EditPerson(nullptr));
    WhenDialogOpens([](QDialog& dialog) {
        auto& d = static_cast<TeEdycjaDanych&>(dialog);
        EXPECT_EQ(d.windowTitle(), "Edycja danych");
        EXPECT_EQ(Child<QComboBox>(d, "cbPoziomCen")->currentIndex(), 1);
        EXPECT_EQ(Child<QComboBox>(d, "cbGrupa")->currentText(), "A");
        d.Field(&D::Firma)->clear();
        Type(d.Field(&D::Firma), "Nowa Firma");
        Child<OptionalDateField>(d, "eDataUrodzenia")->SetValue(30000);
        Child<QCheckBox>(d, "cbUpowaznienie")->setChecked(true);
        Click(d, "bOK");
    });
    ASSERT_TRUE(EditPerson(person));
    EXPECT_EQ(person->Value(tZunItem::Nazwa), "Nowa Firma");
    auto saved = Reread(contractors);
    const auto* stored = saved->GetAs<tZunItem>(0);
    EXPECT_EQ(stored->Value(tZunItem::Firma), "Nowa Firma");
    EXPECT_EQ(DataUrodzenia(*stored), 30000);
    EXPECT_TRUE(UpowaznienieVAT(*stored));
    EXPECT_TRUE(Cena2(*stored));

    WhenDialogOpens([](QDialog& dialog) {
        static_cast<TeEdycjaDanych&>(dialog).Field(&D::Firma)->setText("Inna");
        Click(dialog, "bAnuluj");
    });
    EXPECT_FALSE(EditPerson(person));
    EXPECT_EQ(person->Value(tZunItem::Firma), "Nowa Firma");
}

TEST_F(PersonDialogs, TaxDataSurviveARestart)
{
    tZunList* users = OpenEmptyBase(kUsersKind);
    auto item = std::make_unique<tZunItem>();
    for (auto field : {tZunItem::Id, tZunItem::Nazwa, tZunItem::Firma})
        item->SetValue(field, "Firma");
    tZunItem* person = item.get();
    users->Add(std::move(item));
    ASSERT_TRUE(users->Save());
    const QByteArray without = [&] {
        QFile f(users->FileName);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    // Cancelled: nothing changes.
    WhenDialogOpens([](QDialog& dialog) { Click(dialog, "bAnuluj"); });
    EXPECT_EQ(ErrorOf([&] { EditTaxData(person); }), "%Nic nie zostało zmienione.");

    WhenDialogOpens([](QDialog& dialog) {
        auto& d = static_cast<TeEdycjaDanychSkarbowych&>(dialog);
        EXPECT_EQ(d.Field(&TSkarboweDane::Kraj)->text(), "Polska");
        Child<QComboBox>(d, "cbRodzaj")->setCurrentIndex(0);
        d.Field(&TSkarboweDane::Imie)->setText("Jan");
        d.Field(&TSkarboweDane::Nazwisko)->setText("Kowalski");
        d.Field(&TSkarboweDane::Nazwapelna)->setText("Jan Kowalski – Usługi Księgowe");
        d.Field(&TSkarboweDane::Miejscowosc)->setText("Gdańsk");
        Child<OptionalDateField>(d, "eDataUrodzenia")->SetValue(25000);
        Click(d, "bOK");
    });
    EditTaxData(person);
    CloseAllBases();

    tZunList* again = OpenEmptyBase(kUsersKind);
    ASSERT_EQ(again->Count(), 1);
    const TSkarboweDane tax = SkarboweOf(*again->GetAs<tZunItem>(0));
    EXPECT_TRUE(tax.OsobaFizyczna);
    EXPECT_EQ(tax.Imie, "Jan");
    EXPECT_EQ(tax.Nazwisko, "Kowalski");
    EXPECT_EQ(tax.Nazwapelna, "Jan Kowalski – Usługi Księgowe");
    EXPECT_EQ(tax.Miejscowosc, "Gdańsk");
    EXPECT_EQ(tax.Kraj, "Polska");
    EXPECT_EQ(tax.DataUrodzenia, 25000);

    // Emptied again: the record is written exactly as one that never had tax data.
    SetSkarbowe(*again->GetAs<tZunItem>(0), TSkarboweDane());
    ASSERT_TRUE(again->Save());
    QFile f(again->FileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), without);
}

TEST_F(PersonDialogs, TaxDialogAsksWhenNameAndCityAreMissing)
{
    TeEdycjaDanychSkarbowych dialog;
    dialog.show();
    Script().No();
    Click(dialog, "bOK");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Script().History().last().warning.heading,
              "Nie wprowadziłeś żadnych z ważnych danych. Czy na pewno chcesz kontynuować?");
    EXPECT_EQ(Script().History().last().warning.body, "");
    dialog.Field(&TSkarboweDane::Nazwisko)->setText("Nowak");
    Click(dialog, "bOK");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(PersonDialogs, EnterMovesToTheNextField)
{
    TeEdycjaDanych dialog(TeEdycjaDanych::Mode::Item, false);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.Field(&D::id)->setFocus();
    QTest::keyClick(dialog.Field(&D::id), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(QApplication::focusWidget(), dialog.Field(&D::id));
}
