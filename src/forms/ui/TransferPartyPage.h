#pragma once
#include "payments/TransferParties.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class tZunItem;
class tZunList;

// A page of the transfer windows with one party's name box (over the users or the contractors
// base), address, account and bank, and "Zastosuj zmiany" / "Dodaj do bazy".
class TransferPartyPage : public QWidget {
    Q_OBJECT

public:
    TransferPartyPage(TransferParty party, QWidget* parent);

    // The party's fields as typed; the bank as looked up from the account.
    TDane Fields() const;
    void SetFields(const TDane& fields);
    // Fills the name box from the base and selects the person (or the current user/contractor).
    void Refill(const tZunItem* select);
    // The base person whose name is in the box, or none.
    tZunItem* ChosenPerson() const;
    QString Name() const;
    void FocusName();

Q_SIGNALS:
    void BaseChanged();  // a person was saved: the other page refills too

private:
    void ChoosePerson();
    void UpdateButton();
    void Apply();
    tZunList* Base() const;

    TransferParty party_;
    QComboBox* name_ = nullptr;
    QLineEdit* street_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* city_ = nullptr;
    QLineEdit* account_ = nullptr;
    QLabel* bank_ = nullptr;
    QPushButton* apply_ = nullptr;
    bool filling_ = false;
};
