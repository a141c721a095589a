#include "forms/ui/TaxEntryPage.h"

#include "payments/TDziennikItem.h"
#include "payments/TaxPayment.h"
#include "persons/Banks.h"
#include "persons/TUrzadSkarbowy.h"
#include "persons/TaxOffices.h"
#include "text/MarkupHtml.h"
#include "text/ui/LengthLimit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

namespace {
const int kKinds[] = {kTaxKindFull, kTaxKindShortened, kTaxKindGraphical};
const char* kForms[] = {"<b>podatkowy nadruk</b> standard cztery odcinki w poziomie",
                        "<b>podatkowy skrócony nadruk</b> dwa odcinki w pionie (elixir)",
                        "<b>podatkowy graficznie</b> na czystej kartce papieru, 2x 2odcinki"};
const char* kTypes[] = {"N NIP", "R regon", "P pesel", "1 dowód", "2 paszport"};
const char* kSuffixes[] = {"222-1", "222-2", "222-3"};
}  // namespace

int TaxEntryPage::KindOfChoice(int index) { return kKinds[std::clamp(index, 0, 2)]; }

int TaxEntryPage::ChoiceOfKind(int kind)
{
    return kind == kTaxKindFull ? 0 : kind == kTaxKindGraphical ? 2 : 1;
}

TaxEntryPage::TaxEntryPage(QWidget* parent) : QWidget(parent)
{
    setObjectName("tsPodatkowy");
    nip_ = new QLineEdit(this);
    nip_->setObjectName("eNIP");
    nipOffice_ = new QLabel(this);
    nipOffice_->setObjectName("lbNIPUrzad");
    id_ = new QLineEdit(this);
    id_->setObjectName("eID");
    LimitLength(id_, kTaxIdentifierLength);
    idType_ = new QComboBox(this);
    idType_->setObjectName("ePodatkiTypID");
    for (const char* t : kTypes)
        idType_->addItem(QString::fromUtf8(t));
    symbol_ = new QLineEdit(this);
    symbol_->setObjectName("ePodatkiFormularz");
    LimitLength(symbol_, kTaxSymbolLength);
    obligation_ = new QLineEdit(this);
    obligation_->setObjectName("ePodatkiZobowiazanie");
    LimitLength(obligation_, kTaxObligationLength);
    period_ = new QLineEdit(this);
    period_->setObjectName("ePodatkiOkres");
    LimitLength(period_, kTaxPeriodLength);
    officeName_ = new QComboBox(this);
    officeName_->setObjectName("eNazwaUrzedu");
    officeName_->setEditable(true);
    LimitLength(officeName_, kTaxOfficeTextLength);
    QList<TaxOfficeLine> offices;
    FillTaxOfficeList(offices, true);
    for (const TaxOfficeLine& l : offices)
        officeName_->addItem(l.office ? l.office->Nazwa : l.text, QVariant::fromValue(static_cast<void*>(l.office)));
    accountTabs_ = new QTabBar(this);
    accountTabs_->setObjectName("tsKonto");
    for (const char* t : {"CIT", "VAT", "PIT"})
        accountTabs_->addTab(t);
    officeAddress_ = new QLineEdit(this);
    officeAddress_->setObjectName("eAdresUrzedu");
    LimitLength(officeAddress_, kTaxOfficeTextLength);
    officeAccount_ = new QLineEdit(this);
    officeAccount_->setObjectName("eKontoUrzedu");
    LimitLength(officeAccount_, kTaxOfficeTextLength);
    form_ = new QComboBox(this);
    form_->setObjectName("cbRodzajPodatki");
    for (const char* f : kForms)
        form_->addItem(MarkupPlainText(QString::fromUtf8(f)));

    auto* nipRow = new QHBoxLayout;
    nipRow->addWidget(nip_);
    nipRow->addWidget(nipOffice_, 1);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(id_);
    idRow->addWidget(idType_);
    auto* officeRow = new QHBoxLayout;
    officeRow->addWidget(officeName_, 1);
    officeRow->addWidget(accountTabs_);
    auto* form = new QFormLayout(this);
    form->addRow("NIP", nipRow);
    form->addRow("Identyfikator zobowiązanego:", idRow);
    form->addRow("Symbol formularza, płatności:", symbol_);
    form->addRow("Identyfikacja zobowiązania:", obligation_);
    form->addRow("Za okres:", period_);
    form->addRow("nazwa urzędu:", officeRow);
    form->addRow("adres urzędu:", officeAddress_);
    form->addRow("konto urzędu:", officeAccount_);
    form->addRow("Rodzaj formularza", form_);

    connect(nip_, &QLineEdit::textChanged, this, [this] { CheckNip(); });
    connect(officeName_, qOverload<int>(&QComboBox::activated), this, [this](int i) { ChooseOffice(i); });
    connect(accountTabs_, &QTabBar::tabBarClicked, this, [this](int tab) {
        accountTabs_->setCurrentIndex(tab);
        ChooseOffice(officeName_->currentIndex());
    });
}

void TaxEntryPage::CheckNip()
{
    const QString nip = nip_->text().trimmed();
    const NipFieldCheck c = CheckNipField(nip);
    nip_->setStyleSheet(c.invalid ? "background: yellow" : QString());
    nipOffice_->setText(nip.isEmpty() ? QString() : c.text);
}

void TaxEntryPage::ChooseOffice(int index)
{
    auto* office = static_cast<TUrzadSkarbowy*>(officeName_->itemData(index).value<void*>());
    if (!office)
        return;
    officeAddress_->setText(QString("%1, %2 %3").arg(office->Adres, office->Kod, office->Miasto));
    officeAccount_->setText(OfficeAccount(*office, kSuffixes[std::clamp(accountTabs_->currentIndex(), 0, 2)]));
}

void TaxEntryPage::Load(const TDziennikItem& e)
{
    const TaxPaymentBlock b = DecodeTaxBlock(e.PaymentBlock);
    nip_->setText(e.Issuer.NIP);
    CheckNip();
    id_->setText(b.identifier);
    for (int i = 0; i < idType_->count(); ++i)
        if (!b.typeLetter.isNull() && idType_->itemText(i).startsWith(b.typeLetter))
            idType_->setCurrentIndex(i);
    symbol_->setText(b.symbol);
    obligation_->setText(b.obligation);
    period_->setText(b.period);
    officeName_->setEditText(b.officeName.isEmpty() ? e.Recipient.Nazwa : b.officeName);
    officeAddress_->setText(b.officeAddress);
    officeAccount_->setText(b.account.isEmpty() ? e.Recipient.Konto : b.account);
    form_->setCurrentIndex(ChoiceOfKind(e.Kind()));
}

void TaxEntryPage::Store(TDziennikItem& e) const
{
    e.Issuer.NIP = nip_->text().trimmed();
    TaxPaymentBlock b = DecodeTaxBlock(e.PaymentBlock);
    const QString type = idType_->currentText();
    if (!type.isEmpty())
        b.typeLetter = type.at(0);
    b.identifier = id_->text().trimmed().left(14);
    b.period = period_->text().trimmed().left(7);
    b.symbol = symbol_->text().trimmed().left(6);
    b.obligation = obligation_->text().trimmed().left(21);
    b.officeName = officeName_->currentText().trimmed().left(50);
    b.officeAddress = officeAddress_->text().trimmed().left(50);
    b.account = officeAccount_->text().trimmed().left(50);
    e.PaymentBlock = EncodeTaxBlock(b);
    e.Recipient.Nazwa = b.officeName;
    e.Recipient.Adres = b.officeAddress;
    e.Recipient.Kod.clear();
    e.Recipient.Miasto.clear();
    e.Recipient.Konto = b.account;
    e.Recipient.Bank = BankOfAccount(b.account);
    e.SetKind(KindOfChoice(form_->currentIndex()));
}
