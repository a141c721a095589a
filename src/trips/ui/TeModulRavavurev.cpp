/*
 * Shows the trip list window: a side panel of action links, a grid of trips from the domestic and
 * foreign bases with a summary line, and a popup menu that reuses the panel's actions. Every
 * action is a QAction child of the dialog, created once in BuildPanel or BuildMenu and found again
 * by object name through Action(), so the panel links, the menu and UpdateActions share the same
 * objects. RefreshTripList is the one path that reloads rows. It reads the two filter controls,
 * refits the columns, restores the selection and re-enables the actions. Handlers that change a
 * trip call it afterwards. Closing the dialog writes the filter state to the settings and saves
 * all bases.
 */
#include "trips/ui/TeModulRavavurev.h"
#include "text/ColumnWidths.h"

#include "persons/ui/MarkupListDelegate.h"
#include "payments/ui/TeDziennikFormika.h"
#include "persons/ui/RunGuarded.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "platform/Settings.h"
#include "storage/ZunList.h"
#include "text/MarkupHtml.h"
#include "trips/ForeignTrip.h"
#include "trips/ForeignTripBase.h"
#include "trips/TDelegacja.h"
#include "trips/TDelegacjaZagraniczna.h"
#include "trips/TripBase.h"
#include "trips/TripList.h"
#include "trips/TripListHooks.h"
#include "trips/TripPayments.h"
#include "trips/ui/ActionLink.h"
#include "trips/ui/TeDelegacjaZagraniczna.h"
#include "trips/ui/TeEdycjaDelegacji.h"
#include "trips/ui/TeNowaDelegacja.h"
#include "trips/ui/TripActions.h"
#include "trips/ui/TripListModel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Settings section and keys for the remembered state of the two filters. BuildPanel reads them and
// done() writes them.
const QString kStateSection = QStringLiteral("Rivazedur\\ModułRavavurev");
const QString kNewestFirst = QStringLiteral("cbWstecz.Checked");
const QString kKindFilter = QStringLiteral("cbRodzaj.ItemIndex");

// The desktop's calculator, the first one installed.
QString CalculatorProgram()
{
    // Searched in this order. The first one found wins, and an empty result leaves the calculator
    // button disabled.
    for (const char* name : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"})
        if (QString path = QStandardPaths::findExecutable(name); !path.isEmpty())
            return path;
    return {};
}

QLabel* Heading(const QString& text)
{
    // The text is inserted as rich text unescaped, so callers pass plain captions.
    auto* label = new QLabel("<b>" + text + "</b>");
    label->setContentsMargins(0, 10, 0, 2);
    return label;
}

// The lines of a cell as a reader sees them, tags dropped (entities are left: they only make the
// estimate a little wider).
QStringList PlainLines(const QString& markup)
{
    // Walks the markup once, copying characters outside tags. Example: "<b>Jan</b><br>Kowalski"
    // gives "Jan\nKowalski", which is split into the lines "Jan" and "Kowalski".
    QString plain;
    plain.reserve(markup.size());
    for (qsizetype i = 0; i < markup.size(); ++i) {
        if (markup[i] != u'<') {
            plain += markup[i];
            continue;
        }
        const qsizetype close = markup.indexOf(u'>', i);
        // A '<' with no closing '>' ends the scan, so the rest of the text is dropped.
        if (close < 0)
            break;
        // Only an exact "<br>" tag (in any letter case) becomes a line break; every other tag is
        // simply skipped.
        if (markup.mid(i, close - i + 1).compare(QLatin1String("<br>"), Qt::CaseInsensitive) == 0)
            plain += u'\n';
        i = close;
    }
    return plain.split(u'\n');
}

// The width a column needs: its longest lines are measured; measuring every line of thousands of
// rows would cost more than the rest of the list.
class ColumnWidth {
public:
    // Lines are collected and pruned once the list passes 48 (4 × kMeasured). Example: adding the
    // 49th line sorts the list and cuts it back to 12.
    void Add(const QString& markup)
    {
        for (QString& line : PlainLines(markup)) {
            longest_.append(std::move(line));
            if (longest_.size() > 4 * kMeasured)
                Trim();
        }
    }
    // Lines are ranked by character count, not pixels, so the 12 kept are an estimate of the
    // widest. Only those are measured with the font.
    int Measure(const QFontMetrics& metrics)
    {
        Trim();
        int width = 0;
        for (const QString& line : longest_)
            width = std::max(width, metrics.horizontalAdvance(line));
        return width;
    }

private:
    static constexpr int kMeasured = 12;
    void Trim()
    {
        std::sort(longest_.begin(), longest_.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        if (longest_.size() > kMeasured)
            longest_.resize(kMeasured);
    }
    QStringList longest_;
};
}  // namespace

// The model must exist before BuildListArea attaches it to the grid. BuildPanel must run before
// BuildMenu, because the menu looks up the panel's actions by name. Both filter controls are
// created in BuildPanel, before RefreshTripList reads them.
TeModulRavavurev::TeModulRavavurev(QWidget* parent) : QDialog(parent)
{
    setObjectName("eModulRavavurev");
    setWindowTitle("Delegacje krajowe");
    setSizeGripEnabled(true);
    model_ = new TripListModel(this);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(BuildPanel());
    layout->addWidget(BuildListArea(), 1);
    BuildMenu();
    resize(1100, 650);
    RefreshTripList();
}

// The action is parented to the dialog, which is how Action() finds it. An empty run gives an
// action with no handler. Exceptions from run are handled by RunGuarded.
QAction* TeModulRavavurev::AddAction(const QString& caption, const char* objectName, std::function<void()> run)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(objectName);
    if (run)
        connect(action, &QAction::triggered, this, [run] { RunGuarded(run); });
    return action;
}

QWidget* TeModulRavavurev::BuildPanel()
{
    // Fetches the selected trip for change; with no selection SelectedTripForChange raises the
    // user error.
    auto trip = [this] { return SelectedTripForChange(); };
    AddAction("Nowa delegacja...", "bNowa", [this] {
        TeNowaDelegacja dialog(this);
        if (dialog.exec() == QDialog::Accepted) {
            RefreshTripList();
            // The new trip; a foreign one only where the filter lists it.
            SelectRow(dialog.CreatedForeign() ? model_->RowOf(dialog.CreatedForeign()) : model_->RowOf(CurrentTrip()));
        }
    });
    AddAction("Klon - nowa taka sama", "bKlon", [this] {
        if (const TDelegacja* clone = CloneTrip()) {
            RefreshTripList();
            SelectRow(model_->RowOf(clone));
        }
    });
    AddAction("Edycja Delegacji", "bEdycja", [this] { EditSelected(); });
    AddAction("Drukuj polecenie wyjazdu", "bDrukujPolecenie", [this, trip] {
        if (TDelegacjaZagraniczna* foreign = SelectedForeignTrip())
            PrintForeignOrder(*foreign);
        else
            trip()->PrintOrder();
    });
    AddAction("Usuń delegację", "bUsun", [this] { Delete(); });
    AddAction("Dziennik dokumentów", "bDziennik", [this] { ShowJournal(this); });
    AddAction("Drukuj wykaz delegacji", "bDrukujWykaz", [this] { PrintList(); });
    AddAction("Raporty...", "bRaporty", [] { OpenTripReports(); })->setEnabled(HasTripReportsOpener());
    AddAction("Zachowaj jako arkusz...", "bArkusz", [this] {
        SaveTripListSheet(TripListOrder(cbWstecz_->isChecked()));
    })->setEnabled(HasTripListSheetSaver());
    AddAction("Rozlicz delegację", "bRozlicz", [this] { Settle(); });
    AddAction("Drukuj rozliczenie delegacji", "bDrukujRozliczenie", [this, trip] {
        if (TDelegacjaZagraniczna* foreign = SelectedForeignTrip())
            PrintForeignSettlement(*foreign);
        else
            trip()->PrintSettlement();
    });
    // The payments of a trip open the transfer and cash-slip windows, which record them in the
    // journal; an operation whose window is not installed is offered disabled.
    for (const auto& [caption, name, payment] : kTripPaymentActions) {
        // Copied into a plain variable so that each lambda captures its own payment value.
        const TripPayment which = payment;
        AddAction(caption, name, [this, trip, which] {
            if (const TDelegacjaZagraniczna* foreign = SelectedForeignTrip())
                PayTrip(PaymentSubjectOf(*foreign), which);
            else
                PayTrip(*trip(), which);
        })->setEnabled(CanPayTrip(which));
    }

    auto* panel = new QWidget;
    panel->setObjectName("pnAkcje");
    auto* box = new QVBoxLayout(panel);
    // Each name must match an action created above; otherwise Action() returns null for the link.
    auto links = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            box->addWidget(new ActionLink(Action(name)));
    };
    box->addWidget(Heading("Delegacje"));
    links({"bNowa", "bKlon", "bEdycja", "bDrukujPolecenie", "bUsun"});
    box->addWidget(Heading("Raporty"));
    links({"bDziennik", "bDrukujWykaz", "bRaporty", "bArkusz"});
    cbWstecz_ = new QCheckBox("wstecz od najświeższej");
    cbWstecz_->setObjectName("cbWstecz");
    cbWstecz_->setChecked(ReadSettingBool(kStateSection, kNewestFirst, false));
    connect(cbWstecz_, &QCheckBox::clicked, this, [this] { RefreshTripList(); });
    box->addWidget(cbWstecz_);
    cbRodzaj_ = new QComboBox;
    cbRodzaj_->setObjectName("cbRodzaj");
    cbRodzaj_->addItems({"wszystkie", "krajowe", "zagraniczne"});  // in the order of TripKindFilter
    // Three items, so a stored index outside 0..2 is clamped. For example, 5 becomes 2
    // ("zagraniczne"). activated, unlike currentIndexChanged, is not emitted by this
    // setCurrentIndex.
    cbRodzaj_->setCurrentIndex(std::clamp(ReadSettingInt(kStateSection, kKindFilter, 0), 0, 2));
    connect(cbRodzaj_, &QComboBox::activated, this, [this] { RefreshTripList(); });
    box->addWidget(cbRodzaj_);
    box->addWidget(Heading("Realizacja"));
    links({"bRozlicz", "bDrukujRozliczenie", "bPrzelewZwrotu", "bKWZwrot", "bKPZwrotZaliczki"});
    box->addWidget(Heading("Zaliczki"));
    links({"bPrzelewZaliczki", "bKWZaliczka"});
    box->addStretch(1);

    auto* tools = new QHBoxLayout;
    auto* calculator = new QToolButton;
    calculator->setObjectName("bKalkulator");
    calculator->setText("kalkulator");
    calculator->setToolTip("kalkulator");
    const QString program = CalculatorProgram();
    calculator->setEnabled(!program.isEmpty());
    // The path is captured once, when the panel is built.
    connect(calculator, &QToolButton::clicked, this, [program] { QProcess::startDetached(program, {}); });
    auto* saveAll = new QToolButton;
    saveAll->setObjectName("bZapiszWszystko");
    saveAll->setText("zapisz");
    saveAll->setToolTip("zapisz wszystko");
    connect(saveAll, &QToolButton::clicked, this, [] {
        CursorScope saving(181);
        SaveAllBases();
    });
    tools->addWidget(calculator);
    tools->addWidget(saveAll);
    tools->addStretch(1);
    box->addLayout(tools);
    // At least 210 px wide, and fixed so that the grid takes any extra width.
    panel->setFixedWidth(std::max(panel->sizeHint().width(), 210));
    return panel;
}

QWidget* TeModulRavavurev::BuildListArea()
{
    auto* area = new QWidget;
    auto* box = new QVBoxLayout(area);
    box->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel("<a href=\"menu\" style=\"text-decoration:none\"><b>Wykaz delegacji</b></a>");
    title->setObjectName("lbTytul");
    title->setTextFormat(Qt::RichText);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    title->setFont(big);
    // menu_ is created later in BuildMenu, but this lambda runs only on a click, after
    // construction. The menu opens just below the title.
    connect(title, &QLabel::linkActivated, this,
            [this, title] { menu_->popup(title->mapToGlobal(QPoint(0, title->height()))); });
    box->addWidget(title);

    grid_ = new QTableView;
    grid_->setObjectName("sgDelegacje");
    grid_->setModel(model_);
    grid_->setItemDelegate(new MarkupListDelegate(grid_));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);
    grid_->setAlternatingRowColors(true);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row fits two text lines plus 8 px for the markup cells drawn by the delegate.
    grid_->verticalHeader()->setDefaultSectionSize(2 * grid_->fontMetrics().lineSpacing() + 8);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QTableView::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(grid_->viewport()->mapToGlobal(at)); });
    // Both a click and a change of the current row refresh the enabled state of the actions.
    connect(grid_, &QTableView::clicked, this, [this] { UpdateActions(); });
    connect(grid_, &QTableView::doubleClicked, this, [this] { RunGuarded([this] { OnDoubleClick(); }); });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { UpdateActions(); });
    box->addWidget(grid_, 1);

    lbPodsumowanie_ = new QLabel;
    lbPodsumowanie_->setObjectName("lbPodsumowanie");
    lbPodsumowanie_->setTextFormat(Qt::RichText);
    box->addWidget(lbPodsumowanie_);
    return area;
}

void TeModulRavavurev::BuildMenu()
{
    menu_ = new QMenu(this);
    menu_->setObjectName("pmDelegacje");
    menu_->addAction(Action("bNowa"));
    menu_->addAction(Action("bKlon"));
    menu_->addAction(AddAction("Edycja delegacji...", "miEdycja", [this] { EditSelected(); }));
    menu_->addAction(AddAction("Drukuj delegację...", "miDrukuj", [this] { SelectedTripForChange()->PrintOrder(); }));
    // Always offered: a settled trip is refused with its message rather than silently.
    menu_->addAction(AddAction("Rozlicz delegację...", "miRozlicz", [this] { Settle(); }));
    menu_->addAction(AddAction("Usuń delegację...", "miUsun", [this] { Delete(); }));
    menu_->addSeparator();
    for (const char* name : {"bDrukujRozliczenie", "bPrzelewZwrotu", "bKWZwrot", "bKPZwrotZaliczki",
                             "bPrzelewZaliczki", "bKWZaliczka"})
        menu_->addAction(Action(name));
    menu_->addSeparator();
    menu_->addAction(Action("bDziennik"));
    menu_->addAction(Action("bDrukujWykaz"));
    menu_->addAction(Action("bRaporty"));
    menu_->addAction(Action("bArkusz"));
}

QAction* TeModulRavavurev::Action(const QString& objectName) const
{
    // Linear search among the dialog's own actions; nullptr for an unknown name.
    for (QAction* action : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        if (action->objectName() == objectName)
            return action;
    return nullptr;
}

const TDelegacja* TeModulRavavurev::SelectedTrip(bool required) const
{
    // With no current index the row is -1, and the model's answer for that row decides whether a
    // trip is found.
    const TDelegacja* trip = model_->TripAt(grid_->currentIndex().row());
    if (!trip && required)
        RaiseUserError("Nie zaznaczono żadnej Delegacji!");
    return trip;
}

TDelegacjaZagraniczna* TeModulRavavurev::SelectedForeignTrip() const
{
    const TDelegacjaZagraniczna* trip = model_->ForeignTripAt(grid_->currentIndex().row());
    // The model gives a read-only pointer; the foreign base hands out the editable object. A
    // domestic or empty row yields nullptr.
    return trip ? ForeignTripBase().EditableAs(trip) : nullptr;
}

TDelegacja* TeModulRavavurev::SelectedTripForChange() const
{
    // SelectedTrip(true) already reports an empty row. This second check covers a trip that the
    // base no longer hands out.
    TDelegacja* trip = TripBase().EditableAs(SelectedTrip(true));
    if (!trip)  // it left the base since the list was made
        RaiseUserError("Nie zaznaczono żadnej Delegacji!");
    return trip;
}

void TeModulRavavurev::SelectRow(int row)
{
    grid_->setCurrentIndex(model_->index(row, 0));
    UpdateActions();
}

void TeModulRavavurev::RefreshTripList()
{
    // Both kinds are remembered before SetRows, because afterwards the current row index refers to
    // the new rows.
    const TDelegacja* remembered = SelectedTrip(false);
    const TDelegacjaZagraniczna* rememberedForeign = model_->ForeignTripAt(grid_->currentIndex().row());
    CursorScope busy(-1);
    const auto filter = TripKindFilter(cbRodzaj_->currentIndex());
    const QList<TripListRow> rows = TripListRows(cbWstecz_->isChecked(), filter);
    model_->SetRows(rows);
    FitColumns();
    // A trip no longer listed (for example, filtered out) gives a negative row, and std::max then
    // selects the first row.
    const int row = remembered ? model_->RowOf(remembered) : model_->RowOf(rememberedForeign);
    grid_->setCurrentIndex(model_->index(std::max(row, 0), 0));
    // Pairs the number of listed rows with the number of trips in the bases for the same kind
    // filter.
    summary_ = TripListSummary(int(rows.size()), TripsInBases(filter));
    lbPodsumowanie_->setText(MarkupToRichText(summary_));
    UpdateActions();
}

void TeModulRavavurev::FitColumns()
{
    QFont bold = grid_->font();
    bold.setBold(true);
    const QFontMetrics plain(grid_->font()), heavy(bold);
    const QStringList headings = TripListModel::Headings();
    QList<int> widths;
    for (int c = 0; c < model_->columnCount(); ++c) {
        // A fresh estimator per column, one for the cells and one for the heading.
        ColumnWidth cells, heading;
        heading.Add(headings[c]);
        for (int r = 0; r < model_->rowCount(); ++r)
            cells.Add(model_->Cells(r)[c]);
        // The headings and the money of the last columns are bold.
        const bool boldColumn = c == 6 || c == 7;
        // 14 px is added for margins. Example: the widest cell is 100 px and the bold heading 80
        // px, which gives 114.
        widths << std::max(cells.Measure(boldColumn ? heavy : plain), heading.Measure(heavy)) + 14;  // margins and air
    }
    // Every column in view: long names and purposes give way to the others.
    widths = SharedColumnWidths(widths, grid_->viewport()->width(), 6 * plain.averageCharWidth());
    for (int c = 0; c < widths.size(); ++c)
        grid_->setColumnWidth(c, widths[c]);
}

void TeModulRavavurev::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show requested by the program is handled here. A spontaneous event comes from the
    // window system and leaves the user's widths alone. The fit in the constructor ran before the
    // viewport had its final width.
    if (!event->spontaneous())
        FitColumns();  // the view's width is known now
}

void TeModulRavavurev::UpdateActions()
{
    const TDelegacja* trip = SelectedTrip(false);
    const TDelegacjaZagraniczna* foreign = model_->ForeignTripAt(grid_->currentIndex().row());
    for (const char* name : {"bEdycja", "bDrukujPolecenie"})
        Action(name)->setEnabled(trip || foreign);
    // A foreign trip is not cloned (its countries and currencies are typed anew).
    Action("bUsun")->setEnabled(trip || foreign);
    Action("bKlon")->setEnabled(!foreign);
    // Settling is offered only for a trip that is not yet settled. A foreign trip exposes this as
    // a field, and a domestic one as a method.
    Action("bRozlicz")->setEnabled((trip && !trip->Rozliczona()) || (foreign && !foreign->Rozliczona));
}

void TeModulRavavurev::OnDoubleClick()
{
    // A double click on a row with no trip starts a new trip.
    if (SelectedTrip(false) || model_->ForeignTripAt(grid_->currentIndex().row()))
        EditSelected();
    else
        Action("bNowa")->trigger();
}

void TeModulRavavurev::EditSelected()
{
    if (TDelegacjaZagraniczna* foreign = SelectedForeignTrip())
        EditForeignTrip(*foreign);
    else
        EditTrip(*SelectedTripForChange());
    // Reloads after the edit window closes, whatever it returned.
    RefreshTripList();
}

void TeModulRavavurev::Settle()
{
    if (TDelegacjaZagraniczna* foreign = SelectedForeignTrip()) {
        EditForeignTrip(*foreign);  // settled there with its rates
        RefreshTripList();
    } else if (SettleTrip(*SelectedTripForChange())) {
        RefreshTripList();
    }
}

// Prints the model's print rows with the current summary, dated today.
void TeModulRavavurev::PrintList() { PrintTripList(TripListDocument(model_->PrintRows(), summary_, TodayNumber())); }

void TeModulRavavurev::Delete()
{
    TDelegacjaZagraniczna* foreign = SelectedForeignTrip();
    // The list is reloaded only when the confirmation was accepted and the deletion went ahead.
    if (foreign ? DeleteForeignTripAsked(*foreign) : DeleteTripAsked(*SelectedTripForChange()))
        RefreshTripList();
}

// Runs for accept and reject alike, so the filters are remembered and all bases are saved on every
// close.
void TeModulRavavurev::done(int result)
{
    WriteSettingBool(kStateSection, kNewestFirst, cbWstecz_->isChecked());
    WriteSettingInt(kStateSection, kKindFilter, cbRodzaj_->currentIndex());
    {
        CursorScope saving(181);
        // The CursorScope lasts only for the save, ending at the closing brace before the dialog
        // closes.
        SaveAllBases();
    }
    QDialog::done(result);
}

void OpenTripList()
{
    TeModulRavavurev window;
    // Maximised; the whole screen also where no window manager maximises it.
    if (const QScreen* screen = window.screen())
        window.setGeometry(screen->availableGeometry());
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.exec();
}
