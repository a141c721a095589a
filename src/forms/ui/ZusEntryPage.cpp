#include "forms/ui/ZusEntryPage.h"

#include "forms/ZusPayment.h"
#include "payments/TDziennikItem.h"
#include "persons/NumberChecks.h"
#include "persons/TaxOffices.h"
#include "text/MarkupHtml.h"
#include "text/ui/LengthLimit.h"
#include "text/ui/TzunAmountEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
const int kFormKinds[] = {25, 3, 13};
const char* const kFormCaptions[] = {
    "<b>ZUS nadruk</b> standard dwa odcinki w pionie",
    "<b>ZUS graficznie</b> na czystej kartce papieru, 2odcinki",
    "<b>ZUS uproszczony</b> na czystej kartce papieru, 2odcinki",
};

QComboBox* Editable(const QString& name, const QStringList& lines, int maxLength, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->addItems(lines);
    LimitLength(c, maxLength);
    return c;
}

QChar FirstLetter(const QComboBox* c)
{
    const QString t = c->currentText().trimmed();
    return t.isEmpty() ? QChar(' ') : t.at(0).toUpper();
}
}  // namespace

int ZusEntryPage::KindOfChoice(int index) { return index >= 0 && index < 3 ? kFormKinds[index] : 25; }

int ZusEntryPage::ChoiceOfKind(int kind) { return kind == 3 ? 1 : (kind == 9 || kind == 13) ? 2 : 0; }

ZusEntryPage::ZusEntryPage(QWidget* parent) : QWidget(parent)
{
    setObjectName("tsZUS");
    eZUSNIP_ = new QLineEdit(this);
    eZUSNIP_->setObjectName("eZUSNIP");
    lbUrzad_ = new QLabel(this);
    lbUrzad_->setObjectName("lbZUSUrzad");
    eNrDekl_ = Editable("eNrDekl", {"01", "02", "03", "04", "05"}, kZusDeclarationLength, this);
    ceOkres_ = Editable("ceOkres", {"2001 12", "2002 01", "2002 12", "2003 01"}, 7, this);
    QStringList types;
    for (const ZusChoice& c : ZusPaymentTypes())
        types << QString::fromUtf8(c.caption);
    eTypWplaty_ = Editable("eTypWplaty", types, 40, this);
    eZusTypIdUzup_ = Editable("eZusTypIdUzup", {"R regon", "P pesel", QString::fromUtf8("1 dowód"), "2 paszport"}, 12,
                              this);
    eZusIdUzup_ = new QLineEdit(this);
    eZusIdUzup_->setObjectName("eZusIdUzup");
    LimitLength(eZusIdUzup_, kZusIdentifierLength);
    cbRodzajZUS_ = new QComboBox(this);
    cbRodzajZUS_->setObjectName("cbRodzajZUS");
    for (const char* caption : kFormCaptions)
        cbRodzajZUS_->addItem(MarkupPlainText(QString::fromUtf8(caption)));
    auto* nipRow = new QHBoxLayout;
    nipRow->addWidget(eZUSNIP_);
    nipRow->addWidget(lbUrzad_, 1);
    auto* layout = new QFormLayout(this);
    layout->addRow("NIP", nipRow);
    layout->addRow("Nr deklaracji", eNrDekl_);
    layout->addRow("Za okres", ceOkres_);
    layout->addRow(QString::fromUtf8("Typ wpłaty"), eTypWplaty_);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(eZusTypIdUzup_);
    idRow->addWidget(eZusIdUzup_, 1);
    layout->addRow(QString::fromUtf8("Identyfikator uzupełniający"), idRow);
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(kZusAccounts[i]);
        ce_[i] = new TzunAmountEdit("Kwota na konto " + n, this);
        ce_[i]->SetNegativeAllowed(false);
        ce_[i]->setObjectName("ce" + n);
        layout->addRow(n, ce_[i]);
    }
    layout->addRow("Rodzaj formularza", cbRodzajZUS_);
    connect(eZUSNIP_, &QLineEdit::textChanged, this, [this] { NipChanged(); });
}

void ZusEntryPage::NipChanged()
{
    const QString nip = eZUSNIP_->text().trimmed();
    const bool accepted = nip.isEmpty() || IsValidNip(nip);
    eZUSNIP_->setStyleSheet(accepted ? "background: white" : "background: yellow");
    lbUrzad_->setText(nip.isEmpty() ? QString() : TaxOfficeOfNip(nip));
}

void ZusEntryPage::Show(const TDziennikItem& entry)
{
    const ZusEntryFields f = ZusFieldsOfEntry(entry);
    eZUSNIP_->setText(f.nip);
    eNrDekl_->setCurrentText(f.declaration);
    ceOkres_->setCurrentText(f.period);
    eTypWplaty_->setCurrentText(QString(f.paymentType).trimmed());
    eZusTypIdUzup_->setCurrentText(QString(f.idType).trimmed());
    eZusIdUzup_->setText(f.identifier);
    for (int i = 0; i < 3; ++i)
        ce_[i]->setText(f.amounts[size_t(i)]);
    cbRodzajZUS_->setCurrentIndex(ChoiceOfKind(f.kind));
    NipChanged();
}

void ZusEntryPage::Store(TDziennikItem& entry) const
{
    ZusEntryFields f;
    f.kind = KindOfChoice(cbRodzajZUS_->currentIndex());
    f.nip = eZUSNIP_->text();
    f.declaration = eNrDekl_->currentText();
    f.period = ceOkres_->currentText();
    f.paymentType = FirstLetter(eTypWplaty_);
    f.idType = FirstLetter(eZusTypIdUzup_);
    f.identifier = eZusIdUzup_->text();
    for (int i = 0; i < 3; ++i)
        f.amounts[size_t(i)] = ce_[i]->text();
    StoreZusFields(entry, f);
}
