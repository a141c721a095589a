#pragma once
#include "persons/PersonEditing.h"
#include "persons/TDane.h"

#include <QDialog>
#include <QList>
#include <utility>

class OptionalDateField;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class tZunItem;

// The person dialog: a person item (its data, the sales options, the group and the default flag)
// or a bare person data record. It fills in the name for transfers, the cities from the postal
// codes and the bank from the account, and marks invalid NIP, REGON and PESEL numbers.
class TeEdycjaDanych : public QDialog {
    Q_OBJECT

public:
    enum class Mode {
        Item,       // a person item
        Record,     // a bare person data record
        NewRecord,  // a new bare record: the detailed fields hidden
    };
    TeEdycjaDanych(Mode mode, bool isNew, QWidget* parent = nullptr);

    // item is the person whose tax data "Dane skarbowe... >" edits (item mode only).
    void Load(const TDane& dane, tZunItem* item = nullptr);
    TDane Dane() const;
    PersonItemSettings Settings() const;

    QLineEdit* Field(TDane::Member member) const;
    QLabel* NipLine() const { return lbUrzad_; }
    QTabWidget* Pages() const { return nbStrony_; }

    void ApplyNameCase();       // "Ustaw litery po ludzku"
    void SetBankAutomatically(); // "Ustaw automatycznie"
    void RecogniseCities();     // "Rozpoznaj po kodzie"
    void accept() override;     // "Zastosuj i zamknij"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* AddEdit(TDane::Member member, const char* name);
    QWidget* BuildTop();
    QWidget* BuildAddressPage();
    QWidget* BuildSalesPage();
    QWidget* WithButton(QLineEdit* edit, const QString& caption, const char* name, std::function<void()> action);
    void NamesChanged();
    void CodeChanged();
    void AccountEdited();
    void CheckNumbers();
    void EditTax();

    Mode mode_;
    tZunItem* item_ = nullptr;
    QList<std::pair<TDane::Member, QLineEdit*>> edits_;
    QString lastBankFilled_;
    QLabel* lbUrzad_ = nullptr;
    QTabWidget* nbStrony_ = nullptr;
    QComboBox* cbGrupa_ = nullptr;
    QCheckBox* cbDomyslny_ = nullptr;
    QPushButton* bSkarbowe_ = nullptr;
    QPushButton* bLitery_ = nullptr;
    QLineEdit* eMiejsceWystawienia_ = nullptr;
    QLineEdit* eImionaRodzicow_ = nullptr;
    QLineEdit* eMiejsceUrodzenia_ = nullptr;
    OptionalDateField* eDataUrodzenia_ = nullptr;
    QComboBox* cbPoziomCen_ = nullptr;
    QSpinBox* eRabat_ = nullptr;
    QSpinBox* eMarza_ = nullptr;
    QSpinBox* eTermin_ = nullptr;
    QCheckBox* cbUpowaznienie_ = nullptr;
    QPlainTextEdit* eUwagi_ = nullptr;
    QList<QWidget*> itemOnly_;
    QList<QWidget*> detailed_;
};
