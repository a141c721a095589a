#pragma once
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabBar;
class TDziennikItem;

// The page "Podatkowy" of the payment dialog for the tax kinds (36, 37, 40): the payer's NIP, the
// identifier and its type, symbol, obligation, period, the office with its address and account, and
// the tax form.
class TaxEntryPage : public QWidget {
    Q_OBJECT

public:
    explicit TaxEntryPage(QWidget* parent);

    void Load(const TDziennikItem& entry);
    // The page's fields into the entry: the issuer's NIP, the tax block, the recipient (the office)
    // and the kind of the chosen form.
    void Store(TDziennikItem& entry) const;

    // "podatkowy nadruk", "podatkowy skrócony nadruk", "podatkowy graficznie".
    static int KindOfChoice(int index);
    static int ChoiceOfKind(int kind);

private:
    void CheckNip();
    void ChooseOffice(int index);

    QLineEdit* nip_ = nullptr;
    QLabel* nipOffice_ = nullptr;
    QLineEdit* id_ = nullptr;
    QComboBox* idType_ = nullptr;
    QLineEdit* symbol_ = nullptr;
    QLineEdit* obligation_ = nullptr;
    QLineEdit* period_ = nullptr;
    QComboBox* officeName_ = nullptr;
    QTabBar* accountTabs_ = nullptr;
    QLineEdit* officeAddress_ = nullptr;
    QLineEdit* officeAccount_ = nullptr;
    QComboBox* form_ = nullptr;
};
