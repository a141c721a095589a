#include "forms/ui/TransferPartyPage.h"

#include "persons/Banks.h"
#include "persons/PersonBases.h"
#include "persons/PersonPicking.h"
#include "persons/PostalCodes.h"
#include "persons/ui/PersonListControls.h"
#include "persons/ui/RunGuarded.h"
#include "storage/ZunItem.h"

#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLineEdit* Edit(const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Enter moves on to the next field, as in the other fields of the program's forms.
    QObject::connect(e, &QLineEdit::returnPressed, parent, [e] { e->nextInFocusChain()->setFocus(); });
    return e;
}
}  // namespace

TransferPartyPage::TransferPartyPage(TransferParty party, QWidget* parent) : QWidget(parent), party_(party)
{
    const bool payer = party == TransferParty::Payer;
    const QString suffix = payer ? "Dluznika" : "Wierzyciela";
    name_ = new QComboBox(this);
    name_->setObjectName("cbNazwa" + suffix);
    name_->setEditable(true);
    name_->setInsertPolicy(QComboBox::NoInsert);
    name_->completer()->setCompletionMode(QCompleter::PopupCompletion);
    name_->completer()->setFilterMode(Qt::MatchContains);
    name_->setToolTip("wyszukaj: wpisz część nazwy");
    street_ = Edit("eAdres" + suffix, this);
    code_ = Edit("eKod" + suffix, this);
    city_ = Edit("eMiasto" + suffix, this);
    account_ = Edit("eKonto" + suffix, this);
    bank_ = new QLabel("-", this);
    bank_->setObjectName("lbBank" + suffix);
    bank_->setWordWrap(true);  // a long bank name wraps instead of widening the window
    apply_ = new QPushButton("Dodaj do bazy", this);
    apply_->setObjectName("bZastosuj" + suffix);
    auto* editBase = new QPushButton("Edycja bazy...", this);
    editBase->setObjectName("bEdycjaBazy" + suffix);
    editBase->setEnabled(CanOpenPersonBase());

    auto* form = new QFormLayout;
    form->addRow(payer ? "nazwa zleceniodawcy / płatnika / dłużnika" : "nazwa odbiorcy / beneficjenta / wierzyciela",
                 name_);
    form->addRow("adres:", street_);
    form->addRow("kod:", code_);
    form->addRow("miejscowość:", city_);
    form->addRow("numer konta:", account_);
    form->addRow("w banku:", bank_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(apply_);
    buttons->addWidget(editBase);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addStretch(1);

    connect(name_, &QComboBox::activated, this, [this] { ChoosePerson(); });
    connect(name_, &QComboBox::editTextChanged, this, [this] { UpdateButton(); });
    connect(code_, &QLineEdit::textEdited, this, [this] {
        if (city_->text().isEmpty())
            city_->setText(CityOfPostalCode(code_->text()));
    });
    connect(account_, &QLineEdit::textChanged, this, [this] { bank_->setText(BankOfAccount(account_->text())); });
    connect(apply_, &QPushButton::clicked, this, [this] { RunGuarded([this] { Apply(); }); });
    connect(editBase, &QPushButton::clicked, this, [this, payer] {
        RunGuarded([&] {
            OpenPersonBaseWindow(Base(), payer ? "Baza dłużników" : "Baza wierzycieli");
            Refill(ChosenPerson());
        });
    });
}

tZunList* TransferPartyPage::Base() const
{
    return party_ == TransferParty::Payer ? UsersBase() : ContractorsBase();
}

void TransferPartyPage::Refill(const tZunItem* select)
{
    filling_ = true;
    const QString typed = name_->currentText();
    if (Base())
        FillPersonList(name_, Base(), true);
    const tZunItem* wanted = select ? select : (party_ == TransferParty::Payer ? CurrentUser() : CurrentContractor());
    int index = -1;
    for (int i = 0; i < name_->count(); ++i)
        if (ListedPersonOf(name_->itemData(i)) == wanted)
            index = i;
    name_->setCurrentIndex(index);
    if (index < 0)
        name_->setEditText(typed);
    filling_ = false;
    UpdateButton();
}

tZunItem* TransferPartyPage::ChosenPerson() const
{
    const int i = name_->findText(name_->currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    return i < 0 ? nullptr : PersonForChange(name_->itemData(i));
}

QString TransferPartyPage::Name() const { return name_->currentText().trimmed(); }
void TransferPartyPage::FocusName() { name_->setFocus(); }

void TransferPartyPage::ChoosePerson()
{
    if (filling_)
        return;
    if (tZunItem* person = ChosenPerson())
        SetFields(DaneOf(*person));
    UpdateButton();
}

void TransferPartyPage::UpdateButton() { apply_->setText(ChosenPerson() ? "Zastosuj zmiany" : "Dodaj do bazy"); }

TDane TransferPartyPage::Fields() const
{
    TDane d;
    d.Nazwa = Name();
    d.Adres = street_->text().trimmed();
    d.Kod = code_->text().trimmed();
    d.Miasto = city_->text().trimmed();
    d.Konto = account_->text().trimmed();
    d.Bank = bank_->text();
    return d;
}

void TransferPartyPage::SetFields(const TDane& d)
{
    if (name_->currentText() != d.Nazwa)
        name_->setEditText(d.Nazwa);
    street_->setText(d.Adres);
    code_->setText(d.Kod);
    city_->setText(d.Miasto);
    account_->setText(d.Konto);  // the bank follows the account
    UpdateButton();
}

void TransferPartyPage::Apply()
{
    tZunItem* saved = SaveTransferParty(party_, ChosenPerson(), Fields());
    if (!saved)
        return;
    Refill(saved);
    Q_EMIT BaseChanged();
}
