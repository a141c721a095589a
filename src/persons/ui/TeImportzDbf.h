#pragma once
#include "persons/DbfImport.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTableWidget;

// "Import bazy z DBF": the three-page wizard over DbfImport (file and target, field choices,
// review of the rows).
class TeImportzDbf : public QDialog {
    Q_OBJECT
public:
    explicit TeImportzDbf(int targetKind, QWidget* parent = nullptr);
    DbfImport& Import() { return import_; }
    int ImportedCount() const { return imported_; }

    // The wizard's steps, as its buttons run them (the tests call them too).
    void Next();
    void Back();
    int Page() const;

private:
    void EnterFieldsPage();
    void EnterReviewPage();
    void Finish();
    QList<DbfRow> ReviewRows() const;
    void UpdateButtons();
    void SetNavigationEnabled(bool enabled);

    DbfImport import_;
    int imported_ = 0;
    QTabBar* tabs_;
    QStackedWidget* pages_;
    QLineEdit* ePlik_;
    QRadioButton* rbUzytkownicy_;
    QRadioButton* rbKontrahenci_;
    QTableWidget* sgTabela_;
    std::array<QComboBox*, kDbfMappingCount> cbPola_{};
    QCheckBox* cbDos_;
    QCheckBox* cbMazovia_;
    QCheckBox* cbLitery_;
    QTableWidget* sgDane_;
    QPushButton* bWstecz_;
    QPushButton* bDalej_;
    QPushButton* bAnuluj_;
};

// Shows the wizard with the users or the contractors as the target; true when it ended by
// importing. The base's window is then shown with the new persons.
bool ImportPersonsFromDbf(int targetKind, QWidget* parent = nullptr);
