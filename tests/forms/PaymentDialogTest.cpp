// The payment dialog on stored transfers, and saving the wizard's parties to their bases.
#include "PrintingJournalFixture.h"

#include "AmountCases.h"
#include "ScriptedDialogs.h"
#include "forms/ui/PaymentWindows.h"
#include "forms/ui/TeEdytujPrzelew.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "payments/TransferParties.h"
#include "persons/PersonBases.h"
#include "persons/PersonsModule.h"
#include "platform/Errors.h"
#include "platform/ProgramState.h"
#include "storage/BaseKinds.h"
#include "storage/StartupBases.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
class PaymentDialogTest : public PrintingJournalTest {
protected:
    static QString ErrorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const ZunError& e) {
            return e.Text();
        }
        return {};
    }
};
}  // namespace

TEST_F(PaymentDialogTest, FormChoicesMapToKindsBothWays)
{
    for (int kind : {26, 27, 28, 22, 29, 1, 2, 4, 0})
        EXPECT_EQ(TeEdytujPrzelew::KindOfChoice(TeEdytujPrzelew::ChoiceOfKind(kind)), kind);
    EXPECT_EQ(TeEdytujPrzelew::KindOfChoice(TeEdytujPrzelew::ChoiceOfKind(33)), 0);  // anything else: 2x2
}

TEST_F(PaymentDialogTest, EditingChangesTheEntryInPlace)
{
    JournalBase().Add(SampleEntry(27, Zl(40)));
    auto* entry = JournalBase().GetAs<TDziennikItem>(0);
    TeEdytujPrzelew dialog(*entry, TeEdytujPrzelew::Mode::Edit);
    dialog.findChild<QLineEdit*>("eTytulem")->setText("poprawiony tytuł");
    dialog.findChild<QLineEdit*>("ceKwota")->setText("41,20");
    dialog.findChild<QComboBox*>("cbRodzajFormularza")->setCurrentIndex(TeEdytujPrzelew::ChoiceOfKind(28));
    dialog.findChild<QPushButton*>("bOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(entry->Title(), QString::fromUtf8("poprawiony tytuł"));
    EXPECT_EQ(entry->Amount(), Zl(41, 20));
    EXPECT_EQ(entry->Kind(), 28);
    EXPECT_EQ(JournalBase().Count(), 1);
}

TEST_F(PaymentDialogTest, PrintModeClosesOnlyOnceTheCopyPrinted)
{
    auto copy = SampleEntry(26, Zl(40));
    copy->Recipient.Konto = "27 1140 2004 0000 3002 0135 5387";
    TeEdytujPrzelew dialog(*copy, TeEdytujPrzelew::Mode::Print);
    AnswerPreview();
    dialog.findChild<QPushButton*>("bOK")->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(JournalBase().Count(), 0);
    AnswerPrint();
    dialog.findChild<QPushButton*>("bOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(JournalBase().Count(), 1);
    EXPECT_TRUE(JournalBase().GetAs<TDziennikItem>(0)->SameAs(copy.get()));
}

TEST_F(PaymentDialogTest, OnlyTransfersAreEditedOrCloned)
{
    EXPECT_EQ(ErrorOf([] { EditPayment(nullptr); }), "%TYlko przelew");
    auto slip = SampleEntry(7);
    EXPECT_EQ(ErrorOf([&] { EditPayment(slip.get()); }), "%TYlko przelew");
    EXPECT_EQ(ErrorOf([&] { PlanSamePayment(slip.get()); }), "%TYlko klon!");
    EXPECT_EQ(ErrorOf([&] { ClonePayment(slip.get()); }), "%TYlko klon!");
}

TEST_F(PaymentDialogTest, PartiesAreSavedToTheirBases)
{
    RegisterPersonsModule();
    SetCommandLineTask(true);  // the empty bases are opened without the question about their files
    for (int kind : {2, 3}) {
        std::unique_ptr<tZunList> base = MakeBaseList(kind);
        base->OpenBase(kind);
        KeepBase(std::move(base));
    }
    SetCommandLineTask(false);
    ASSERT_NE(UsersBase(), nullptr);
    TDane fields;
    fields.Nazwa = "Biuro Lipa";
    fields.Konto = "61 1090 1014 0000 0712 1981 2874";
    fields.Bank = "PKO";
    fields.NIP = "not a transfer field";

    Script().No();
    EXPECT_EQ(SaveTransferParty(TransferParty::Payer, nullptr, fields), nullptr);
    EXPECT_EQ(UsersBase()->Count(), 0);

    Script().Yes();  // the question; the information about the shared base needs only OK
    tZunItem* added = SaveTransferParty(TransferParty::Payer, nullptr, fields);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(UsersBase()->Count(), 1);
    EXPECT_EQ(CurrentUser(), added);
    EXPECT_EQ(DaneOf(*added).Konto, fields.Konto);
    EXPECT_TRUE(DaneOf(*added).NIP.isEmpty());
    EXPECT_EQ(Script().History().last().warning.heading, QString::fromUtf8("*Zapisałem dane w bazie użytkowników."));

    // A chosen person is updated without a question; the recipient goes to the contractors.
    fields.Adres = "Długa 5";
    EXPECT_EQ(SaveTransferParty(TransferParty::Payer, added, fields), added);
    EXPECT_EQ(DaneOf(*added).Adres, QString::fromUtf8("Długa 5"));
    EXPECT_EQ(UsersBase()->Count(), 1);
    Script().Yes();
    tZunItem* contractor = SaveTransferParty(TransferParty::Recipient, nullptr, fields);
    EXPECT_EQ(CurrentContractor(), contractor);
    EXPECT_EQ(ContractorsBase()->Count(), 1);
    EXPECT_EQ(Reread(3)->Count(), 1);
}

TEST_F(PaymentDialogTest, AmountIsReadWholeOrRefusedNamingTheField)
{
    JournalBase().Add(SampleEntry(27, Zl(40)));
    auto* entry = JournalBase().GetAs<TDziennikItem>(0);
    TeEdytujPrzelew dialog(*entry, TeEdytujPrzelew::Mode::Edit);
    auto* ok = dialog.findChild<QPushButton*>("bOK");
    TryAmountCases(
        *dialog.findChild<QLineEdit*>("ceKwota"), "Kwota", false,
        [&] {
            ok->click();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            dialog.setResult(QDialog::Rejected);
            return entry->Amount();
        },
        [&] {
            const Money before = entry->Amount();
            ok->click();
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(entry->Amount(), before);
        });
}
