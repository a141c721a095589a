#include "trips/ui/TeKalkulatorDiet.h"
#include "text/ui/WidgetNames.h"

#include "text/MoneyText.h"
#include "text/ui/TzunDateEdit.h"
#include "trips/HourField.h"
#include "trips/ui/TripFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const char* const kMealColumns[] = {"śniadanie", "obiad", "kolacja"};
}  // namespace

TeKalkulatorDiet::TeKalkulatorDiet(const TripSpan& span, const Current& current, QWidget* parent)
    : QDialog(parent), current_(current)
{
    setObjectName("eKalkulatorDiet");
    setWindowTitle("Przelicz wg przepisów");

    fromDay_ = Named(new TzunDateEdit, "eWyjazdDzien");
    fromHour_ = Named(new TripHourField, "eWyjazdGodzina");
    toDay_ = Named(new TzunDateEdit, "ePowrotDzien");
    toHour_ = Named(new TripHourField, "ePowrotGodzina");
    fromDay_->SetValue(span.from);
    fromHour_->setValue(span.from == 0 ? 0 : HourFieldOfDateTime(span.from));
    toDay_->SetValue(span.to);
    toHour_->setValue(span.to == 0 ? 0 : HourFieldOfDateTime(span.to));

    meals_ = Named(new QTableWidget(0, 3), "sgPosilki");
    for (int column = 0; column < 3; ++column)
        meals_->setHorizontalHeaderItem(column, new QTableWidgetItem(QString::fromUtf8(kMealColumns[column])));
    meals_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    meals_->setMinimumHeight(110);

    nights_ = Named(new QSpinBox, "eNoclegiBezRachunku");
    nights_->setRange(0, 999);
    billNights_ = Named(new QSpinBox, "eNoclegiZRachunkiem");
    billNights_->setRange(0, 999);
    localTransport_ = Named(new QCheckBox("dojazdy komunikacją miejscową na koszt pracownika"), "cbDojazdy");
    km_ = Named(new QDoubleSpinBox, "eKilometry");
    km_->setRange(0, 100000);
    km_->setDecimals(1);
    km_->setSuffix(" km");
    km_->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    vehicle_ = Named(new QComboBox, "cbPojazd");
    for (Vehicle v : {Vehicle::None, Vehicle::CarOver900, Vehicle::CarUpTo900, Vehicle::Motorcycle, Vehicle::Moped})
        vehicle_->addItem(v == Vehicle::None ? QString("(bez kilometrówki)") : VehicleText(v), int(v));

    auto* form = new QFormLayout;
    form->addRow("Wyjazd:", DayAndHourRow(fromDay_, fromHour_));
    form->addRow("Powrót:", DayAndHourRow(toDay_, toHour_));
    form->addRow(new QLabel("Posiłki zapewnione bezpłatnie (dla każdej doby podróży):"));
    form->addRow(meals_);
    form->addRow("Noclegi bez rachunku:", nights_);
    form->addRow("Noclegi z rachunkiem:", billNights_);
    form->addRow(localTransport_);
    form->addRow("Własny pojazd:", vehicle_);
    form->addRow("Przejechano:", km_);

    breakdown_ = Named(new QPlainTextEdit, "mRozpisanie");
    breakdown_->setReadOnly(true);
    breakdown_->setMinimumWidth(520);

    auto* buttons = new QDialogButtonBox;
    accept_ = Named(buttons->addButton("Przyjmij kwoty", QDialogButtonBox::AcceptRole), "bPrzyjmij");
    Named(buttons->addButton("Anuluj", QDialogButtonBox::RejectRole), "bAnuluj");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* columns = new QHBoxLayout;
    columns->addLayout(form, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("Wyliczenie (przed przyjęciem niczego nie zmienia):"));
    right->addWidget(breakdown_, 1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);

    connect(fromDay_, &TzunDateEdit::valueChanged, this, &TeKalkulatorDiet::Update);
    connect(toDay_, &TzunDateEdit::valueChanged, this, &TeKalkulatorDiet::Update);
    connect(fromHour_, &QSpinBox::valueChanged, this, &TeKalkulatorDiet::Update);
    connect(toHour_, &QSpinBox::valueChanged, this, &TeKalkulatorDiet::Update);
    connect(meals_, &QTableWidget::itemChanged, this, &TeKalkulatorDiet::MealTicked);
    connect(nights_, &QSpinBox::valueChanged, this, &TeKalkulatorDiet::Update);
    connect(billNights_, &QSpinBox::valueChanged, this, &TeKalkulatorDiet::Update);
    connect(localTransport_, &QCheckBox::toggled, this, &TeKalkulatorDiet::Update);
    connect(km_, &QDoubleSpinBox::valueChanged, this, &TeKalkulatorDiet::Update);
    connect(vehicle_, &QComboBox::currentIndexChanged, this, &TeKalkulatorDiet::Update);
    Update();
}

PerDiemRequest TeKalkulatorDiet::Request() const
{
    PerDiemRequest request;
    request.from = JoinDayAndHourField(fromDay_->Value(), fromHour_->value());
    request.to = JoinDayAndHourField(toDay_->Value(), toHour_->value());
    const size_t shown = std::min(ticked_.size(), size_t(meals_->rowCount()));
    request.meals.assign(ticked_.begin(), ticked_.begin() + qsizetype(shown));
    request.nightsWithoutBill = nights_->value();
    request.nightsWithBill = billNights_->value();
    request.localTransport = localTransport_->isChecked();
    request.vehicle = Vehicle(vehicle_->currentData().toInt());
    request.km = request.vehicle == Vehicle::None ? 0 : km_->value();
    return request;
}

void TeKalkulatorDiet::ShowMealRows(int days)
{
    if (meals_->rowCount() == days)
        return;
    const QSignalBlocker quiet(meals_);
    const int old = meals_->rowCount();
    meals_->setRowCount(days);
    if (ticked_.size() < size_t(days))
        ticked_.resize(size_t(days));
    for (int row = old; row < days; ++row) {
        meals_->setVerticalHeaderItem(row, new QTableWidgetItem(QString("doba %1").arg(row + 1)));
        const ProvidedMeals& day = ticked_[size_t(row)];
        const bool ticks[] = {day.breakfast, day.lunch, day.dinner};
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(ticks[column] ? Qt::Checked : Qt::Unchecked);
            meals_->setItem(row, column, item);
        }
    }
}

void TeKalkulatorDiet::MealTicked(QTableWidgetItem* item)
{
    ProvidedMeals& day = ticked_[size_t(item->row())];
    bool* ticks[] = {&day.breakfast, &day.lunch, &day.dinner};
    *ticks[item->column()] = item->checkState() == Qt::Checked;
    Update();
}

QString TeKalkulatorDiet::LostDaysNote() const
{
    QStringList lines;
    for (size_t day = size_t(meals_->rowCount()); day < ticked_.size(); ++day) {
        const ProvidedMeals& m = ticked_[day];
        QStringList names;
        const bool ticks[] = {m.breakfast, m.lunch, m.dinner};
        for (int column = 0; column < 3; ++column)
            if (ticks[column])
                names << QString::fromUtf8(kMealColumns[column]);
        if (!names.isEmpty())
            lines << QString::fromUtf8("Doba %1 nie należy już do podróży: zaznaczone dla niej posiłki (%2) nie są liczone.")
                         .arg(day + 1)
                         .arg(names.join(", "));
    }
    return lines.join('\n');
}

void TeKalkulatorDiet::Update()
{
    km_->setEnabled(vehicle_->currentData().toInt() != int(Vehicle::None));
    result_ = CalculatePerDiem(Request());
    // One row of meals for every day of the trip; the answers of days that remain are kept.
    const int days = int(result_.days.size());
    if (days != meals_->rowCount() && days > 0) {
        ShowMealRows(days);
        result_ = CalculatePerDiem(Request());
    }
    accept_->setEnabled(result_.Complete());
    if (!result_.Complete()) {
        breakdown_->setPlainText(result_.missing + "\nUzupełnij dane wyjazdu i powrotu tutaj albo na stronie "
                                                   "„Dojazdy, pobyt” (pierwszy i ostatni zaznaczony odcinek).");
        return;
    }
    const QString lost = LostDaysNote();
    breakdown_->setPlainText(result_.breakdown.join('\n') + (lost.isEmpty() ? QString() : "\n" + lost) + "\n\n"
                             + Proposals());
}

QString TeKalkulatorDiet::Proposals() const
{
    QStringList lines{"Po przyjęciu (teraz → wyliczone):"};
    auto line = [&](const QString& label, Money now, Money proposed) {
        lines << label + " " + MoneyText(now) + " → " + MoneyText(proposed);
    };
    line("Diety:", current_.diety, result_.diety);
    line("Noclegi - ryczałt:", current_.noclegiRyczalt, result_.noclegiRyczalt);
    line("Dojazdy - ryczałt:", current_.dojazdyRyczalt, result_.dojazdyRyczalt);
    if (!result_.kilometrowka.IsZero())
        lines << "Razem przejazdy, dojazdy: " + MoneyText(current_.przejazdy) + " → " + MoneyText(ProposedTravelCosts())
                     + " (przejazdy zaznaczonych odcinków i kilometrówka)";
    if (result_.lodgingBillLimit > Money() && current_.noclegi > result_.lodgingBillLimit)
        lines << "Uwaga: noclegi wg rachunków (" + MoneyText(current_.noclegi) + ") przekraczają limit "
                     + MoneyText(result_.lodgingBillLimit) + "; tej kwoty kalkulator nie zmienia.";
    return lines.join('\n');
}
