#pragma once
#include <QAbstractItemModel>
#include <QDialog>
#include <QList>
#include <functional>

class QTableWidget;
class tZunItem;
class tZunList;

// The table view of a list of persons ("Dane"): every cell edited straight into its person; the
// list is saved when the window closes. Its menu exports the grid, prints it and exports and
// imports person lines.
class TeDaneTabela : public QDialog {
    Q_OBJECT

public:
    explicit TeDaneTabela(tZunList& list, QWidget* parent = nullptr);

    QTableWidget* Table() const { return sgDane_; }
    void Refill();
    void ImportCsv();

protected:
    void done(int result) override;

private:
    void CellEdited(int row, int column);

    tZunList& list_;
    QTableWidget* sgDane_;
    QList<const tZunItem*> persons_;  // viewed; an edited one is handed out by list_
    bool filling_ = false;
};

// Opens the table modally; false for no list. True when it was closed with a closing button.
bool ShowPersonTable(tZunList* list, QWidget* parent = nullptr);

// The grid's printout: installed by the program with its print engine; until then the menu item is
// disabled.
using PersonTablePrinter = std::function<void(const QAbstractItemModel& grid)>;
void SetPersonTablePrinter(PersonTablePrinter printer);
