#pragma once
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class TzunAmountEdit;
class TDziennikItem;

// The page "ZUS" of the payment dialog: a stored social-insurance payment's NIP, declaration,
// period, payment type, supplementary identifier, the three amounts and the form.
class ZusEntryPage : public QWidget {
    Q_OBJECT

public:
    explicit ZusEntryPage(QWidget* parent = nullptr);
    void Show(const TDziennikItem& entry);
    // Refuses what cannot be stored (user errors) before the entry changes.
    void Store(TDziennikItem& entry) const;

    // "Rodzaj formularza": the kinds of its lines (25, 3, 13) and the line of a kind.
    static int KindOfChoice(int index);
    static int ChoiceOfKind(int kind);

private:
    void NipChanged();

    QLineEdit* eZUSNIP_ = nullptr;
    QLabel* lbUrzad_ = nullptr;
    QComboBox* eNrDekl_ = nullptr;
    QComboBox* ceOkres_ = nullptr;
    QComboBox* eTypWplaty_ = nullptr;
    QComboBox* eZusTypIdUzup_ = nullptr;
    QLineEdit* eZusIdUzup_ = nullptr;
    TzunAmountEdit* ce_[3] = {};
    QComboBox* cbRodzajZUS_ = nullptr;
};
