#include "payments/ui/TeEdycjaDziennikItem.h"

#include "payments/JournalActions.h"
#include "payments/TDziennikItem.h"
#include "payments/ui/JournalFields.h"
#include "payments/ui/KindIcons.h"
#include "persons/PersonTexts.h"
#include "persons/ui/RunGuarded.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr const char* kCopyHint =
    "To tylko kopia danych. Skomplikowane elementy takie, jak faktura, zachowywane są osobno. W Dzienniku dokumentów "
    "zapamiętywane są tylko podstawowe informacje.\nAby poprawić wszystkie dane faktury, znajdź ją na liście faktur "
    "w Rejestrze sprzedaży albo w module Faktury. To samo dotyczy umów, druków magazynowych itp.";

template <typename W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

QLabel* RichLabel(const QString& markup)
{
    auto* label = new QLabel(JournalRichText(markup));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    return label;
}

QString PersonMarkup(const TDane& d) { return IsEmptyPerson(d) ? QString("-") : PartyDescription(d); }
}  // namespace

TeEdycjaDziennikItem::TeEdycjaDziennikItem(TDziennikItem& entry, QWidget* parent)
    : QDialog(parent), entry_(entry), issuer_(entry.Issuer), recipient_(entry.Recipient)
{
    setObjectName("TeEdycjaDziennikItem");
    setWindowTitle("Edytuj wpis Dziennika dokumentów");
    auto* layout = new QVBoxLayout(this);

    auto* header = Named(RichLabel(entry.Description()), "lbNaglowek");
    layout->addWidget(header);
    const int kind = entry.Kind();
    if (kind == 10 || kind == 24 || kind == 41) {
        auto* note = Named(new QLabel("<b>?</b>  Uwaga: to tylko kopia niektórych informacji."), "lbKopia");
        note->setToolTip(kCopyHint);
        layout->addWidget(note);
    }

    auto* parties = new QFormLayout;
    const auto personRow = [&](const QString& caption, QLabel*& shown, const char* name, const char* link,
                               void (TeEdycjaDziennikItem::*change)()) {
        shown = PersonLabel(name);
        auto* zmien = Named(new QLabel("<a href=\"zmien\">zmień</a>"), link);
        connect(zmien, &QLabel::linkActivated, this, [this, change] { RunGuarded([&] { (this->*change)(); }); });
        auto* row = new QHBoxLayout;
        row->addWidget(shown, 1);
        row->addWidget(zmien, 0, Qt::AlignTop);
        parties->addRow(caption, row);
    };
    personRow("Wystawca: (użytkownik)", wystawca_, "lbWystawca", "bZmienWystawce", &TeEdycjaDziennikItem::ChangeIssuer);
    personRow("Odbiorca: (kontrahent)", odbiorca_, "lbOdbiorca", "bZmienOdbiorce",
              &TeEdycjaDziennikItem::ChangeRecipient);
    layout->addLayout(parties);
    ShowPersons();

    auto* form = new QFormLayout;
    eTresc_ = Named(new QPlainTextEdit(QString(entry.Title()).replace("\r\n", "\n")), "eTresc");
    eTresc_->setFixedHeight(64);
    form->addRow("Treść:", eTresc_);
    eDodatkowyTekst_ = Named(new QLineEdit(entry.ExtraText()), "eDodatkowyTekst");
    form->addRow("Dodatkowy tekst:", eDodatkowyTekst_);
    eNumer_ = Named(new QLineEdit(entry.Number()), "eNumer");
    form->addRow("Numer:", eNumer_);
    ePobranie_ = Named(new TzunAmountEdit("pobranie"), "cePobranie");
    ePobranie_->SetAmount(entry.CashOnDelivery());
    form->addRow("pobranie:", ePobranie_);
    eOplata_ = Named(new TzunAmountEdit("opłata pocztowa"), "ceOplata");
    eOplata_->SetAmount(entry.Postage());
    form->addRow("opłata pocztowa:", eOplata_);

    cbDrukujDate_ = Named(new QCheckBox("Drukuj datę:"), "cbDrukujDate");
    cbDrukujDate_->setChecked(entry.PrintDate());
    eData_ = Named(new JournalDateField, "deData");
    eData_->SetDate(entry.DocDate());
    form->addRow(cbDrukujDate_, eData_);
    cbDrukujKwote_ = Named(new QCheckBox("Drukuj kwotę:"), "cbDrukujKwote");
    cbDrukujKwote_->setChecked(entry.PrintAmount());
    eKwota_ = Named(new TzunAmountEdit("Kwota"), "ceKwota");
    eKwota_->SetAmount(entry.Amount());
    form->addRow(cbDrukujKwote_, eKwota_);
    layout->addLayout(form);

    auto* flags = new QHBoxLayout;
    const auto flag = [&](const char* caption, const char* name, bool on) {
        auto* box = Named(new QCheckBox(caption), name);
        box->setChecked(on);
        flags->addWidget(box);
        return box;
    };
    cbZbiorowka_ = flag("było na zbiorówce", "cbZbiorowka", entry.WasOnBulkList());
    cbPotwierdzony_ = flag("potwierdzony", "cbPotwierdzony", entry.Confirmed());
    cbGotowkowy_ = flag("gotówkowy", "cbGotowkowy", entry.Cash());
    cbEliksir_ = flag("eliksir", "cbEliksir", entry.Elixir());
    flags->addStretch();
    layout->addLayout(flags);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("bOK");
    buttons->button(QDialogButtonBox::Cancel)->setText("Anuluj");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, sizeHint().height());
}

QLabel* TeEdycjaDziennikItem::PersonLabel(const QString& name)
{
    auto* label = RichLabel(QString());
    label->setObjectName(name);
    return label;
}

void TeEdycjaDziennikItem::ShowPersons()
{
    wystawca_->setText(JournalRichText(PersonMarkup(issuer_)));
    odbiorca_->setText(JournalRichText(PersonMarkup(recipient_)));
}

void TeEdycjaDziennikItem::ChangeIssuer()
{
    if (const auto chosen = PickJournalPerson(true, issuer_)) {
        issuer_ = *chosen;
        ShowPersons();
    }
}

void TeEdycjaDziennikItem::ChangeRecipient()
{
    if (const auto chosen = PickJournalPerson(false, recipient_)) {
        recipient_ = *chosen;
        ShowPersons();
    }
}

void TeEdycjaDziennikItem::accept()
{
    if (TzunDateEdit::RefuseInvalid(this) || TzunAmountEdit::RefuseInvalid(this))
        return;
    entry_.Issuer = issuer_;
    entry_.Recipient = recipient_;
    entry_.SetTitle(eTresc_->toPlainText().replace("\n", "\r\n"));
    entry_.SetExtraText(eDodatkowyTekst_->text());
    entry_.SetNumber(eNumer_->text());
    entry_.SetCashOnDelivery(ePobranie_->Value());
    entry_.SetPostage(eOplata_->Value());
    entry_.SetPrintDate(cbDrukujDate_->isChecked());
    entry_.SetDocDate(*eData_->Date());
    entry_.SetPrintAmount(cbDrukujKwote_->isChecked());
    entry_.SetAmount(eKwota_->Value());
    entry_.SetWasOnBulkList(cbZbiorowka_->isChecked());
    entry_.SetConfirmed(cbPotwierdzony_->isChecked());
    entry_.SetCash(cbGotowkowy_->isChecked());
    entry_.SetElixir(cbEliksir_->isChecked());
    SaveJournalEntry(&entry_);
    QDialog::accept();
}

bool EditJournalEntry(TDziennikItem& entry, QWidget* parent)
{
    TeEdycjaDziennikItem dialog(entry, parent);
    return dialog.exec() == QDialog::Accepted;
}
