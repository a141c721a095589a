#pragma once
#include "forms/ZusPayment.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TzunAmountEdit;
class QRadioButton;
class TzunDateEdit;

// "Nowy przelew ZUS": the payer, the contribution amounts with their percentages and base, the
// declaration and the period; "Drukuj" prints the chosen ZUS form and records it, or pays the total
// with one transfer to the payer's contribution account (NRS).
class TeNowyPrzelewZUS : public QDialog {
    Q_OBJECT

public:
    explicit TeNowyPrzelewZUS(QWidget* parent = nullptr);
    ~TeNowyPrzelewZUS() override;

    // The payment as the window holds it.
    ZusPaymentForm Form() const;

private:
    void PayerChanged();
    void IdentifierChanged();
    void Recalculate();
    void AmountTyped(int i);
    void ShowAmounts();
    void Print();
    QList<QWidget*> Remembered() const;

    ZusPaymentForm form_;
    QRadioButton* rbZUSdonadruku_ = nullptr;
    QRadioButton* rbGraficznyZUS_ = nullptr;
    QRadioButton* rbZUSalaZUN_ = nullptr;
    QRadioButton* rbNRS_ = nullptr;
    QLineEdit* eNRS_ = nullptr;
    QComboBox* cbFormularzNRS_ = nullptr;
    QCheckBox* cbElixirNRS_ = nullptr;
    QComboBox* cbUser_ = nullptr;
    QLabel* lbNIP_ = nullptr;
    QLabel* lbUrzad_ = nullptr;
    QComboBox* eDluznikTypIdUzup_ = nullptr;
    QLabel* lbIDuzup_ = nullptr;
    QRadioButton* rbGotowkowy_ = nullptr;
    QRadioButton* rbBezgotowkowy_ = nullptr;
    QCheckBox* cb_[3] = {};
    QLineEdit* proc_[3] = {};
    TzunAmountEdit* kwota_[3] = {};
    TzunAmountEdit* podstawa_ = nullptr;
    QCheckBox* cbPrzeliczSkladki_ = nullptr;
    QLabel* lbSumaZUSproc_ = nullptr;
    QLabel* lbSumaZUS_ = nullptr;
    QLineEdit* eNrDekl_ = nullptr;
    QLineEdit* ceRR_ = nullptr;
    QLineEdit* ceMM_ = nullptr;
    QComboBox* luTypWplaty_ = nullptr;
    QCheckBox* cbDrukujDate_ = nullptr;
    TzunDateEdit* deData_ = nullptr;
};

// The window as the launcher opens it; true when it closed after a completed payment.
bool OpenNewZusPayment();
