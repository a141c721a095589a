#pragma once
#include "payments/BulkList.h"

#include <QDialog>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

// "Nowa zbiorówka": the payer and the date, the transfers of the journal and the plan to list, the
// list as editable text with its live sum, and the lead text; "Dalej >" on the last page prints,
// records and marks the list.
class TeNowaZbiorowka : public QDialog {
public:
    explicit TeNowaZbiorowka(QWidget* parent = nullptr);

    int Page() const;
    void Next();   // "Dalej >": leaves the page (its checks) or completes on the last one
    void Back();   // "Anuluj": one page back, or closes on the first
    void BuildCandidates();
    void SetAllChecked(bool on);
    QString ListText() const;

    void done(int result) override;

private:
    void LeavePayerPage();
    void FillListText();
    void ShowSum();
    void ShowPayer();
    void Complete();
    void GoTo(int page);

    QStackedWidget* pages_ = nullptr;
    QListWidget* tree_ = nullptr;
    QComboBox* cbUser_ = nullptr;
    QLabel* lbKonto_ = nullptr;
    QLabel* lbBank_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    QCheckBox* cbDrukujDate_ = nullptr;
    QListWidget* lista_ = nullptr;
    QCheckBox* cbTylko7dni_ = nullptr;
    QCheckBox* cbTylkoSwieze_ = nullptr;
    QCheckBox* cbKontatEz_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QLabel* lbSuma_ = nullptr;
    QLineEdit* mTekstZbiorowki_ = nullptr;
    QCheckBox* cbZapamietaj_ = nullptr;
    QPushButton* bDalej_ = nullptr;
    QList<BulkCandidate> candidates_;
    bool toldTooMany_ = false;
};

// The wizard; true when it closed after a printed list.
bool OpenNewBulkList();
