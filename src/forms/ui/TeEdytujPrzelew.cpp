#include "forms/ui/TeEdytujPrzelew.h"

#include "text/ui/ButtonBox.h"
#include "forms/PrintDispatcher.h"
#include "forms/TransferChecks.h"
#include "forms/ui/TaxEntryPage.h"
#include "forms/ui/TransferPartyPage.h"
#include "forms/ui/ZusEntryPage.h"
#include "payments/ZusPaymentBlock.h"
#include "payments/TaxPayment.h"
#include "payments/TDziennikItem.h"
#include "persons/ui/RunGuarded.h"
#include "platform/Clock.h"
#include "text/MarkupHtml.h"
#include "text/MoneyText.h"
#include "text/ui/TzunAmountEdit.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
struct FormChoice {
    int kind;
    const char* caption;
};
const FormChoice kChoices[] = {
    {26, "<b>WP nadruk</b> 2 odcinki w pionie i 2 potwierdzenia"},
    {27, "<b>WP nadruk w poziomie</b> standard cztery odcinki"},
    {28, "<b>WP nadruk na składance</b> tylko pierwszy odcinek z taśmy"},
    {22, "<b>WP graficznie</b> na czystej kartce, 2 odcinki i 2 potwierdzenia"},
    {29, "<b>WP uproszczony</b> na czystej kartce, 4 odcinki w poziomie"},
    {1, "stary przelew tekstowy"},
    {2, "stary bankowy dowód wpłaty"},
    {4, "stara wpłata pocztowa (cztery wąskie odcinki obok siebie)"},
    {0, "<b>WP graficznie</b> na czystej kartce papieru, 2x 2odcinki"},
};
constexpr int kChoiceCount = int(std::size(kChoices));
}  // namespace

int TeEdytujPrzelew::KindOfChoice(int index) { return index >= 0 && index < kChoiceCount ? kChoices[index].kind : 0; }

int TeEdytujPrzelew::ChoiceOfKind(int kind)
{
    for (int i = 0; i < kChoiceCount; ++i)
        if (kChoices[i].kind == kind)
            return i;
    return kChoiceCount - 1;  // the graphical 2x2 form stands for anything else
}

TeEdytujPrzelew::TeEdytujPrzelew(TDziennikItem& entry, Mode mode, QWidget* parent)
    : QDialog(parent), entry_(entry), mode_(mode)
{
    setObjectName("TeEdytujPrzelew");
    setWindowTitle("Przelew");
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName("nbPrzelew");
    tabs->tabBar()->hide();  // only the transfer page belongs to this window

    auto* page = new QWidget(tabs);
    payer_ = new TransferPartyPage(TransferParty::Payer, page);
    recipient_ = new TransferPartyPage(TransferParty::Recipient, page);
    nip_ = new QLineEdit(page);
    nip_->setObjectName("eNIPDluznika");
    title_ = new QLineEdit(page);
    title_->setObjectName("eTytulem");
    printDate_ = new QCheckBox("Drukuj datę", page);
    printDate_->setObjectName("cbDrukujDate");
    date_ = new QCalendarWidget(page);
    date_->setObjectName("deData");
    printAmount_ = new QCheckBox("Drukuj kwotę", page);
    printAmount_->setObjectName("cbDrukujKwote");
    amount_ = new TzunAmountEdit("Kwota", page);
    amount_->SetPlain(true);
    amount_->SetNegativeAllowed(false);
    amount_->setObjectName("ceKwota");
    confirmed_ = new QCheckBox("potwierdzony przez bank", page);
    confirmed_->setObjectName("cbPotwierdzony");
    cash_ = new QCheckBox("operacja gotówkowa", page);
    cash_->setObjectName("cbGotowkowy");
    form_ = new QComboBox(page);
    form_->setObjectName("cbRodzajFormularza");
    for (const FormChoice& c : kChoices)
        form_->addItem(MarkupPlainText(QString::fromUtf8(c.caption)));

    auto* persons = new QHBoxLayout;
    auto* payerBox = new QVBoxLayout;
    payerBox->addWidget(new QLabel("<b>Płaci:</b>", page));
    payerBox->addWidget(payer_);
    auto* nipRow = new QFormLayout;
    nipRow->addRow("NIP:", nip_);
    payerBox->addLayout(nipRow);
    auto* recipientBox = new QVBoxLayout;
    recipientBox->addWidget(new QLabel("<b>Otrzymuje:</b>", page));
    recipientBox->addWidget(recipient_);
    persons->addLayout(payerBox);
    persons->addLayout(recipientBox);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Tytułem:", page), 0, 0);
    grid->addWidget(title_, 0, 1, 1, 2);
    grid->addWidget(printAmount_, 1, 0);
    grid->addWidget(amount_, 1, 1);
    grid->addWidget(printDate_, 2, 0);
    grid->addWidget(date_, 2, 1, 3, 1);
    grid->addWidget(cash_, 2, 2);
    grid->addWidget(confirmed_, 3, 2);
    grid->addWidget(new QLabel("Rodzaj formularza:", page), 5, 0);
    grid->addWidget(form_, 5, 1, 1, 2);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(persons);
    pageLayout->addLayout(grid);
    tabs->addTab(page, "Przelew");
    if (IsZusPaymentKind(entry.Kind())) {  // the payer and the dates here, the payment on its own page
        zus_ = new ZusEntryPage(tabs);
        tabs->addTab(zus_, "ZUS");
        tabs->tabBar()->show();
        tabs->setCurrentWidget(zus_);
        for (QWidget* w : std::initializer_list<QWidget*>{recipient_, title_, form_, amount_, printAmount_, nip_})
            w->hide();
    } else if (IsTaxKind(entry.Kind())) {  // the office, title and form are those of the tax page
        tax_ = new TaxEntryPage(tabs);
        tabs->addTab(tax_, "Podatkowy");
        tabs->setCurrentWidget(tax_);
        tabs->tabBar()->show();
        for (QWidget* w : {static_cast<QWidget*>(recipient_), static_cast<QWidget*>(title_),
                           static_cast<QWidget*>(form_)})
            w->setEnabled(false);
    }

    auto* ok = new QPushButton(mode == Mode::Plan ? "Zaplanuj" : mode == Mode::Print ? "Wydrukuj" : "OK", this);
    ok->setObjectName("bOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Anuluj", this);
    connect(ok, &QPushButton::clicked, this, [this] { RunGuarded([this] { Ok(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(ButtonBox({{ok, QDialogButtonBox::AcceptRole}, {cancel, QDialogButtonBox::RejectRole}}));
    payer_->Refill(nullptr);
    recipient_->Refill(nullptr);
    Show();
    resize(900, 640);
}

void TeEdytujPrzelew::Show()
{
    confirmed_->setChecked(entry_.Confirmed());
    cash_->setChecked(entry_.Cash());
    payer_->SetFields(entry_.Issuer);
    nip_->setText(entry_.Issuer.NIP);
    recipient_->SetFields(entry_.Recipient);
    title_->setText(entry_.Title());
    printDate_->setChecked(entry_.PrintDate());
    date_->setSelectedDate(entry_.DocDate() != 0 ? DateOfValue(entry_.DocDate()) : Today());
    printAmount_->setChecked(entry_.PrintAmount());
    amount_->SetAmount(entry_.Amount());
    form_->setCurrentIndex(ChoiceOfKind(entry_.Kind()));
    if (zus_)
        zus_->Show(entry_);
    if (tax_)
        tax_->Load(entry_);
}

void TeEdytujPrzelew::Store()
{
    if (zus_) {  // checked and stored first, so that a refusal leaves the entry as it was
        TDziennikItem checked;
        checked.AssignFrom(&entry_);
        checked.SetCash(cash_->isChecked());
        zus_->Store(checked);
    }
    const TDane payer = payer_->Fields();
    const TDane recipient = recipient_->Fields();
    if (!tax_)
        CheckFormTitle(title_->text().trimmed());
    if (!tax_ && !recipient.Konto.isEmpty())
        CheckRecipientAccount(recipient.Konto);
    const Money amount = amount_->Value();
    entry_.SetConfirmed(confirmed_->isChecked());
    entry_.SetCash(cash_->isChecked());
    SetTransferFields(entry_.Issuer, payer);
    entry_.Issuer.NIP = nip_->text().trimmed();
    SetTransferFields(entry_.Recipient, recipient);
    entry_.SetTitle(title_->text().trimmed());
    entry_.SetPrintDate(printDate_->isChecked());
    entry_.SetDocDate(DayNumber(date_->selectedDate()));
    entry_.SetPrintAmount(printAmount_->isChecked());
    entry_.SetAmount(amount);
    entry_.SetKind(KindOfChoice(form_->currentIndex()));
    if (zus_)
        zus_->Store(entry_);  // the block, its sum as the amount, the form's kind and the payer's NIP
    if (tax_) {
        entry_.SetKind(kTaxKindFull);  // the tax page chooses among the tax forms
        entry_.SetTitle(title_->text().trimmed());
        tax_->Store(entry_);
    }
}

void TeEdytujPrzelew::Ok()
{
    if (TzunAmountEdit::RefuseInvalid(this))
        return;
    Store();
    if (mode_ == Mode::Print && !PrintStoredPayment(entry_))
        return;  // stays open until the copy really printed
    accept();
}
