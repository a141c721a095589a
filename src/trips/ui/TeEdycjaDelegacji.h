#pragma once
#include "trips/TripSettlement.h"

#include <QDialog>
#include <array>

class TzunAmountEdit;
class TzunDateEdit;
using TripDateField = TzunDateEdit;
class TripHourField;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;
class TDelegacja;

// "Edycja delegacji": edits one trip in place. Page "Podstawowe" holds the data of the order; a
// settled trip also has the pages "Dojazdy, pobyt" (legs of travel) and "Rozliczenie" (settlement
// amounts, with the total and the balance recalculated as they change). Nothing reaches the trip
// until "OK"; then the bases are saved.
class TeEdycjaDelegacji : public QDialog {
public:
    explicit TeEdycjaDelegacji(TDelegacja& trip, QWidget* parent = nullptr);

    void accept() override;

private:
    struct LegFields {
        QCheckBox* used = nullptr;
        QLineEdit* from = nullptr;
        TripDateField* fromDay = nullptr;
        TripHourField* fromHour = nullptr;
        QLineEdit* to = nullptr;
        TripDateField* toDay = nullptr;
        TripHourField* toHour = nullptr;
        QLineEdit* means = nullptr;
        TzunAmountEdit* fare = nullptr;
    };

    QWidget* BuildBasicPage();
    QWidget* BuildLegsPage();
    QWidget* BuildSettlementPage();
    void Fill();
    void StoreBasic();
    void StoreSettlement();
    void Recalculate();
    void ShowResult(const SettlementResult& result);
    void SumTickedFares();
    void OpenPerDiemCalculator();

    TDelegacja& trip_;
    QTabWidget* pages_ = nullptr;

    QLineEdit* numer_ = nullptr;
    TripDateField* dataWystawienia_ = nullptr;
    QLineEdit* miejsceWystawienia_ = nullptr;
    QLineEdit* stanowisko_ = nullptr;
    QLineEdit* miejsceDelegowania_ = nullptr;
    TripDateField* terminOd_ = nullptr;
    TripDateField* terminDo_ = nullptr;
    QLineEdit* celDelegowania_ = nullptr;
    QLineEdit* srodekTransportu_ = nullptr;
    TzunAmountEdit* zaliczkaWnioskowana_ = nullptr;
    TzunAmountEdit* zaliczkaUdzielona_ = nullptr;
    TripDateField* dataWyplatyZaliczki_ = nullptr;
    TripDateField* terminRozliczenia_ = nullptr;
    QLineEdit* uwagi_ = nullptr;

    std::array<LegFields, 3> legs_{};

    TzunAmountEdit* przejazdy_ = nullptr;
    TzunAmountEdit* diety_ = nullptr;
    TzunAmountEdit* noclegi_ = nullptr;
    TzunAmountEdit* dojazdyRyczalt_ = nullptr;
    TzunAmountEdit* noclegiRyczalt_ = nullptr;
    TzunAmountEdit* inneWydatki_ = nullptr;
    TzunAmountEdit* razem_ = nullptr;
    TzunAmountEdit* doZwrotu_ = nullptr;
    TzunAmountEdit* doWyplaty_ = nullptr;
    TripDateField* dataRozliczenia_ = nullptr;
    TripDateField* dataWyplaty_ = nullptr;

    SettlementResult shown_;  // the total and balance on screen, stored on OK
};

// Shows the dialog for a trip; true when it was closed with OK.
bool EditTrip(TDelegacja& trip);
