#include "payments/ui/TeNoweKasowe.h"

#include "text/ui/ButtonBox.h"
#include "payments/CashSlips.h"
#include "payments/PersonCopies.h"
#include "payments/SlipNumbering.h"
#include "payments/ui/JournalFields.h"
#include "payments/ui/TeOpcjeNumeracji.h"
#include "persons/NumberChecks.h"
#include "persons/PersonBases.h"
#include "persons/PersonPicking.h"
#include "persons/PostalCodes.h"
#include "persons/ui/PersonListControls.h"
#include "persons/ui/RunGuarded.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "text/NumberWords.h"
#include "text/ui/TzunDateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const QString kSection = QStringLiteral("Formik\\NoweKasowe");

QLabel* SmallLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    return label;
}

QPushButton* LinkButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    return button;
}

const tZunItem* PersonAt(const QComboBox* list, int index) { return ListedPersonOf(list->itemData(index)); }

int IndexOfPerson(const QComboBox* list, const tZunItem* item)
{
    if (!item)
        return -1;
    for (int i = 0; i < list->count(); ++i)
        if (PersonAt(list, i) == item)
            return i;
    return -1;
}

}  // namespace

TeNoweKasowe::TeNoweKasowe(QWidget* parent) : QDialog(parent)
{
    setObjectName("TeNoweKasowe");
    setWindowTitle("Nowy dokument kasowy");
    Build();
    FillLists();
    deData_->SetValue(TodayNumber());
    Restore();
    NumberingRule();
    ShowAmountWords();
    ShowNip();
    ClientRule();
    ceRaportpozycja_->setValue(ProposedCashReportPosition());
}

void TeNoweKasowe::Build()
{
    auto* left = new QVBoxLayout;
    auto* kind = new QGroupBox("Rodzaj druku:");
    auto* kindLayout = new QVBoxLayout(kind);
    rbKP_ = new QRadioButton("KP: wpłata do kasy");
    rbKP_->setObjectName("rbKP");
    rbKW_ = new QRadioButton("KW: wypłata z kasy");
    rbKW_->setObjectName("rbKW");
    rbKP_->setChecked(true);
    kindLayout->addWidget(rbKP_);
    kindLayout->addWidget(SmallLabel("pokwitowanie wpływu gotówki do kasy wystawcy"));
    kindLayout->addWidget(rbKW_);
    kindLayout->addWidget(SmallLabel("dowód wydania gotówki na zewnątrz wraz z pokwitowaniem odbioru"));
    left->addWidget(kind);

    auto* cashier = new QGroupBox(" Kasjer:");
    auto* cashierLayout = new QHBoxLayout(cashier);
    cbUser_ = new QComboBox;
    cbUser_->setObjectName("cbUser");
    cbUser_->setMinimumContentsLength(28);
    cashierLayout->addWidget(cbUser_, 1);
    auto* szukajKasjera = LinkButton("wyszukaj", this);
    auto* edytujKasjerow = LinkButton("edytuj", this);
    edytujKasjerow->setEnabled(CanOpenPersonBase());
    cashierLayout->addWidget(szukajKasjera);
    cashierLayout->addWidget(edytujKasjerow);
    left->addWidget(cashier);

    auto* number = new QGroupBox("Nr dokumentu:");
    auto* numberLayout = new QGridLayout(number);
    // The number as it will be printed, never its pattern: the pattern is behind "Inny format...".
    ceNumer_ = new QSpinBox;
    ceNumer_->setObjectName("ceNumer");
    ceNumer_->setRange(0, 2147483647);
    lbnumer_ = new QLabel;
    lbnumer_->setObjectName("lbnumer");
    QFont bold = lbnumer_->font();
    bold.setBold(true);
    lbnumer_->setFont(bold);
    auto* innyFormat = LinkButton("&Inny format...", this);
    innyFormat->setObjectName("bInnyFormat");
    auto* help = new QLabel("(?)");
    help->setToolTip("Format numer dokumentu możesz ustawić globalnie dla całego programu w oknie ustawień "
                     "drukowania.\nMożesz zmienić go bezpośrednio również tutaj - zmiany zostaną zachowane "
                     "automatycznie.");
    numberLayout->addWidget(new QLabel("kolejny:"), 0, 0);
    numberLayout->addWidget(ceNumer_, 0, 1);
    numberLayout->addWidget(lbnumer_, 0, 2);
    numberLayout->addWidget(innyFormat, 1, 1, 1, 2);
    numberLayout->addWidget(help, 1, 3);
    cbRaportKasowy_ = new QCheckBox("W raporcie kasowym");
    cbRaportKasowy_->setObjectName("cbRaportKasowy");
    cbRaportKasowy_->setChecked(true);
    ceRaportNumer_ = new QSpinBox;
    ceRaportNumer_->setObjectName("ceRaportNumer");
    ceRaportNumer_->setRange(0, 2147483647);
    ceRaportNumer_->setValue(1);
    ceRaportpozycja_ = new QSpinBox;
    ceRaportpozycja_->setObjectName("ceRaportpozycja");
    ceRaportpozycja_->setRange(0, 2147483647);
    numberLayout->addWidget(cbRaportKasowy_, 2, 0, 1, 4);
    numberLayout->addWidget(new QLabel("numer:"), 3, 0);
    numberLayout->addWidget(ceRaportNumer_, 3, 1);
    numberLayout->addWidget(new QLabel("pozycja:"), 3, 2);
    numberLayout->addWidget(ceRaportpozycja_, 3, 3);
    left->addWidget(number);
    left->addStretch();

    auto* right = new QVBoxLayout;
    auto* client = new QGroupBox(" Klient:");
    auto* clientForm = new QFormLayout(client);
    cbKlient_ = new QComboBox;
    cbKlient_->setObjectName("cbKlient");
    cbKlient_->setEditable(true);
    cbKlient_->setInsertPolicy(QComboBox::NoInsert);
    cbKlient_->setMinimumContentsLength(28);
    auto* klientRow = new QHBoxLayout;
    klientRow->addWidget(cbKlient_, 1);
    auto* szukajKlienta = LinkButton("wyszukaj", this);
    klientRow->addWidget(szukajKlienta);
    clientForm->addRow("Wpłacający / wypłacający:", klientRow);
    eAdres_ = new QLineEdit;
    eAdres_->setObjectName("eWierzycielAdres");
    eKod_ = new QLineEdit;
    eKod_->setObjectName("eWierzycielKod");
    eMiasto_ = new QLineEdit;
    eMiasto_->setObjectName("eWierzycielMiasto");
    eNIP_ = new QLineEdit;
    eNIP_->setObjectName("eWierzycielNIP");
    eNIP_->setMaxLength(20);
    lbJakiNIPw_ = new QLabel;
    lbJakiNIPw_->setObjectName("lbJakiNIPw");
    clientForm->addRow("adres:", eAdres_);
    clientForm->addRow("kod:", eKod_);
    clientForm->addRow("miejscowość:", eMiasto_);
    auto* nipRow = new QHBoxLayout;
    nipRow->addWidget(eNIP_, 1);
    nipRow->addWidget(lbJakiNIPw_);
    clientForm->addRow("NIP:", nipRow);
    auto* clientButtons = new QHBoxLayout;
    bZastosuj_ = LinkButton("Dodaj do bazy", this);
    bZastosuj_->setObjectName("bZastosuj");
    auto* edycjaBazy = LinkButton("Edycja bazy...", this);
    edycjaBazy->setEnabled(CanOpenPersonBase());
    clientButtons->addWidget(bZastosuj_);
    clientButtons->addWidget(edycjaBazy);
    clientForm->addRow(clientButtons);
    right->addWidget(client);

    auto* operation = new QGroupBox(" Określenie operacji:");
    auto* operationForm = new QFormLayout(operation);
    eTytulem_ = new QComboBox;
    eTytulem_->setObjectName("eTytulem");
    eTytulem_->setEditable(true);
    eTytulem_->setInsertPolicy(QComboBox::NoInsert);
    operationForm->addRow("Określenie rodzaju zobowiązania:", eTytulem_);
    cbDrukujKwote_ = new QCheckBox("Drukuj kwotę:");
    cbDrukujKwote_->setObjectName("cbDrukujKwote");
    cbDrukujKwote_->setChecked(true);
    ceKwota_ = new TzunAmountEdit("Kwota");
    ceKwota_->setObjectName("ceKwota");
    ceKwota_->SetNegativeAllowed(false);
    ceKwota_->SetAmount(Money());
    operationForm->addRow(cbDrukujKwote_, ceKwota_);
    lbKwotaSlownie_ = new QLabel;
    lbKwotaSlownie_->setObjectName("lbKwotaSlownie");
    lbKwotaSlownie_->setWordWrap(true);
    operationForm->addRow(lbKwotaSlownie_);
    cbDrukujDate_ = new QCheckBox("Drukuj datę na dokumencie...");
    cbDrukujDate_->setObjectName("cbDrukujDate");
    cbDrukujDate_->setChecked(true);
    deData_ = new TzunDateEdit;
    deData_->setObjectName("deData");
    operationForm->addRow(cbDrukujDate_, deData_);
    right->addWidget(operation);

    auto* wydrukuj = new QPushButton("Wydrukuj");
    wydrukuj->setObjectName("bWydrukuj");
    wydrukuj->setDefault(true);
    auto* zapisz = LinkButton("Zapisz, nie drukuj", this);
    zapisz->setObjectName("bZapisz");
    auto* anuluj = LinkButton("Anuluj", this);
    right->addWidget(ButtonBox({{wydrukuj, QDialogButtonBox::AcceptRole},
                                {zapisz, QDialogButtonBox::ActionRole},
                                {anuluj, QDialogButtonBox::RejectRole}}));

    auto* main = new QHBoxLayout(this);
    main->addLayout(left);
    main->addLayout(right, 1);

    connect(rbKW_, &QRadioButton::toggled, this, [this] { NumberingRule(); });
    connect(ceNumer_, &QSpinBox::valueChanged, this, [this] { ComposeNumber(); });
    connect(deData_, &TzunDateEdit::valueChanged, this, [this] { ComposeNumber(); });
    connect(innyFormat, &QPushButton::clicked, this, [this] { RunGuarded([this] { OtherNumberFormat(); }); });
    connect(cbRaportKasowy_, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            ceRaportNumer_->setValue(ProposedCashReportNumber());
    });
    connect(cbKlient_, &QComboBox::activated, this, [this] { ClientRule(); });
    connect(cbKlient_, &QComboBox::editTextChanged, this, [this] {
        if (cbKlient_->currentIndex() < 0 || cbKlient_->itemText(cbKlient_->currentIndex()) != cbKlient_->currentText())
            ClientRule();
    });
    connect(eKod_, &QLineEdit::textEdited, this, [this](const QString& code) {
        if (eMiasto_->text().isEmpty())
            eMiasto_->setText(CityOfPostalCode(code));
    });
    connect(eNIP_, &QLineEdit::textChanged, this, [this] { ShowNip(); });
    connect(cbDrukujKwote_, &QCheckBox::toggled, this, [this] { ShowAmountWords(); });
    connect(ceKwota_, &QLineEdit::textChanged, this, [this] { ShowAmountWords(); });
    connect(bZastosuj_, &QPushButton::clicked, this, [this] { RunGuarded([this] { ApplyClientChanges(); }); });
    connect(szukajKasjera, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            if (tZunItem* found = FindUser())
                cbUser_->setCurrentIndex(IndexOfPerson(cbUser_, found));
        });
    });
    connect(szukajKlienta, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            if (tZunItem* found = FindContractor()) {
                cbKlient_->setCurrentIndex(IndexOfPerson(cbKlient_, found));
                ClientRule();
            }
        });
    });
    connect(edytujKasjerow, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            OpenPersonBaseWindow(UsersBase(), "Baza użytkowników");
            FillLists();
        });
    });
    connect(edycjaBazy, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            OpenPersonBaseWindow(ContractorsBase(), "Baza kontrahentów");
            FillLists();
            ClientRule();
        });
    });
    connect(wydrukuj, &QPushButton::clicked, this, [this] { RunGuarded([this] { Issue(true); }); });
    connect(zapisz, &QPushButton::clicked, this, [this] { RunGuarded([this] { Issue(false); }); });
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TeNoweKasowe::FillLists()
{
    FillPersonList(cbUser_, UsersBase(), true);
    const QString typed = cbKlient_->currentText();
    FillPersonList(cbKlient_, ContractorsBase(), true);
    if (!typed.isEmpty() && cbKlient_->currentText() != typed) {
        const int at = cbKlient_->findText(typed, Qt::MatchFixedString);
        if (at >= 0)
            cbKlient_->setCurrentIndex(at);
        else
            cbKlient_->setEditText(typed);
    }
}

void TeNoweKasowe::SetKind(bool kw) { (kw ? rbKW_ : rbKP_)->setChecked(true); }

void TeNoweKasowe::NumberingRule()
{
    const bool kw = rbKW_->isChecked();
    const Numbering n = ReadNumbering(SlipNumberingRow(kw));
    const QSignalBlocker quiet(ceNumer_);
    ceNumer_->setValue(n.last + 1);
    ComposeNumber();
}

void TeNoweKasowe::ComposeNumber()
{
    lbnumer_->setText(SlipNumberText(rbKW_->isChecked(), ceNumer_->value(), deData_->Value()));
}

void TeNoweKasowe::ClientRule()
{
    const int index = cbKlient_->currentIndex();
    tZunItem* item = index >= 0 && cbKlient_->itemText(index) == cbKlient_->currentText()
                         ? SelectedPerson(cbKlient_)
                         : nullptr;
    bZastosuj_->setText(item ? "Zastosuj zmiany" : "Dodaj do bazy");
    SetCurrentContractor(item);
    const TDane d = item ? DaneOf(*item) : TDane();
    eAdres_->setText(d.Adres);
    eKod_->setText(d.Kod);
    eMiasto_->setText(d.Miasto);
    eNIP_->setText(d.NIP);
    clientPersonName_ = d.ImieNazwisko;
}

void TeNoweKasowe::ShowAmountWords()
{
    const auto amount = ceKwota_->Amount();
    lbKwotaSlownie_->setText(cbDrukujKwote_->isChecked() && amount ? AmountInWords(*amount) : QStringLiteral("-"));
}

void TeNoweKasowe::ShowNip()
{
    const QString nip = eNIP_->text().trimmed();
    lbJakiNIPw_->setText(nip.isEmpty() ? QString() : IsValidNip(nip) ? "NIP OK" : "Błędny NIP!");
}

void TeNoweKasowe::Prefill(const TDane* issuer, const TDane* client, const QString& title, Money amount, double date)
{
    if (issuer) {
        const int at = IndexOfPerson(cbUser_, PersonItemOfCopy(UsersBase(), *issuer));
        if (at >= 0)
            cbUser_->setCurrentIndex(at);
    }
    if (client) {
        const int at = IndexOfPerson(cbKlient_, PersonItemOfCopy(ContractorsBase(), *client));
        if (at >= 0) {
            cbKlient_->setCurrentIndex(at);
            ClientRule();
        } else {
            cbKlient_->setEditText(client->Nazwa);
        }
        // The document shows the client as the copy handed over holds it.
        eAdres_->setText(client->Adres);
        eKod_->setText(client->Kod);
        eMiasto_->setText(client->Miasto);
        eNIP_->setText(client->NIP);
        clientPersonName_ = client->ImieNazwisko;
    }
    if (!title.isEmpty())
        eTytulem_->setEditText(title);
    if (!amount.IsZero())
        ceKwota_->SetAmount(amount);
    if (date != 0)
        deData_->SetValue(date);
}

CashSlip TeNoweKasowe::Slip() const
{
    CashSlip slip;
    slip.kw = rbKW_->isChecked();
    if (tZunItem* cashier = SelectedPerson(cbUser_)) {
        slip.cashier = DaneOf(*cashier);
        slip.hasCashier = true;
    }
    slip.client.Nazwa = cbKlient_->currentText().trimmed();
    slip.client.Adres = eAdres_->text();
    slip.client.Kod = eKod_->text();
    slip.client.Miasto = eMiasto_->text();
    slip.client.NIP = eNIP_->text();
    slip.client.ImieNazwisko = clientPersonName_;
    slip.title = eTytulem_->currentText().trimmed();
    slip.amount = ceKwota_->Amount().value_or(Money::FromUnits(-1));
    slip.date = deData_->Value();
    slip.printAmount = cbDrukujKwote_->isChecked();
    slip.printDate = cbDrukujDate_->isChecked();
    slip.counter = ceNumer_->value();
    slip.numberText = lbnumer_->text();
    slip.inCashReport = cbRaportKasowy_->isChecked();
    slip.reportNumber = ceRaportNumer_->value();
    slip.position = ceRaportpozycja_->value();
    return slip;
}

void TeNoweKasowe::Issue(bool print)
{
    if (TzunDateEdit::RefuseInvalid(this) || TzunAmountEdit::RefuseInvalid(this))
        return;
    if (deData_->Value() == 0)
        RaiseUserError("Musisz podać datę dokumentu!");
    if (IssueCashSlip(Slip(), print))
        accept();
}

void TeNoweKasowe::ApplyClientChanges()
{
    tZunList* base = ContractorsBase();
    if (!base)
        return;
    const int index = cbKlient_->currentIndex();
    tZunItem* item = index >= 0 && cbKlient_->itemText(index) == cbKlient_->currentText()
                         ? SelectedPerson(cbKlient_)
                         : nullptr;
    const bool added = !item;
    if (added) {
        if (!Warn("Nie zaznaczyłeś na liście żadnego kontrahenta. Czy chcesz zatem dodać nowego kontrahenta do "
                  "bazy?"))
            return;
        base->RequireRoomFor(1);
        auto fresh = std::make_shared<tZunItem>();
        item = fresh.get();
        base->Add(std::move(fresh));
    }
    TDane d = DaneOf(*item);
    d.Nazwa = cbKlient_->currentText().trimmed();
    d.Adres = eAdres_->text();
    d.Kod = eKod_->text();
    d.Miasto = eMiasto_->text();
    SetDane(*item, d);
    if (added)
        WarnKeyed("Zapisałem dane w bazie kontrahentów.\r\nBaza jest wspólna dla wszystkich naszych programów.",
                  "nowyPrzelewDodalemZunItem");
    SaveAllBases();
    FillLists();
    cbKlient_->setCurrentIndex(IndexOfPerson(cbKlient_, item));
    ClientRule();
}

void TeNoweKasowe::OtherNumberFormat()
{
    OpenNumberingOptions(this);
    NumberingRule();
}

void TeNoweKasowe::Restore()
{
    const bool kw = ReadSettingBool(kSection, "rbKW.Checked", false);
    SetKind(kw);
    cbDrukujDate_->setChecked(ReadSettingBool(kSection, "cbDrukujDate.Checked", true));
    cbDrukujKwote_->setChecked(ReadSettingBool(kSection, "cbDrukujKwote.Checked", true));
    const QString client = ReadSetting(kSection, "cbKlient.Text", {});
    if (!client.isEmpty()) {
        const int at = cbKlient_->findText(client, Qt::MatchFixedString);
        if (at >= 0)
            cbKlient_->setCurrentIndex(at);
        else
            cbKlient_->setEditText(client);
    }
    ClientRule();
    const QStringList titles = ReadSetting(kSection, "eTytulem.Items", {}).split('\t', Qt::SkipEmptyParts);
    eTytulem_->addItems(titles);
    eTytulem_->setEditText(ReadSetting(kSection, "eTytulem.Text", {}));
}

void TeNoweKasowe::Remember()
{
    WriteSettingBool(kSection, "rbKP.Checked", rbKP_->isChecked());
    WriteSettingBool(kSection, "rbKW.Checked", rbKW_->isChecked());
    WriteSettingBool(kSection, "cbDrukujDate.Checked", cbDrukujDate_->isChecked());
    WriteSettingBool(kSection, "cbDrukujKwote.Checked", cbDrukujKwote_->isChecked());
    WriteSetting(kSection, "cbKlient.Text", cbKlient_->currentText());
    WriteSetting(kSection, "eTytulem.Text", eTytulem_->currentText());
    QStringList titles{eTytulem_->currentText().trimmed()};
    for (int i = 0; i < eTytulem_->count() && titles.size() < 30; ++i)
        if (!titles.contains(eTytulem_->itemText(i)))
            titles << eTytulem_->itemText(i);
    titles.removeAll(QString());
    WriteSetting(kSection, "eTytulem.Items", titles.join('\t'));
}

void TeNoweKasowe::done(int result)
{
    if (remembering_)
        Remember();
    QDialog::done(result);
}

bool OpenNewSlip(bool kw)
{
    TeNoweKasowe dialog;
    dialog.SetKind(kw);
    return dialog.exec() == QDialog::Accepted;
}

bool OpenNewSlipWith(const TDane* issuer, const TDane* client, const QString& title, Money amount, double date,
                     std::optional<bool> kw)
{
    TeNoweKasowe dialog;
    dialog.SetRemembering(false);
    if (kw)
        dialog.SetKind(*kw);
    dialog.Prefill(issuer, client, title, amount, date);
    return dialog.exec() == QDialog::Accepted;
}
