#pragma once
#include "trips/NewTrip.h"
#include "trips/TDelegacjaZagraniczna.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QWidget;
class TzunAmountEdit;
class TzunDateEdit;
using TripDateField = TzunDateEdit;
class TripHourField;
class tZunItem;
struct ForeignSettlement;

// "Delegacja zagraniczna": the data a trip abroad needs beyond the new trip dialog's (the countries
// with the start of each stay, the border crossings, meals, lodging, lump sums, advances and
// expenses in any currency), the rates of exchange (fetched from the NBP or typed by hand) and the
// settlement in złoty. Opened from the new trip dialog it makes the trip ("Utwórz delegację...",
// with that dialog's number, persons and printing); opened on a trip of the foreign base it settles
// ("Rozlicz": saved only when the settlement is complete), prints and pays it. Every refusal shows
// its Polish message and stores nothing.
class TeDelegacjaZagraniczna : public QDialog {
public:
    // A new trip with the new trip dialog's form (its data and number) and persons.
    TeDelegacjaZagraniczna(NewTripForm& form, const tZunItem* employer, const tZunItem* employee,
                           QWidget* parent = nullptr);
    // A trip of the foreign trip base.
    explicit TeDelegacjaZagraniczna(TDelegacjaZagraniczna& trip, QWidget* parent = nullptr);

    // The trip in its base: the one opened, or the one made; none before.
    TDelegacjaZagraniczna* Trip() const { return stored_; }
    // The trip as the fields give it, with the rates fetched or typed so far.
    TDelegacjaZagraniczna Edited() const;

    // The window's actions (the buttons run them guarded, the tests call them).
    bool Create();            // "Utwórz delegację...": true when the trip was made (the dialog closes)
    void FetchRates();        // "Pobierz kurs NBP": every currency the trip lacks
    void EnterRateByHand();   // "Wpisz kurs": the currency, rate and day typed
    void Settle();            // "Rozlicz": settles and saves, shows the balance in złoty
    QString Balance() const;  // the balance line shown ("Do wypłaty: 1 811,19 zł")
    // Whether the fields hold changes to the trip in its base that "Rozlicz" has not saved.
    bool HasUnsavedChanges() const;

    // Closing a trip of the base with unsaved changes asks first.
    void reject() override;

private:
    void Build();
    QWidget* BuildTripPage();
    QWidget* BuildCostsPage();
    QWidget* BuildSettlementPage();
    void AddStayRow(const ForeignStay& stay);
    void MarkFirstStay();
    void AddBillRow(int stay, Money amount);
    void AddAdvanceRow(const ForeignAdvance& advance);
    void AddExpenseRow(const ForeignExpense& expense);
    void Fill(const TDelegacjaZagraniczna& trip);
    void ShowRates();
    void ShowSettlement(const ForeignSettlement& settlement);
    void UpdateActions();

    NewTripForm* form_ = nullptr;
    const tZunItem* employer_ = nullptr;
    const tZunItem* employee_ = nullptr;
    TDelegacjaZagraniczna* stored_ = nullptr;
    TDelegacjaZagraniczna work_;  // the values behind the fields that have none: rates, number, persons

    QTabWidget* pages_ = nullptr;
    QLabel* lbNaglowek_ = nullptr;
    QLineEdit* eStanowisko_ = nullptr;
    QLineEdit* eMiejsceDelegowania_ = nullptr;
    QLineEdit* eCelDelegowania_ = nullptr;
    QLineEdit* eSrodekTransportu_ = nullptr;
    QLineEdit* eUwagi_ = nullptr;
    TripDateField* eWyjazdDzien_ = nullptr;
    TripHourField* eWyjazdGodzina_ = nullptr;
    TripDateField* eGranicaWyjazdDzien_ = nullptr;
    TripHourField* eGranicaWyjazdGodzina_ = nullptr;
    QComboBox* eRodzajWyjazdu_ = nullptr;
    TripDateField* eGranicaPowrotDzien_ = nullptr;
    TripHourField* eGranicaPowrotGodzina_ = nullptr;
    QComboBox* eRodzajPowrotu_ = nullptr;
    TripDateField* ePrzyjazdDzien_ = nullptr;
    TripHourField* ePrzyjazdGodzina_ = nullptr;
    QTableWidget* sgKraje_ = nullptr;
    QTableWidget* sgRachunki_ = nullptr;
    QCheckBox* cbZgoda_ = nullptr;
    QTableWidget* sgZaliczki_ = nullptr;
    QTableWidget* sgWydatki_ = nullptr;
    TripDateField* eTerminRozliczenia_ = nullptr;
    TripDateField* eDataRozliczenia_ = nullptr;
    TripDateField* eDataKursow_ = nullptr;
    QLabel* lbKursy_ = nullptr;
    QComboBox* eKursWaluta_ = nullptr;
    QDoubleSpinBox* eKurs_ = nullptr;
    TripDateField* eKursData_ = nullptr;
    QPlainTextEdit* mRozliczenie_ = nullptr;
    QLabel* lbSaldo_ = nullptr;
    QList<QPushButton*> tripButtons_;  // print and pay: only for a trip in its base
    QPushButton* bRozlicz_ = nullptr;
};

// The new trip dialog's foreign trip: the trip made, or none.
TDelegacjaZagraniczna* NewForeignTrip(NewTripForm& form, const tZunItem* employer, const tZunItem* employee);
// Opens the window on a trip of the foreign base.
void EditForeignTrip(TDelegacjaZagraniczna& trip);
