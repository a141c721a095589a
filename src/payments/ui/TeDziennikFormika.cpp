#include "payments/ui/TeDziennikFormika.h"

#include "text/ui/TzunDateEdit.h"

#include "payments/Journal.h"
#include "payments/JournalActions.h"
#include "payments/JournalArchive.h"
#include "payments/JournalExport.h"
#include "payments/JournalSheetHook.h"
#include "payments/JournalPrint.h"
#include "payments/TDziennikItem.h"
#include "payments/ui/EntryGrid.h"
#include "payments/ui/JournalModel.h"
#include "payments/ui/KindIcons.h"
#include "payments/ui/TeEdycjaDziennikItem.h"
#include "persons/ui/RunGuarded.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/RootFolder.h"
#include "storage/ZunList.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The filter boxes in the order of KindFilterGroup.
struct GroupBox {
    const char* name;
    const char* caption;
};
constexpr GroupBox kGroupBoxes[] = {
    {"cbPrzelewy", "przelewy"},   {"cbZUSy", "przelewy i wpłaty ZUS"}, {"cbFaktury", "faktury i rachunki"},
    {"cbWplaty", "wpłaty gotówkowe"}, {"cbPoczta", "poczta i korespondencja"}, {"cbKasowe", "kasowe"},
    {"cbInneDruki", "inne druki"},
};

constexpr const char* kExportFilter =
    "TXT: plik tekstowy (*.txt);;HTM: pliki HTML (*.htm);;DOC: plik Worda 97/2000 (*.doc);;"
    "XLS: plik Excela 97/2000 (*.xls)";

// Column widths that fit their usual contents; the title takes what is left.
constexpr int kColumnWidths[] = {44, 116, 200, 76, 84, 100, 180};

template <typename W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

TeDziennikFormika::TeDziennikFormika(QWidget* parent) : QDialog(parent)
{
    setObjectName("TeDziennikFormika");
    setWindowTitle(kJournalTitle);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    model_ = new JournalModel(this);
    BuildMenu();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(BuildFilterPanel());
    layout->addWidget(BuildListArea(), 1);
    // The range first runs from the first day of this month to today; what was remembered comes
    // when the window is shown.
    const QDate today = Today();
    applying_ = true;
    deDziennikOd_->SetValue(DayNumber(QDate(today.year(), today.month(), 1)));
    deDziennikDo_->SetValue(DayNumber(today));
    applying_ = false;
    resize(1240, 760);
}

TeDziennikFormika::~TeDziennikFormika() = default;

QWidget* TeDziennikFormika::BuildFilterPanel()
{
    auto* panel = Named(new QWidget, "pnFiltry");
    panel->setFixedWidth(270);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 4, 0);

    auto* title = Named(new QLabel("<a href=\"menu\" style=\"text-decoration:none\"><b>  Dziennik dokumentów...</b></a>"),
                        "bDziennikMenu");
    title->setStyleSheet("font-size: 13pt;");
    connect(title, &QLabel::linkActivated, this,
            [this, title] { menu_->popup(title->mapToGlobal(QPoint(0, title->height()))); });
    column->addWidget(title);

    auto* shown = new QHBoxLayout;
    shown->addWidget(new QLabel("pokaż:"));
    cbRok_ = Named(new QComboBox, "cbRok");
    shown->addWidget(cbRok_, 1);
    column->addLayout(shown);
    FillYears();
    connect(cbRok_, &QComboBox::activated, this,
            [this](int index) { RunGuarded([&] { ShowYear(cbRok_->itemData(index).toInt()); }); });

    for (size_t g = 0; g < groupBoxes_.size(); ++g) {
        auto* box = Named(new QCheckBox(kGroupBoxes[g].caption), kGroupBoxes[g].name);
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, [this] { RefreshJournalList(); });
        groupBoxes_[g] = box;
        column->addWidget(box);
    }
    column->addSpacing(6);
    column->addWidget(new QLabel("w nazwie kontrahenta lub użytkownika:"));
    eWDAnych_ = Named(new QLineEdit, "eWDAnych");
    column->addWidget(eWDAnych_);
    column->addWidget(new QLabel("zawierające w treści:"));
    eWTresci_ = Named(new QLineEdit, "eWTresci");
    column->addWidget(eWTresci_);
    for (QLineEdit* edit : {eWDAnych_, eWTresci_}) {
        edit->setClearButtonEnabled(true);
        connect(edit, &QLineEdit::textChanged, this, [this] { RefreshJournalList(); });
    }

    auto* dates = new QGridLayout;
    // The program's own date field: what is typed stays as typed (a short date on the way to a full
    // one is not turned into another date), and the list follows each date it holds.
    deDziennikOd_ = Named(new TzunDateEdit, "deDziennikOd");
    deDziennikDo_ = Named(new TzunDateEdit, "deDziennikDo");
    for (TzunDateEdit* edit : {deDziennikOd_, deDziennikDo_})
        connect(edit, &TzunDateEdit::valueChanged, this, [this] { RefreshJournalList(); });
    dates->addWidget(new QLabel("drukowane od"), 0, 0);
    dates->addWidget(deDziennikOd_, 0, 1);
    dates->addWidget(new QLabel("do"), 1, 0, Qt::AlignRight);
    dates->addWidget(deDziennikDo_, 1, 1);
    column->addLayout(dates);

    cbSkracaj_ = Named(new QCheckBox("skracaj za długie teksty"), "cbSkracaj");
    cbSkracaj_->setChecked(true);
    connect(cbSkracaj_, &QCheckBox::toggled, this, [this] { RefreshJournalList(); });
    column->addWidget(cbSkracaj_);

    column->addSpacing(6);
    column->addWidget(new QLabel(" Podgląd zawartości:"));
    lbZawartosc_ = Named(new QLabel("(podgląd)"), "lbZawartosc");
    lbZawartosc_->setTextFormat(Qt::RichText);
    lbZawartosc_->setWordWrap(true);
    lbZawartosc_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lbZawartosc_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbZawartosc_->setMargin(4);
    auto* scroll = new QScrollArea;
    scroll->setWidget(lbZawartosc_);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet("QScrollArea { background: palette(base); }");
    column->addWidget(scroll, 1);

    bWydrukujJeszczeRaz_ = Named(new QPushButton("Wydrukuj jeszcze raz..."), "bWydrukujJeszczeRaz");
    bWydrukujJeszczeRaz_->setDefault(true);
    connect(bWydrukujJeszczeRaz_, &QPushButton::clicked, this, [this] { RunGuarded([this] { ReprintSelected(); }); });
    column->addWidget(bWydrukujJeszczeRaz_);
    return panel;
}

QWidget* TeDziennikFormika::BuildListArea()
{
    auto* area = new QWidget;
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    sgDZiennik_ = Named(new QTableView, "sgDZiennik");
    sgDZiennik_->setModel(model_);
    SetUpEntryGrid(*sgDZiennik_, 1, QList<int>(std::begin(kColumnWidths), std::end(kColumnWidths)));
    connect(sgDZiennik_, &QWidget::customContextMenuRequested, this, &TeDziennikFormika::ShowContextMenu);
    connect(sgDZiennik_, &QAbstractItemView::doubleClicked, this, [this] { RunGuarded([this] { EditSelected(); }); });
    connect(sgDZiennik_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { SelectionChanged(); });
    sgDZiennik_->addActions(menu_->actions());
    column->addWidget(sgDZiennik_, 1);
    lbSuma_ = Named(new QLabel, "lbSuma");
    lbSuma_->setTextFormat(Qt::RichText);
    lbSuma_->setMargin(4);
    column->addWidget(lbSuma_);
    return area;
}

void TeDziennikFormika::BuildMenu()
{
    menu_ = new QMenu(this);
    const auto add = [this](const char* caption, const char* name, void (TeDziennikFormika::*action)()) {
        QAction* item = menu_->addAction(caption);
        item->setObjectName(name);
        connect(item, &QAction::triggered, this, [this, action] { RunGuarded([&] { (this->*action)(); }); });
        return item;
    };
    miUsun_ = add("Usuń ten wpis", "miUsun", &TeDziennikFormika::DeleteSelected);
    miUsun_->setShortcut(QKeySequence::Delete);
    miUsun_->setShortcutContext(Qt::WidgetShortcut);
    miEdytujPrzelew_ = add("Edytuj dane przelewu...", "miEdytujPrzelew", &TeDziennikFormika::EditPaymentOfSelected);
    miEdytuj_ = add("Edytuj...", "miEdytuj", &TeDziennikFormika::EditSelected);
    miZbiorowka_ = add("Zaznacz, że ten przelew już był na zbiorówce", "miZbiorowka",
                       &TeDziennikFormika::MarkSelectedOnBulkList);
    menu_->addSeparator();
    add("Drukuj Dziennik dokumentów", "miDrukuj", &TeDziennikFormika::PrintList);
    add("Zachowaj do pliku...", "miZachowaj", &TeDziennikFormika::SaveToFile);
    // The listed entries as a spreadsheet or plain CSV, through the reports module's writers.
    QAction* sheet = menu_->addAction("Zachowaj jako arkusz (XLSX, CSV)...");
    sheet->setObjectName("miArkusz");
    sheet->setEnabled(HasJournalSheetSaver());
    connect(sheet, &QAction::triggered, this, [this] { RunGuarded([this] { SaveJournalSheet(model_->Listing()); }); });
    menu_->addSeparator();
    miArchiwum_ = add("Przenieś do archiwum...", "miArchiwum", &TeDziennikFormika::MoveToArchive);
}

void TeDziennikFormika::FillYears()
{
    cbRok_->clear();
    cbRok_->addItem("bieżący dziennik", 0);
    const QList<int> years = JournalArchiveYears();
    for (auto it = years.rbegin(); it != years.rend(); ++it)
        cbRok_->addItem(QString("archiwum %1").arg(*it), *it);
    cbRok_->setCurrentIndex(qMax(0, cbRok_->findData(archiveYear_)));
}

tZunList& TeDziennikFormika::ShownBase() const { return archive_ ? *archive_ : JournalBase(); }

void TeDziennikFormika::ShowYear(int year)
{
    if (year == archiveYear_ && (year == 0 || archive_))
        return;
    // The listing points into the shown base: it goes first.
    const JournalWindowSettings settings = CurrentSettings();
    model_->SetListing(JournalListing(), settings.shorten);
    archive_.reset();
    archiveYear_ = 0;
    if (year != 0) {
        BusyCursor busy;
        archive_ = ReadJournalArchive(year);
        archiveYear_ = year;
    }
    setWindowTitle(year == 0 ? QString(kJournalTitle) : JournalArchiveTitle(year));
    cbRok_->setCurrentIndex(qMax(0, cbRok_->findData(archiveYear_)));
    RefreshJournalList();
}

void TeDziennikFormika::MoveToArchive()
{
    if (archive_)
        ShowYear(0);
    const bool moved = ChooseAndMoveJournalYears();
    FillYears();
    if (moved)
        RefreshJournalList();
}

void TeDziennikFormika::showEvent(QShowEvent* event)
{
    if (!shown_) {
        shown_ = true;
        ApplySettings(LoadJournalWindowSettings(JournalBase()));
    }
    QDialog::showEvent(event);
}

void TeDziennikFormika::done(int result)
{
    SaveJournalWindowSettings(CurrentSettings());
    QDialog::done(result);
}

void TeDziennikFormika::ApplySettings(const JournalWindowSettings& settings)
{
    applying_ = true;
    for (size_t g = 0; g < groupBoxes_.size(); ++g)
        groupBoxes_[g]->setChecked(settings.filter.groups[g]);
    eWDAnych_->setText(settings.filter.inPersons);
    eWTresci_->setText(settings.filter.inTitle);
    deDziennikOd_->SetValue(settings.filter.from);
    deDziennikDo_->SetValue(settings.filter.to);
    cbSkracaj_->setChecked(settings.shorten);
    applying_ = false;
    RefreshJournalList();
}

JournalWindowSettings TeDziennikFormika::CurrentSettings() const
{
    JournalWindowSettings settings;
    for (size_t g = 0; g < groupBoxes_.size(); ++g)
        settings.filter.groups[g] = groupBoxes_[g]->isChecked();
    settings.filter.inPersons = eWDAnych_->text();
    settings.filter.inTitle = eWTresci_->text();
    settings.filter.from = deDziennikOd_->Value();
    settings.filter.to = deDziennikDo_->Value();
    settings.shorten = cbSkracaj_->isChecked();
    return settings;
}

void TeDziennikFormika::RefreshJournalList()
{
    if (applying_)
        return;
    BusyCursor busy;
    const TDziennikItem* selected = SelectedEntry();
    const int row = sgDZiennik_->currentIndex().row();
    const JournalWindowSettings settings = CurrentSettings();
    model_->SetListing(ListJournal(ShownBase(), settings.filter), settings.shorten);
    lbSuma_->setText(JournalRichText(JournalSummary(model_->Listing())));
    // The same entry when it is still listed, else the same place (the first row at the start).
    int restore = model_->RowOf(selected);
    if (restore < 0)
        restore = qMin(qMax(row, 0), model_->rowCount() - 1);
    if (restore >= 0)
        sgDZiennik_->setCurrentIndex(model_->index(restore, 0));
    SelectionChanged();
}

const TDziennikItem* TeDziennikFormika::SelectedEntry() const
{
    return model_->EntryAt(sgDZiennik_->currentIndex().row());
}

TDziennikItem* TeDziennikFormika::SelectedForChange() const
{
    // An archive's entry is only printed again: the archive is never saved from here.
    return archive_ ? archive_->EditableAs(SelectedEntry()) : EntryForChange(SelectedEntry());
}

void TeDziennikFormika::SelectEntry(const TDziennikItem* entry)
{
    const int row = model_->RowOf(entry);
    if (row >= 0)
        sgDZiennik_->setCurrentIndex(model_->index(row, 0));
}

void TeDziennikFormika::SelectionChanged()
{
    const TDziennikItem* entry = SelectedEntry();
    lbZawartosc_->setText(entry ? JournalRichText(JournalPreview(entry)) : QString());
    const bool payment = entry && entry->IsPaymentKind();
    const bool editable = !archive_;  // an archive is read only
    miUsun_->setEnabled(editable && entry);
    miEdytujPrzelew_->setEnabled(editable && payment && HasPaymentEntryEditor());
    miEdytuj_->setEnabled(editable && entry && (!payment || HasPaymentEntryEditor()));
    miZbiorowka_->setVisible(editable && payment && !entry->WasOnBulkList());
    bWydrukujJeszczeRaz_->setEnabled(CanReprintEntry(entry));
}

void TeDziennikFormika::ShowContextMenu(const QPoint& at)
{
    const QModelIndex index = sgDZiennik_->indexAt(at);
    if (index.isValid())
        sgDZiennik_->setCurrentIndex(index);
    menu_->popup(sgDZiennik_->viewport()->mapToGlobal(at));
}

void TeDziennikFormika::DeleteSelected()
{
    if (archive_)
        return;
    TDziennikItem* entry = SelectedForChange();
    if (!entry)
        return;
    DeleteJournalEntry(entry);
    RefreshJournalList();
}

void TeDziennikFormika::EditSelected()
{
    if (archive_)
        return;
    TDziennikItem* entry = SelectedForChange();
    if (!entry)
        RaiseUserError("Brak elementu do edycji");
    if (entry->IsPaymentKind()) {
        EditPaymentOfSelected();
        return;
    }
    if (EditJournalEntry(*entry, this))
        RefreshJournalList();
}

void TeDziennikFormika::EditPaymentOfSelected()
{
    if (archive_)
        return;
    if (EditPaymentEntry(SelectedForChange()))
        RefreshJournalList();
}

void TeDziennikFormika::MarkSelectedOnBulkList()
{
    if (archive_)
        return;
    MarkEntryOnBulkList(SelectedForChange());
    SelectionChanged();
}

void TeDziennikFormika::ReprintSelected() { ReprintEntry(SelectedForChange()); }

void TeDziennikFormika::PrintList() { PrintJournalList(model_->Listing(), cbSkracaj_->isChecked()); }

void TeDziennikFormika::SaveToFile()
{
    FileDialogRequest request;
    request.caption = "Wybierz format zapisu...";
    request.folder = DocumentsFolder();
    request.fileName = "Dziennik dokumentów.txt";
    request.filter = kExportFilter;
    QString fileName = Dialogs().SaveFileName(request);
    if (fileName.isEmpty())
        return;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += ".txt";
    // The file always carries the full texts, whatever the list shows.
    if (!WriteJournalExport(fileName, JournalGrid(model_->Listing(), false)))
        RaiseUserError("Nie udało się zapisać pliku:\r\n" + fileName);
    AnnounceSavedFile(fileName);
}


void ShowJournal(QWidget* parent)
{
    std::unique_ptr<TeDziennikFormika> window;
    {
        BusyCursor busy;
        window = std::make_unique<TeDziennikFormika>(parent);
    }
    window->exec();
}
