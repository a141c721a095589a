/*
 * Collects the data for a new domestic or foreign trip and creates it. The constructor builds the
 * form, wires the rules between fields, and calls Open(), which loads the remembered NewTripForm,
 * fills the employer and employee lists, and sets the dates from today. form_ is the shared state:
 * ShowForm copies it into the widgets, ReadForm copies the widgets back, and the person rules
 * update parts of it. Create reads the form, makes either a trip or a foreign trip, records the
 * typed texts in their histories and accepts. done() remembers the form on every close, cancelled
 * or not.
 */
#include "trips/ui/TeNowaDelegacja.h"
#include "text/ui/ScrollingContent.h"
#include "text/ui/WidgetNames.h"

#include "persons/PersonBases.h"
#include "persons/ui/MarkupListDelegate.h"
#include "persons/ui/PersonDialogs.h"
#include "persons/ui/PersonListControls.h"
#include "persons/ui/RunGuarded.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "storage/ZunItem.h"
#include "text/MarkupHtml.h"
#include "trips/NewTripRules.h"
#include "trips/TDelegacja.h"
#include "trips/ui/TeDelegacjaZagraniczna.h"
#include "trips/ui/TripFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A text field that offers the values typed into it before.
QComboBox* HistoryField(const QString& name, TripHistory history)
{
    // NoInsert stops Enter from adding the typed text to the list. Only a successful Create adds
    // entries through AddToHistory.
    auto* box = Named(new QComboBox, name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(HistoryOf(history));
    // Starts with an empty edit rather than the first history entry.
    box->setCurrentIndex(-1);
    return box;
}

void SetText(QComboBox* box, const QString& text) { box->setCurrentText(text); }

QToolButton* PanelButton(const QString& name, const QString& text, const QString& hint)
{
    auto* button = Named(new QToolButton, name);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

constexpr const char* kNumberHelp =
    "Format numer dokumentu możesz ustawić globalnie dla całego programu w oknie ustawień drukowania.\n"
    "Możesz zmienić go bezpośrednio również tutaj - zmiany zostaną zachowane automatycznie.";
}  // namespace

TeNowaDelegacja::TeNowaDelegacja(QWidget* parent) : QDialog(parent)
{
    setObjectName("eNowaDelegacja");
    setWindowTitle("Nowa delegacja");

    // The document number: the counter and the number it makes ("DEL/1/2026"); the pattern around
    // the counter (prefix and suffix) is shown only after "Inny format...".
    eNumerPrzed_ = Named(new QLineEdit, "eNumerPrzed");
    eNumerPo_ = Named(new QLineEdit, "eNumerPo");
    for (QLineEdit* part : {eNumerPrzed_, eNumerPo_})
        part->setMaximumWidth(90);
    ceNumer_ = Named(new QSpinBox, "ceNumer");
    // Up to nine digits, with no spin buttons, so the counter is typed.
    ceNumer_->setRange(0, 999999999);
    ceNumer_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    ceNumer_->setAlignment(Qt::AlignRight);
    auto* help = Named(new QLabel("<b>?</b>"), "lbNumerPomoc");
    help->setToolTip(kNumberHelp);
    lbNumer_ = Named(new QLabel, "lbNumer");
    QFont bold = lbNumer_->font();
    bold.setBold(true);
    lbNumer_->setFont(bold);
    auto* otherFormat = Named(new QPushButton("&Inny format..."), "bInnyFormat");
    otherFormat->setAutoDefault(false);
    auto* number = new QHBoxLayout;
    number->addWidget(ceNumer_);
    number->addWidget(lbNumer_);
    number->addWidget(otherFormat);
    number->addWidget(help);
    number->addStretch(1);
    numberFormat_ = Named(new QWidget, "pnFormatNumeru");
    auto* format = new QHBoxLayout(numberFormat_);
    format->setContentsMargins(0, 0, 0, 0);
    format->addWidget(new QLabel("przed numerem:"));
    format->addWidget(eNumerPrzed_);
    format->addWidget(new QLabel("po numerze:"));
    format->addWidget(eNumerPo_);
    format->addWidget(new QLabel("(tekst w cudzysłowie, yyyy: rok, mm: miesiąc)"), 1);
    numberFormat_->hide();
    // The prefix and suffix row stays hidden until this button is pressed, and it is not hidden
    // again.
    connect(otherFormat, &QPushButton::clicked, this, [this] {
        numberFormat_->show();
        eNumerPrzed_->setFocus();
    });
    for (QLineEdit* part : {eNumerPrzed_, eNumerPo_})
        connect(part, &QLineEdit::textChanged, this, [this] { ShowNumberExample(); });
    connect(ceNumer_, &QSpinBox::valueChanged, this, [this] { ShowNumberExample(); });

    eDataWystawienia_ = Named(new TripDateField, "eDataWystawienia");
    eMiejsceWystawienia_ = Named(new QLineEdit, "eMiejsceWystawienia");
    auto* issue = new QHBoxLayout;
    issue->addWidget(eDataWystawienia_);
    issue->addWidget(new QLabel("Miejscowość:"));
    issue->addWidget(eMiejsceWystawienia_, 1);

    // The employer is picked from the users base and the employee from the contractors base. users
    // also chooses the finder and the creator the panel buttons use.
    employer_.users = true;
    employer_.base = UsersBase();
    employee_.base = ContractorsBase();

    eStanowisko_ = HistoryField("eStanowisko", TripHistory::Stanowisko);
    eMiejsceDelegowania_ = HistoryField("eMiejsceDelegowania", TripHistory::MiejsceDelegowania);
    eTerminOd_ = Named(new TripDateField, "eTerminOd");
    eTerminDo_ = Named(new TripDateField, "eTerminDo");
    auto* term = new QHBoxLayout;
    term->addWidget(eTerminOd_);
    term->addWidget(new QLabel("Do:"));
    term->addWidget(eTerminDo_);
    term->addStretch(1);
    eCelDelegowania_ = HistoryField("eCelDelegowania", TripHistory::CelDelegowania);
    eSrodekTransportu_ = HistoryField("eSrodekTransportu", TripHistory::SrodekTransportu);

    eZaliczkaWnioskowana_ = TripAdvance("eZaliczkaWnioskowana", "Zaliczka wnioskowana");
    eZaliczkaUdzielona_ = TripAdvance("eZaliczkaUdzielona", "Udzielona");
    auto* advance = new QHBoxLayout;
    advance->addWidget(eZaliczkaWnioskowana_);
    advance->addWidget(new QLabel("Udzielona:"));
    advance->addWidget(eZaliczkaUdzielona_);
    advance->addStretch(1);
    eDataWyplatyZaliczki_ = Named(new TripDateField, "eDataWyplatyZaliczki");
    eTerminRozliczenia_ = Named(new TripDateField, "eTerminRozliczenia");
    auto* dates = new QHBoxLayout;
    dates->addWidget(eDataWyplatyZaliczki_);
    dates->addWidget(new QLabel("Termin rozliczenia:"));
    dates->addWidget(eTerminRozliczenia_);
    dates->addStretch(1);
    // Dates and amounts are short: fields of one width, the texts take the rest.
    for (QWidget* field : std::initializer_list<QWidget*>{eDataWystawienia_, eTerminOd_, eTerminDo_, eDataWyplatyZaliczki_,
                                                          eTerminRozliczenia_, eZaliczkaWnioskowana_, eZaliczkaUdzielona_})
        field->setFixedWidth(140);
    eUwagi_ = Named(new QLineEdit, "eUwagi");

    cbZagraniczna_ = Named(new QCheckBox("zagraniczna"), "cbZagraniczna");
    cbZagraniczna_->setToolTip("delegacja zagraniczna: kraje, przejścia granicy i waluty w następnym oknie");

    auto* form = new QFormLayout;
    form->addRow("Numer dokumentu:", number);
    form->addRow("Delegacja:", cbZagraniczna_);
    form->addRow(QString(), numberFormat_);
    form->addRow("Data wystawienia:", issue);
    form->addRow("pracodawca / delegujący:", BuildPersonPanel(employer_, "Pracodawca"));
    form->addRow("pracownik delegowany:", BuildPersonPanel(employee_, "Pracownik"));
    form->addRow("Stanowisko:", eStanowisko_);
    form->addRow("Miejsce delegowania:", eMiejsceDelegowania_);
    form->addRow("Od:", term);
    form->addRow("Cel delegowania:", eCelDelegowania_);
    form->addRow("Środek transportu:", eSrodekTransportu_);
    form->addRow("Zaliczka wnioskowana:", advance);
    form->addRow("Data wypłaty:", dates);
    form->addRow("Uwagi:", eUwagi_);

    eIleKopii_ = Named(new QSpinBox, "eIleKopii");
    eIleKopii_->setRange(kMinCopies, kMaxCopies);
    eIleKopii_->setSuffix(" egz.");
    cbNieDrukuj_ = Named(new QCheckBox("nie drukuj delegacji, zapisz tylko do listy"), "cbNieDrukuj");
    auto* printing = new QHBoxLayout;
    printing->addWidget(new QLabel("ile egzemplarzy?"));
    printing->addWidget(eIleKopii_);
    printing->addSpacing(16);
    printing->addWidget(cbNieDrukuj_);
    printing->addStretch(1);


    auto* buttons = new QDialogButtonBox;
    auto* cancel = Named(buttons->addButton("Anuluj", QDialogButtonBox::RejectRole), "bAnuluj");
    auto* create = Named(buttons->addButton("Utwórz delegację...", QDialogButtonBox::ActionRole), "bUtworz");
    create->setDefault(true);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Any exception from Create is handled by RunGuarded.
    connect(create, &QPushButton::clicked, this, [this] { RunGuarded([this] { Create(); }); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ScrollingContent(form), 1);  // scrolls on a low screen; the buttons stay in reach
    layout->addLayout(printing);
    layout->addWidget(buttons);

    // The rules that tie the fields together.
    connect(eDataWystawienia_, &TripDateField::valueChanged, this, [this] { ShowNumberExample(); });
    connect(eTerminOd_, &TripDateField::valueChanged, this, [this] { OnTerminOd(); });
    connect(eTerminDo_, &TripDateField::valueChanged, this, [this] { OnTerminDo(); });
    connect(eZaliczkaWnioskowana_, &TzunAmountEdit::amountChanged, this,
            [this] { eZaliczkaUdzielona_->SetAmount(eZaliczkaWnioskowana_->Value()); });
    connect(employer_.list, &QListWidget::currentRowChanged, this, [this] { ApplyEmployerRule(); });
    connect(employee_.list, &QListWidget::currentRowChanged, this, [this] { ApplyEmployeeRule(); });

    // Open sets values through the widgets, so the rule connections above are already active while
    // it runs.
    Open();
    employer_.list->setFocus();
}

QWidget* TeNowaDelegacja::BuildPersonPanel(PersonPanel& panel, const QString& suffix)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    panel.list = Named(new QListWidget, "lb" + suffix);
    panel.list->setItemDelegate(new MarkupListDelegate(panel.list));
    panel.list->setMinimumWidth(360);
    // Three entries, each three text lines plus 6 px.
    panel.list->setFixedHeight(3 * (3 * panel.list->fontMetrics().lineSpacing() + 6));
    row->addWidget(panel.list, 1);

    auto* buttons = new QVBoxLayout;
    auto* browse = PanelButton("bPrzegladaj" + suffix, "przeglądaj...", "przeglądaj i wyszukuj");
    auto* search = PanelButton("bWyszukaj" + suffix, "wyszukaj", "wyszukaj");
    auto* add = PanelButton("bDodaj" + suffix, "dodaj nowego", "dodaj nowego");
    auto* edit = PanelButton("bEdytuj" + suffix, "edytuj", "edytuj");
    // panel is captured by reference. It is employer_ or employee_, a member that lives as long as
    // the dialog.
    connect(browse, &QToolButton::clicked, this, [this, &panel] { RunGuarded([&] { Browse(panel); }); });
    connect(search, &QToolButton::clicked, this, [this, &panel] { RunGuarded([&] { SearchList(panel); }); });
    connect(add, &QToolButton::clicked, this, [this, &panel] { RunGuarded([&] { AddPerson(panel); }); });
    connect(edit, &QToolButton::clicked, this, [this, &panel] { RunGuarded([&] { EditPersonOf(panel); }); });
    for (QToolButton* button : {browse, search, add, edit})
        buttons->addWidget(button);
    buttons->addStretch(1);
    row->addLayout(buttons);
    return box;
}

tZunItem* TeNowaDelegacja::Employer() const { return SelectedPerson(employer_.list); }
tZunItem* TeNowaDelegacja::Employee() const { return SelectedPerson(employee_.list); }

void TeNowaDelegacja::Refill()
{
    // A refill keeps the choice when it is still listed; the person rules run again on it.
    FillPersonList(employer_.list, employer_.base, true);
    FillPersonList(employee_.list, employee_.base, true);
}

void TeNowaDelegacja::Browse(PersonPanel& panel)
{
    SelectPerson(panel, panel.users ? FindUser() : FindContractor());
}

void TeNowaDelegacja::SearchList(PersonPanel& panel)
{
    // An empty answer changes nothing, and the previous search text is kept.
    const QString text = InputText("wyszukaj", "Wpisz fragment tekstu do wyszukania:", LastPickSearchText());
    if (text.isEmpty())
        return;
    LastPickSearchText() = text;
    QStringList lines;
    for (int row = 0; row < panel.list->count(); ++row)
        lines << MarkupPlainText(panel.list->item(row)->text());
    // From the entry after the current one, round to the top.
    int found = FindPickLine(lines, text, panel.list->currentRow() + 1);
    if (found < 0)
        found = FindPickLine(lines, text, 0);
    if (found < 0)
        RaiseUserError("Nie znalazłem: " + text);
    panel.list->setCurrentRow(found);
}

void TeNowaDelegacja::AddPerson(PersonPanel& panel)
{
    if (!(panel.users ? NewUser(this) : NewContractor(this)))
        return;
    // The person just added is the current one until the refill's rules choose again.
    const tZunItem* added = panel.users ? CurrentUser() : CurrentContractor();
    Refill();
    SelectPerson(panel, added);
}

void TeNowaDelegacja::EditPersonOf(PersonPanel& panel)
{
    tZunItem* person = SelectedPerson(panel.list);
    // With nobody selected, edit falls back to adding a new person.
    if (!person) {
        AddPerson(panel);
        return;
    }
    if (EditPerson(person, this)) {
        Refill();
        // The rules take the edited data (a new city, a new position).
        ApplyEmployerRule();
        ApplyEmployeeRule();
    }
}

void TeNowaDelegacja::SelectPerson(PersonPanel& panel, const tZunItem* person)
{
    // Matches the person pointer stored in each item's UserRole. A null person selects nothing.
    // With repeated matches the last one stays current.
    for (int row = 0; person && row < panel.list->count(); ++row)
        if (ListedPersonOf(panel.list->item(row)->data(Qt::UserRole)) == person)
            panel.list->setCurrentRow(row);
}

void TeNowaDelegacja::ApplyEmployerRule()
{
    ApplyEmployer(form_, Employer());
    // The issue place is overwritten only when an employer is selected.
    if (Employer())
        eMiejsceWystawienia_->setText(form_.miejsceWystawienia);
}

void TeNowaDelegacja::ApplyEmployeeRule()
{
    // The typed position is stored first so that ApplyEmployee starts from it. Its result is then
    // shown in the field.
    form_.stanowisko = eStanowisko_->currentText();
    ApplyEmployee(form_, Employee());
    SetText(eStanowisko_, form_.stanowisko);
}

void TeNowaDelegacja::ShowNumberExample()
{
    // A temporary form, so showing the example leaves form_ untouched.
    NewTripForm shown;
    shown.numerPrzed = eNumerPrzed_->text();
    shown.numer = ceNumer_->value();
    shown.numerPo = eNumerPo_->text();
    shown.dataWystawienia = eDataWystawienia_->Value();
    lbNumer_->setText("→ " + shown.DocumentNumber());
}

// Changing the start copies it to the end, which then recomputes the dependent dates.
void TeNowaDelegacja::OnTerminOd() { eTerminDo_->SetValue(eTerminOd_->Value()); OnTerminDo(); }

void TeNowaDelegacja::OnTerminDo()
{
    eDataWyplatyZaliczki_->SetValue(eDataWystawienia_->Value());
    // A zero end date leaves the settlement deadline at zero instead of kDaysToSettle days after
    // it. The advance payout follows the issue date.
    eTerminRozliczenia_->SetValue(eTerminDo_->Value() == 0 ? 0 : eTerminDo_->Value() + kDaysToSettle);
}

void TeNowaDelegacja::Open()
{
    // The remembered values first, then the dialog's own opening step.
    RestoreNewTripForm(form_);
    // The widgets show the remembered values before Refill, so the person rules run on them.
    ShowForm();
    Refill();
    ApplyEmployerRule();
    ApplyEmployeeRule();
    // Example: if today is 100, the dates are issue 100, start 101, end 101 after OnTerminOd, then
    // end 102. That gives payout 100 and a deadline of 102 + kDaysToSettle. The end is set after
    // OnTerminOd so that it is not overwritten by the start date.
    const int today = TodayNumber();
    eDataWystawienia_->SetValue(today);
    eTerminOd_->SetValue(today + 1);
    OnTerminOd();
    eTerminDo_->SetValue(today + 2);
    OnTerminDo();
}

void TeNowaDelegacja::ShowForm()
{
    // Dates and the issue place are not restored here. Open sets the dates from today, and the
    // employer rule sets the place.
    eNumerPrzed_->setText(form_.numerPrzed);
    ceNumer_->setValue(form_.numer);
    eNumerPo_->setText(form_.numerPo);
    SetText(eStanowisko_, form_.stanowisko);
    SetText(eMiejsceDelegowania_, form_.miejsceDelegowania);
    SetText(eCelDelegowania_, form_.celDelegowania);
    SetText(eSrodekTransportu_, form_.srodekTransportu);
    eZaliczkaWnioskowana_->SetAmount(form_.zaliczkaWnioskowana);
    eZaliczkaUdzielona_->SetAmount(form_.zaliczkaUdzielona);
    eUwagi_->setText(form_.uwagi);
    eIleKopii_->setValue(form_.ileKopii);
    cbNieDrukuj_->setChecked(form_.nieDrukuj);
}

void TeNowaDelegacja::ReadForm()
{
    // Copies every field back, including dates and the issue place, which ShowForm does not
    // restore.
    form_.numerPrzed = eNumerPrzed_->text();
    form_.numer = ceNumer_->value();
    form_.numerPo = eNumerPo_->text();
    form_.dataWystawienia = eDataWystawienia_->Value();
    form_.miejsceWystawienia = eMiejsceWystawienia_->text();
    form_.stanowisko = eStanowisko_->currentText();
    form_.miejsceDelegowania = eMiejsceDelegowania_->currentText();
    form_.terminOd = eTerminOd_->Value();
    form_.terminDo = eTerminDo_->Value();
    form_.celDelegowania = eCelDelegowania_->currentText();
    form_.srodekTransportu = eSrodekTransportu_->currentText();
    form_.zaliczkaWnioskowana = eZaliczkaWnioskowana_->Value();
    form_.zaliczkaUdzielona = eZaliczkaUdzielona_->Value();
    form_.dataWyplatyZaliczki = eDataWyplatyZaliczki_->Value();
    form_.terminRozliczenia = eTerminRozliczenia_->Value();
    form_.uwagi = eUwagi_->text();
    form_.ileKopii = eIleKopii_->value();
    form_.nieDrukuj = cbNieDrukuj_->isChecked();
}

bool TeNowaDelegacja::Create()
{
    // A date or amount field holding text that is not one is pointed out, never read as another.
    if (TzunDateEdit::RefuseInvalid(this) || TzunAmountEdit::RefuseInvalid(this))
        return false;
    ReadForm();
    if (cbZagraniczna_->isChecked()) {
        // Only the foreign path checks the two persons here, before the foreign trip is created.
        RequireTripPersons(Employer(), Employee());
        createdForeign_ = NewForeignTrip(form_, Employer(), Employee());
    } else {
        created_ = CreateNewTrip(form_, Employer(), Employee());
    }
    // Shows the counter as it stands in form_ after the creation attempt, also when nothing was
    // created.
    ceNumer_->setValue(form_.numer);
    if (!created_ && !createdForeign_)
        return false;
    // The histories grow only after a trip was actually created.
    AddToHistory(TripHistory::Stanowisko, form_.stanowisko);
    AddToHistory(TripHistory::MiejsceDelegowania, form_.miejsceDelegowania);
    AddToHistory(TripHistory::CelDelegowania, form_.celDelegowania);
    AddToHistory(TripHistory::SrodekTransportu, form_.srodekTransportu);
    // accept() reaches done(), which remembers the form.
    accept();
    return true;
}

void TeNowaDelegacja::done(int result)
{
    // Runs on cancel too, so typed values are remembered for the next new trip.
    ReadForm();
    RememberNewTripForm(form_);
    QDialog::done(result);
}

bool NewTrip()
{
    TeNowaDelegacja dialog;
    // True only when a trip was created and the dialog accepted.
    return dialog.exec() == QDialog::Accepted;
}
