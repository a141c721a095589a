/*
 * The reports dialog. Its controls choose the report, the grouping, the period and two text
 * filters, and any change rebuilds the report with MakeReport and shows it as a table beside its
 * chart. Buttons print the current report or save its table as XLSX or CSV, each run through
 * RunGuarded. The controls and the two dates are read from settings on opening and written back in
 * done(). restoring_ stops the change signals from rebuilding while saved state is applied, and
 * the constructor then rebuilds once.
 */
#include "reports/ui/TeRaporty.h"

#include "persons/ui/RunGuarded.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "printing/ui/RememberedControls.h"
#include "reports/ListSheets.h"
#include "reports/ReportColours.h"
#include "reports/ReportPrint.h"
#include "reports/ui/ReportChartView.h"

#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <QChartView>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QTableWidget>

namespace {
const QString kStateSection = QStringLiteral("Rivazedur\\Raporty");
const QString kFromName = QStringLiteral("deOd.Date");
const QString kToName = QStringLiteral("deDo.Date");

// Dates are stored as ISO text. A missing or unreadable value gives the fallback.
QDate StoredDate(const QString& name, const QDate& fallback)
{
    const QDate date = QDate::fromString(ReadSetting(kStateSection, name, {}), Qt::ISODate);
    return date.isValid() ? date : fallback;
}

QDateEdit* DateField(const char* name)
{
    auto* field = new QDateEdit;
    field->setObjectName(name);
    field->setCalendarPopup(true);
    field->setDisplayFormat("dd-MM-yyyy");
    return field;
}
}  // namespace

TeRaporty::TeRaporty(QWidget* parent) : QDialog(parent)
{
    setObjectName("eRaporty");
    setWindowTitle("Raporty");
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    // BuildControls creates every control member, so it must run before RestoreControls and the
    // date setting below.
    layout->addWidget(BuildControls());

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName("spRaport");
    table_ = new QTableWidget;
    table_->setObjectName("sgRaport");
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->setAlternatingRowColors(true);
    chartView_ = new QChartView;
    chartView_->setObjectName("chRaport");
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumSize(280, 220);
    splitter->addWidget(table_);
    splitter->addWidget(chartView_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setSizes({600, 400});  // the table wider: its columns are many
    layout->addWidget(splitter, 1);

    auto* buttons = new QDialogButtonBox;
    const auto button = [&](const QString& caption, const char* name, std::function<void()> run) {
        QPushButton* b = buttons->addButton(caption, QDialogButtonBox::ActionRole);
        b->setObjectName(name);
        b->setAutoDefault(false);
        // The action is copied into the slot, and each click runs it through RunGuarded.
        connect(b, &QPushButton::clicked, this, [run] { RunGuarded(run); });
        return b;
    };
    // Prints report_ as the last Recompute built it.
    button("Drukuj...", "bDrukuj", [this] { PrintReport(report_); });
    button("Zapisz XLSX...", "bXlsx", [this] { SaveSheet(SheetFormat::Xlsx); });
    button("Zapisz CSV...", "bCsv", [this] { SaveSheet(SheetFormat::Csv); });
    // Close rejects the dialog, and QDialog::reject goes through done(), so the settings are
    // stored on this path too.
    QPushButton* close = buttons->addButton("Zamknij", QDialogButtonBox::RejectRole);
    close->setObjectName("bZamknij");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(1100, 650);

    // While restoring_ is set, the shared handler skips Recompute, so applying several saved
    // values costs a single rebuild at the end.
    restoring_ = true;
    RestoreControls(kStateSection, RememberedControls());
    const QDate today = Today();
    // Without stored dates, the period is the current calendar year.
    deOd_->setDate(StoredDate(kFromName, QDate(today.year(), 1, 1)));
    deDo_->setDate(StoredDate(kToName, QDate(today.year(), 12, 31)));
    restoring_ = false;
    Recompute();
}

QWidget* TeRaporty::BuildControls()
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    cbRaport_ = new QComboBox;
    cbRaport_->setObjectName("cbRaport");
    for (ReportKind kind : {ReportKind::TripCosts, ReportKind::Advances, ReportKind::Payments})
        cbRaport_->addItem(ReportKindName(kind), int(kind));
    cbWedlug_ = new QComboBox;
    cbWedlug_->setObjectName("cbWedlug");
    for (ReportGrouping by : {ReportGrouping::Employee, ReportGrouping::Month, ReportGrouping::Destination, ReportGrouping::Year})
        cbWedlug_->addItem(ReportGroupingName(by), int(by));
    cbOkres_ = new QCheckBox("w okresie od");
    cbOkres_->setObjectName("cbOkres");
    cbOkres_->setChecked(true);
    deOd_ = DateField("deOd");
    deDo_ = DateField("deDo");
    ePracownik_ = new QLineEdit;
    ePracownik_->setObjectName("ePracownik");
    ePracownik_->setPlaceholderText("wszyscy");
    ePracownik_->setClearButtonEnabled(true);
    eMiejsce_ = new QLineEdit;
    eMiejsce_->setObjectName("eMiejsce");
    eMiejsce_->setPlaceholderText("wszystkie");
    eMiejsce_->setClearButtonEnabled(true);

    const auto label = [](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label("&Raport:", cbRaport_), 0, 0);
    grid->addWidget(cbRaport_, 0, 1);
    grid->addWidget(cbWedlug_, 0, 2);
    grid->addWidget(cbOkres_, 0, 3);
    grid->addWidget(deOd_, 0, 4);
    grid->addWidget(new QLabel("do"), 0, 5);
    grid->addWidget(deDo_, 0, 6);
    grid->addWidget(label("&Pracownik:", ePracownik_), 1, 0);
    grid->addWidget(ePracownik_, 1, 1, 1, 2);
    grid->addWidget(label("&Miejsce delegowania:", eMiejsce_), 1, 3);
    grid->addWidget(eMiejsce_, 1, 4, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    // One handler for every control. It does nothing while restoring and otherwise rebuilds under
    // RunGuarded.
    const auto again = [this] {
        if (!restoring_)
            RunGuarded([this] { Recompute(); });
    };
    connect(cbRaport_, &QComboBox::currentIndexChanged, this, again);
    connect(cbWedlug_, &QComboBox::currentIndexChanged, this, again);
    connect(cbOkres_, &QCheckBox::toggled, this, again);
    connect(deOd_, &QDateEdit::dateChanged, this, again);
    connect(deDo_, &QDateEdit::dateChanged, this, again);
    connect(ePracownik_, &QLineEdit::textChanged, this, again);
    connect(eMiejsce_, &QLineEdit::textChanged, this, again);
    return box;
}

QList<QWidget*> TeRaporty::RememberedControls() const
{
    // The date fields are not in this list; done() stores them separately under their own names.
    return {cbRaport_, cbWedlug_, cbOkres_, ePracownik_, eMiejsce_};
}

ReportRequest TeRaporty::Request() const
{
    ReportRequest request;
    request.kind = ReportKind(cbRaport_->currentData().toInt());
    request.by = ReportGrouping(cbWedlug_->currentData().toInt());
    // With the period box unticked, from and to stay 0, which InPeriod reads as no limit.
    if (cbOkres_->isChecked()) {
        request.from = DayNumber(deOd_->date());
        request.to = DayNumber(deDo_->date());
    }
    request.employee = ePracownik_->text();
    request.destination = eMiejsce_->text();
    return request;
}

void TeRaporty::Recompute()
{
    const ReportRequest request = Request();
    // A journal entry has neither employee nor destination.
    const bool trips = request.kind != ReportKind::Payments;
    // For payments the text filters are only greyed out; their text still goes into the request.
    ePracownik_->setEnabled(trips);
    eMiejsce_->setEnabled(trips);
    deOd_->setEnabled(cbOkres_->isChecked());
    deDo_->setEnabled(cbOkres_->isChecked());
    report_ = MakeReport(request, TodayNumber());
    ShowReport();
}

void TeRaporty::ShowReport()
{
    const SheetTable& sheet = report_.table;
    // clear drops the items and header labels before the counts and labels are set afresh.
    table_->clear();
    table_->setColumnCount(int(sheet.columns.size()));
    QStringList titles;
    for (const SheetColumn& column : sheet.columns)
        titles << column.title;
    table_->setHorizontalHeaderLabels(titles);
    const int rows = int(sheet.rows.size());
    // One extra row when the report has a total.
    table_->setRowCount(rows + (sheet.total.isEmpty() ? 0 : 1));
    QFont bold = table_->font();
    bold.setBold(true);
    const auto put = [&](int row, const QList<SheetValue>& values, bool marked, bool total) {
        for (int c = 0; c < values.size(); ++c) {
            auto* item = new QTableWidgetItem(SheetDisplayText(values[c]));
            // Non-text values are right aligned, as in the printout.
            if (!std::holds_alternative<QString>(values[c]))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (marked)
                item->setForeground(kReportMarkedColour);
            if (total)
                item->setFont(bold);
            table_->setItem(row, c, item);
        }
    };
    for (int r = 0; r < rows; ++r)
        put(r, sheet.rows[r], RowMarked(sheet, r), false);
    if (!sheet.total.isEmpty())
        put(rows, sheet.total, false, true);
    table_->resizeColumnsToContents();

    // setChart releases the view's previous chart without deleting it, so it is deleted here after
    // the swap.
    QChart* old = chartView_->chart();
    chartView_->setChart(MakeReportQChart(report_.chart));
    delete old;
}

void TeRaporty::SaveSheet(SheetFormat format)
{
    // The saved sheet is titled with the chosen report's name.
    SaveSheetAsked(report_.table, ReportKindName(Request().kind), {format});
}

void TeRaporty::done(int result)
{
    // Runs on every close, accepted or rejected, so the last choices are kept.
    StoreControls(kStateSection, RememberedControls());
    WriteSetting(kStateSection, kFromName, deOd_->date().toString(Qt::ISODate));
    WriteSetting(kStateSection, kToName, deDo_->date().toString(Qt::ISODate));
    QDialog::done(result);
}

void OpenReports(QWidget* parent)
{
    // Modal and on the stack: the dialog is destroyed when exec returns.
    TeRaporty window(parent);
    window.exec();
}
