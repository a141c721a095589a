/*
 * A form for a person's tax data. It holds a kind combo (index 0 for a natural person), the first
 * name, the surname, a birth date field and the address fields from kAddressFields. Each line edit
 * is paired with a TSkarboweDane pointer-to-member in edits_, so Load, Dane and Field copy between
 * the record and the form by walking that one list. Load keeps the whole record in dane_, so Dane
 * returns it with only the shown fields overwritten.
 */
#include "persons/ui/TeEdycjaDanychSkarbowych.h"

#include "text/ui/ButtonBox.h"
#include "persons/PersonEditing.h"
#include "persons/ui/OptionalDateField.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using S = TSkarboweDane;

// One address row of the form: the record member it edits, its label and the widget's object name.
struct TaxField {
    S::Member member;
    const char* caption;
    const char* name;
};
// The fields after the birth date, in the order of the form.
const TaxField kAddressFields[] = {
    {&S::Nazwapelna, "Nazwa pełna:", "eNazwaPelna"}, {&S::Kraj, "Kraj:", "eKraj"},
    {&S::Wojewodztwo, "Województwo:", "eWojewodztwo"}, {&S::Powiat, "Powiat:", "ePowiat"},
    {&S::Gmina, "Gmina:", "eGmina"}, {&S::Ulica, "Ulica:", "eUlica"}, {&S::NrDomu, "Nr domu:", "eNrDomu"},
    {&S::NrLokalu, "Nr lokalu:", "eNrLokalu"}, {&S::KodPocztowy, "Kod pocztowy:", "eKodPocztowy"},
    {&S::Miejscowosc, "Miejscowość:", "eMiejscowosc"}, {&S::Poczta, "Poczta:", "ePoczta"}};
}  // namespace

TeEdycjaDanychSkarbowych::TeEdycjaDanychSkarbowych(QWidget* parent)
    : QDialog(parent), cbRodzaj_(new QComboBox), eDataUrodzenia_(new OptionalDateField)
{
    setObjectName("eEdycjaDanychSkarbowych");
    setWindowTitle("Edycja danych");
    cbRodzaj_->setObjectName("cbRodzaj");
    cbRodzaj_->addItems({"podatnik będący osobą fizyczną", "podatnik nie będący osobą fizyczną"});
    eDataUrodzenia_->setObjectName("eDataUrodzenia");

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(cbRodzaj_);
    // Captures form by reference and appends to edits_ in row order, so edits_ follows the form
    // from top to bottom.
    auto edit = [&](S::Member member, const char* caption, const char* name) {
        auto* e = new QLineEdit;
        e->setObjectName(name);
        edits_.append({member, e});
        form->addRow(caption, e);
    };
    edit(&S::Imie, "Imię:", "eImie");
    edit(&S::Nazwisko, "Nazwisko:", "eNazwisko");
    form->addRow("Data urodzenia:", eDataUrodzenia_);
    for (const TaxField& f : kAddressFields)
        edit(f.member, f.caption, f.name);

    auto* bAnuluj = new QPushButton("Anuluj");
    bAnuluj->setObjectName("bAnuluj");
    bAnuluj->setAutoDefault(false);
    auto* bOK = new QPushButton("Zastosuj i zamknij");
    bOK->setObjectName("bOK");
    bOK->setAutoDefault(false);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(bOK, &QPushButton::clicked, this, &TeEdycjaDanychSkarbowych::accept);
    auto* buttons = ButtonBox({{bAnuluj, QDialogButtonBox::RejectRole}, {bOK, QDialogButtonBox::AcceptRole}});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    resize(520, sizeHint().height());
    // Runs after edits_ is filled, because Load walks edits_ and dereferences Field(&S::Kraj),
    // which would be null before then.
    Load(TSkarboweDane());
}

void TeEdycjaDanychSkarbowych::Load(const TSkarboweDane& dane)
{
    dane_ = dane;
    cbRodzaj_->setCurrentIndex(dane.OsobaFizyczna ? 0 : 1);
    eDataUrodzenia_->SetValue(dane.DataUrodzenia);
    for (const auto& [member, e] : edits_)
        e->setText(dane.*member);
    // The "Polska" default goes into the field only and leaves dane_ as it is, so Dane() returns
    // it only if the field is not cleared.
    if (dane.Kraj.isEmpty())
        Field(&S::Kraj)->setText("Polska");
}

TSkarboweDane TeEdycjaDanychSkarbowych::Dane() const
{
    TSkarboweDane dane = dane_;
    dane.OsobaFizyczna = cbRodzaj_->currentIndex() == 0;
    dane.DataUrodzenia = eDataUrodzenia_->Value();
    for (const auto& [member, e] : edits_)
        dane.*member = e->text();
    return dane;
}

// Linear search over edits_. Returns nullptr for members without an edit, such as DataUrodzenia or
// OsobaFizyczna.
QLineEdit* TeEdycjaDanychSkarbowych::Field(TSkarboweDane::Member member) const
{
    for (const auto& [m, e] : edits_)
        if (m == member)
            return e;
    return nullptr;
}

void TeEdycjaDanychSkarbowych::accept()
{
    // If the record lacks important data and the user does not confirm, the dialog stays open.
    if (LacksImportantData(Dane()) && !ConfirmWithoutImportantData(false))
        return;
    QDialog::accept();
}
