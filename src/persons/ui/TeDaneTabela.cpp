#include "persons/ui/TeDaneTabela.h"

#include "persons/PersonTable.h"
#include "persons/ui/RunGuarded.h"
#include "persons/ui/TeDane.h"
#include "platform/Progress.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
PersonTablePrinter& Printer()
{
    static PersonTablePrinter printer;
    return printer;
}
}  // namespace

void SetPersonTablePrinter(PersonTablePrinter printer) { Printer() = std::move(printer); }

TeDaneTabela::TeDaneTabela(tZunList& list, QWidget* parent) : QDialog(parent), list_(list), sgDane_(new QTableWidget)
{
    setObjectName("eDaneTabela");
    setWindowTitle("Dane");
    setWindowState(windowState() | Qt::WindowMaximized);
    resize(1200, 720);

    sgDane_->setObjectName("sgDane");
    sgDane_->setColumnCount(int(PersonTableHeader().size()));
    sgDane_->setHorizontalHeaderLabels(PersonTableHeader());
    sgDane_->setAlternatingRowColors(true);
    sgDane_->verticalHeader()->setDefaultSectionSize(fontMetrics().lineSpacing() + 8);
    sgDane_->horizontalHeader()->setResizeContentsPrecision(200);
    connect(sgDane_, &QTableWidget::cellChanged, this, &TeDaneTabela::CellEdited);

    auto* menuBar = new QMenuBar(this);
    QMenu* menu = menuBar->addMenu("Edycja bazy w tabeli...");
    QMenu* save = menu->addMenu("Zapisz do pliku");
    const std::pair<const char*, TableFileKind> kinds[] = {{"tekstowego...", TableFileKind::Text},
                                                           {"separowanego CSV...", TableFileKind::Csv},
                                                           {"Worda 97...", TableFileKind::Word},
                                                           {"Excela 97...", TableFileKind::Excel},
                                                           {"Html...", TableFileKind::Html}};
    for (const auto& [caption, kind] : kinds)
        save->addAction(QString::fromUtf8(caption), this, [this, kind = kind] {
            RunGuarded([this, kind] { SavePersonTable(persons_, kind); });
        });
    QAction* print = menu->addAction("Wydrukuj tabelę...", this, [this] {
        RunGuarded([this] {
            CursorScope hourglass(-1);
            Printer()(*sgDane_->model());
        });
    });
    print->setObjectName("mDrukuj");
    print->setEnabled(bool(Printer()));
    menu->addSeparator();
    menu->addAction("Eksport do pliku CSV...", this, [this] { RunGuarded([this] { ExportPersonLines(persons_); }); })
        ->setObjectName("mEksportCSV");
    menu->addAction("Import z pliku CSV...", this, [this] { RunGuarded([this] { ImportCsv(); }); })
        ->setObjectName("mImportCSV");

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton("Zamknij", QDialogButtonBox::AcceptRole);
    ok->setObjectName("bZamknij");
    ok->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(sgDane_, 1);
    layout->addWidget(buttons);
    Refill();
}

void TeDaneTabela::Refill()
{
    filling_ = true;
    persons_ = PersonsOf(list_);
    sgDane_->setRowCount(int(persons_.size()));
    for (int row = 0; row < persons_.size(); ++row) {
        const QStringList cells = PersonTableRow(DaneOf(*persons_[row]));
        for (int column = 0; column < cells.size(); ++column)
            sgDane_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    sgDane_->resizeColumnsToContents();
    for (int column = 0; column < sgDane_->columnCount(); ++column)
        sgDane_->setColumnWidth(column, qBound(60, sgDane_->columnWidth(column), 260));
    filling_ = false;
}

void TeDaneTabela::CellEdited(int row, int column)
{
    if (filling_ || row < 0 || row >= persons_.size())
        return;
    if (tZunItem* person = list_.EditableAs(persons_[row]))
        SetPersonTableCell(*person, column, sgDane_->item(row, column)->text());
}

void TeDaneTabela::ImportCsv()
{
    const int added = ImportPersonLines(list_, [this](tZunList& imported) {
        OpenPersonBase(&imported, "Import z pliku", this);
    });
    if (added > 0)
        Refill();
}

void TeDaneTabela::done(int result)
{
    RunGuarded([this] { list_.Save(); });  // the cell edits reach the file
    QDialog::done(result);
}

bool ShowPersonTable(tZunList* list, QWidget* parent)
{
    if (!list)
        return false;
    TeDaneTabela window(*list, parent);
    return window.exec() == QDialog::Accepted;
}
