// The cash-slip dialog and the numbering dialog, driven as a user would.
#include "AmountCases.h"
#include "PersonsJournalFixture.h"
#include "../trips/WidgetLookup.h"

#include "payments/CashSlips.h"
#include "payments/Journal.h"
#include "payments/SlipNumbering.h"
#include "payments/ui/JournalFields.h"
#include "payments/ui/TeNoweKasowe.h"
#include "payments/ui/TeOpcjeNumeracji.h"
#include "persons/PersonBases.h"
#include "persons/PersonsModule.h"
#include "storage/BaseKinds.h"
#include "storage/StartupBases.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "text/ui/TzunDateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

namespace {
using SlipWindowTest = PersonsJournalTest;
}  // namespace

TEST_F(SlipWindowTest, OpensWithTheNextNumberAndSavesWithoutPrinting)
{
    CommitSlipCounter(true, 6);
    TeNoweKasowe dialog;
    dialog.SetKind(true);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Nowy dokument kasowy"));
    EXPECT_EQ(Field<QSpinBox>(dialog, "ceNumer")->value(), 7);
    EXPECT_EQ(Field<QLabel>(dialog, "lbnumer")->text(), "KW/7/2024");
    EXPECT_EQ(Field<QSpinBox>(dialog, "ceRaportpozycja")->value(), 1);
    EXPECT_EQ(Field<QComboBox>(dialog, "cbKlient")->currentText(), "JAN KOWALSKI");
    EXPECT_EQ(Field<QLineEdit>(dialog, "eWierzycielMiasto")->text(), QString::fromUtf8("Gdańsk"));

    Field<TzunDateEdit>(dialog, "deData")->SetValue(Day(2025, 1, 2));
    EXPECT_EQ(Field<QLabel>(dialog, "lbnumer")->text(), "KW/7/2025");  // the year follows the date
    Field<QRadioButton>(dialog, "rbKP")->setChecked(true);
    EXPECT_EQ(Field<QLabel>(dialog, "lbnumer")->text(), "KP/1/2025");
    Field<QComboBox>(dialog, "eTytulem")->setEditText("wpłata własna");
    Field<TzunAmountEdit>(dialog, "ceKwota")->setText("200,00");
    EXPECT_EQ(Field<QLabel>(dialog, "lbKwotaSlownie")->text(), QString::fromUtf8("dwieście 00/100"));
    Field<QPushButton>(dialog, "bZapisz")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(JournalBase().Count(), 1);
    auto* entry = JournalBase().GetAs<TDziennikItem>(0);
    EXPECT_EQ(entry->Number(), "KP/1/2025");
    EXPECT_EQ(entry->Amount(), Zl(200));
    EXPECT_EQ(entry->Recipient.Miasto, QString::fromUtf8("Gdańsk"));
    EXPECT_EQ(CashReportBase().Count(), 1);
    EXPECT_EQ(NextSlipCounter(false), 2);
}

TEST_F(SlipWindowTest, ChecksKeepTheDialogOpen)
{
    TeNoweKasowe dialog;
    Field<QComboBox>(dialog, "eTytulem")->setEditText("");
    Field<QPushButton>(dialog, "bZapisz")->click();  // the refusal shows OK only
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_FALSE(Script().Texts().isEmpty());
    EXPECT_TRUE(Script().Texts().last().contains(QString::fromUtf8("Musisz podać tytuł płatności!")));
    EXPECT_EQ(JournalBase().Count(), 0);
}

TEST_F(SlipWindowTest, AmountIsReadWholeOrRefusedNamingTheField)
{
    TeNoweKasowe dialog;
    Field<QComboBox>(dialog, "eTytulem")->setEditText("zwrot");
    TryAmountCases(
        *Field<TzunAmountEdit>(dialog, "ceKwota"), "Kwota", false, [&] { return dialog.Slip().amount; },
        [&] { Field<QPushButton>(dialog, "bZapisz")->click(); });
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(JournalBase().Count(), 0);
    EXPECT_EQ(CashReportBase().Count(), 0);
}

TEST_F(SlipWindowTest, PrefilledFromATripCopySelectsTheContractorAndKeepsTheCopysTexts)
{
    TDane employee = SampleRecipient();
    employee.Adres = "Nowa 1";  // the trip's copy, older or newer than the base
    TeNoweKasowe dialog;
    dialog.SetKind(true);
    dialog.Prefill(nullptr, &employee, "wypłata zaliczki DEL/3/2024", Zl(300), Day(2024, 3, 14));
    EXPECT_EQ(Field<QComboBox>(dialog, "cbKlient")->currentText(), "JAN KOWALSKI");
    EXPECT_EQ(Field<QLineEdit>(dialog, "eWierzycielAdres")->text(), "Nowa 1");
    EXPECT_EQ(Field<QComboBox>(dialog, "eTytulem")->currentText(), "wypłata zaliczki DEL/3/2024");
    const CashSlip slip = dialog.Slip();
    EXPECT_TRUE(slip.kw);
    EXPECT_EQ(slip.amount, Zl(300));
    EXPECT_EQ(slip.date, Day(2024, 3, 14));
    EXPECT_EQ(slip.client.ImieNazwisko, "Jan Kowalski");
    EXPECT_EQ(slip.cashier.Nazwa, SampleIssuer().Nazwa);
}

TEST_F(SlipWindowTest, NumberingDialogShowsPreviewsAndWritesTheRows)
{
    TeOpcjeNumeracji dialog;
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Numeracja dokumentów"));
    auto* kpCounter = Field<QSpinBox>(dialog, "OstatniNumerKP");
    auto* kpPrefix = Field<QLineEdit>(dialog, "NumerKPPrzed");
    kpPrefix->setText("\"K-\"");
    kpCounter->setValue(12);
    bool previewShown = false;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        previewShown = previewShown || label->text() == "K-12/2024";
    EXPECT_TRUE(previewShown);
    dialog.accept();
    EXPECT_EQ(NextSlipCounter(false), 13);
    EXPECT_EQ(SlipNumberText(false, 13, Day(2024, 3, 15)), "K-13/2024");
}
