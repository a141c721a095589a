#pragma once
#include "forms/TaxPaymentOrder.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TzunAmountEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TransferPartyPage;
class TzunDateEdit;

// "Nowy przelew podatkowy": the form, the payer with the identifier, the tax office (or a contractor,
// or the taxpayer's micro-account) and the payment with its quick choices and late-payment interest,
// on four pages; the last "&Zakończ" prints and records the payment and the wizard stays open.
class TeNowyPrzelewPodatki : public QDialog {
    Q_OBJECT

public:
    explicit TeNowyPrzelewPodatki(QWidget* parent = nullptr);
    ~TeNowyPrzelewPodatki() override;

    TaxPaymentOrder Order() const;

private:
    QWidget* FormPage();
    QWidget* PayerPage();
    QWidget* OfficePage();
    QWidget* PaymentPage();
    void Next();
    void Back();
    void Complete();
    bool LeavePage(int page);
    void IdentifierRule(bool opening, bool typeChanged);
    void AccountRule();
    void QuickPayment(bool picked);
    void Interest();
    void Refresh();
    QList<QWidget*> Remembered() const;

    bool opening_ = true;
    QTabWidget* pages_ = nullptr;
    QListWidget* tree_ = nullptr;
    QRadioButton* rbSkrocony_ = nullptr;
    QRadioButton* rbPelny_ = nullptr;
    QRadioButton* rbKartka_ = nullptr;
    QRadioButton* rbMikroPN_ = nullptr;
    QRadioButton* rbMikroWP_ = nullptr;
    QRadioButton* rbGotowkowy_ = nullptr;
    QRadioButton* rbBezgotowkowy_ = nullptr;
    TransferPartyPage* payer_ = nullptr;
    QLineEdit* nip_ = nullptr;
    QLabel* nipOffice_ = nullptr;
    QComboBox* idType_ = nullptr;
    QLineEdit* id_ = nullptr;
    QLabel* idPreview_ = nullptr;
    QRadioButton* rbUrzad_ = nullptr;
    QRadioButton* rbKontrahent_ = nullptr;
    QComboBox* offices_ = nullptr;
    QComboBox* suffix_ = nullptr;
    QComboBox* contractors_ = nullptr;
    QLabel* contractorLine_ = nullptr;
    QLineEdit* account_ = nullptr;
    QLabel* bank_ = nullptr;
    QPushButton* setOffice_ = nullptr;
    QComboBox* quick_ = nullptr;
    TzunAmountEdit* obligationAmount_ = nullptr;
    TzunDateEdit* deadline_ = nullptr;
    QCheckBox* withInterest_ = nullptr;
    QLabel* interestLabel_ = nullptr;
    QComboBox* symbol_ = nullptr;
    QComboBox* obligation_ = nullptr;
    QComboBox* period_ = nullptr;
    QComboBox* year_ = nullptr;
    QLabel* printed_ = nullptr;
    QCheckBox* printAmount_ = nullptr;
    TzunAmountEdit* amount_ = nullptr;
    QLabel* amountWords_ = nullptr;
    QCheckBox* printDate_ = nullptr;
    TzunDateEdit* date_ = nullptr;
    QPushButton* next_ = nullptr;
};

// The wizard as the launcher opens it; true when closed with OK.
bool ShowNewTaxPayment();
