/*
 * A dialog for picking a person, built over a PersonPicker that holds the rows, filter, chosen
 * person and all displayed texts. Filter edits, sorting, base editing and adding each change the
 * picker and then call Refill. Refill rebuilds the table with a header row at index 0, so table
 * row r + 1 shows picker row r. Selection changes go through RowChanged to picker_.Choose and
 * update the detail and status labels; accept hands the selected row to picker_.Accept.
 * InstallPersonPicker registers a function that shows this dialog modally for a given picker.
 */
#include "persons/ui/TeWybierzKontrahenta.h"

#include "text/ui/ButtonBox.h"
#include "persons/PersonLists.h"
#include "persons/PersonPicking.h"
#include "persons/ui/MarkupListDelegate.h"
#include "persons/ui/PersonDialogs.h"
#include "persons/ui/RunGuarded.h"
#include "storage/ZunItem.h"
#include "text/MarkupHtml.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Background for the row that picker_.IsDefaultRow marks.
const QColor kDefaultRowColour(255, 255, 160);

QPushButton* Button(const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}
}  // namespace

TeWybierzKontrahenta::TeWybierzKontrahenta(PersonPicker& picker, QWidget* parent)
    : QDialog(parent),
      picker_(picker),
      eFiltr_(new QLineEdit),
      sgDane_(new QTableWidget),
      lbDane_(new QLabel),
      lbStatus_(new QLabel),
      bEdycja_(Button("&Edycja bazy danych...", "bEdycja"))
{
    setObjectName("eWybierzKontrahenta");
    setWindowTitle(picker_.WindowCaption());
    resize(900, 620);

    eFiltr_->setObjectName("eFiltr");
    eFiltr_->setClearButtonEnabled(true);
    auto* lbFiltr = new QLabel("&Filtruj:");
    lbFiltr->setBuddy(eFiltr_);
    connect(eFiltr_, &QLineEdit::textChanged, this, [this](const QString& text) {
        picker_.SetFilter(text);
        Refill();
    });

    sgDane_->setObjectName("sgDane");
    sgDane_->setColumnCount(4);
    sgDane_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgDane_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgDane_->setSelectionMode(QAbstractItemView::SingleSelection);
    sgDane_->setItemDelegate(new MarkupListDelegate(sgDane_));
    sgDane_->verticalHeader()->hide();
    sgDane_->horizontalHeader()->hide();  // the first row is the header, in mark-up like the rest
    sgDane_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    sgDane_->horizontalHeader()->setStretchLastSection(true);
    sgDane_->setColumnWidth(0, 70);
    sgDane_->setColumnWidth(1, 120);
    sgDane_->setColumnWidth(2, 330);
    connect(sgDane_, &QTableWidget::itemSelectionChanged, this, &TeWybierzKontrahenta::RowChanged);
    // Row 0 is the header, so double-clicking it does not accept.
    connect(sgDane_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row > 0)
            accept();
    });

    lbDane_->setObjectName("lbDane");
    lbDane_->setTextFormat(Qt::RichText);
    lbDane_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lbDane_->setWordWrap(true);
    lbDane_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbDane_->setMinimumHeight(110);
    lbDane_->setFrameShape(QFrame::StyledPanel);
    lbDane_->setMargin(6);
    lbStatus_->setObjectName("lbStatus");

    auto* bSortuj = Button("&Sortuj", "bSortuj");
    connect(bSortuj, &QPushButton::clicked, this, [this] { RunGuarded([this] { SortBase(); }); });
    connect(bEdycja_, &QPushButton::clicked, this, [this] { RunGuarded([this] { EditBase(); }); });
    // Enabled only when CanOpenPersonBase allows opening the base window that EditBase uses.
    bEdycja_->setEnabled(CanOpenPersonBase());
    auto* bDodaj = Button("&Dodaj nowego...", "bDodaj");
    bDodaj->setToolTip("Dopisz do bazy nową osobę i od razu ją wybierz.");
    connect(bDodaj, &QPushButton::clicked, this, [this] { RunGuarded([this] { AddPerson(); }); });
    auto* bOK = Button("&OK", "bOK");
    bOK->setDefault(true);
    auto* bAnuluj = Button("&Anuluj", "bAnuluj");
    connect(bOK, &QPushButton::clicked, this, &TeWybierzKontrahenta::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &TeWybierzKontrahenta::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(lbFiltr);
    top->addWidget(eFiltr_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bSortuj);
    buttons->addWidget(bEdycja_);
    buttons->addWidget(bDodaj);
    buttons->addStretch(1);
    buttons->addWidget(ButtonBox({{bOK, QDialogButtonBox::AcceptRole}, {bAnuluj, QDialogButtonBox::RejectRole}}));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(sgDane_, 1);
    layout->addWidget(lbDane_);
    layout->addWidget(lbStatus_);
    layout->addLayout(buttons);

    // The first fill; focus then goes to the filter, so typing filters at once.
    Refill();
    eFiltr_->setFocus();
}

void TeWybierzKontrahenta::Refill()
{
    // Raised so that the selection signals from clearing and refilling do not reach RowChanged; it
    // runs once at the end instead.
    refilling_ = true;
    const QStringList header = PersonPicker::HeaderCells();
    const int rows = int(picker_.Rows().size());
    sgDane_->clearContents();
    // One header row plus the rows, at least one: 0 persons give 2 table rows, 3 persons give 4.
    sgDane_->setRowCount(1 + qMax(rows, 1));  // an empty table keeps one empty row
    for (int column = 0; column < 4; ++column) {
        auto* cell = new QTableWidgetItem(header[column]);
        // Header cells are only enabled, not selectable, so clicking them selects nothing.
        cell->setFlags(Qt::ItemIsEnabled);
        cell->setBackground(palette().button());
        sgDane_->setItem(0, column, cell);
    }
    for (int row = 0; row < qMax(rows, 1); ++row) {
        // -1 asks the picker for the cells of the empty placeholder row.
        const QStringList cells = picker_.RowCells(row < rows ? row : -1);
        for (int column = 0; column < 4; ++column) {
            auto* cell = new QTableWidgetItem(cells[column]);
            // When the list is empty, IsDefaultRow is still asked about row 0, the placeholder.
            if (picker_.IsDefaultRow(row))
                cell->setBackground(kDefaultRowColour);
            sgDane_->setItem(row + 1, column, cell);
        }
    }
    sgDane_->resizeRowsToContents();
    refilling_ = false;
    // The chosen person's row; when the filter hides it, the first row, so that Enter takes the
    // first match.
    const int chosen = picker_.ChosenRow() >= 0 ? picker_.ChosenRow() : rows > 0 ? 0 : -1;
    if (chosen >= 0) {
        sgDane_->selectRow(chosen + 1);
        sgDane_->scrollToItem(sgDane_->item(chosen + 1, 0));
    } else {
        sgDane_->clearSelection();
        // With no current cell nothing is selected, and RowChanged below sees row -1.
        sgDane_->setCurrentCell(-1, -1);
    }
    RowChanged();
}

void TeWybierzKontrahenta::RowChanged()
{
    if (refilling_)
        return;
    const QList<QTableWidgetItem*> selected = sgDane_->selectedItems();
    // Minus one for the header row; -1 when nothing is selected.
    const int row = selected.isEmpty() ? -1 : selected.first()->row() - 1;
    // Only a real picker row is chosen; the placeholder or an empty selection keeps the previous
    // choice, while the status text still gets the row as found.
    if (row >= 0 && row < picker_.Rows().size())
        picker_.Choose(row);
    lbDane_->setText(MarkupToRichText(picker_.ChosenBlock()));
    lbStatus_->setText(picker_.StatusText(row));
}

void TeWybierzKontrahenta::SortBase()
{
    const int key = ChoosePersonSortKey();
    // A negative key means the sort choice was cancelled.
    if (key < 0)
        return;
    picker_.Sort(key);
    Refill();
}

void TeWybierzKontrahenta::EditBase()
{
    OpenPersonBaseWindow(&picker_.Base(), QString());
    // Rebuilt after the base window closes, since entries may have been changed there.
    picker_.Rebuild();
    Refill();
}

void TeWybierzKontrahenta::AddPerson()
{
    std::unique_ptr<tZunItem> person = NewPerson(this);
    // Nothing changes when creation is cancelled or the picker refuses the new person.
    if (!person || !picker_.Add(std::move(person)))
        return;
    // Blocked so that setting the picker's filter text does not run SetFilter and Refill again
    // through textChanged; one Refill follows.
    const QSignalBlocker block(eFiltr_);
    eFiltr_->setText(picker_.Filter());
    Refill();
}

void TeWybierzKontrahenta::accept()
{
    const QList<QTableWidgetItem*> selected = sgDane_->selectedItems();
    // Passes -1 when nothing is selected, and the header offset is removed as in RowChanged.
    picker_.Accept(selected.isEmpty() ? -1 : selected.first()->row() - 1);
    QDialog::accept();
}

void TeWybierzKontrahenta::reject() { QDialog::reject(); }

void InstallPersonPicker()
{
    SetPersonPickerWindow([](PersonPicker& picker) {
        // The dialog lives on the stack for one pick; the function returns true only when it was
        // accepted.
        TeWybierzKontrahenta window(picker);
        return window.exec() == QDialog::Accepted;
    });
}
