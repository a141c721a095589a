#pragma once
#include <QDialog>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLineEdit;
class TzunAmountEdit;
class TDziennikItem;
class TaxEntryPage;
class TransferPartyPage;
class ZusEntryPage;

// "Przelew": a stored transfer's payer, recipient, title, amount, date and form, corrected in place,
// planned again or printed as a clone.
class TeEdytujPrzelew : public QDialog {
    Q_OBJECT

public:
    enum class Mode { Edit, Plan, Print };
    TeEdytujPrzelew(TDziennikItem& entry, Mode mode, QWidget* parent = nullptr);

    // The form choices of "Rodzaj formularza:" and the kinds they stand for.
    static int KindOfChoice(int index);
    static int ChoiceOfKind(int kind);

private:
    void Show();
    void Store();
    void Ok();

    TDziennikItem& entry_;
    Mode mode_;
    TransferPartyPage* payer_ = nullptr;
    TransferPartyPage* recipient_ = nullptr;
    QLineEdit* nip_ = nullptr;
    QLineEdit* title_ = nullptr;
    QCheckBox* printDate_ = nullptr;
    QCalendarWidget* date_ = nullptr;
    QCheckBox* printAmount_ = nullptr;
    TzunAmountEdit* amount_ = nullptr;
    QCheckBox* confirmed_ = nullptr;
    QCheckBox* cash_ = nullptr;
    QComboBox* form_ = nullptr;
    ZusEntryPage* zus_ = nullptr;  // social-insurance entries only
    TaxEntryPage* tax_ = nullptr;  // the tax kinds only
};
