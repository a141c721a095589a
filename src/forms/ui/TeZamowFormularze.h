#pragma once
#include "forms/FormsOrder.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// "Formularze do nadruku": how many of each pre-printed form to order, the total, and
// "Przygotuj zamówienie >", which hands the order over.
class TeZamowFormularze : public QDialog {
    Q_OBJECT

public:
    explicit TeZamowFormularze(QWidget* parent = nullptr);
    FormsOrderChoice Choice() const;
    // "Przygotuj zamówienie >": closes with OK once the order was handed over.
    void PrepareOrder();

private:
    void ShowTotal();

    QList<QComboBox*> quantities_;
    QLabel* lbSumaZam_ = nullptr;
};

// The window as the wizard's link and the launcher open it; true when the order was handed over.
bool OpenFormsOrder();
// The link "Zamów formularze przelewu" of the payment wizards, opening the window above.
QPushButton* FormsOrderLink(QWidget* parent = nullptr);
