/*
 * A dialog for a foreign trip, used both to create one from the new-trip form and to edit one
 * already stored. Three tabs hold the journey and the stays in each country, the bills, advances
 * and expenses, and the rates with the settlement. work_ is the working copy: Fill writes a trip
 * into the widgets, and Edited reads the widgets back over a copy of work_. Rates fetched or typed
 * are kept in work_ only. Settling saves into the stored trip and refreshes work_ from it.
 * Document, payment and settlement buttons need a stored trip, so a new trip must be created
 * first.
 */
#include "trips/ui/TeDelegacjaZagraniczna.h"

#include "persons/TDane.h"
#include "platform/Clock.h"
#include "persons/ui/RunGuarded.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "storage/ZunStream.h"
#include "text/DateText.h"
#include "text/MoneyText.h"
#include "text/ui/ButtonBox.h"
#include "text/ui/LengthLimit.h"
#include "text/ui/ScrollingContent.h"
#include "text/ui/WidgetNames.h"
#include "trips/ForeignRates.h"
#include "trips/ForeignSettlement.h"
#include "trips/ForeignTrip.h"
#include "trips/HourField.h"
#include "trips/TripPayments.h"
#include "trips/ui/TripFields.h"

#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

namespace {
// The texts are kept whole by the record; a line of the printed order holds about this much.
constexpr int kTextLimit = 200;
// Currency codes are three letters, and the currency boxes are cut to that length.
constexpr int kCurrencyLength = 3;

// The countries of the shipped table by their Polish names, as the user picks them.
const std::vector<std::pair<QString, QString>>& Countries()  // name, code
{
    // Built once, on the first call. The map keeps one name per country code, that of the last
    // table row with the code, before the list is sorted by name in Polish collation.
    static const std::vector<std::pair<QString, QString>> countries = [] {
        std::map<QString, QString> byCode;
        for (const ForeignRateRow& row : ForeignRates::Shipped().Rows())
            byCode[row.code] = row.name;
        std::vector<std::pair<QString, QString>> list;
        for (const auto& [code, name] : byCode)
            list.emplace_back(name, code);
        QCollator polish(QLocale(QLocale::Polish, QLocale::Poland));
        std::sort(list.begin(), list.end(), [&](const auto& a, const auto& b) { return polish.compare(a.first, b.first) < 0; });
        return list;
    }();
    return countries;
}

// The currency of a country on a day (its latest when the day is before its first row).
QString CurrencyOf(const QString& code, double day)
{
    const ForeignRates& rates = ForeignRates::Shipped();
    // The row in force on the day decides the currency; otherwise the last table row with that
    // code is used, and an unknown code gives an empty string.
    if (const auto row = rates.InForce(code, DateOfValue(day)))
        return row->currency;
    QString latest;
    for (const ForeignRateRow& row : rates.Rows())
        if (row.code == code)
            latest = row.currency;
    return latest;
}

QComboBox* CountryBox(const QString& code)
{
    auto* box = new QComboBox;
    for (const auto& [name, countryCode] : Countries())
        box->addItem(name + " (" + countryCode + ")", countryCode);
    // A code that is not in the list, such as the empty one of a new stay, gives index −1 and
    // leaves the box with no country chosen.
    box->setCurrentIndex(box->findData(code));
    return box;
}

// Currency codes: złoty and those of the countries, or another one typed.
QComboBox* CurrencyBox(const QString& code)
{
    auto* box = new QComboBox;
    box->setEditable(true);
    // Złoty comes first, then each currency of the table once, in table order.
    QStringList codes{kZlotyCode};
    for (const ForeignRateRow& row : ForeignRates::Shipped().Rows())
        if (!codes.contains(row.currency))
            codes << row.currency;
    box->addItems(codes);
    LimitLength(box, kCurrencyLength);
    // The box is editable, so a code that is not listed still shows as typed.
    box->setCurrentText(code);
    return box;
}

// Typed codes are normalised, so " eur" and "EUR" are the same currency.
QString CurrencyIn(const QComboBox* box) { return box->currentText().trimmed().toUpper(); }

QComboBox* ModeBox(const QString& name)
{
    auto* box = Named(new QComboBox, name);
    // Each item carries its mode as an int, so Fill and Edited find modes by data, not by
    // position.
    for (BorderMode mode : {BorderMode::Land, BorderMode::Air, BorderMode::Sea})
        box->addItem(BorderModeText(mode), int(mode));
    return box;
}

QSpinBox* CountBox(int value)
{
    auto* box = new QSpinBox;
    // Counts of meals and nights run from 0 to 999.
    box->setRange(0, 999);
    box->setValue(value);
    return box;
}

QLineEdit* TextField(const QString& name)
{
    auto* edit = Named(new QLineEdit, name);
    LimitLength(edit, kTextLimit);
    return edit;
}

// A table of rows made of fields, with buttons adding and removing a row below it.
QTableWidget* RowTable(const QString& name, const QStringList& headings)
{
    auto* table = Named(new QTableWidget(0, int(headings.size())), name);
    table->setHorizontalHeaderLabels(headings);
    // Rows are 16 pixels taller than the font, to fit the editing widgets placed in the cells, and
    // the table always has room for at least four of them.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 16);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setMinimumHeight(4 * table->verticalHeader()->defaultSectionSize());
    return table;
}

// Appends one row whose cells are the given widgets, in column order, and makes it the current
// row. Removing therefore deletes it by default, and a new bill goes to the stay just added.
int AppendRow(QTableWidget* table, const QList<QWidget*>& cells)
{
    const int row = table->rowCount();
    table->insertRow(row);
    for (int column = 0; column < cells.size(); ++column)
        table->setCellWidget(row, column, cells[column]);
    table->setCurrentCell(row, 0);
    return row;
}

template <typename T>
T* Cell(const QTableWidget* table, int row, int column)
{
    // The cast gives null when the cell holds another widget type; callers dereference it
    // directly, so each column's enum must match the cell order of its Add*Row.
    return dynamic_cast<T*>(table->cellWidget(row, column));
}

// changed runs after a row was removed.
QWidget* TableWithButtons(QTableWidget* table, const QString& suffix, const QString& what, std::function<void()> add,
                          std::function<void()> changed = {})
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table, 1);
    auto* buttons = new QHBoxLayout;
    auto* plus = Named(new QPushButton("Dodaj " + what), "bDodaj" + suffix);
    auto* minus = Named(new QPushButton("Usuń " + what), "bUsun" + suffix);
    for (QPushButton* button : {plus, minus})
        button->setAutoDefault(false);
    // Adding runs through RunGuarded; removing does not, and with no current row it does nothing.
    QObject::connect(plus, &QPushButton::clicked, box, [add] { RunGuarded(add); });
    QObject::connect(minus, &QPushButton::clicked, box, [table, changed] {
        if (table->currentRow() < 0)
            return;
        // changed runs only after a row was actually removed; the stays table uses it to re-mark
        // its first row.
        table->removeRow(table->currentRow());
        if (changed)
            changed();
    });
    buttons->addWidget(plus);
    buttons->addWidget(minus);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return box;
}

// day and hour are output parameters set to the new fields, named "e" + name + "Dzien" and
// "Godzina". The optional mode box follows the hour before the stretch, on the horizontal layout
// DayAndHourRow provides.
QWidget* MomentRow(TripDateField*& day, TripHourField*& hour, const QString& name, QComboBox* mode = nullptr)
{
    day = Named(new TripDateField, "e" + name + "Dzien");
    hour = Named(new TripHourField, "e" + name + "Godzina");
    day->setFixedWidth(140);
    QWidget* row = DayAndHourRow(day, hour);
    if (mode) {
        static_cast<QHBoxLayout*>(row->layout())->addWidget(mode);
    }
    static_cast<QHBoxLayout*>(row->layout())->addStretch(1);
    return row;
}

void ShowMoment(TripDateField* day, TripHourField* hour, double moment)
{
    day->SetValue(moment);
    // A zero moment shows an empty day and hour 0.
    hour->setValue(moment == 0 ? 0 : HourFieldOfDateTime(moment));
}

double MomentOf(const TripDateField* day, const TripHourField* hour) { return JoinDayAndHourField(day->Value(), hour->value()); }

// Column indexes in the order the Add*Row functions pass their cells; Edited reads the cells by
// them.
enum StayColumn { kKraj, kOdDnia, kOdGodziny, kSniadania, kObiady, kKolacje, kBezRachunku, kKomunikacja, kDworzec };
enum BillColumn { kPobyt, kKwotaRachunku };
enum AdvanceColumn { kKwotaZaliczki, kWalutaZaliczki, kWyplata };
enum ExpenseColumn { kOpis, kKwotaWydatku, kWalutaWydatku };
}  // namespace

// The form's start and end dates become the border crossings; departure and arrival at the
// workplace stay empty. stored_ stays null until Create succeeds, and a missing employer or
// employee leaves that person empty.
TeDelegacjaZagraniczna::TeDelegacjaZagraniczna(NewTripForm& form, const tZunItem* employer, const tZunItem* employee,
                                               QWidget* parent)
    : QDialog(parent), form_(&form), employer_(employer), employee_(employee)
{
    work_.MiejsceWystawienia = form.miejsceWystawienia;
    work_.DataWystawienia = form.dataWystawienia;
    work_.Stanowisko = form.stanowisko;
    work_.MiejsceDelegowania = form.miejsceDelegowania;
    work_.CelDelegowania = form.celDelegowania;
    work_.SrodekTransportu = form.srodekTransportu;
    work_.Uwagi = form.uwagi;
    work_.GranicaWyjazd = form.terminOd;
    work_.GranicaPowrot = form.terminDo;
    work_.TerminRozliczenia = form.terminRozliczenia;
    work_.Numer = form.DocumentNumber();
    if (employer)
        work_.Pracodawca = DaneOf(*employer);
    if (employee)
        work_.Pracownik = DaneOf(*employee);
    Build();
}

// work_ starts as a copy of the trip; the stored trip changes only through Settle.
TeDelegacjaZagraniczna::TeDelegacjaZagraniczna(TDelegacjaZagraniczna& trip, QWidget* parent)
    : QDialog(parent), stored_(&trip), work_(trip)
{
    Build();
}

void TeDelegacjaZagraniczna::Build()
{
    setObjectName("eDelegacjaZagraniczna");
    setWindowTitle("Delegacja zagraniczna");
    setSizeGripEnabled(true);

    lbNaglowek_ = Named(new QLabel, "lbNaglowek");
    lbNaglowek_->setWordWrap(true);
    pages_ = Named(new QTabWidget, "pcStrony");
    // The pages are built before Fill, which writes into their widgets.
    pages_->addTab(ScrollingContent(BuildTripPage()), "Podróż");
    pages_->addTab(ScrollingContent(BuildCostsPage()), "Noclegi, zaliczki, wydatki");
    pages_->addTab(ScrollingContent(BuildSettlementPage()), "Kursy i rozliczenie");

    QDialogButtonBox* buttons = nullptr;
    // A stored trip is only closed, and its changes are saved only by "Rozlicz"; a new trip is
    // cancelled or created.
    auto* cancel = Named(new QPushButton(stored_ ? "Zamknij" : "Anuluj"), "bAnuluj");
    cancel->setAutoDefault(false);
    // Cancel goes through the overridden reject, which asks about unsaved changes.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (stored_) {
        buttons = ButtonBox({{cancel, QDialogButtonBox::RejectRole}});
    } else {
        auto* create = Named(new QPushButton("Utwórz delegację..."), "bUtworz");
        create->setDefault(true);
        connect(create, &QPushButton::clicked, this, [this] { RunGuarded([this] { Create(); }); });
        buttons = ButtonBox({{create, QDialogButtonBox::AcceptRole}, {cancel, QDialogButtonBox::RejectRole}});
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbNaglowek_);
    layout->addWidget(pages_, 1);
    layout->addWidget(buttons);
    // UpdateActions comes after Fill, and disables every trip-dependent button while stored_ is
    // null.
    Fill(work_);
    UpdateActions();
}

QWidget* TeDelegacjaZagraniczna::BuildTripPage()
{
    eStanowisko_ = TextField("eStanowisko");
    eMiejsceDelegowania_ = TextField("eMiejsceDelegowania");
    eCelDelegowania_ = TextField("eCelDelegowania");
    eSrodekTransportu_ = TextField("eSrodekTransportu");
    eUwagi_ = TextField("eUwagi");
    eRodzajWyjazdu_ = ModeBox("eRodzajWyjazdu");
    eRodzajPowrotu_ = ModeBox("eRodzajPowrotu");

    auto* form = new QFormLayout;
    form->addRow("Stanowisko:", eStanowisko_);
    form->addRow("Miejsce delegowania:", eMiejsceDelegowania_);
    form->addRow("Cel delegowania:", eCelDelegowania_);
    form->addRow("Środek transportu:", eSrodekTransportu_);
    form->addRow("Uwagi:", eUwagi_);
    form->addRow("Wyjazd z miejsca pracy:", MomentRow(eWyjazdDzien_, eWyjazdGodzina_, "Wyjazd"));
    form->addRow("Przekroczenie granicy:", MomentRow(eGranicaWyjazdDzien_, eGranicaWyjazdGodzina_, "GranicaWyjazd", eRodzajWyjazdu_));
    form->addRow("Powrót przez granicę:", MomentRow(eGranicaPowrotDzien_, eGranicaPowrotGodzina_, "GranicaPowrot", eRodzajPowrotu_));
    form->addRow("Przyjazd do miejsca pracy:", MomentRow(ePrzyjazdDzien_, ePrzyjazdGodzina_, "Przyjazd"));
    auto* note = new QLabel("Samolotem: start z ostatniego i lądowanie na pierwszym lotnisku w Polsce; statkiem: wyjście "
                            "z portu i wejście do portu w Polsce. Pusty dzień wyjazdu lub przyjazdu: podróż zaczyna się "
                            "lub kończy na granicy.");
    note->setWordWrap(true);
    form->addRow(QString(), note);

    // The nine headings follow StayColumn.
    sgKraje_ = RowTable("sgKraje", {"Kraj", "pobyt od dnia", "godz.", "śniad.", "obiady", "kolacje", "bez rach.",
                                    "kom. miejsc.", "dojazd do/z dworca"});
    // The short headings in full.
    const QStringList full{{}, "początek pobytu w tym kraju", "godzina początku pobytu", "zapewnione śniadania",
                           "zapewnione obiady", "zapewnione kolacje", "noclegi bez rachunku (ryczałt 25% limitu)",
                           "ryczałt na komunikację miejscową", "ryczałt na dojazd do i z dworca, lotniska, portu"};
    // Column 0, the country, needs no explanation, so the loop starts at 1.
    for (int column = 1; column < full.size(); ++column)
        sgKraje_->horizontalHeaderItem(column)->setToolTip(full[column]);
    // Wide enough for its nine columns where the screen allows (the page scrolls where it does not).
    sgKraje_->setMinimumWidth(145 * sgKraje_->fontMetrics().averageCharWidth());
    auto* countries = new QGroupBox("Kraje docelowe (pierwszy pobyt zaczyna się na granicy)");
    auto* countriesLayout = new QVBoxLayout(countries);
    countriesLayout->addWidget(TableWithButtons(sgKraje_, "Kraj", "kraj", [this] {
        ForeignStay stay;
        // The first stay starts at the border and gets 0; a later one defaults to the moment of
        // the return crossing, to be changed by the user.
        stay.from = sgKraje_->rowCount() == 0 ? 0 : MomentOf(eGranicaPowrotDzien_, eGranicaPowrotGodzina_);
        AddStayRow(stay);
    }, [this] { MarkFirstStay(); }));

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(countries, 1);
    return page;
}

QWidget* TeDelegacjaZagraniczna::BuildCostsPage()
{
    sgRachunki_ = RowTable("sgRachunki", {"pobyt nr", "kwota rachunku za nocleg (w walucie kraju)"});
    cbZgoda_ = Named(new QCheckBox("pracodawca zgodził się na nocleg ponad limit"), "cbZgoda");
    auto* bills = new QGroupBox("Rachunki za noclegi, jeden za noc");
    auto* billsLayout = new QVBoxLayout(bills);
    billsLayout->addWidget(TableWithButtons(sgRachunki_, "Rachunek", "rachunek", [this] {
        // A bill belongs to a stay: the current stay row, or the first when none is current.
        RaiseIf(sgKraje_->rowCount() == 0, "Najpierw dodaj kraj docelowy.");
        AddBillRow(std::max(sgKraje_->currentRow(), 0), Money());
    }));
    billsLayout->addWidget(cbZgoda_);

    sgZaliczki_ = RowTable("sgZaliczki", {"kwota", "waluta", "wypłacona dnia"});
    auto* advances = new QGroupBox("Zaliczki (w walucie obcej lub w złotych)");
    (new QVBoxLayout(advances))->addWidget(TableWithButtons(sgZaliczki_, "Zaliczke", "zaliczkę", [this] {
        // A new advance defaults to zero złoty with no date of payment.
        AddAdvanceRow(ForeignAdvance{kZlotyCode, Money(), 0});
    }));

    sgWydatki_ = RowTable("sgWydatki", {"opis", "kwota", "waluta"});
    auto* expenses = new QGroupBox("Inne wydatki (bilety, wizy, opłaty)");
    (new QVBoxLayout(expenses))->addWidget(TableWithButtons(sgWydatki_, "Wydatek", "wydatek", [this] {
        AddExpenseRow(ForeignExpense{{}, kZlotyCode, Money()});
    }));

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(bills, 1);
    layout->addWidget(advances, 1);
    layout->addWidget(expenses, 1);
    return page;
}

QWidget* TeDelegacjaZagraniczna::BuildSettlementPage()
{
    eTerminRozliczenia_ = Named(new TripDateField, "eTerminRozliczenia");
    eDataRozliczenia_ = Named(new TripDateField, "eDataRozliczenia");
    eDataKursow_ = Named(new TripDateField, "eDataKursow");
    for (QWidget* field : std::initializer_list<QWidget*>{eTerminRozliczenia_, eDataRozliczenia_, eDataKursow_})
        field->setFixedWidth(140);
    auto* dates = new QFormLayout;
    dates->addRow("Termin rozliczenia:", eTerminRozliczenia_);
    dates->addRow("Data rozliczenia:", eDataRozliczenia_);
    dates->addRow("Kursy z dnia:", eDataKursow_);
    auto* dayNote = new QLabel("Pusty dzień kursów: kurs średni NBP z ostatniego dnia roboczego przed datą rozliczenia.");
    dayNote->setWordWrap(true);
    dates->addRow(QString(), dayNote);

    lbKursy_ = Named(new QLabel, "lbKursy");
    lbKursy_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* fetch = Named(new QPushButton("Pobierz kurs NBP"), "bPobierzKurs");
    connect(fetch, &QPushButton::clicked, this, [this] { RunGuarded([this] { FetchRates(); }); });
    // The typed-rate currency starts at EUR.
    eKursWaluta_ = Named(CurrencyBox("EUR"), "eKursWaluta");
    eKurs_ = Named(new QDoubleSpinBox, "eKurs");
    eKurs_->setDecimals(4);
    // Rates are typed with four decimals, from 0 to 100000.
    eKurs_->setRange(0, 100000);
    eKursData_ = Named(new TripDateField, "eKursData");
    eKursData_->setFixedWidth(140);
    auto* byHand = Named(new QPushButton("Wpisz kurs"), "bWpiszKurs");
    connect(byHand, &QPushButton::clicked, this, [this] { RunGuarded([this] { EnterRateByHand(); }); });
    for (QPushButton* button : {fetch, byHand})
        button->setAutoDefault(false);
    auto* hand = new QHBoxLayout;
    hand->addWidget(new QLabel("Kurs wpisany ręcznie:"));
    hand->addWidget(eKursWaluta_);
    hand->addWidget(eKurs_);
    hand->addWidget(new QLabel("z dnia:"));
    hand->addWidget(eKursData_);
    hand->addWidget(byHand);
    hand->addStretch(1);
    auto* rates = new QGroupBox("Kursy walut");
    auto* ratesLayout = new QVBoxLayout(rates);
    ratesLayout->addWidget(lbKursy_);
    auto* fetchRow = new QHBoxLayout;
    fetchRow->addWidget(fetch);
    fetchRow->addStretch(1);
    ratesLayout->addLayout(fetchRow);
    ratesLayout->addLayout(hand);

    bRozlicz_ = Named(new QPushButton("Rozlicz"), "bRozlicz");
    bRozlicz_->setAutoDefault(false);
    connect(bRozlicz_, &QPushButton::clicked, this, [this] { RunGuarded([this] { Settle(); }); });
    lbSaldo_ = Named(new QLabel, "lbSaldo");
    QFont bold = lbSaldo_->font();
    bold.setBold(true);
    lbSaldo_->setFont(bold);
    mRozliczenie_ = Named(new QPlainTextEdit, "mRozliczenie");
    mRozliczenie_->setReadOnly(true);
    mRozliczenie_->setMinimumHeight(6 * mRozliczenie_->fontMetrics().lineSpacing());
    auto* settleRow = new QHBoxLayout;
    settleRow->addWidget(bRozlicz_);
    settleRow->addWidget(lbSaldo_, 1);

    // The documents and the payments of a trip in its base; the payments in złoty, through the
    // transfer and cash-slip windows, which record them in the journal.
    auto* documents = new QHBoxLayout;
    // Every button made here is collected in tripButtons_, so UpdateActions enables them only for
    // a stored trip; their actions dereference stored_.
    auto tripButton = [this](const QString& caption, const QString& name, std::function<void()> run) {
        auto* button = Named(new QPushButton(caption), name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [run] { RunGuarded(run); });
        tripButtons_ << button;
        return button;
    };
    documents->addWidget(tripButton("Drukuj polecenie wyjazdu", "bDrukujPolecenie", [this] { PrintForeignOrder(*stored_); }));
    documents->addWidget(tripButton("Drukuj rozliczenie", "bDrukujRozliczenie", [this] { PrintForeignSettlement(*stored_); }));
    documents->addStretch(1);
    auto* payments = new QGridLayout;
    int at = 0;
    // The buttons follow kTripPaymentActions, three to a row: the fourth (at = 3) goes to row 1,
    // column 0.
    for (const auto& [caption, name, payment] : kTripPaymentActions) {
        const TripPayment which = payment;
        // A payment is made from the stored trip, that is from the last settlement saved, not from
        // the fields being edited; the result of PayTrip is not used.
        QPushButton* button = tripButton(caption, name, [this, which] { PayTrip(PaymentSubjectOf(*stored_), which); });
        // The "payment" property tells payment buttons apart from document buttons in
        // UpdateActions.
        button->setProperty("payment", int(which));
        payments->addWidget(button, at / 3, at % 3);
        ++at;
    }

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(dates);
    layout->addWidget(rates);
    layout->addLayout(settleRow);
    layout->addWidget(mRozliczenie_, 1);
    layout->addLayout(documents);
    layout->addLayout(payments);
    return page;
}

void TeDelegacjaZagraniczna::AddStayRow(const ForeignStay& stay)
{
    auto* from = new TripDateField;
    auto* hour = new TripHourField;
    ShowMoment(from, hour, stay.from);
    auto* transport = new QCheckBox;
    transport->setChecked(stay.localTransport);
    auto* station = new QComboBox;
    station->addItems({"nie", "w jedną stronę", "w obie strony"});
    // The station choice is stored by index, so the three items must stay in the order of
    // StationTransfer's values.
    station->setCurrentIndex(int(stay.stationTransfer));
    AppendRow(sgKraje_, {CountryBox(stay.country), from, hour, CountBox(stay.breakfasts), CountBox(stay.lunches),
                         CountBox(stay.dinners), CountBox(stay.nightsWithoutBill), transport, station});
    // Every added row re-marks all rows, so only row 0 has its start disabled.
    MarkFirstStay();
}

void TeDelegacjaZagraniczna::MarkFirstStay()
{
    // The first stay begins at the border crossing: its own start is not asked for.
    for (int row = 0; row < sgKraje_->rowCount(); ++row)
        for (int column : {int(kOdDnia), int(kOdGodziny)}) {
            QWidget* field = sgKraje_->cellWidget(row, column);
            field->setEnabled(row > 0);
            field->setToolTip(row > 0 ? QString() : "pierwszy pobyt zaczyna się na granicy");
        }
}

void TeDelegacjaZagraniczna::AddBillRow(int stay, Money amount)
{
    auto* number = new QSpinBox;
    // Bills show 1-based stay numbers; Edited subtracts 1 and refuses a number past the last stay.
    number->setRange(1, TDelegacjaZagraniczna::kListLimit);
    number->setValue(stay + 1);
    TzunAmountEdit* bill = TripAdvance({}, "Rachunek za nocleg");
    // The bill amount is in the country's currency, not in złoty, so the field must not show it as
    // złoty.
    bill->SetPlain(true);  // in the country's currency, not in złoty
    bill->SetAmount(amount);
    AppendRow(sgRachunki_, {number, bill});
}

void TeDelegacjaZagraniczna::AddAdvanceRow(const ForeignAdvance& advance)
{
    TzunAmountEdit* amount = TripAdvance({}, "Zaliczka");
    amount->SetPlain(true);  // the currency stands beside it
    amount->SetAmount(advance.amount);
    auto* paid = new TripDateField;
    paid->SetValue(advance.paid);
    AppendRow(sgZaliczki_, {amount, CurrencyBox(advance.currency), paid});
}

void TeDelegacjaZagraniczna::AddExpenseRow(const ForeignExpense& expense)
{
    auto* description = new QLineEdit(expense.description);
    LimitLength(description, kTextLimit);
    TzunAmountEdit* amount = TripAmount({}, "Wydatek");
    amount->SetPlain(true);
    amount->SetAmount(expense.amount);
    AppendRow(sgWydatki_, {description, amount, CurrencyBox(expense.currency)});
}

void TeDelegacjaZagraniczna::Fill(const TDelegacjaZagraniczna& t)
{
    lbNaglowek_->setText(QString("<b>%1</b> &nbsp; pracodawca: %2 &nbsp; pracownik: %3")
                             .arg(t.Numer.toHtmlEscaped(), t.Pracodawca.Nazwa.toHtmlEscaped(),
                                  // a person kept under a firm's name only is shown by it
                                  (t.Pracownik.ImieNazwisko.isEmpty() ? t.Pracownik.Nazwa : t.Pracownik.ImieNazwisko)
                                      .toHtmlEscaped()));
    eStanowisko_->setText(t.Stanowisko);
    eMiejsceDelegowania_->setText(t.MiejsceDelegowania);
    eCelDelegowania_->setText(t.CelDelegowania);
    eSrodekTransportu_->setText(t.SrodekTransportu);
    eUwagi_->setText(t.Uwagi);
    ShowMoment(eWyjazdDzien_, eWyjazdGodzina_, t.Wyjazd);
    ShowMoment(eGranicaWyjazdDzien_, eGranicaWyjazdGodzina_, t.GranicaWyjazd);
    ShowMoment(eGranicaPowrotDzien_, eGranicaPowrotGodzina_, t.GranicaPowrot);
    ShowMoment(ePrzyjazdDzien_, ePrzyjazdGodzina_, t.Przyjazd);
    eRodzajWyjazdu_->setCurrentIndex(eRodzajWyjazdu_->findData(int(t.RodzajWyjazdu)));
    eRodzajPowrotu_->setCurrentIndex(eRodzajPowrotu_->findData(int(t.RodzajPowrotu)));
    // The tables are emptied first, so filling again does not duplicate rows.
    for (QTableWidget* table : {sgKraje_, sgRachunki_, sgZaliczki_, sgWydatki_})
        table->setRowCount(0);
    for (size_t i = 0; i < t.Pobyty.size(); ++i) {
        AddStayRow(t.Pobyty[i]);
        // Each stay's bills are added right after it, with its 0-based index.
        for (const HotelBill& bill : t.Pobyty[i].bills)
            AddBillRow(int(i), bill.amount);
    }
    cbZgoda_->setChecked(t.ZgodaPonadLimit);
    for (const ForeignAdvance& advance : t.Zaliczki)
        AddAdvanceRow(advance);
    for (const ForeignExpense& expense : t.Wydatki)
        AddExpenseRow(expense);
    eTerminRozliczenia_->SetValue(t.TerminRozliczenia);
    eDataRozliczenia_->SetValue(t.DataRozliczenia);
    eDataKursow_->SetValue(t.DataKursow);
    // The rates come from work_.Kursy; the settlement is shown only for a settled trip.
    ShowRates();
    if (t.Rozliczona) {
        ShowSettlement(SettleForeignTrip(t));
    }
}

TDelegacjaZagraniczna TeDelegacjaZagraniczna::Edited() const
{
    // Starting from work_ keeps every member without a widget, such as the number, the persons,
    // the rates and the settled flag, as it was.
    TDelegacjaZagraniczna t = work_;
    t.Stanowisko = eStanowisko_->text().trimmed();
    t.MiejsceDelegowania = eMiejsceDelegowania_->text().trimmed();
    t.CelDelegowania = eCelDelegowania_->text().trimmed();
    t.SrodekTransportu = eSrodekTransportu_->text().trimmed();
    // The notes are taken as typed; the other texts are trimmed.
    t.Uwagi = eUwagi_->text();
    t.Wyjazd = MomentOf(eWyjazdDzien_, eWyjazdGodzina_);
    t.GranicaWyjazd = MomentOf(eGranicaWyjazdDzien_, eGranicaWyjazdGodzina_);
    t.GranicaPowrot = MomentOf(eGranicaPowrotDzien_, eGranicaPowrotGodzina_);
    t.Przyjazd = MomentOf(ePrzyjazdDzien_, ePrzyjazdGodzina_);
    t.RodzajWyjazdu = BorderMode(eRodzajWyjazdu_->currentData().toInt());
    t.RodzajPowrotu = BorderMode(eRodzajPowrotu_->currentData().toInt());
    t.Pobyty.clear();
    for (int row = 0; row < sgKraje_->rowCount(); ++row) {
        ForeignStay stay;
        stay.country = Cell<QComboBox>(sgKraje_, row, kKraj)->currentData().toString();
        // The first stay always gets 0, because it starts at the border crossing.
        stay.from = row == 0 ? 0 : MomentOf(Cell<TripDateField>(sgKraje_, row, kOdDnia), Cell<TripHourField>(sgKraje_, row, kOdGodziny));
        stay.breakfasts = Cell<QSpinBox>(sgKraje_, row, kSniadania)->value();
        stay.lunches = Cell<QSpinBox>(sgKraje_, row, kObiady)->value();
        stay.dinners = Cell<QSpinBox>(sgKraje_, row, kKolacje)->value();
        stay.nightsWithoutBill = Cell<QSpinBox>(sgKraje_, row, kBezRachunku)->value();
        stay.localTransport = Cell<QCheckBox>(sgKraje_, row, kKomunikacja)->isChecked();
        stay.stationTransfer = StationTransfer(Cell<QComboBox>(sgKraje_, row, kDworzec)->currentIndex());
        t.Pobyty.push_back(stay);
    }
    for (int row = 0; row < sgRachunki_->rowCount(); ++row) {
        const int stay = Cell<QSpinBox>(sgRachunki_, row, kPobyt)->value() - 1;
        // Example: bill row 2 set to stay 3 on a trip with 2 stays stops with "Rachunek za nocleg
        // nr 2 należy do pobytu 3, a delegacja ma 2.".
        if (stay >= int(t.Pobyty.size()))
            RaiseUserError(QString("Rachunek za nocleg nr %1 należy do pobytu %2, a delegacja ma %3.")
                               .arg(row + 1)
                               .arg(stay + 1)
                               .arg(t.Pobyty.size()));
        ForeignStay& owner = t.Pobyty[size_t(stay)];
        // The bill's currency is the country's on the day its stay starts; the first stay's start
        // is 0, so the outgoing border crossing is used instead.
        const double day = stay == 0 ? t.GranicaWyjazd : owner.from;
        owner.bills.push_back(HotelBill{Cell<TzunAmountEdit>(sgRachunki_, row, kKwotaRachunku)->Value(),
                                        CurrencyOf(owner.country, day)});
    }
    t.ZgodaPonadLimit = cbZgoda_->isChecked();
    t.Zaliczki.clear();
    for (int row = 0; row < sgZaliczki_->rowCount(); ++row)
        t.Zaliczki.push_back(ForeignAdvance{CurrencyIn(Cell<QComboBox>(sgZaliczki_, row, kWalutaZaliczki)),
                                            Cell<TzunAmountEdit>(sgZaliczki_, row, kKwotaZaliczki)->Value(),
                                            Cell<TripDateField>(sgZaliczki_, row, kWyplata)->Value()});
    t.Wydatki.clear();
    for (int row = 0; row < sgWydatki_->rowCount(); ++row)
        t.Wydatki.push_back(ForeignExpense{Cell<QLineEdit>(sgWydatki_, row, kOpis)->text().trimmed(),
                                           CurrencyIn(Cell<QComboBox>(sgWydatki_, row, kWalutaWydatku)),
                                           Cell<TzunAmountEdit>(sgWydatki_, row, kKwotaWydatku)->Value()});
    t.TerminRozliczenia = eTerminRozliczenia_->Value();
    t.DataRozliczenia = eDataRozliczenia_->Value();
    t.DataKursow = eDataKursow_->Value();
    return t;
}

bool TeDelegacjaZagraniczna::Create()
{
    // Invalid date or amount fields stop creation before anything is read.
    if (TzunDateEdit::RefuseInvalid(this) || TzunAmountEdit::RefuseInvalid(this))
        return false;
    auto trip = std::make_unique<TDelegacjaZagraniczna>(Edited());
    // CreateForeignTrip takes ownership of the trip; a null result keeps the dialog open with
    // stored_ still null.
    stored_ = CreateForeignTrip(std::move(trip), *form_, employer_, employee_);
    if (!stored_)
        return false;
    accept();
    return true;
}

void TeDelegacjaZagraniczna::FetchRates()
{
    if (TzunDateEdit::RefuseInvalid(this) || TzunAmountEdit::RefuseInvalid(this))
        return;
    // The problem check and the request-day check run on the fields as edited, not yet saved.
    TDelegacjaZagraniczna trip = Edited();
    if (const QString problem = ForeignTripProblem(trip); !problem.isEmpty())
        RaiseUserError(problem);
    RaiseIf(!RateRequestDay(trip).isValid(), "Wpisz datę rozliczenia lub dzień kursów.");
    QString error;
    const bool fetched = FetchTripRates(trip, error);
    // Only the rates go back into work_; the other edits stay in the widgets until settling.
    work_.Kursy = trip.Kursy;  // those fetched before a failure are kept
    ShowRates();
    // The error is raised after ShowRates, so the rates fetched before the failure are already
    // shown.
    if (!fetched)
        RaiseUserError(error);
}

void TeDelegacjaZagraniczna::EnterRateByHand()
{
    // Only the date fields are checked here, not the amount fields.
    if (TzunDateEdit::RefuseInvalid(this))
        return;
    TDelegacjaZagraniczna trip = Edited();
    RaiseIf(!RateRequestDay(trip).isValid(), "Wpisz datę rozliczenia lub dzień kursów.");
    // A zero day is the empty date field.
    RaiseIf(eKursData_->Value() == 0, "Wpisz dzień, z którego jest kurs.");
    QString error;
    if (!EnterTripRateByHand(trip, CurrencyIn(eKursWaluta_), eKurs_->value(), DateOfValue(eKursData_->Value()), error))
        RaiseUserError(error);
    work_.Kursy = trip.Kursy;
    ShowRates();
}

void TeDelegacjaZagraniczna::Settle()
{
    // Settling saves into the stored trip, so a new trip must be created first.
    RaiseIf(!stored_, "Najpierw utwórz delegację.");
    if (TzunDateEdit::RefuseInvalid(this) || TzunAmountEdit::RefuseInvalid(this))
        return;
    const TDelegacjaZagraniczna edited = Edited();
    if (const QString problem = ForeignTripProblem(edited); !problem.isEmpty())
        RaiseUserError(problem);
    // SettleAndSaveForeignTrip writes the edited trip into *stored_. Copying it back into work_
    // makes later Edited calls and the unsaved-changes check compare against what was saved.
    const ForeignSettlement settlement = SettleAndSaveForeignTrip(*stored_, edited);
    work_ = *stored_;
    ShowSettlement(settlement);
    UpdateActions();
}

// The balance text as the label shows it; it is empty until a complete settlement is shown.
QString TeDelegacjaZagraniczna::Balance() const { return lbSaldo_->text(); }

bool TeDelegacjaZagraniczna::HasUnsavedChanges() const
{
    // A trip not yet created never counts as changed, so cancelling the dialog for a new trip asks
    // nothing.
    if (!stored_)
        return false;
    // The trips are compared by their stored bytes, so any difference in what Store writes counts
    // as a change.
    const auto bytes = [](const TDelegacjaZagraniczna& trip) {
        tZunStream stream;
        trip.Store(stream);
        return stream.Bytes();
    };
    try {
        return bytes(Edited()) != bytes(*stored_);
    } catch (const ZunError&) {
        return true;  // a field the trip cannot take is a change too
    }
}

void TeDelegacjaZagraniczna::reject()
{
    // The question is asked only when there are changes; declining it keeps the dialog open.
    if (HasUnsavedChanges() &&
        !Warn("Zmiany w delegacji " + stored_->Numer + " nie są zapisane (zapisuje je \"Rozlicz\").\r\n"
              "Zamknąć okno bez zapisywania zmian?"))
        return;
    QDialog::reject();
}

void TeDelegacjaZagraniczna::ShowRates()
{
    QStringList lines;
    for (const UsedRate& rate : work_.Kursy)
        lines << QString("%1: %2 (tabela %3 z dnia %4)")
                     .arg(rate.currency, QLocale(QLocale::Polish).toString(rate.mid, 'f', 4), rate.number,
                          ShortDate(rate.effectiveDate));
    lbKursy_->setText(lines.isEmpty() ? "Brak kursów: pobierz kurs NBP albo wpisz go ręcznie." : lines.join('\n'));
}

void TeDelegacjaZagraniczna::ShowSettlement(const ForeignSettlement& settlement)
{
    mRozliczenie_->setPlainText(settlement.Breakdown().join('\n'));
    // An incomplete settlement still shows its breakdown, with an empty balance; otherwise a
    // non-zero amount to return takes precedence over the payout.
    if (!settlement.Complete())
        lbSaldo_->setText(QString());
    else if (!settlement.doZwrotu.IsZero())
        lbSaldo_->setText("Do zwrotu przez pracownika: " + MoneyText(settlement.doZwrotu));
    else
        lbSaldo_->setText("Do wypłaty: " + MoneyText(settlement.doWyplaty));
}

void TeDelegacjaZagraniczna::UpdateActions()
{
    bRozlicz_->setEnabled(stored_ != nullptr);
    for (QPushButton* button : tripButtons_) {
        const QVariant payment = button->property("payment");
        // Document buttons have no "payment" property, so they need only a stored trip; payment
        // buttons also need their installed window.
        button->setEnabled(stored_ && (!payment.isValid() || CanPayTrip(TripPayment(payment.toInt()))));
    }
}

TDelegacjaZagraniczna* NewForeignTrip(NewTripForm& form, const tZunItem* employer, const tZunItem* employee)
{
    // The dialog lives on the stack; the trip is handed back only when Create accepted it.
    TeDelegacjaZagraniczna dialog(form, employer, employee);
    return dialog.exec() == QDialog::Accepted ? dialog.Trip() : nullptr;
}

void EditForeignTrip(TDelegacjaZagraniczna& trip)
{
    // The result of exec is not used; edits reach the trip only through "Rozlicz".
    TeDelegacjaZagraniczna dialog(trip);
    dialog.exec();
}
