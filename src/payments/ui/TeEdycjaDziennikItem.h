#pragma once
#include "persons/TDane.h"

#include <QDialog>

class TzunAmountEdit;
class JournalDateField;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TDziennikItem;

// "Edytuj wpis Dziennika dokumentów": corrects the stored copy of one document that is not a payment.
// "OK" writes every field back and saves the bases that hold the entry at once; a field that holds
// no value keeps the dialog open with the field marked.
class TeEdycjaDziennikItem : public QDialog {
public:
    explicit TeEdycjaDziennikItem(TDziennikItem& entry, QWidget* parent = nullptr);

    void accept() override;
    // The "zmień" links: the person picker on that record.
    void ChangeIssuer();
    void ChangeRecipient();

private:
    QLabel* PersonLabel(const QString& name);
    void ShowPersons();

    TDziennikItem& entry_;
    TDane issuer_;
    TDane recipient_;
    QLabel* wystawca_ = nullptr;
    QLabel* odbiorca_ = nullptr;
    QPlainTextEdit* eTresc_ = nullptr;
    QLineEdit* eDodatkowyTekst_ = nullptr;
    QLineEdit* eNumer_ = nullptr;
    TzunAmountEdit* ePobranie_ = nullptr;
    TzunAmountEdit* eOplata_ = nullptr;
    QCheckBox* cbDrukujDate_ = nullptr;
    JournalDateField* eData_ = nullptr;
    QCheckBox* cbDrukujKwote_ = nullptr;
    TzunAmountEdit* eKwota_ = nullptr;
    QCheckBox* cbZbiorowka_ = nullptr;
    QCheckBox* cbPotwierdzony_ = nullptr;
    QCheckBox* cbGotowkowy_ = nullptr;
    QCheckBox* cbEliksir_ = nullptr;
};

// Opens the dialog on the entry; true when it was closed with "OK" (the entry then saved).
bool EditJournalEntry(TDziennikItem& entry, QWidget* parent = nullptr);
