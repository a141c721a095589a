#pragma once
#include "trips/NewTrip.h"
#include "trips/ui/TripFields.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class TDelegacja;
class TDelegacjaZagraniczna;
class tZunItem;
class tZunList;

// "Nowa delegacja": the employer and the employee chosen from their bases, the trip's data with
// its remembered values, history and date rules, and "Utwórz delegację...", which prints the order
// (unless only saving), records the trip and its journal entry, and closes the dialog. With
// "zagraniczna" ticked it goes on to the foreign trip's dialog with the number, persons and data
// chosen here, which makes the trip.
class TeNowaDelegacja : public QDialog {
public:
    explicit TeNowaDelegacja(QWidget* parent = nullptr);

    // "Utwórz delegację...": true when the trip was made (the dialog then closes with OK).
    bool Create();
    TDelegacja* Created() const { return created_; }
    // The foreign trip made when "zagraniczna" was ticked.
    TDelegacjaZagraniczna* CreatedForeign() const { return createdForeign_; }
    tZunItem* Employer() const;
    tZunItem* Employee() const;

    void done(int result) override;

private:
    struct PersonPanel {
        QListWidget* list = nullptr;
        tZunList* base = nullptr;
        bool users = false;
    };
    QWidget* BuildPersonPanel(PersonPanel& panel, const QString& prefix);
    void Refill();
    void Browse(PersonPanel& panel);
    void SearchList(PersonPanel& panel);
    void AddPerson(PersonPanel& panel);
    void EditPersonOf(PersonPanel& panel);
    void SelectPerson(PersonPanel& panel, const tZunItem* person);
    void ApplyEmployerRule();
    void ApplyEmployeeRule();
    void Open();
    void ShowForm();
    void ReadForm();
    void ShowNumberExample();
    void OnTerminOd();
    void OnTerminDo();

    NewTripForm form_;
    TDelegacja* created_ = nullptr;
    TDelegacjaZagraniczna* createdForeign_ = nullptr;
    bool applyingRules_ = false;

    QLineEdit* eNumerPrzed_ = nullptr;
    QSpinBox* ceNumer_ = nullptr;
    QLineEdit* eNumerPo_ = nullptr;
    QLabel* lbNumer_ = nullptr;          // the number the counter makes, as printed
    QWidget* numberFormat_ = nullptr;    // the prefix and suffix, behind "Inny format..."
    TripDateField* eDataWystawienia_ = nullptr;
    QLineEdit* eMiejsceWystawienia_ = nullptr;
    PersonPanel employer_;
    PersonPanel employee_;
    QComboBox* eStanowisko_ = nullptr;
    QComboBox* eMiejsceDelegowania_ = nullptr;
    TripDateField* eTerminOd_ = nullptr;
    TripDateField* eTerminDo_ = nullptr;
    QComboBox* eCelDelegowania_ = nullptr;
    QComboBox* eSrodekTransportu_ = nullptr;
    TzunAmountEdit* eZaliczkaWnioskowana_ = nullptr;
    TzunAmountEdit* eZaliczkaUdzielona_ = nullptr;
    TripDateField* eDataWyplatyZaliczki_ = nullptr;
    TripDateField* eTerminRozliczenia_ = nullptr;
    QLineEdit* eUwagi_ = nullptr;
    QSpinBox* eIleKopii_ = nullptr;
    QCheckBox* cbNieDrukuj_ = nullptr;
    QCheckBox* cbZagraniczna_ = nullptr;  // OK goes on to the foreign trip's own dialog
};

// Shows the dialog; true when a trip, domestic or foreign, was made.
bool NewTrip();
