#pragma once
#include <QDialog>

class PersonPicker;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The person picker: a filterable table of the persons of one base, the chosen person's block
// below it, sorting, the person database window, and a new person added on the spot.
class TeWybierzKontrahenta : public QDialog {
    Q_OBJECT

public:
    explicit TeWybierzKontrahenta(PersonPicker& picker, QWidget* parent = nullptr);

    QTableWidget* Table() const { return sgDane_; }
    QLineEdit* FilterEdit() const { return eFiltr_; }
    QLabel* BlockLabel() const { return lbDane_; }
    QLabel* StatusLabel() const { return lbStatus_; }

    void SortBase();      // "&Sortuj"
    void EditBase();      // "&Edycja bazy danych..."
    void AddPerson();     // "&Dodaj nowego...": a new person, saved at once and chosen
    void accept() override;
    void reject() override;

private:
    void Refill();        // the table from the picker, the chosen row selected
    void RowChanged();

    PersonPicker& picker_;
    QLineEdit* eFiltr_;
    QTableWidget* sgDane_;
    QLabel* lbDane_;
    QLabel* lbStatus_;
    QPushButton* bEdycja_;
    bool refilling_ = false;
};

// Makes PickPerson show this window.
void InstallPersonPicker();
