// The envelope dialog and the address-page wizard driven offscreen: what they fill in from the
// bases, what they print and what they record in the journal.
#include "PrintingFixture.h"
#include "RecordingTarget.h"

#include "ScriptedDialogs.h"
#include "TestRoot.h"
#include "payments/Journal.h"
#include "platform/Errors.h"
#include "payments/TDziennikItem.h"
#include "persons/PersonBases.h"
#include "persons/PersonsModule.h"
#include "printing/ui/TeDrukowanieKopert.h"
#include "printing/ui/TeNowaStronaADresowa.h"
#include "storage/BaseKinds.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {
class PostalWindowsTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        CloseAllBases();
        ClearRecordClasses();
        RegisterStorageRecordClasses();
        RegisterPersonsModule();
        RegisterPaymentsModule();
        ForgetBasePaths();
        for (const char* name : {"Dziennik Formika.dat", "Plan Formika.dat", "Raport kasowy.dat"}) {
            QFile empty(DataFolder() + QString::fromUtf8(name));
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
            empty.write(QByteArray(6, '\0'));
        }
        SetCommandLineTask(true);
        for (int kind : {kUsersKind, kContractorsKind}) {
            std::unique_ptr<tZunList> base = MakeBaseList(kind);
            base->OpenBase(kind);
            KeepBase(std::move(base));
        }
        SetCommandLineTask(false);
        TDane user;
        user.ImieNazwisko = "Jan Kowalski";
        user.Firma = "Kowalski i Syn";
        user.Adres = "Polna 1";
        user.Kod = "00-001";
        user.Miasto = "Warszawa";
        user_ = Add(UsersBase(), user);
        TDane contractor;
        contractor.ImieNazwisko = "anna nowak";
        contractor.Firma = "Hurtownia Nowak";
        contractor.Adres = "Długa 5";
        contractor.Kod = "30-001";
        contractor.Miasto = "Kraków";
        contractor.AdresWysylki = "Skrytka 7";
        contractor_ = Add(ContractorsBase(), contractor);
        SetCurrentUser(nullptr);
    }
    void TearDown() override
    {
        CloseAllBases();
        PrintingTest::TearDown();
    }
    static tZunItem* Add(tZunList* base, TDane d)
    {
        NormalizePersonData(d);
        auto item = std::make_shared<tZunItem>();
        SetDane(*item, d);
        base->Add(item);
        return item.get();
    }
    template <typename T>
    static T* Child(QWidget& w, const char* name)
    {
        T* child = w.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    tZunItem* user_ = nullptr;
    tZunItem* contractor_ = nullptr;
};
}  // namespace

TEST_F(PostalWindowsTest, EnvelopeDialogFillsTheAddresseePrintsAndRecordsIt)
{
    RecordingPrinter printer(A4Metrics(254));
    TeDrukowanieKopert dialog;
    dialog.SelectSender(user_);
    dialog.SelectAddressee(contractor_);
    EXPECT_EQ(CurrentUser(), user_);
    const EnvelopeAddressee a = dialog.Addressee();
    EXPECT_EQ(a.address, "Skrytka 7");  // the correspondence address
    EXPECT_EQ(a.code, "30-001");        // its own code is empty: the address's
    EXPECT_EQ(a.town, "KRAKÓW");        // "zawsze WIELKIMI LITERAMI"
    EXPECT_EQ(a.title, "Pani");         // "anna" ends in a

    Child<QCheckBox>(dialog, "cbZbiorowka")->setChecked(true);
    AnswerPrint();
    ASSERT_TRUE(dialog.Print());
    EXPECT_EQ(printer.Last().title, "Koperta");
    EXPECT_TRUE(printer.Last().choice.landscape);  // "w poziomie (zalecana)"
    EXPECT_NE(printer.Page(0).Find("Skrytka 7"), nullptr);
    EXPECT_NE(printer.Page(0).Find("Kowalski"), nullptr);
    ASSERT_EQ(JournalBase().Count(), 1);
    const auto* entry = JournalBase().GetAs<TDziennikItem>(0);
    EXPECT_EQ(entry->Kind(), 18);
    EXPECT_EQ(entry->Recipient.ImieNazwisko, "anna nowak");
    EXPECT_EQ(entry->Recipient.Nazwa, "Hurtownia Nowak");  // normalised as a base would
    EXPECT_FALSE(entry->Recipient.id.isEmpty());
    EXPECT_TRUE(entry->Issuer.ImieNazwisko.isEmpty());

    // The address page of the dialog: A4 in portrait, kind 39; a preview records nothing.
    Child<QTabWidget>(dialog, "pcCo")->setCurrentIndex(1);
    AnswerPreview();
    EXPECT_FALSE(dialog.Print());
    EXPECT_EQ(JournalBase().Count(), 1);
    AnswerPrint();
    ASSERT_TRUE(dialog.Print());
    EXPECT_EQ(printer.Last().title, "Strona adresowa ");
    EXPECT_FALSE(printer.Last().choice.landscape);
    EXPECT_EQ(JournalBase().GetAs<TDziennikItem>(0)->Kind(), 39);
}

TEST_F(PostalWindowsTest, EnvelopeDialogNeedsASenderAndRemembersItsChoices)
{
    {
        TeDrukowanieKopert dialog;
        Child<QComboBox>(dialog, "cbUser")->setCurrentIndex(-1);
        EXPECT_EQ(CurrentUser(), nullptr);
        try {
            dialog.Print();
            ADD_FAILURE();
        } catch (const ZunError& e) {
            EXPECT_EQ(e.Text(), "%Wybierz użytkownika, czyli nadawcę!");
        }
        Child<QComboBox>(dialog, "cbKoperta")->setCurrentIndex(4);  // DL
        Child<QRadioButton>(dialog, "rbOkPraweSrodek")->setChecked(true);
        Child<QCheckBox>(dialog, "cbZwrotna")->setChecked(true);
        Child<QComboBox>(dialog, "eLewy")->insertItem(0, "Priorytet");
        EXPECT_EQ(dialog.WindowPosition(), 5);
        EXPECT_FALSE(Child<QRadioButton>(dialog, "rbOkPraweSrodek")->isEnabled());
    }
    TeDrukowanieKopert again;
    EXPECT_EQ(Child<QComboBox>(again, "cbKoperta")->currentIndex(), 4);
    EXPECT_TRUE(Child<QRadioButton>(again, "rbOkPraweSrodek")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(again, "cbZwrotna")->isChecked());
    EXPECT_EQ(Child<QComboBox>(again, "eLewy")->itemText(0), "Priorytet");  // the notes typed before
    EXPECT_EQ(Child<QComboBox>(again, "eLewy")->currentText(), "");
}

TEST_F(PostalWindowsTest, AddressPageWizardWalksItsPagesAndPrintsTheLetter)
{
    RecordingPrinter printer(A4Metrics(254));
    SetCurrentUser(user_);
    TeNowaStronaADresowa wizard;
    auto* forward = Child<QPushButton>(wizard, "bDalej");
    auto* back = Child<QPushButton>(wizard, "bWstecz");
    EXPECT_EQ(forward->text(), "&Start >");
    EXPECT_EQ(back->text(), "Anuluj");
    wizard.Forward();
    EXPECT_EQ(forward->text(), "&Dalej >");
    EXPECT_EQ(back->text(), "<< &Wstecz!");
    EXPECT_EQ(wizard.EnvelopeTypeCode(), 3);
    EXPECT_EQ(wizard.WindowPosition(), 5);  // B5 with "lewe górne": "prawe dolne"
    wizard.Forward();
    wizard.Forward();
    EXPECT_EQ(forward->text(), "&Zakończ");
    AnswerPrint();
    ASSERT_TRUE(wizard.Print());
    const RecordedPage& page = printer.Page(0);
    EXPECT_NE(page.Find("Skrytka 7") ? page.Find("Skrytka 7") : page.Find("Długa 5"), nullptr);
    EXPECT_NE(page.Find("Z przyjemnością"), nullptr);
    EXPECT_NE(page.Find("Hurtownia Nowak"), nullptr);  // "[KFIRMA]" replaced
    EXPECT_EQ(page.Find("[UIMIENAZWISKO]"), nullptr);
    ASSERT_EQ(JournalBase().Count(), 1);
    EXPECT_EQ(JournalBase().GetAs<TDziennikItem>(0)->Kind(), 39);
    EXPECT_EQ(JournalBase().GetAs<TDziennikItem>(0)->Recipient.Firma, "Hurtownia Nowak");
    EXPECT_EQ(wizard.Page(), 3);  // it stays on its last page after printing
}

TEST_F(PostalWindowsTest, AddressPageWizardWithoutAUserStops)
{
    TeNowaStronaADresowa wizard;
    // Nobody to pick: the picker has no window here, so nobody is chosen.
    try {
        wizard.Print();
        ADD_FAILURE();
    } catch (const ZunError& e) {
        EXPECT_EQ(e.Text(), "%Musisz wybrać użytkownika!");
    }
    EXPECT_EQ(JournalBase().Count(), 0);
}
