#include "forms/ui/TeModulPrzelewy.h"

#include "forms/PrintDispatcher.h"
#include "forms/TransferOrder.h"
#include "forms/ui/PaymentWindows.h"
#include "forms/ui/TransferListModel.h"
#include "payments/Journal.h"
#include "payments/PaymentWizardHooks.h"
#include "payments/TDziennikItem.h"
#include "payments/ui/EntryGrid.h"
#include "payments/ui/KindIcons.h"
#include "payments/ui/TeDziennikFormika.h"
#include "persons/PersonBases.h"
#include "persons/ui/MarkupListDelegate.h"
#include "persons/ui/RunGuarded.h"
#include "persons/ui/TeImportzDbf.h"
#include "platform/Clock.h"
#include "text/ui/TzunDateEdit.h"
#include "text/ui/WidgetNames.h"
#include "trips/ui/ActionLink.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {
struct StateButton {
    const char* name;
    const char* caption;
};
constexpr StateButton kStates[] = {
    {"rbWydrukowane", "już wydrukowane"},
    {"rbPlanowane", "dopiero planowane"},
    {"rbPotwierdzone", "i potwierdzone przez bank"},
    {"rbWszystkie", "wszystkie"},
};
const char* const kPanelLabels[] = {"Filtruj wg zawartości", "Grupuj", "Filtruj wg dat"};
const char* const kPanelNames[] = {"pnZawartosc", "pnGrupuj", "pnDaty"};
constexpr int kColumnWidths[] = {28, 80, 150, 110, 190, 110, 100};

class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

QLabel* Link(const QString& caption, const QString& name)
{
    auto* label = Named(new QLabel("<a href=\"run\" style=\"text-decoration:none\">" + caption.toHtmlEscaped() + "</a>"),
                        name);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}
}  // namespace

TeModulPrzelewy::TeModulPrzelewy(QWidget* parent) : QDialog(parent)
{
    setObjectName("TeModulPrzelewy");
    setWindowTitle("Przelewy");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    model_ = new TransferListModel(this);
    BuildActions();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(BuildLeftPanel());
    layout->addWidget(BuildListArea(), 1);
    ApplySettings(LoadTransferWindowSettings());
    connect(qApp, &QApplication::focusChanged, this, &TeModulPrzelewy::FocusChanged);
    resize(1240, 760);
}

TeModulPrzelewy::~TeModulPrzelewy()
{
    // The panels go with the window: the focus that leaves them then must not rebuild anything.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

QAction* TeModulPrzelewy::MakeAction(const QString& caption, const QString& name, void (TeModulPrzelewy::*run)())
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, run] { RunGuarded([&] { (this->*run)(); }); });
    return action;
}

void TeModulPrzelewy::BuildActions()
{
    using T = TeModulPrzelewy;
    // The pop-up menu of the title label, also the grid's context menu.
    menu_ = new QMenu(this);
    menu_->setObjectName("pmPrzelewy");
    const auto item = [this](const QString& caption, const char* name, void (T::*run)()) {
        QAction* a = MakeAction(caption, name, run);
        menu_->addAction(a);
        return a;
    };
    item("Nowy przelew ogólny... >", "miNowyPrzelew", &T::NewTransfer);
    item("Nowy przelew podatkowy... >", "miNowyPodatkowy", &T::NewTaxPayment)->setEnabled(HasTaxPaymentWizard());
    item("Nowy przelew ZUS... >", "miNowyZUS", &T::NewZusPayment)->setEnabled(HasZusPaymentWizard());
    item("Pokaż Dziennik dokumentów...", "miDziennik", &T::ShowJournalWindow);
    menu_->addSeparator();
    item("Wydrukuj ten przelew jeszcze raz...", "miWydrukujJeszczeRaz", &T::PrintAgain);
    item("Zaplanuj taki sam przelew... >", "miZaplanuj", &T::PlanSame);
    item("Sklonuj przelew... >", "miSklonuj", &T::CloneAndPrint);
    item("Wydrukuj nowy przelew...", "miWydrukujNowy", &T::PrintNew);
    item("Oznacz jako potwierdzony", "miPotwierdzony", &T::MarkConfirmed);
    QAction* edit = item("Edytuj dane przelewu...", "miEdytuj", &T::EditSelected);
    edit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    item("Usuń przelew z listy", "miUsun", &T::DeleteSelected);
    item("Pokaż wszystkie", "miPokazWszystkie", &T::ShowAll);
    menu_->addSeparator();
    item("Import do planu z pliku DBF... >", "miImportDbf", &T::ImportFromDbf);
    menu_->addSeparator();
    item("Zamknij", "miZamknij", &T::reject);
    addActions(menu_->actions());

    // The left panel's labels.
    const auto label = [this](const QString& caption, const char* name, void (T::*run)(), bool enabled = true) {
        QAction* a = MakeAction(caption, name, run);
        a->setEnabled(enabled);
        panelActions_ << a;
    };
    label("Nowy przelew ogólny", "bNowyPrzelew", &T::NewTransfer);
    label("Przelew podatkowy", "bPrzelewPodatkowy", &T::NewTaxPayment, HasTaxPaymentWizard());
    label("Przelew ZUS", "bPrzelewZUS", &T::NewZusPayment, HasZusPaymentWizard());
    label("Dziennik dokumentów", "bDziennik", &T::ShowJournalWindow);
    label("Wydrukuj jeszcze raz", "bWydrukujJeszczeRaz", &T::PrintAgain);
    label("Zapłać to samo z bieżącą datą", "bZaplacDzisiaj", &T::PaySameToday);
    label("Zaplanuj taki sam przelew", "bZaplanuj", &T::PlanSame);
    label("Sklonuj i wydrukuj", "bSklonuj", &T::CloneAndPrint);
    label("Wydrukuj nowy przelew", "bWydrukujNowy", &T::PrintNew);
    label("Oznacz że potwierdzony przez bank", "bPotwierdzony", &T::MarkConfirmed);
    label("Edytuj dane przelewu", "bEdytuj", &T::EditSelected);
    label("Usuń przelew z listy", "bUsun", &T::DeleteSelected);
    label("Drukuj wykaz przelewów", "bDrukujWykaz", &T::PrintList);
    label("Pokaż wszystkie", "bPokazWszystkie", &T::ShowAll);
}

QWidget* TeModulPrzelewy::BuildLeftPanel()
{
    auto* panel = Named(new QWidget, "pnLewy");
    panel->setFixedWidth(280);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 4, 0);
    auto* title = Link("Przelewy", "lbPrzelewy");
    title->setStyleSheet("font-size: 14pt; font-weight: bold;");
    connect(title, &QLabel::linkActivated, this,
            [this, title] { menu_->popup(title->mapToGlobal(QPoint(0, title->height()))); });
    column->addWidget(title);

    for (size_t i = 0; i < states_.size(); ++i) {
        states_[i] = Named(new QRadioButton(QString::fromUtf8(kStates[i].caption)), kStates[i].name);
        connect(states_[i], &QRadioButton::clicked, this, [this] { RefreshTransferList(); });
        column->addWidget(states_[i]);
    }
    states_[0]->setChecked(true);

    QWidget* (TeModulPrzelewy::*builders[])() = {&TeModulPrzelewy::BuildContentPanel,
                                                 &TeModulPrzelewy::BuildGroupPanel,
                                                 &TeModulPrzelewy::BuildDatePanel};
    for (int p = 0; p < 3; ++p) {
        auto* header = Link(QString::fromUtf8(kPanelLabels[p]), QString("lb") + kPanelNames[p]);
        connect(header, &QLabel::linkActivated, this, [this, p] { TogglePanel(p); });
        column->addSpacing(4);
        column->addWidget(header);
        panels_[p] = Named((this->*builders[p])(), kPanelNames[p]);
        panels_[p]->setVisible(false);
        column->addWidget(panels_[p]);
    }
    column->addSpacing(8);
    for (QAction* a : panelActions_)
        column->addWidget(new ActionLink(a, panel));
    column->addStretch(1);
    return panel;
}

QWidget* TeModulPrzelewy::BuildContentPanel()
{
    auto* panel = new QWidget;
    auto* form = new QFormLayout(panel);
    eTYtulem_ = Named(new QLineEdit, "eTYtulem");
    eWystawca_ = Named(new QLineEdit, "eWystawca");
    eOdbiorca_ = Named(new QLineEdit, "eOdbiorca");
    form->addRow(QString::fromUtf8("Tytułem:"), eTYtulem_);
    form->addRow("Wystawca:", eWystawca_);
    form->addRow("Obiorca:", eOdbiorca_);
    for (QLineEdit* e : {eTYtulem_, eWystawca_, eOdbiorca_})
        connect(e, &QLineEdit::returnPressed, this, [this] { RefreshTransferList(); });
    auto* on = Link(QString::fromUtf8("Włącz filtr"), "bWlaczFiltr");
    connect(on, &QLabel::linkActivated, this, [this] { RefreshTransferList(); });
    form->addRow(on);
    return panel;
}

QWidget* TeModulPrzelewy::BuildGroupPanel()
{
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->addWidget(new QLabel(QString::fromUtf8("grupuj przelewy według: ")));
    cbGrupujWedlug_ = Named(new QComboBox, "cbGrupujWedlug");
    cbGrupujWedlug_->addItems(TransferGroupingCaptions());
    column->addWidget(cbGrupujWedlug_);
    cbSortuj_ = Named(new QCheckBox("posortuj alfabetycznie"), "cbSortuj");
    column->addWidget(cbSortuj_);
    auto* on = Link(QString::fromUtf8("Włącz grupowanie"), "bWlaczGrupowanie");
    connect(on, &QLabel::linkActivated, this, [this] { RefreshTransferList(); });
    column->addWidget(on);
    return panel;
}

QWidget* TeModulPrzelewy::BuildDatePanel()
{
    auto* panel = new QWidget;
    auto* form = new QFormLayout(panel);
    cbOkres_ = Named(new QComboBox, "cbOkres");
    cbOkres_->addItems(TransferPeriodCaptions());
    deData1_ = Named(new TzunDateEdit, "deData1");
    deData2_ = Named(new TzunDateEdit, "deData2");
    form->addRow(new QLabel("Wystawione w okresie:"));
    form->addRow(cbOkres_);
    form->addRow("od:", deData1_);
    form->addRow("do:", deData2_);
    connect(cbOkres_, &QComboBox::activated, this, [this](int index) { ChoosePeriod(index); });
    for (TzunDateEdit* d : {deData1_, deData2_}) {
        // A date typed by the user no longer follows the chosen period.
        connect(d, &QLineEdit::textEdited, this, [this] { cbOkres_->setCurrentIndex(0); });
        connect(d, &QLineEdit::returnPressed, this, [this] { RefreshTransferList(); });
    }
    auto* on = Link(QString::fromUtf8("Włącz filtr"), "bWlaczFiltrDat");
    connect(on, &QLabel::linkActivated, this, [this] { RefreshTransferList(); });
    form->addRow(on);
    return panel;
}

QWidget* TeModulPrzelewy::BuildListArea()
{
    auto* area = new QWidget;
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    grid_ = Named(new QTableView, "sgPrzelewy");
    grid_->setModel(model_);
    grid_->setItemDelegate(new MarkupListDelegate(grid_));
    SetUpEntryGrid(*grid_, 2, QList<int>(std::begin(kColumnWidths), std::end(kColumnWidths)));
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (const QModelIndex index = grid_->indexAt(at); index.isValid())
            grid_->setCurrentIndex(index);
        menu_->popup(grid_->viewport()->mapToGlobal(at));
    });
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { RunGuarded([this] { EditSelected(); }); });
    column->addWidget(grid_, 1);
    lbOgolem_ = Named(new QLabel, "lbOgolem");
    lbOgolem_->setTextFormat(Qt::RichText);
    lbOgolem_->setMargin(4);
    column->addWidget(lbOgolem_);
    return area;
}

void TeModulPrzelewy::ApplySettings(const TransferWindowSettings& s)
{
    states_[size_t(s.options.state)]->setChecked(true);
    eTYtulem_->setText(s.options.title);
    eWystawca_->setText(s.options.issuer);
    eOdbiorca_->setText(s.options.recipient);
    cbGrupujWedlug_->setCurrentIndex(s.options.groupBy);
    cbSortuj_->setChecked(s.options.sortGroups);
    cbOkres_->setCurrentIndex(s.period);
    deData1_->setText(s.fromText);
    deData2_->setText(s.toText);
}

TransferWindowSettings TeModulPrzelewy::CurrentSettings() const
{
    TransferWindowSettings s;
    s.options = Options();
    s.period = cbOkres_->currentIndex();
    s.fromText = deData1_->text();
    s.toText = deData2_->text();
    return s;
}

TransferListOptions TeModulPrzelewy::Options() const
{
    TransferListOptions o;
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->isChecked())
            o.state = TransferState(i);
    o.contentPanel = PanelOpen(0);
    o.title = eTYtulem_->text();
    o.issuer = eWystawca_->text();
    o.recipient = eOdbiorca_->text();
    o.groupPanel = PanelOpen(1);
    o.groupBy = cbGrupujWedlug_->currentIndex();
    o.sortGroups = cbSortuj_->isChecked();
    o.datePanel = PanelOpen(2);
    o.from = deData1_->Value();  // text that is not a date leaves that side open
    o.to = deData2_->Value();
    return o;
}

void TeModulPrzelewy::showEvent(QShowEvent* event)
{
    if (!shown_) {
        shown_ = true;
        ShowAll();
    }
    QDialog::showEvent(event);
}

void TeModulPrzelewy::done(int result)
{
    SaveTransferWindowSettings(CurrentSettings());
    QDialog::done(result);
}

bool TeModulPrzelewy::PanelOpen(int panel) const { return !panels_[size_t(panel)]->isHidden(); }

void TeModulPrzelewy::TogglePanel(int panel)
{
    // Closing a panel leaves its filter's list on screen until the next rebuild.
    panels_[size_t(panel)]->setHidden(PanelOpen(panel));
}

void TeModulPrzelewy::ShowAll()
{
    for (QWidget* p : panels_)
        p->setHidden(true);
    RefreshTransferList();
}

void TeModulPrzelewy::FocusChanged(QWidget* old, QWidget* now)
{
    // Leaving the content or the date panel rebuilds the list.
    for (int p : {0, 2})
        if (old && panels_[size_t(p)]->isAncestorOf(old) && !(now && panels_[size_t(p)]->isAncestorOf(now)))
            RunGuarded([this] { RefreshTransferList(); });
}

void TeModulPrzelewy::ChoosePeriod(int index)
{
    if (const auto range = TransferPeriod(index, DayNumber(Today()))) {
        deData1_->SetValue(range->from);
        deData2_->SetValue(range->to);
    }
}

void TeModulPrzelewy::RefreshTransferList()
{
    BusyCursor busy;
    const TransferRow* current = model_->RowAt(grid_->currentIndex().row());
    const TDziennikItem* selected = current ? current->entry : nullptr;
    model_->SetListing(ListTransfers(JournalBase(), PlanBase(), Options()), DayNumber(Today()));
    lbOgolem_->setText(JournalRichText(TransferListSummary(model_->Listing())));
    const int row = model_->RowOf(selected);
    SelectRow(row >= 0 ? row : 0);
}

void TeModulPrzelewy::SelectRow(int row)
{
    if (row >= 0 && row < model_->rowCount())
        grid_->setCurrentIndex(model_->index(row, 1));
}

TDziennikItem* TeModulPrzelewy::SelectedTransfer() const
{
    return TransferOfRow(model_->RowAt(grid_->currentIndex().row()));
}

void TeModulPrzelewy::NewTransfer()
{
    OpenNewTransfer();
    RefreshTransferList();
}

void TeModulPrzelewy::NewTaxPayment()
{
    RunTaxPaymentWizard();
    RefreshTransferList();
}

void TeModulPrzelewy::NewZusPayment()
{
    RunZusPaymentWizard();
    RefreshTransferList();
}

void TeModulPrzelewy::ShowJournalWindow()
{
    ShowJournal(this);
    RefreshTransferList();
}

void TeModulPrzelewy::PrintAgain() { PrintStoredPayment(*SelectedTransfer()); }

void TeModulPrzelewy::PaySameToday()
{
    // The same payment once more, dated today: a new entry, the stored one stays as it was.
    TDziennikItem copy;
    copy.AssignFrom(SelectedTransfer());
    copy.SetDocDate(DayNumber(Today()));
    copy.SetConfirmed(false);
    copy.SetWasOnBulkList(false);
    if (PrintStoredPayment(copy))
        RefreshTransferList();
}

void TeModulPrzelewy::PlanSame() { PlanSamePayment(SelectedTransfer()); }

void TeModulPrzelewy::CloneAndPrint() { CloneTransfer(); }

void TeModulPrzelewy::PrintNew() { ClonePayment(nullptr); }

void TeModulPrzelewy::MarkConfirmed()
{
    if (ConfirmTransfer(*SelectedTransfer()))
        RefreshTransferList();
}

void TeModulPrzelewy::EditSelected()
{
    if (EditPayment(SelectedTransfer()))
        RefreshTransferList();
}

void TeModulPrzelewy::DeleteSelected()
{
    if (DeleteTransfer(*SelectedTransfer()))
        RefreshTransferList();
}

void TeModulPrzelewy::PrintList()
{
    const double today = DayNumber(Today());
    PrintTransferList(TransferListGrid(model_->Listing(), today), TransferListSummary(model_->Listing()), today);
}

void TeModulPrzelewy::ImportFromDbf() { ImportPersonsFromDbf(kContractorsKind, this); }

bool OpenTransfersWindow()
{
    std::unique_ptr<TeModulPrzelewy> window;
    {
        BusyCursor busy;
        window = std::make_unique<TeModulPrzelewy>(QApplication::activeWindow());
    }
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
    return window->exec() == QDialog::Accepted;
}
