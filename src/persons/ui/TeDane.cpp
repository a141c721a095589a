#include "persons/ui/TeDane.h"

#include "text/ui/ButtonBox.h"
#include "persons/Clones.h"
#include "persons/PersonBaseView.h"
#include "persons/PersonBases.h"
#include "persons/PersonLists.h"
#include "persons/ui/MarkupListDelegate.h"
#include "persons/ui/PersonDialogHooks.h"
#include "persons/ui/RunGuarded.h"
#include "persons/ui/TeDaneTabela.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "text/MarkupHtml.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
const QColor kDefaultRowColour(255, 255, 160);
}  // namespace

TeDane::TeDane(tZunList& list, const QString& caption, QWidget* parent)
    : QDialog(parent), list_(list), sgDane_(new QTableWidget), lbStatus_(new QLabel), lbSzczegoly_(new QTextBrowser)
{
    setObjectName("eDane");
    setWindowTitle(caption + "...");
    resize(1040, 680);

    sgDane_->setObjectName("sgDane");
    sgDane_->setColumnCount(1);
    sgDane_->setHorizontalHeaderLabels({"dane kontrahenta"});
    sgDane_->horizontalHeader()->setStretchLastSection(true);
    sgDane_->verticalHeader()->hide();
    sgDane_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgDane_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgDane_->setSelectionMode(QAbstractItemView::SingleSelection);
    sgDane_->setItemDelegate(new MarkupListDelegate(sgDane_));
    sgDane_->setWordWrap(false);
    sgDane_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(sgDane_, &QTableWidget::currentCellChanged, this, [this] { Selected(); });
    connect(sgDane_, &QTableWidget::cellDoubleClicked, this, [this] { Guarded(&TeDane::Edit); });

    lbStatus_->setObjectName("lbStatus");
    // A text browser scrolls to the last line of a long record, which a wrapped label in a scroll
    // area does not always do.
    lbSzczegoly_->setObjectName("lbSzczegoly");
    lbSzczegoly_->setOpenExternalLinks(true);
    lbSzczegoly_->setFixedHeight(150);

    // The side panel.
    auto* side = new QVBoxLayout;
    const PersonDialogHooks& editing = InstalledPersonDialogHooks();
    QPushButton* edit = AddButton("Edycja...", "bEdycja", &TeDane::Edit);
    QPushButton* addNew = AddButton("Dodaj nowego...", "bDodaj", &TeDane::AddNew);
    QPushButton* addCopy = AddButton("Dodaj kopię...", "bKopia", &TeDane::AddCopy);
    edit->setEnabled(bool(editing.edit));
    addCopy->setEnabled(bool(editing.edit));
    addNew->setEnabled(bool(editing.addNew));
    side->addWidget(edit);
    side->addWidget(addNew);
    side->addWidget(addCopy);
    side->addWidget(AddButton("Usuń", "bUsun", &TeDane::Delete));
    side->addSpacing(12);
    side->addWidget(AddButton("Sortuj...", "bSortuj", &TeDane::Sort));
    auto* moves = new QHBoxLayout;
    QPushButton* up = AddButton(" < w górę ", "bWGore", nullptr);
    QPushButton* down = AddButton(" w dół > ", "bWDol", nullptr);
    up->setToolTip("przenieś element w górę listy");
    down->setToolTip("przenieś element w dół listy");
    connect(up, &QPushButton::clicked, this, [this] { RunGuarded([this] { Move(-1); }); });
    connect(down, &QPushButton::clicked, this, [this] { RunGuarded([this] { Move(1); }); });
    moves->addWidget(up);
    moves->addWidget(down);
    side->addLayout(moves);
    side->addSpacing(12);
    side->addWidget(AddButton("Pokaż jako tabelę...", "bTabela", &TeDane::ShowAsTable));
    side->addWidget(AddButton("Usuń zbędne klony", "bKlony", &TeDane::RemoveClones));
    side->addWidget(AddButton("Wyszukaj", "bWyszukaj", &TeDane::Search));
    side->addStretch(1);
    QPushButton* close = AddButton("Zamknij", "bZamknij", &TeDane::CloseWindow);
    close->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);  // as wide as the panel's other buttons
    side->addWidget(ButtonBox({{close, QDialogButtonBox::RejectRole}}, Qt::Vertical));

    // The pop-up menu of the list, and the window's menu.
    QAction* add = AddMenuAction("Nowy", QKeySequence("Ctrl+N"), &TeDane::AddNew);
    QAction* copy = AddMenuAction("Dodaj kopię", {}, &TeDane::AddCopy);
    add->setEnabled(bool(editing.addNew));
    copy->setEnabled(bool(editing.edit));
    AddMenuAction("Usuń", QKeySequence("Ctrl+Del"), &TeDane::Delete);
    AddMenuAction("Sortuj", {}, &TeDane::Sort);
    QAction* upAction = new QAction("Przenieś w górę listy", this);
    upAction->setShortcut(QKeySequence("Ctrl+Up"));
    connect(upAction, &QAction::triggered, this, [this] { RunGuarded([this] { Move(-1); }); });
    QAction* downAction = new QAction("Przenieś w dół listy", this);
    downAction->setShortcut(QKeySequence("Ctrl+Down"));
    connect(downAction, &QAction::triggered, this, [this] { RunGuarded([this] { Move(1); }); });
    sgDane_->addAction(upAction);
    sgDane_->addAction(downAction);
    auto* menuBar = new QMenuBar(this);
    QMenu* menu = menuBar->addMenu("&Menu");
    for (QAction* action : sgDane_->actions())
        menu->addAction(action);
    menu->addSeparator();
    menu->addAction("Zamknij", this, [this] { CloseWindow(); });

    auto* left = new QVBoxLayout;
    left->addWidget(sgDane_, 1);
    left->addWidget(lbStatus_);
    left->addWidget(lbSzczegoly_);
    auto* layout = new QHBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(left, 1);
    layout->addLayout(side);

    tZunItem* current = &list_ == UsersBase() ? CurrentUser() : &list_ == ContractorsBase() ? CurrentContractor() : nullptr;
    Rebuild();
    const int currentRow = current ? list_.IndexOf(current) : -1;
    SelectRow(currentRow >= 0 ? currentRow : 0);
}

QPushButton* TeDane::AddButton(const QString& caption, const char* name, void (TeDane::*action)())
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    if (action)
        connect(button, &QPushButton::clicked, this, [this, action] { Guarded(action); });
    return button;
}

QAction* TeDane::AddMenuAction(const QString& caption, const QKeySequence& keys, void (TeDane::*action)())
{
    auto* item = new QAction(caption, this);
    item->setShortcut(keys);
    connect(item, &QAction::triggered, this, [this, action] { Guarded(action); });
    sgDane_->addAction(item);
    return item;
}

void TeDane::Guarded(void (TeDane::*action)())
{
    RunGuarded([this, action] { (this->*action)(); });
}

int TeDane::SelectedRow() const
{
    const int row = sgDane_->currentRow();
    return row >= 0 && row < sgDane_->rowCount() ? row : -1;
}

void TeDane::SelectRow(int row)
{
    if (row >= 0 && row < sgDane_->rowCount())
        sgDane_->setCurrentCell(row, 0);
    Selected();
}

void TeDane::Rebuild()
{
    const int keep = SelectedRow();
    const int count = list_.Count();
    const int lineHeight = fontMetrics().lineSpacing();
    sgDane_->setUpdatesEnabled(false);
    const QSignalBlocker quiet(sgDane_);
    sgDane_->setRowCount(0);  // every row back to the plain height
    sgDane_->setRowCount(count);
    sgDane_->verticalHeader()->setDefaultSectionSize(3 * lineHeight + 8);
    for (int row = 0; row < count; ++row) {
        const ZunPersistent* item = list_.View(row);
        auto* cell = new QTableWidgetItem(PersonRowText(item));
        const auto* person = dynamic_cast<const tZunItem*>(item);
        const bool isDefault = person && person->Default;
        if (isDefault)
            cell->setBackground(kDefaultRowColour);
        sgDane_->setItem(row, 0, cell);
        if (isDefault)
            sgDane_->setRowHeight(row, 4 * lineHeight + 8);
    }
    sgDane_->setUpdatesEnabled(true);
    // The same position stays selected while it exists.
    SelectRow(keep < 0 ? 0 : qMin(keep, count - 1));
}

void TeDane::Selected()
{
    const int row = SelectedRow();
    auto* person = row >= 0 ? list_.GetAs<tZunItem>(row) : nullptr;
    lbStatus_->setText(PersonStatusText(row + 1, list_.Count()));
    lbSzczegoly_->setHtml(MarkupToRichText(PersonDetailsText(person)));
    if (!person)
        return;
    if (&list_ == UsersBase())
        SetCurrentUser(person);
    else if (&list_ == ContractorsBase())
        SetCurrentContractor(person);
}

void TeDane::Edit()
{
    if (list_.Count() == 0) {
        AddNew();
        return;
    }
    const int row = SelectedRow();
    tZunItem* person = SelectedPerson(list_, row);
    if (!InstalledPersonDialogHooks().edit || !InstalledPersonDialogHooks().edit(*person))
        return;
    Rebuild();
    list_.Save();
}

void TeDane::AddNew()
{
    if (!InstalledPersonDialogHooks().addNew)
        return;
    tZunItem* person = InstalledPersonDialogHooks().addNew(list_);
    Rebuild();
    if (person)
        SelectRow(list_.IndexOf(person));
}

void TeDane::AddCopy()
{
    tZunItem* selected = SelectedPerson(list_, SelectedRow());
    auto copy = std::make_shared<tZunItem>();
    copy->AssignFrom(selected);
    if (!InstalledPersonDialogHooks().edit || !InstalledPersonDialogHooks().edit(*copy))
        return;
    list_.Add(copy);
    Rebuild();
    SelectRow(list_.IndexOf(copy.get()));
    list_.Save();
}

void TeDane::Delete()
{
    if (DeletePerson(list_, SelectedRow()))
        Rebuild();
}

void TeDane::Sort()
{
    const int key = ChoosePersonSortKey();
    if (key < 0)
        return;
    try {
        SortPersons(list_, key);
    } catch (const std::exception&) {
        // A failure while sorting leaves the order it reached.
    }
    Rebuild();
    list_.Save();
}

void TeDane::Move(int delta)
{
    const int row = SelectedRow();
    SelectedPerson(list_, row);
    const int moved = MovePerson(list_, row, delta);
    Rebuild();
    SelectRow(moved);
}

void TeDane::ShowAsTable()
{
    ShowPersonTable(&list_, this);
    Rebuild();
}

void TeDane::RemoveClones()
{
    RemoveNeedlessClones(list_, [this] { Rebuild(); });
    Rebuild();
}

void TeDane::Search()
{
    const int row = SearchPersonRow(list_);
    if (row >= 0)
        SelectRow(row);
}

void TeDane::CloseWindow()
{
    closedNormally_ = true;
    accept();
}

void TeDane::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        CloseWindow();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TeDane::done(int result)
{
    RunGuarded([this] { list_.Save(); });  // a list without a file is not written
    QDialog::done(result);
}

bool OpenPersonBase(tZunList* list, const QString& caption, QWidget* parent)
{
    if (!list)
        return false;
    TeDane window(*list, caption, parent);
    window.exec();
    return window.ClosedNormally();
}
