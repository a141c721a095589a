#pragma once
#include "text/Money.h"
#include "trips/PerDiem.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;
class TripHourField;
class TzunDateEdit;

// "Przelicz wg przepisów": proposes the per-diem, the lump sums and the mileage of a trip from its
// departure and return and the user's answers (meals provided day by day, nights without a bill,
// local transport, kilometres and vehicle). The breakdown is shown before anything is accepted; the
// caller puts the accepted amounts into its fields.
class TeKalkulatorDiet : public QDialog {
public:
    // The amounts the settlement page holds now, shown beside the proposals.
    struct Current {
        Money diety;
        Money noclegi;  // lodging by bills, checked against the limit
        Money noclegiRyczalt;
        Money dojazdyRyczalt;
        Money przejazdy;
        Money usedFares;  // fares of the used legs, to which the mileage is added
    };

    TeKalkulatorDiet(const TripSpan& span, const Current& current, QWidget* parent = nullptr);

    const PerDiemResult& Result() const { return result_; }
    // The travel costs after accepting: the used legs' fares and the mileage.
    Money ProposedTravelCosts() const { return current_.usedFares + result_.kilometrowka; }

private:
    void Update();
    PerDiemRequest Request() const;
    void ShowMealRows(int days);
    void MealTicked(QTableWidgetItem* item);
    QString Proposals() const;
    QString LostDaysNote() const;

    Current current_;
    PerDiemResult result_;
    TzunDateEdit* fromDay_ = nullptr;
    TripHourField* fromHour_ = nullptr;
    TzunDateEdit* toDay_ = nullptr;
    TripHourField* toHour_ = nullptr;
    QTableWidget* meals_ = nullptr;
    // The meals ticked, day by day, for every day the table has shown. Typing a time or a date
    // passes through spans of fewer days; a day that leaves the trip keeps its ticks here, they
    // stop counting (the breakdown says so) and come back with the day.
    std::vector<ProvidedMeals> ticked_;
    QSpinBox* nights_ = nullptr;
    QSpinBox* billNights_ = nullptr;
    QCheckBox* localTransport_ = nullptr;
    QDoubleSpinBox* km_ = nullptr;
    QComboBox* vehicle_ = nullptr;
    QPlainTextEdit* breakdown_ = nullptr;
    QPushButton* accept_ = nullptr;
};
