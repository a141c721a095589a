#pragma once
#include "persons/TDane.h"
#include "text/Money.h"

#include <QDialog>
#include <optional>

class TzunAmountEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TzunDateEdit;
struct CashSlip;

// "Nowy dokument kasowy": a KP or KW slip with its cashier, client, number, place in the cash
// report, title, amount and date; "Wydrukuj" prints and records it, "Zapisz, nie drukuj" only
// records it. The dialog closes with OK once the slip is in the journal.
class TeNoweKasowe : public QDialog {
public:
    explicit TeNoweKasowe(QWidget* parent = nullptr);

    // Pre-fills the dialog (trip payments): the cashier whose record the issuer is, the contractor
    // the client was copied from with the client's own texts, a title, an amount, a date.
    void Prefill(const TDane* issuer, const TDane* client, const QString& title, Money amount, double date);
    void SetKind(bool kw);
    // Remembers the dialog's choices when it closes (not for a pre-filled use).
    void SetRemembering(bool on) { remembering_ = on; }

    // The slip as the dialog holds it now.
    CashSlip Slip() const;
    void Issue(bool print);      // "Wydrukuj" / "Zapisz, nie drukuj"
    void ApplyClientChanges();   // "Zastosuj zmiany" / "Dodaj do bazy"
    void OtherNumberFormat();    // "Inny format..."

    void done(int result) override;

private:
    void Build();
    void FillLists();
    void NumberingRule();
    void ComposeNumber();
    void ClientRule();
    void ShowAmountWords();
    void ShowNip();
    void Restore();
    void Remember();

    bool remembering_ = true;
    QRadioButton* rbKP_ = nullptr;
    QRadioButton* rbKW_ = nullptr;
    QComboBox* cbUser_ = nullptr;
    QSpinBox* ceNumer_ = nullptr;
    QLabel* lbnumer_ = nullptr;
    QCheckBox* cbRaportKasowy_ = nullptr;
    QSpinBox* ceRaportNumer_ = nullptr;
    QSpinBox* ceRaportpozycja_ = nullptr;
    QComboBox* cbKlient_ = nullptr;
    QLineEdit* eAdres_ = nullptr;
    QLineEdit* eKod_ = nullptr;
    QLineEdit* eMiasto_ = nullptr;
    QLineEdit* eNIP_ = nullptr;
    QLabel* lbJakiNIPw_ = nullptr;
    QPushButton* bZastosuj_ = nullptr;
    QComboBox* eTytulem_ = nullptr;
    QCheckBox* cbDrukujKwote_ = nullptr;
    TzunAmountEdit* ceKwota_ = nullptr;
    QLabel* lbKwotaSlownie_ = nullptr;
    QCheckBox* cbDrukujDate_ = nullptr;
    TzunDateEdit* deData_ = nullptr;
    QString clientPersonName_;  // "ImieNazwisko" of the chosen client, signing a KW
};

// The empty dialog (launcher); true when a slip was recorded.
bool OpenNewSlip(bool kw);
// The pre-filled dialog; the kind is the remembered one unless kw is given.
bool OpenNewSlipWith(const TDane* issuer, const TDane* client, const QString& title, Money amount, double date,
                     std::optional<bool> kw = std::nullopt);
