#pragma once
#include "forms/TransferOrder.h"

#include <QDialog>

class TzunAmountEdit;
class QAbstractButton;
class QCalendarWidget;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TransferPartyPage;

// "Nowy przelew": the form, the payer, the recipient and the payment on four pages; the last
// "Dalej >" completes the order (printed, planned or written to an electronic-banking file).
class TeNowyPrzelew : public QDialog {
    Q_OBJECT

public:
    explicit TeNowyPrzelew(const NewTransferPrefill* prefill = nullptr, QWidget* parent = nullptr);
    ~TeNowyPrzelew() override;

    // The order as the pages hold it.
    TransferOrder Order() const;
    int ChosenKind() const;

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* FormPage();
    QWidget* PaymentPage();
    void Next();
    void Back();
    bool LeavePage(int page);
    void Complete();
    void Refresh();
    void ShowPreviousTitles();
    void Remember() const;
    QList<QAbstractButton*> RememberedSwitches() const;
    void Recall();

    bool prefilled_ = false;
    bool remember_ = true;
    QTabWidget* pages_ = nullptr;
    QListWidget* tree_ = nullptr;
    QList<QRadioButton*> plainForms_;  // the forms on plain paper
    QRadioButton* plainPaper_ = nullptr;
    QRadioButton* preprinted_ = nullptr;
    QRadioButton* rbPN_ = nullptr;
    QRadioButton* rbWP_ = nullptr;
    QRadioButton* rbSkladanka_ = nullptr;
    TransferPartyPage* payer_ = nullptr;
    TransferPartyPage* recipient_ = nullptr;
    TzunAmountEdit* amount_ = nullptr;
    QLabel* amountWords_ = nullptr;
    QCalendarWidget* date_ = nullptr;
    QCheckBox* printDate_ = nullptr;
    QCheckBox* printAmount_ = nullptr;
    QCheckBox* printTitle_ = nullptr;
    QLineEdit* title_ = nullptr;
    QToolButton* previousTitles_ = nullptr;
    QMenu* titlesMenu_ = nullptr;
    QLabel* printedTitle_ = nullptr;
    QRadioButton* cash_ = nullptr;
    QRadioButton* transfer_ = nullptr;
    QCheckBox* plan_ = nullptr;
    QCheckBox* addressOnTop_ = nullptr;
    QCheckBox* videoTel_ = nullptr;
    QCheckBox* elixirO_ = nullptr;
    QPushButton* next_ = nullptr;
};

// The windows of transfers as the program opens them.
bool ShowNewTransfer(const NewTransferPrefill* prefill);
